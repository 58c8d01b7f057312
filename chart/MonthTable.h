// The table of months under the balance chart, as text: the rows of the list view (the
// newest month first, the totals at the bottom) and the same table tab-separated for the
// clipboard.
#pragma once

#include "chart/BalanceSeries.h"

#include <string>
#include <vector>

constexpr int MONTH_TABLE_COLUMNS = 5;
extern const char* const MonthTableHeadings[MONTH_TABLE_COLUMNS];

using MonthTableRow = std::vector<std::string>;

// One row per month, newest first: month, deposits, payments, net, ending balance; then
// "Total" with the sums and the ending balance of the last month. Nothing for no months.
std::vector<MonthTableRow> MonthTableRows(const std::vector<MonthTotals>& months, int dateFormat);

// The headings and the rows, tab-separated, each line ending with CR LF.
std::string MonthTableText(const std::vector<MonthTableRow>& rows);

// The line above the chart for a day: its date as the register shows it and the balance
// at its end, "05/20/24: 1,234.56".
std::string PointText(const BalanceSeries& series, DayNumber day, int dateFormat);
