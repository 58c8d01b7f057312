// The balance chart's series: day numbers, the daily steps of the All view's running
// balance in cents, the days of each span, the month totals and the reduction of the line
// to columns of pixels.
#include "chart/BalanceSeries.h"

#include "transactions/TransactionList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Follows the way from a transaction list to the chart's numbers. Add fills a list in dollars,
// BuildBalanceSeries turns it into one step per day in whole cents, and that series goes with a
// DayRange to MonthlyTotals or ReduceToColumns. Tests that need only days or balances write
// m_Steps themselves, in ascending day order. The column reduction is compared with SlowColumn,
// which searches the steps again for each column.
DayNumber Day(int year, int month, int day)
{
    return CalendarDay(year, month, day);
}

// Appends a transaction dated by its key yyyymmdd (empty for none).
void Add(TransactionList& list, const char* key, double payment, double deposit)
{
    TransactionRecord& record = *list.Append()->record;
    if (key[0] != '\0') {
        // strncpy adds no terminator when the key fills the count, so the last byte has to be zero
        // already.
        std::strncpy(record.dateKey, key, sizeof record.dateKey - 1);
        int value = std::atoi(key);
        // 20240205 splits into 20240205 / 10000 = 2024, 202402 % 100 = 2 and 20240205 % 100 = 5.
        DayNumber day = Day(value / 10000, value / 100 % 100, value % 100);
        record.year = static_cast<uint16_t>(value / 10000);
        // The day of the year counts from 1: 5 February lies 35 days after 1 January, which gives
        // 36.
        record.dayOfYear = static_cast<uint16_t>(day - Day(value / 10000, 1, 1) + 1);
    }
    record.payment = payment;
    record.deposit = deposit;
}

TEST(ChartCalendar, DaysAndDatesGoBothWays)
{
    struct Case {
        int year, month, day, dayOfYear;
    };
    // The cases sit around the leap rule: 1900 has no 29 February, so 1 March is day 60, while in
    // 2000 day 60 is 29 February and the year ends with day 366.
    const Case cases[] = {
        {1, 1, 1, 1},        {1900, 2, 28, 59},   {1900, 3, 1, 60}, {2000, 2, 29, 60},
        {2000, 12, 31, 366}, {2023, 12, 31, 365}, {2024, 3, 1, 61}, {9999, 12, 31, 365},
    };
    for (const Case& c : cases) {
        // The day number is reached from the day of the year and must equal the one from month and
        // day before it is turned back into a date.
        DayNumber day = DayOfYearDay(c.year, c.dayOfYear);
        EXPECT_EQ(day, Day(c.year, c.month, c.day)) << c.year << "-" << c.month << "-" << c.day;
        CalendarDate date = CalendarDateOf(day);
        EXPECT_EQ(date.m_Year, c.year);
        EXPECT_EQ(date.m_Month, c.month);
        EXPECT_EQ(date.m_Day, c.day);
    }
    // Every day of four centuries follows the one before it.
    for (DayNumber day = Day(1899, 1, 1); day < Day(2301, 1, 1); ++day) {
        CalendarDate date = CalendarDateOf(day);
        // ASSERT stops at the first bad day; one slip in the leap rule could otherwise report more
        // than a hundred thousand failures.
        ASSERT_EQ(Day(date.m_Year, date.m_Month, date.m_Day), day);
    }
    // A date that does not exist gives -1: day 366 of a year with 365, the year 0, day 0 of a year
    // and 29 February 2023.
    EXPECT_EQ(DayOfYearDay(2023, 366), -1);
    EXPECT_EQ(DayOfYearDay(0, 1), -1);
    EXPECT_EQ(DayOfYearDay(2024, 0), -1);
    EXPECT_EQ(Day(2023, 2, 29), -1);

    // Eight digits and the terminator.
    char key[9];
    KeyOfDay(Day(2024, 2, 29), key);
    EXPECT_STREQ(key, "20240229");
    // The offset counts months from the month of the given day, whose day is dropped: March less 2
    // is January, although the day was the 31st. The next two cross a turn of the year backward
    // and forward.
    EXPECT_EQ(FirstOfMonth(Day(2024, 3, 31), -2), Day(2024, 1, 1));
    EXPECT_EQ(FirstOfMonth(Day(2024, 1, 15), -11), Day(2023, 2, 1));
    EXPECT_EQ(FirstOfMonth(Day(2024, 12, 5), 1), Day(2025, 1, 1));
}

