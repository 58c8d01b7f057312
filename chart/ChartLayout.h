// Where everything of the balance chart goes in its rectangle of pixels: the plot with its
// margins, the round steps of the amount axis and the date ticks of the time axis with
// labels that never overlap, and the reduced line in pixel rows. Texts are measured by
// the caller's function, so the same layout serves the screen, a bitmap and the tests.
#pragma once

#include "chart/BalanceSeries.h"

#include <functional>
#include <string>
#include <vector>

// The width in pixels of a text in the chart's font.
using MeasureText = std::function<int(const std::string& text)>;

// The smallest step of 1, 2 or 5 times a power of ten cents that is at least `at least`
// (1 cent for anything below).
Cents NiceStep(Cents atLeast);

// Cents as money text with a comma between every three digits: "-1,234,567.89"; without
// the cents ("1,234,567") when whole is set.
std::string FormatCents(Cents cents, bool whole = false);

// The units of the time axis, from a tick every day to one every hundred years.
enum TickUnit {
    TICK_DAYS,
    TICK_MONTHS,
    TICK_YEARS,
};
struct TickStep {
    TickUnit m_Unit;
    int m_Count;
};

// The label of a tick in the date format (index 0 to 3 as the options keep it): a day as
// the register shows dates, a month as its month and year in the format's order ("03/24",
// or "24/03" where the year comes first), a year with its four digits.
std::string TickLabel(DayNumber day, TickUnit unit, int dateFormat);
// A month's label in the list under the chart: as a month tick.
std::string MonthLabel(int year, int month, int dateFormat);

struct AxisTick {
    int m_Position;         // y of an amount tick, x of a date tick
    std::string m_Label;
};

struct ChartRect {
    int m_Left = 0;
    int m_Top = 0;
    int m_Right = 0;
    int m_Bottom = 0;
    int Width() const { return m_Right - m_Left; }
    int Height() const { return m_Bottom - m_Top; }
};

// One column of the line in pixel rows: where it comes in, its top and bottom, where it
// goes on.
struct ColumnPixels {
    int m_Entry;
    int m_Top;
    int m_Bottom;
    int m_Last;
};

struct ChartPicture {
    ChartRect m_Plot;                   // the line's area; the axes lie left of and below it
    DayRange m_Range;
    Cents m_AxisLow = 0;                // the amounts at the bottom and the top of the plot
    Cents m_AxisHigh = 0;
    std::vector<ColumnPixels> m_Columns;    // one for each x of the plot, from m_Plot.m_Left
    bool m_HasZeroLine = false;         // the balance goes below zero and above it
    int m_ZeroY = 0;                    // where 0 is, when it lies within the plot
    bool m_HasNegativeArea = false;     // some of the plot lies below zero: from below m_ZeroY (or the top)
    std::vector<AxisTick> m_AmountTicks;    // bottom to top
    std::vector<AxisTick> m_DateTicks;      // left to right
    TickStep m_DateStep = {TICK_DAYS, 1};

    bool IsEmpty() const { return m_Columns.empty(); }
    // The y of an amount within the plot.
    int YOf(Cents amount) const;
    // The x where day begins, and the day at x (clamped to the range).
    int XOfDay(DayNumber day) const;
    DayNumber DayAtX(int x) const;
};

// Space a label keeps from its neighbour and from the plot's edges, in pixels.
constexpr int LABEL_GAP = 8;
// Amount ticks are at least this many pixels apart.
constexpr int AMOUNT_TICK_MIN_SPACING = 36;

// Lays out the chart of the range in a rectangle of width x height pixels for text of
// textHeight pixels. An empty range, or a rectangle too small for a plot, gives an empty
// picture.
ChartPicture LayOutChart(const BalanceSeries& series, DayRange range, int width, int height, int textHeight,
                         int dateFormat, const MeasureText& measure);
