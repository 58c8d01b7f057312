#include "chart/BalanceSeries.h"

#include "transactions/AccountRecords.h"
#include "transactions/TransactionList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int FIRST_YEAR = 1;
constexpr int LAST_YEAR = 9999;

bool IsLeap(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int MonthLength(int year, int month)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : lengths[month - 1];
}

DayNumber YearStart(int year)
{
    int y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + 1;
}

int MonthIndex(const CalendarDate& date)
{
    return date.m_Year * 12 + date.m_Month - 1;
}

struct DayAmounts {
    DayNumber m_Day;
    Cents m_Deposit;
    Cents m_Payment;
};

// The first step on or after day.
std::vector<BalanceStep>::const_iterator FirstStepFrom(const BalanceSeries& series, DayNumber day)
{
    return std::lower_bound(series.m_Steps.begin(), series.m_Steps.end(), day,
                            [](const BalanceStep& step, DayNumber d) { return step.m_Day < d; });
}

} // namespace

DayNumber DayOfYearDay(int year, int dayOfYear)
{
    if (year < FIRST_YEAR || year > LAST_YEAR || dayOfYear < 1 || dayOfYear > (IsLeap(year) ? 366 : 365))
        return -1;
    return YearStart(year) + dayOfYear - 1;
}

DayNumber CalendarDay(int year, int month, int day)
{
    if (year < FIRST_YEAR || year > LAST_YEAR || month < 1 || month > 12 || day < 1 || day > MonthLength(year, month))
        return -1;
    DayNumber result = YearStart(year) + day - 1;
    for (int m = 1; m < month; ++m)
        result += MonthLength(year, m);
    return result;
}

CalendarDate CalendarDateOf(DayNumber day)
{
    int year = static_cast<int>(static_cast<int64_t>(day) * 400 / 146097) + 1;
    while (year > FIRST_YEAR && YearStart(year) > day)
        --year;
    while (YearStart(year + 1) <= day)
        ++year;
    int rest = day - YearStart(year);
    int month = 1;
    while (month < 12 && rest >= MonthLength(year, month)) {
        rest -= MonthLength(year, month);
        ++month;
    }
    return CalendarDate{year, month, rest + 1};
}

void KeyOfDay(DayNumber day, char (&key)[9])
{
    CalendarDate date = CalendarDateOf(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.m_Year % 10000, date.m_Month % 100, date.m_Day % 100);
    std::memcpy(key, text, sizeof key);
    key[8] = '\0';
}

DayNumber FirstOfMonth(DayNumber day, int months)
{
    CalendarDate date = CalendarDateOf(day);
    int index = MonthIndex(date) + months;
    int year = std::clamp(index / 12, FIRST_YEAR, LAST_YEAR);
    int month = index / 12 < FIRST_YEAR ? 1 : index / 12 > LAST_YEAR ? 12 : index % 12 + 1;
    return CalendarDay(year, month, 1);
}

Cents BalanceSeries::BalanceAt(DayNumber day) const
{
    auto after = std::upper_bound(m_Steps.begin(), m_Steps.end(), day,
                                  [](DayNumber d, const BalanceStep& step) { return d < step.m_Day; });
    return after == m_Steps.begin() ? m_StartBalance : (after - 1)->m_Balance;
}

BalanceSeries BuildBalanceSeries(const TransactionList& list)
{
    BalanceSeries series;
    std::vector<DayAmounts> days;
    days.reserve(static_cast<size_t>(list.Count()));
    bool inOrder = true;
    for (const TransactionNode* node = list.m_Head; node; node = node->next) {
        const TransactionRecord& record = *node->record;
        Cents deposit = ToCents(record.deposit);
        Cents payment = ToCents(record.payment);
        DayNumber day = DayOfYearDay(record.year, record.dayOfYear);
        if (day < 0) {
            series.m_StartBalance = AddCents(series.m_StartBalance, deposit - payment);
            continue;
        }
        if (!days.empty() && day < days.back().m_Day)
            inOrder = false;
        days.push_back(DayAmounts{day, deposit, payment});
    }
    if (!inOrder)
        std::stable_sort(days.begin(), days.end(),
                         [](const DayAmounts& a, const DayAmounts& b) { return a.m_Day < b.m_Day; });

    Cents balance = series.m_StartBalance;
    for (const DayAmounts& amounts : days) {
        balance = AddCents(balance, amounts.m_Deposit - amounts.m_Payment);
        if (series.m_Steps.empty() || series.m_Steps.back().m_Day != amounts.m_Day)
            series.m_Steps.push_back(BalanceStep{amounts.m_Day, balance, 0, 0});
        BalanceStep& step = series.m_Steps.back();
        step.m_Balance = balance;
        step.m_Deposits = AddCents(step.m_Deposits, amounts.m_Deposit);
        step.m_Payments = AddCents(step.m_Payments, amounts.m_Payment);
    }
    return series;
}