TEST(BalanceSeries, OneStepPerDayWithTheBalanceAtItsEnd)
{
    TransactionList list;
    Add(list, "", 0, 5.00);               // no date: counts before the first day
    Add(list, "20240131", 0, 1234.50);
    Add(list, "20240205", 12.50, 0);
    Add(list, "20240205", 0.10, 0);
    Add(list, "20240205", 0, 0.20);
    Add(list, "20240301", 1000.00, 0);
    BalanceSeries series = BuildBalanceSeries(list);

    EXPECT_EQ(series.m_StartBalance, 500);
    // Six transactions leave three steps: the undated one goes into the start balance and the
    // three of 5 February share a step.
    ASSERT_EQ(series.m_Steps.size(), 3u);
    EXPECT_EQ(series.m_Steps[0].m_Day, Day(2024, 1, 31));
    // The 500 cents of the undated deposit are carried in: 500 + 123450 = 123950.
    EXPECT_EQ(series.m_Steps[0].m_Balance, 123950);
    EXPECT_EQ(series.m_Steps[1].m_Day, Day(2024, 2, 5));
    EXPECT_EQ(series.m_Steps[1].m_Balance, 123950 - 1250 - 10 + 20);
    // Payments and deposits of a day are summed apart, not netted: 1250 + 10 paid and 20
    // deposited.
    EXPECT_EQ(series.m_Steps[1].m_Payments, 1260);
    EXPECT_EQ(series.m_Steps[1].m_Deposits, 20);
    EXPECT_EQ(series.m_Steps[2].m_Balance, 122710 - 100000);

    // Before the first step the start balance holds; on the day of a step its closing balance
    // counts already, and it holds until the next step and beyond the last one.
    EXPECT_EQ(series.BalanceAt(Day(2024, 1, 30)), 500);
    EXPECT_EQ(series.BalanceAt(Day(2024, 1, 31)), 123950);
    EXPECT_EQ(series.BalanceAt(Day(2024, 2, 29)), 122710);
    EXPECT_EQ(series.BalanceAt(Day(2030, 1, 1)), 22710);
}

TEST(BalanceSeries, ListOutOfOrderIsTakenDayByDay)
{
    TransactionList list;
    Add(list, "20240310", 0, 30.00);
    Add(list, "20240301", 10.00, 0);
    Add(list, "20240310", 5.00, 0);
    Add(list, "20240305", 0, 1.00);
    BalanceSeries series = BuildBalanceSeries(list);
    // The two transactions of 10 March are apart in the list and still have to meet in one step,
    // so grouping neighbours alone would give four.
    ASSERT_EQ(series.m_Steps.size(), 3u);
    EXPECT_EQ(series.m_Steps[0].m_Balance, -1000);
    EXPECT_EQ(series.m_Steps[1].m_Balance, -900);
    EXPECT_EQ(series.m_Steps[2].m_Day, Day(2024, 3, 10));
    // -900 + 3000 - 500 = 1600, the deposit and the payment of 10 March together.
    EXPECT_EQ(series.m_Steps[2].m_Balance, 1600);
}

TEST(BalanceSeries, EmptyListAndUndatedOnly)
{
    TransactionList list;
    EXPECT_TRUE(BuildBalanceSeries(list).IsEmpty());
    // An undated payment moves the start balance but gives no day to draw, so the series still
    // counts as empty.
    Add(list, "", 1.00, 0);
    BalanceSeries series = BuildBalanceSeries(list);
    EXPECT_TRUE(series.IsEmpty());
    EXPECT_EQ(series.m_StartBalance, -100);
    // An empty series has a range of no days, and the functions that take a range answer it with
    // an empty vector, even for a width of 100 pixels.
    EXPECT_EQ(SpanDays(series, CHART_SPAN_ALL).Count(), 0);
    EXPECT_TRUE(MonthlyTotals(series, SpanDays(series, CHART_SPAN_ALL)).empty());
    EXPECT_TRUE(ReduceToColumns(series, SpanDays(series, CHART_SPAN_ALL), 100).empty());
}

