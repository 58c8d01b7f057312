#include "chart/ChartLayout.h"

#include "dates/DateValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The time axis tries these from the finest on and keeps the first whose labels fit.
const TickStep g_TickSteps[] = {
    {TICK_DAYS, 1},   {TICK_DAYS, 2},   {TICK_DAYS, 7},   {TICK_DAYS, 14},  {TICK_MONTHS, 1},
    {TICK_MONTHS, 2}, {TICK_MONTHS, 3}, {TICK_MONTHS, 6}, {TICK_YEARS, 1},  {TICK_YEARS, 2},
    {TICK_YEARS, 5},  {TICK_YEARS, 10}, {TICK_YEARS, 20}, {TICK_YEARS, 50}, {TICK_YEARS, 100},
};

Cents FloorTo(Cents value, Cents step)
{
    Cents q = value / step;
    if (value % step != 0 && value < 0)
        --q;
    return q * step;
}

Cents CeilTo(Cents value, Cents step)
{
    Cents q = value / step;
    if (value % step != 0 && value > 0)
        ++q;
    return q * step;
}

// Day ticks are for ranges too short for two month ticks.
constexpr int DAY_TICKS_UP_TO = 62;

// How many ticks a step puts into the range, roughly, before any label is made.
int64_t EstimatedTicks(DayRange range, TickStep step)
{
    int64_t days = range.Count();
    switch (step.m_Unit) {
    case TICK_DAYS:   return days / step.m_Count + 1;
    case TICK_MONTHS: return days / (30 * step.m_Count) + 1;
    case TICK_YEARS:  return days / (365 * step.m_Count) + 1;
    }
    return days;
}

// The days of the range on which a tick of the step falls: every count-th day counted
// from a Monday, the first of every count-th month, 1 January of every count-th year.
std::vector<DayNumber> TickDays(DayRange range, TickStep step)
{
    std::vector<DayNumber> days;
    if (step.m_Unit == TICK_DAYS) {
        for (DayNumber d = range.m_First; d <= range.m_Last; ++d)
            if ((d - 1) % step.m_Count == 0)
                days.push_back(d);
        return days;
    }
    for (DayNumber d = FirstOfMonth(range.m_First); d <= range.m_Last && d >= 0; d = FirstOfMonth(d, 1)) {
        CalendarDate date = CalendarDateOf(d);
        bool on = step.m_Unit == TICK_MONTHS ? (date.m_Year * 12 + date.m_Month - 1) % step.m_Count == 0
                                             : date.m_Month == 1 && date.m_Year % step.m_Count == 0;
        if (on && d >= range.m_First)
            days.push_back(d);
        if (date.m_Year == 9999 && date.m_Month == 12)
            break;
    }
    return days;
}

struct PlacedLabel {
    AxisTick m_Tick;
    int m_Width;
};

// Whether each label ends a gap before the next begins, and the last within the width.
bool LabelsFit(const std::vector<PlacedLabel>& labels, int width)
{
    for (size_t i = 0; i < labels.size(); ++i) {
        int end = labels[i].m_Tick.m_Position + labels[i].m_Width;
        int next = i + 1 < labels.size() ? labels[i + 1].m_Tick.m_Position - LABEL_GAP : width;
        if (end > next)
            return false;
    }
    return true;
}

// Drops every label that would run into the one kept before it or past the width.
std::vector<AxisTick> KeepFittingLabels(const std::vector<PlacedLabel>& labels, int width)
{
    std::vector<AxisTick> kept;
    int free = 0;
    for (const PlacedLabel& label : labels) {
        int start = label.m_Tick.m_Position;
        if (start >= free && start + label.m_Width <= width) {
            kept.push_back(label.m_Tick);
            free = start + label.m_Width + LABEL_GAP;
        }
    }
    return kept;
}

void LayOutDateTicks(ChartPicture& picture, int width, int dateFormat, const MeasureText& measure)
{
    std::vector<PlacedLabel> chosen;
    int room = std::max(1, picture.m_Plot.Width());
    for (const TickStep& step : g_TickSteps) {
        if (step.m_Unit == TICK_DAYS && picture.m_Range.Count() > DAY_TICKS_UP_TO)
            continue;
        if (EstimatedTicks(picture.m_Range, step) > room / LABEL_GAP + 1)
            continue;
        std::vector<PlacedLabel> labels;
        for (DayNumber day : TickDays(picture.m_Range, step)) {
            std::string text = TickLabel(day, step.m_Unit, dateFormat);
            int textWidth = measure(text);
            labels.push_back(PlacedLabel{AxisTick{picture.XOfDay(day), text}, textWidth});
        }
        chosen = labels;
        picture.m_DateStep = step;
        if (!labels.empty() && LabelsFit(labels, width))
            break;
    }
    picture.m_DateTicks = KeepFittingLabels(chosen, width);
}

struct AmountAxis {
    Cents m_Low;
    Cents m_High;
    Cents m_Step;
};

AmountAxis ChooseAmountAxis(Cents low, Cents high, int plotHeight)
{
    if (low == high) {
        Cents pad = std::max<Cents>(100, (low < 0 ? -low : low) / 10);
        low -= pad;
        high += pad;
    }
    int64_t ticks = std::max(1, plotHeight / AMOUNT_TICK_MIN_SPACING);
    AmountAxis axis = {low, high, NiceStep((high - low + ticks - 1) / ticks)};
    for (;;) {
        axis.m_Low = FloorTo(low, axis.m_Step);
        axis.m_High = CeilTo(high, axis.m_Step);
        if ((axis.m_High - axis.m_Low) / axis.m_Step <= ticks)
            return axis;
        axis.m_Step = NiceStep(axis.m_Step + 1);
    }
}

} // namespace

