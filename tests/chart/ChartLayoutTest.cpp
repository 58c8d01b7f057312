// The chart's layout: round amount steps with their labels, the date ticks and their
// labels in each date format for spans from one day to a hundred years, never
// overlapping, and the line's pixels where its balances put them.
#include "chart/ChartLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the layout without a device or a font: LayOutChart receives Measure, which gives each
// character the same width, so the expected pixels can be worked out by hand. The step and label
// helpers are tested alone first, then used to judge the ChartPicture that LayOutChart returns for
// a series, a range and a size. Amounts are in cents, and y grows downward, so a higher balance
// has a smaller y.
constexpr int CHAR_WIDTH = 7;
// Handed to the layout as the height of a label, and also the least distance the tests accept
// between two amount ticks.
constexpr int TEXT_HEIGHT = 14;

int Measure(const std::string& text)
{
    // Five characters such as "06/23" take 35 pixels.
    return CHAR_WIDTH * static_cast<int>(text.size());
}

DayNumber Day(int year, int month, int day)
{
    return CalendarDay(year, month, day);
}

// A balance that climbs by a dollar a day from the first day to the last.
BalanceSeries Climbing(DayNumber first, DayNumber last, int every = 1)
{
    BalanceSeries series;
    Cents balance = 0;
    for (DayNumber day = first; day <= last; day += every)
        series.m_Steps.push_back(BalanceStep{day, balance += 100, 100, 0});
    // A stride that misses the last day gets one more step there, since a series ends with its
    // last step: with every = 3, days 0 to 10 give 0, 3, 6, 9 and 10. The first day must not be
    // after the last, or back() would be called on an empty vector.
    if (series.m_Steps.back().m_Day != last)
        series.m_Steps.push_back(BalanceStep{last, balance += 100, 100, 0});
    return series;
}

TEST(ChartAmounts, NiceStepsAreOneTwoOrFiveTimesAPowerOfTen)
{
    // The result is the smallest of 1, 2 or 5 times a power of ten that is not below the argument:
    // 3 goes up to 5, 6 to 10, and 5001 past 5000 to 10000. A cent is the smallest step, so 0 and
    // negative arguments give 1.
    const std::pair<Cents, Cents> cases[] = {
        {-5, 1},
        {0, 1},
        {1, 1},
        {2, 2},
        {3, 5},
        {6, 10},
        {11, 20},
        {21, 50},
        {51, 100},
        {101, 200},
        {4999, 5000},
        {5001, 10000},
        {1234567, 2000000},
        {2000001, 5000000},
    };
    for (auto [atLeast, step] : cases)
        EXPECT_EQ(NiceStep(atLeast), step) << atLeast;
}

