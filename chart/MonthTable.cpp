/*
 * Formats monthly totals as rows of text and joins such rows for the clipboard. Amounts become
 * text in MonthTableRows, so MonthTableText only places tabs and line ends and gives the same
 * figures as the rows it receives. PointText stands apart and formats the balance of a single day.
 */
#include "chart/MonthTable.h"

#include "chart/ChartLayout.h"

const char* const MonthTableHeadings[MONTH_TABLE_COLUMNS] = {"Month", "Deposits", "Payments", "Net", "Ending Balance"};

std::vector<MonthTableRow> MonthTableRows(const std::vector<MonthTotals>& months, int dateFormat)
{
    std::vector<MonthTableRow> rows;
    if (months.empty())
        return rows;
    Cents deposits = 0;
    Cents payments = 0;
    // Reads the months from the back, so the last element, whose ending balance the total row
    // repeats, comes out first.
    for (auto month = months.rbegin(); month != months.rend(); ++month) {
        rows.push_back({MonthLabel(month->m_Year, month->m_Month, dateFormat), FormatCents(month->m_Deposits),
                        FormatCents(month->m_Payments), FormatCents(month->Net()),
                        FormatCents(month->m_EndingBalance)});
        deposits = AddCents(deposits, month->m_Deposits);
        payments = AddCents(payments, month->m_Payments);
    }
    // Deposits and payments add up over the months, but an ending balance is a level at a moment
    // and is taken from one month.
    rows.push_back({"Total", FormatCents(deposits), FormatCents(payments), FormatCents(deposits - payments),
                    FormatCents(months.back().m_EndingBalance)});
    return rows;
}

std::string MonthTableText(const std::vector<MonthTableRow>& rows)
{
    std::string text;
    auto addLine = [&text](const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i)
            text += (i > 0 ? "\t" : "") + cells[i];
        text += "\r\n";
    };
    addLine(std::vector<std::string>(MonthTableHeadings, MonthTableHeadings + MONTH_TABLE_COLUMNS));
    for (const MonthTableRow& row : rows)
        addLine(row);
    return text;
}

std::string PointText(const BalanceSeries& series, DayNumber day, int dateFormat)
{
    return TickLabel(day, TICK_DAYS, dateFormat) + ": " + FormatCents(series.BalanceAt(day));
}