Cents NiceStep(Cents atLeast)
{
    if (atLeast <= 1)
        return 1;
    for (Cents power = 1;; power *= 10) {
        for (Cents multiple : {1, 2, 5}) {
            if (multiple * power >= atLeast)
                return multiple * power;
        }
    }
}

std::string FormatCents(Cents cents, bool whole)
{
    bool negative = cents < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    std::string digits = std::to_string(magnitude / 100);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    if (!whole) {
        char fraction[4];
        std::snprintf(fraction, sizeof fraction, ".%02u", static_cast<unsigned>(magnitude % 100));
        text += fraction;
    }
    return (negative && magnitude != 0 ? "-" : "") + text;
}

std::string TickLabel(DayNumber day, TickUnit unit, int dateFormat)
{
    CalendarDate date = CalendarDateOf(day);
    if (unit == TICK_DAYS) {
        char key[9];
        KeyOfDay(day, key);
        DateValue value;
        value.SetFormat(dateFormat);
        return value.KeyToText(key);
    }
    if (unit == TICK_MONTHS)
        return MonthLabel(date.m_Year, date.m_Month, dateFormat);
    char text[8];
    std::snprintf(text, sizeof text, "%04d", date.m_Year % 10000);
    return text;
}

std::string MonthLabel(int year, int month, int dateFormat)
{
    char text[8];
    bool yearFirst = dateFormat == DATE_FORMAT_YMD || dateFormat == DATE_FORMAT_YDM;
    if (yearFirst)
        std::snprintf(text, sizeof text, "%02d/%02d", year % 100, month % 100);
    else
        std::snprintf(text, sizeof text, "%02d/%02d", month % 100, year % 100);
    return text;
}

int ChartPicture::YOf(Cents amount) const
{
    double span = static_cast<double>(m_AxisHigh - m_AxisLow);
    double share = span > 0 ? static_cast<double>(m_AxisHigh - amount) / span : 0.5;
    return m_Plot.m_Top + static_cast<int>(std::lround(share * (m_Plot.Height() - 1)));
}

int ChartPicture::XOfDay(DayNumber day) const
{
    int64_t offset = static_cast<int64_t>(day) - m_Range.m_First;
    return m_Plot.m_Left + static_cast<int>(offset * m_Plot.Width() / std::max(1, m_Range.Count()));
}

DayNumber ChartPicture::DayAtX(int x) const
{
    return DayOfColumn(m_Range, std::max(1, m_Plot.Width()), x - m_Plot.m_Left);
}

ChartPicture LayOutChart(const BalanceSeries& series, DayRange range, int width, int height, int textHeight,
                         int dateFormat, const MeasureText& measure)
{
    ChartPicture picture;
    picture.m_Range = range;
    if (range.Count() <= 0)
        return picture;
    picture.m_Plot.m_Top = textHeight / 2 + 2;
    picture.m_Plot.m_Bottom = height - textHeight - 6;
    if (picture.m_Plot.Height() < 2 * textHeight)
        return picture;

    Cents low = series.BalanceAt(range.m_First - 1);
    Cents high = low;
    for (const BalanceStep& step : series.m_Steps) {
        if (range.Contains(step.m_Day)) {
            low = std::min(low, step.m_Balance);
            high = std::max(high, step.m_Balance);
        }
    }
    AmountAxis axis = ChooseAmountAxis(low, high, picture.m_Plot.Height());
    picture.m_AxisLow = axis.m_Low;
    picture.m_AxisHigh = axis.m_High;

    std::vector<std::string> labels;
    int labelWidth = 0;
    for (Cents amount = axis.m_Low; amount <= axis.m_High; amount += axis.m_Step) {
        labels.push_back(FormatCents(amount, axis.m_Step >= 100));
        labelWidth = std::max(labelWidth, measure(labels.back()));
    }
    picture.m_Plot.m_Left = labelWidth + LABEL_GAP;
    picture.m_Plot.m_Right = width - LABEL_GAP;
    if (picture.m_Plot.Width() < LABEL_GAP) {
        picture.m_Plot = ChartRect();
        return picture;
    }
    for (size_t i = 0; i < labels.size(); ++i)
        picture.m_AmountTicks.push_back(
            AxisTick{picture.YOf(axis.m_Low + static_cast<Cents>(i) * axis.m_Step), labels[i]});

    for (const ColumnRange& column : ReduceToColumns(series, range, picture.m_Plot.Width()))
        picture.m_Columns.push_back(ColumnPixels{picture.YOf(column.m_Entry), picture.YOf(column.m_High),
                                                 picture.YOf(column.m_Low), picture.YOf(column.m_Last)});

    picture.m_HasZeroLine = low < 0 && high > 0;
    picture.m_HasNegativeArea = low < 0;
    picture.m_ZeroY = std::clamp(picture.YOf(0), picture.m_Plot.m_Top, picture.m_Plot.m_Bottom);
    LayOutDateTicks(picture, width, dateFormat, measure);
    return picture;
}