TEST(SpanDays, EndWithTheLastDayAndStartOnAFirstOfMonth)
{
    BalanceSeries series;
    // SpanDays is tested on the days alone, so the amounts stay zero.
    series.m_Steps = {{Day(2021, 6, 15), 0, 0, 0}, {Day(2024, 5, 20), 0, 0, 0}};
    struct Case {
        ChartSpan span;
        DayNumber first;
    };
    // The month of the last day is one of the span's months: three months ending on 20 May are
    // March, April and May. The whole span is not moved to a first of month and begins on 15 June,
    // the first step.
    const Case cases[] = {
        {CHART_SPAN_3_MONTHS, Day(2024, 3, 1)},
        {CHART_SPAN_12_MONTHS, Day(2023, 6, 1)},
        {CHART_SPAN_ALL, Day(2021, 6, 15)},
    };
    for (const Case& c : cases) {
        DayRange range = SpanDays(series, c.span);
        EXPECT_EQ(range.m_First, c.first) << c.span;
        EXPECT_EQ(range.m_Last, Day(2024, 5, 20)) << c.span;
    }
    // An account younger than the span shows from its first day.
    series.m_Steps[0].m_Day = Day(2024, 4, 2);
    // 2 April 2024 is later than 1 June 2023 and also later than 1 March 2024, so both spans are
    // cut to it.
    EXPECT_EQ(SpanDays(series, CHART_SPAN_12_MONTHS).m_First, Day(2024, 4, 2));
    EXPECT_EQ(SpanDays(series, CHART_SPAN_3_MONTHS).m_First, Day(2024, 4, 2));
    // One day.
    series.m_Steps.resize(1);
    DayRange one = SpanDays(series, CHART_SPAN_3_MONTHS);
    // Both ends belong to a range, so equal first and last days count as 1.
    EXPECT_EQ(one.Count(), 1);
}

TEST(MonthlyTotals, EveryMonthOfTheRangeWithItsTotalsInCents)
{
    TransactionList list;
    Add(list, "20231215", 0, 100.00);       // before the range: only its balance counts
    Add(list, "20240105", 0.10, 0);
    Add(list, "20240120", 0.20, 0.30);
    Add(list, "20240301", 50.00, 0);
    Add(list, "20240302", 0, 0.01);
    BalanceSeries series = BuildBalanceSeries(list);
    // The range ends on 2 March, inside its third month, which still gets an entry.
    DayRange range = {Day(2024, 1, 1), Day(2024, 3, 2)};
    std::vector<MonthTotals> months = MonthlyTotals(series, range);
    ASSERT_EQ(months.size(), 3u);
    EXPECT_EQ(months[0].m_Month, 1);
    // Payments of 0.10 and 0.20 must come to the same 30 cents as the deposit of 0.30; sums kept
    // in doubles would differ in the last bits.
    EXPECT_EQ(months[0].m_Deposits, 30);
    EXPECT_EQ(months[0].m_Payments, 30);
    EXPECT_EQ(months[0].Net(), 0);
    EXPECT_EQ(months[0].m_EndingBalance, 10000);
    EXPECT_EQ(months[1].m_Month, 2);   // nothing happened in February
    EXPECT_EQ(months[1].m_Deposits, 0);
    EXPECT_EQ(months[1].m_Payments, 0);
    EXPECT_EQ(months[1].m_EndingBalance, 10000);
    // 1 cent deposited less 5000 paid is -4999, which takes the balance from 10000 to 5001.
    EXPECT_EQ(months[2].Net(), -4999);
    EXPECT_EQ(months[2].m_EndingBalance, 5001);

    // A range over a turn of the year.
    std::vector<MonthTotals> turn = MonthlyTotals(series, DayRange{Day(2023, 12, 10), Day(2024, 1, 31)});
    // December and January are both cut by the range or filled by it, and each keeps its own year,
    // so the month number alone does not identify an entry.
    ASSERT_EQ(turn.size(), 2u);
    EXPECT_EQ(turn[0].m_Year, 2023);
    EXPECT_EQ(turn[0].m_Deposits, 10000);
    EXPECT_EQ(turn[1].m_Year, 2024);
}

