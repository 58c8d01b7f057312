// The table of months as the list view shows it and as the clipboard gets it.
#include "chart/MonthTable.h"

#include <gtest/gtest.h>

namespace {

TEST(MonthTable, NewestMonthFirstAndTotalsAtTheBottom)
{
    // Amounts are whole cents: 123450 - 1250 + 250000 is 372200, shown as 3,722.00.
    BalanceSeries series;
    series.m_Steps = {
        {CalendarDay(2023, 12, 31), 123450, 123450, 0},
        {CalendarDay(2024, 1, 5), 123450 - 1250, 0, 1250},
        {CalendarDay(2024, 3, 1), 123450 - 1250 + 250000, 250000, 0},
    };
    // The range starts after the first step, so that deposit is missing from the total but still
    // carries into the balances. February has no step and still gets a row, with January's ending
    // balance.
    DayRange range = {CalendarDay(2024, 1, 1), CalendarDay(2024, 3, 1)};
    std::vector<MonthTableRow> rows = MonthTableRows(MonthlyTotals(series, range), 0);
    const std::vector<MonthTableRow> expected = {
        {"03/24", "2,500.00", "0.00", "2,500.00", "3,722.00"},
        {"02/24", "0.00", "0.00", "0.00", "1,222.00"},
        {"01/24", "0.00", "12.50", "-12.50", "1,222.00"},
        {"Total", "2,500.00", "12.50", "2,487.50", "3,722.00"},
    };
    EXPECT_EQ(rows, expected);
    // Format 2 puts the year first, in the month column as well.
    EXPECT_EQ(MonthTableRows(MonthlyTotals(series, range), 2)[0][0], "24/03");
    EXPECT_TRUE(MonthTableRows({}, 0).empty());

    EXPECT_EQ(MonthTableText({expected[0], expected[3]}),
              "Month\tDeposits\tPayments\tNet\tEnding Balance\r\n"
              "03/24\t2,500.00\t0.00\t2,500.00\t3,722.00\r\n"
              "Total\t2,500.00\t12.50\t2,487.50\t3,722.00\r\n");
    EXPECT_EQ(MonthTableText({}), "Month\tDeposits\tPayments\tNet\tEnding Balance\r\n");

    // No step falls on 10 February, so the balance is the one left by 5 January.
    EXPECT_EQ(PointText(series, CalendarDay(2024, 2, 10), 0), "02/10/24: 1,222.00");
    EXPECT_EQ(PointText(series, CalendarDay(2024, 3, 1), 1), "01/03/24: 3,722.00");
}

} // namespace