DayRange SpanDays(const BalanceSeries& series, ChartSpan span)
{
    DayRange range;
    if (series.IsEmpty())
        return range;
    range.m_First = series.m_Steps.front().m_Day;
    range.m_Last = series.m_Steps.back().m_Day;
    if (span == CHART_SPAN_3_MONTHS)
        range.m_First = std::max(range.m_First, FirstOfMonth(range.m_Last, -2));
    else if (span == CHART_SPAN_12_MONTHS)
        range.m_First = std::max(range.m_First, FirstOfMonth(range.m_Last, -11));
    return range;
}

std::vector<MonthTotals> MonthlyTotals(const BalanceSeries& series, DayRange range)
{
    std::vector<MonthTotals> months;
    if (range.Count() <= 0)
        return months;
    auto step = FirstStepFrom(series, range.m_First);
    Cents balance = series.BalanceAt(range.m_First - 1);
    for (DayNumber start = range.m_First; start <= range.m_Last; start = FirstOfMonth(start, 1)) {
        CalendarDate date = CalendarDateOf(start);
        MonthTotals month = {date.m_Year, date.m_Month, 0, 0, 0};
        DayNumber end = std::min(range.m_Last, FirstOfMonth(start, 1) - 1);
        for (; step != series.m_Steps.end() && step->m_Day <= end; ++step) {
            month.m_Deposits = AddCents(month.m_Deposits, step->m_Deposits);
            month.m_Payments = AddCents(month.m_Payments, step->m_Payments);
            balance = step->m_Balance;
        }
        month.m_EndingBalance = balance;
        months.push_back(month);
        if (date.m_Year == LAST_YEAR && date.m_Month == 12)
            break;
    }
    return months;
}

int ColumnOfDay(DayRange range, int width, DayNumber day)
{
    int64_t offset = static_cast<int64_t>(day) - range.m_First;
    int64_t column = offset * width / std::max(1, range.Count());
    return static_cast<int>(std::clamp<int64_t>(column, 0, width - 1));
}

DayNumber DayOfColumn(DayRange range, int width, int column)
{
    // The last day that begins in or before the column.
    width = std::max(1, width);
    int64_t next = static_cast<int64_t>(std::clamp(column, 0, width - 1)) + 1;
    return range.m_First + static_cast<DayNumber>((next * range.Count() - 1) / width);
}

std::vector<ColumnRange> ReduceToColumns(const BalanceSeries& series, DayRange range, int width)
{
    width = std::max(1, width);
    std::vector<ColumnRange> columns;
    if (range.Count() <= 0)
        return columns;
    columns.reserve(static_cast<size_t>(width));
    Cents carried = series.BalanceAt(range.m_First - 1);
    auto open = [&columns, &carried] { columns.push_back(ColumnRange{carried, carried, carried, carried}); };
    open();
    for (auto step = FirstStepFrom(series, range.m_First); step != series.m_Steps.end() && step->m_Day <= range.m_Last;
         ++step) {
        int column = ColumnOfDay(range, width, step->m_Day);
        while (static_cast<int>(columns.size()) <= column)
            open();
        ColumnRange& current = columns.back();
        current.m_Low = std::min(current.m_Low, step->m_Balance);
        current.m_High = std::max(current.m_High, step->m_Balance);
        current.m_Last = step->m_Balance;
        carried = step->m_Balance;
    }
    while (static_cast<int>(columns.size()) < width)
        open();
    return columns;
}