// The lowest and highest balance the line takes in a column, found the slow way.
ColumnRange SlowColumn(const BalanceSeries& series, DayRange range, int width, int column)
{
    // The line comes into the range at the balance of the day before it. The loop then lets each
    // step in an earlier column replace it, which leaves the latest because the steps ascend.
    Cents entry = series.BalanceAt(range.m_First - 1);
    for (const BalanceStep& step : series.m_Steps) {
        if (range.Contains(step.m_Day) && ColumnOfDay(range, width, step.m_Day) < column)
            entry = step.m_Balance;
    }
    // Low and high start from the entry, as the line enters the column at that height: entering at
    // 100 and stepping to 300 gives 100 to 300, not 300 alone.
    ColumnRange result = {entry, entry, entry, entry};
    for (const BalanceStep& step : series.m_Steps) {
        if (range.Contains(step.m_Day) && ColumnOfDay(range, width, step.m_Day) == column) {
            result.m_Low = std::min(result.m_Low, step.m_Balance);
            result.m_High = std::max(result.m_High, step.m_Balance);
            result.m_Last = step.m_Balance;
        }
    }
    return result;
}

TEST(ReduceToColumns, KeepsEachColumnsLowAndHigh)
{
    // The fixed seed repeats the same balances on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(29);
    std::uniform_int_distribution<Cents> change(-50000, 50000);
    BalanceSeries series;
    Cents balance = 0;
    // Steps lie one to three days apart, so some days have none and must take the balance before
    // them.
    for (DayNumber day = Day(2020, 1, 1); day < Day(2024, 1, 1); day += 1 + static_cast<int>(random() % 3)) {
        balance += change(random);
        series.m_Steps.push_back(BalanceStep{day, balance, 0, 0});
    }
    // The second and third ranges begin after many steps, so their first column depends on a
    // balance from outside the range.
    const DayRange ranges[] = {SpanDays(series, CHART_SPAN_ALL), SpanDays(series, CHART_SPAN_3_MONTHS),
                               DayRange{Day(2021, 3, 5), Day(2021, 3, 5)}};
    for (DayRange range : ranges) {
        // The widths go from one column for the whole range to 2000, more than the 1461 days of
        // the four years, so columns without a step occur too.
        for (int width : {1, 7, 100, 333, 2000}) {
            std::vector<ColumnRange> columns = ReduceToColumns(series, range, width);
            ASSERT_EQ(static_cast<int>(columns.size()), width);
            for (int c = 0; c < width; ++c) {
                ColumnRange slow = SlowColumn(series, range, width, c);
                ASSERT_EQ(columns[c].m_Low, slow.m_Low) << "width " << width << " column " << c;
                ASSERT_EQ(columns[c].m_High, slow.m_High) << "width " << width << " column " << c;
                ASSERT_EQ(columns[c].m_Last, slow.m_Last);
                if (c > 0) {
                    // The line has no breaks: a column is entered at the height where the one
                    // before it was left.
                    ASSERT_EQ(columns[c].m_Entry, columns[c - 1].m_Last);
                }
            }
        }
    }
}

TEST(ReduceToColumns, ADayCoversSeveralColumnsWhenTheyAreMore)
{
    BalanceSeries series;
    series.m_StartBalance = 0;
    series.m_Steps = {{Day(2024, 1, 1), 100, 0, 0}, {Day(2024, 1, 3), -200, 0, 0}, {Day(2024, 1, 4), 300, 0, 0}};
    DayRange range = SpanDays(series, CHART_SPAN_ALL);     // four days over eight columns
    std::vector<ColumnRange> columns = ReduceToColumns(series, range, 8);
    // Each day has two columns. 2 January has no step and keeps 100 in columns 2 and 3; the 3rd
    // takes 4 and 5, the 4th takes 6 and 7.
    const Cents lasts[8] = {100, 100, 100, 100, -200, -200, 300, 300};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(columns[c].m_Last, lasts[c]) << c;
    EXPECT_EQ(columns[0].m_Entry, 0);
    // The first column includes the rise from the start balance of 0 to 100, so its low is 0.
    EXPECT_EQ(columns[0].m_Low, 0);
    // A day answers with the first of its columns: the third day starts at 2 * 8 / 4 = 4. Column 5
    // leads back to the same day.
    EXPECT_EQ(ColumnOfDay(range, 8, Day(2024, 1, 3)), 4);
    EXPECT_EQ(DayOfColumn(range, 8, 5), Day(2024, 1, 3));
    // A column outside the plot is taken to the nearest end, as for a mouse position beyond the
    // edge.
    EXPECT_EQ(DayOfColumn(range, 8, 99), Day(2024, 1, 4));
    EXPECT_EQ(DayOfColumn(range, 8, -3), Day(2024, 1, 1));
}

} // namespace