TEST(ChartAmounts, MoneyTextHasACommaEveryThreeDigits)
{
    // In whole amounts the cents are cut off, not rounded: 99999 gives 999. The sign of -5 has to
    // be written separately, because its dollar part is 0 and carries none. The thirteen-digit
    // amount needs more than 32 bits.
    const struct {
        Cents cents;
        bool whole;
        const char* text;
    } cases[] = {
        {0, false, "0.00"},
        {5, false, "0.05"},
        {-5, false, "-0.05"},
        {123456, false, "1,234.56"},
        {-100000000, false, "-1,000,000.00"},
        {123456789012345, false, "1,234,567,890,123.45"},
        {500000, true, "5,000"},
        {-25000000, true, "-250,000"},
        {0, true, "0"},
        {99999, true, "999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCents(c.cents, c.whole), c.text) << c.cents;
}

TEST(ChartDates, LabelsFollowTheDateFormat)
{
    // Day, month and year differ from one another, so each order of the parts gives a different
    // text.
    DayNumber day = Day(2024, 3, 5);
    const struct {
        int format;
        const char* dayText;
        const char* monthText;
    } cases[] = {
        {0, "03/05/24", "03/24"},
        {1, "05/03/24", "03/24"},
        {2, "24/03/05", "24/03"},
        {3, "24/05/03", "24/03"},
    };
    // Without the day, formats 0 and 1 give the same month label, as do 2 and 3; a year label is
    // the same in all four.
    for (const auto& c : cases) {
        EXPECT_EQ(TickLabel(day, TICK_DAYS, c.format), c.dayText) << c.format;
        EXPECT_EQ(TickLabel(day, TICK_MONTHS, c.format), c.monthText) << c.format;
        EXPECT_EQ(TickLabel(day, TICK_YEARS, c.format), "2024") << c.format;
        // The label made from a year and a month must read like that of a month tick.
        EXPECT_EQ(MonthLabel(2024, 3, c.format), c.monthText);
    }
}

TEST(ChartDates, TicksNeverOverlapFromOneDayToAHundredYears)
{
    struct Case {
        const char* name;
        DayNumber first;
        DayNumber last;
        TickUnit unit;      // the unit a 640-pixel chart uses
    };
    const Case cases[] = {
        {"one day", Day(2024, 5, 20), Day(2024, 5, 20), TICK_DAYS},
        {"a week", Day(2024, 5, 14), Day(2024, 5, 20), TICK_DAYS},
        {"two months", Day(2024, 4, 1), Day(2024, 5, 31), TICK_DAYS},
        {"three months", Day(2024, 3, 1), Day(2024, 5, 20), TICK_MONTHS},
        {"twelve months", Day(2023, 6, 1), Day(2024, 5, 20), TICK_MONTHS},
        {"five years", Day(2019, 1, 7), Day(2024, 5, 20), TICK_MONTHS},
        {"thirty years", Day(1994, 1, 7), Day(2024, 5, 20), TICK_YEARS},
        {"a hundred years", Day(1924, 5, 20), Day(2024, 5, 20), TICK_YEARS},
    };
    for (const Case& c : cases) {
        // Long ranges are thinned to keep the series near 5000 steps: a hundred years have 36525
        // days, and 36525 / 5000 = 7 puts a step on each seventh day. Short ranges divide to 0,
        // and the maximum makes that 1.
        BalanceSeries series = Climbing(c.first, c.last, std::max(1, (c.last - c.first) / 5000));
        DayRange range = {c.first, c.last};
        for (int width : {120, 300, 640, 1900}) {
            for (int format = 0; format < 4; ++format) {
                ChartPicture picture = LayOutChart(series, range, width, 300, TEXT_HEIGHT, format, Measure);
                ASSERT_FALSE(picture.IsEmpty()) << c.name << " " << width;
                const std::vector<AxisTick>& ticks = picture.m_DateTicks;
                // At 120 pixels a chart may have no room for a date label, so ticks are required
                // only from 300 on.
                if (width >= 300) {
                    EXPECT_FALSE(ticks.empty()) << c.name << " " << width;
                }
                for (size_t i = 0; i < ticks.size(); ++i) {
                    // A date label starts at its tick and runs to the right, so its end is the
                    // position plus its width.
                    int end = ticks[i].m_Position + Measure(ticks[i].m_Label);
                    EXPECT_GE(ticks[i].m_Position, picture.m_Plot.m_Left) << c.name;
                    EXPECT_LE(end, width) << c.name << " " << width << " " << ticks[i].m_Label;
                    if (i + 1 < ticks.size()) {
                        // Labels must not merely miss each other but leave LABEL_GAP pixels
                        // between them.
                        EXPECT_LE(end + LABEL_GAP, ticks[i + 1].m_Position)
                            << c.name << " " << width << " " << ticks[i].m_Label << " runs into "
                            << ticks[i + 1].m_Label;
                    }
                }
                // The unit depends on how many labels fit, so the table's unit is compared at the
                // one width it was written for.
                if (width == 640 && format == 0) {
                    EXPECT_EQ(picture.m_DateStep.m_Unit, c.unit) << c.name;
                    ASSERT_FALSE(ticks.empty());
                    // The day is read back from the tick's pixel, which shows that the label names
                    // the day under it and not a neighbour.
                    DayNumber tick = picture.DayAtX(ticks[0].m_Position);
                    EXPECT_EQ(ticks[0].m_Label, TickLabel(tick, picture.m_DateStep.m_Unit, format)) << c.name;
                }
            }
        }
    }
}

TEST(ChartDates, MonthTicksFallOnTheFirstOfEachMonth)
{
    BalanceSeries series = Climbing(Day(2023, 6, 1), Day(2024, 5, 20));
    ChartPicture picture =
        LayOutChart(series, SpanDays(series, CHART_SPAN_12_MONTHS), 900, 300, TEXT_HEIGHT, 0, Measure);
    ASSERT_EQ(picture.m_DateStep.m_Unit, TICK_MONTHS);
    ASSERT_EQ(picture.m_DateStep.m_Count, 1);
    // June 2023 to May 2024 are twelve months. The range begins on a first of month, so the first
    // tick stands on the left edge of the plot.
    ASSERT_EQ(picture.m_DateTicks.size(), 12u);
    EXPECT_EQ(picture.m_DateTicks[0].m_Label, "06/23");
    EXPECT_EQ(picture.m_DateTicks[0].m_Position, picture.m_Plot.m_Left);
    // Counting from June as 0, January is tick 7.
    EXPECT_EQ(picture.m_DateTicks[7].m_Label, "01/24");
    EXPECT_EQ(picture.m_DateTicks[7].m_Position, picture.XOfDay(Day(2024, 1, 1)));
    // A day is wider than a pixel at this size, so going from day to x and back loses nothing.
    EXPECT_EQ(picture.DayAtX(picture.m_DateTicks[7].m_Position), Day(2024, 1, 1));
}

TEST(ChartAmounts, TicksAreRoundStepsOverTheBalancesAndApart)
{
    struct Case {
        Cents low, high;
        int height;
    };
    // Among the cases are a balance that never changes and so has no spread to divide, one on both
    // sides of zero, one wholly below it, spreads of a few cents, amounts in the millions, and a
    // chart only 80 pixels high.
    const Case cases[] = {
        {100, 100, 300},   {123450, 987650, 300}, {-50000, 120000, 200},
        {-900, -100, 300}, {0, 3, 300},           {-250000000, 1000000000, 600},
        {5, 6, 80},
    };
    for (const Case& c : cases) {
        BalanceSeries series;
        // The line enters the first column at the start balance; setting it to the low keeps it
        // from widening the expected axis.
        series.m_StartBalance = c.low;
        series.m_Steps = {{Day(2024, 1, 1), c.low, 0, 0}, {Day(2024, 2, 1), c.high, 0, 0}};
        ChartPicture picture =
            LayOutChart(series, SpanDays(series, CHART_SPAN_ALL), 500, c.height, TEXT_HEIGHT, 0, Measure);
        ASSERT_FALSE(picture.IsEmpty()) << c.low;
        const std::vector<AxisTick>& ticks = picture.m_AmountTicks;
        // Fewer than two ticks would make the division below one by zero.
        ASSERT_GE(ticks.size(), 2u) << c.low;
        EXPECT_LE(picture.m_AxisLow, c.low);
        EXPECT_GE(picture.m_AxisHigh, c.high);
        // The ticks bound one step fewer than their number: four ticks from -5000 to 10000 are
        // 15000 / 3 = 5000 apart.
        Cents step = (picture.m_AxisHigh - picture.m_AxisLow) / static_cast<Cents>(ticks.size() - 1);
        // NiceStep returns a round step unchanged, so equality proves that the step is one.
        EXPECT_EQ(NiceStep(step), step) << c.low;
        // With the lower end a multiple of the step, the other ticks are multiples too, and 0 is
        // among them when the axis spans it.
        EXPECT_EQ(picture.m_AxisLow % step, 0);
        // The bottom of the plot is exclusive, so the lowest amount lies on the row just above it.
        EXPECT_EQ(ticks.front().m_Position, picture.m_Plot.m_Bottom - 1);
        EXPECT_EQ(ticks.back().m_Position, picture.m_Plot.m_Top);
        // Steps below a dollar need the cents in their labels, or neighbouring ticks would read
        // the same.
        EXPECT_EQ(ticks.front().m_Label, FormatCents(picture.m_AxisLow, step >= 100));
        for (size_t i = 1; i < ticks.size(); ++i)
            EXPECT_GE(ticks[i - 1].m_Position - ticks[i].m_Position, TEXT_HEIGHT) << c.low << " " << ticks[i].m_Label;
        for (const AxisTick& tick : ticks)
            EXPECT_LE(Measure(tick.m_Label) + LABEL_GAP, picture.m_Plot.m_Left) << tick.m_Label;
    }
}

TEST(ChartPicture, TheLineIsWhereTheBalancesPutIt)
{
    // 100.00 for ten days, then -50.00 for ten: the axis runs from -50 to 100 in steps of
    // 50 (a 150-pixel plot has room for four steps of 36).
    BalanceSeries series;
    series.m_Steps = {{Day(2024, 1, 1), 10000, 10000, 0}, {Day(2024, 1, 11), -5000, 0, 15000}};
    DayRange range = {Day(2024, 1, 1), Day(2024, 1, 20)};
    // 7 + 2 + 14 + 6 = 29 pixels go to the space above and below the plot, which leaves exactly
    // 150 of the 179.
    ChartPicture picture =
        LayOutChart(series, range, 300, 150 + TEXT_HEIGHT / 2 + 2 + TEXT_HEIGHT + 6, TEXT_HEIGHT, 0, Measure);
    ASSERT_EQ(picture.m_Plot.Height(), 150);
    EXPECT_EQ(picture.m_AxisLow, -5000);
    EXPECT_EQ(picture.m_AxisHigh, 10000);
    ASSERT_EQ(static_cast<int>(picture.m_Columns.size()), picture.m_Plot.Width());
    // 11 January is the eleventh of twenty days, so the drop falls at the start of the second
    // half.
    int half = picture.m_Plot.Width() / 2;
    EXPECT_EQ(picture.m_Columns[0].m_Last, picture.m_Plot.m_Top);
    EXPECT_EQ(picture.m_Columns[half - 1].m_Last, picture.m_Plot.m_Top);
    EXPECT_EQ(picture.m_Columns[half].m_Last, picture.m_Plot.m_Bottom - 1);
    // The column of the drop is entered at the top and left at the bottom, which makes the
    // vertical stroke.
    EXPECT_EQ(picture.m_Columns[half].m_Entry, picture.m_Plot.m_Top);
    EXPECT_EQ(picture.m_Columns.back().m_Last, picture.m_Plot.m_Bottom - 1);
    EXPECT_TRUE(picture.m_HasZeroLine);
    EXPECT_TRUE(picture.m_HasNegativeArea);
    // Zero is 10000 of the 15000 cents below the top: 149 * 10000 / 15000 is 99.3, so row 99.
    EXPECT_EQ(picture.m_ZeroY, picture.m_Plot.m_Top + 99);   // two thirds of 149 pixels down

    // A balance that stays above zero has neither.
    series.m_Steps[1].m_Balance = 5000;
    ChartPicture positive = LayOutChart(series, range, 300, 200, TEXT_HEIGHT, 0, Measure);
    EXPECT_FALSE(positive.m_HasZeroLine);
    EXPECT_FALSE(positive.m_HasNegativeArea);
    // One that stays below is tinted from the top.
    series.m_Steps[0].m_Balance = -100;
    series.m_Steps[1].m_Balance = -5000;
    ChartPicture negative = LayOutChart(series, range, 300, 200, TEXT_HEIGHT, 0, Measure);
    EXPECT_FALSE(negative.m_HasZeroLine);
    EXPECT_TRUE(negative.m_HasNegativeArea);
    // Zero lies off this axis, so m_ZeroY marks where the tint begins, not the height of a balance
    // of 0.
    EXPECT_EQ(negative.m_ZeroY, negative.m_Plot.m_Top);
}

TEST(ChartPicture, NothingToDrawGivesAnEmptyPicture)
{
    BalanceSeries series = Climbing(Day(2024, 1, 1), Day(2024, 2, 1));
    // A range of no days gives an empty picture even though the series has steps.
    EXPECT_TRUE(LayOutChart(series, DayRange(), 500, 300, TEXT_HEIGHT, 0, Measure).IsEmpty());
    // The space above and below the plot takes 29 pixels at this text height, so 30 leave a single
    // row. The next call fails on the width instead, which amount labels and plot have to share.
    EXPECT_TRUE(LayOutChart(series, SpanDays(series, CHART_SPAN_ALL), 500, 30, TEXT_HEIGHT, 0, Measure).IsEmpty());
    EXPECT_TRUE(LayOutChart(series, SpanDays(series, CHART_SPAN_ALL), 24, 300, TEXT_HEIGHT, 0, Measure).IsEmpty());
}

} // namespace
