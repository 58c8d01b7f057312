/*
 * Lays out and paints the balance chart in two steps. LayOutChartOn measures texts with the DC's
 * font and returns positions relative to the area's corner. PaintBalanceChart calls it, then draws
 * background, labels, line and cursor in that order, adding the area's left and top. Later strokes
 * cover earlier ones, and the helpers draw with whichever pen, font and text colour the DC holds
 * at that moment, so the order of the SelectObject calls matters.
 */
#include "chart/ChartPainting.h"

#include "ui/SavedDc.h"

#include <vector>

namespace {

class Pen {
public:
    Pen(int style, COLORREF color) : m_Pen(CreatePen(style, 1, color)) {}
    ~Pen()
    {
        if (m_Pen)
            DeleteObject(m_Pen);
    }
    // A copy would make two destructors delete the same handle.
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;
    HPEN Get() const { return m_Pen; }

private:
    HPEN m_Pen;
};

int TextHeight(HDC dc)
{
    // This measures the font now selected, so callers select theirs first; 16 stands in when the
    // DC gives no metrics.
    TEXTMETRICA metrics = {};
    return GetTextMetricsA(dc, &metrics) ? metrics.tmHeight : 16;
}

void FillArea(HDC dc, int left, int top, int right, int bottom, COLORREF color)
{
    RECT rect = {left, top, right, bottom};
    // ETO_OPAQUE with no text fills the rectangle in the background colour, so no brush has to be
    // made. The right and bottom edges are not filled, and the DC keeps the changed background
    // colour.
    SetBkColor(dc, color);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void DrawSegment(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void DrawText(HDC dc, int x, int y, UINT align, const std::string& text)
{
    SetTextAlign(dc, align);
    TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// The grid at every amount tick, the tint below zero, the zero line and the axes.
void DrawBackground(HDC dc, const ChartPicture& picture, int x0, int y0, const Pen& grid, const Pen& zero,
                    const Pen& axis)
{
    const ChartRect& plot = picture.m_Plot;
    // The tint goes down first, or it would cover the grid lines below zero.
    if (picture.m_HasNegativeArea)
        FillArea(dc, x0 + plot.m_Left, y0 + picture.m_ZeroY, x0 + plot.m_Right, y0 + plot.m_Bottom,
                 CHART_NEGATIVE_AREA);
    SelectObject(dc, grid.Get());
    for (const AxisTick& tick : picture.m_AmountTicks)
        DrawSegment(dc, x0 + plot.m_Left, y0 + tick.m_Position, x0 + plot.m_Right, y0 + tick.m_Position);
    if (picture.m_HasZeroLine) {
        SelectObject(dc, zero.Get());
        DrawSegment(dc, x0 + plot.m_Left, y0 + picture.m_ZeroY, x0 + plot.m_Right, y0 + picture.m_ZeroY);
    }
    SelectObject(dc, axis.Get());
    // One pixel left of the plot, so the axis does not hide the first column of the line.
    DrawSegment(dc, x0 + plot.m_Left - 1, y0 + plot.m_Top, x0 + plot.m_Left - 1, y0 + plot.m_Bottom);
    DrawSegment(dc, x0 + plot.m_Left - 1, y0 + plot.m_Bottom, x0 + plot.m_Right, y0 + plot.m_Bottom);
}

void DrawLabels(HDC dc, const ChartPicture& picture, int x0, int y0, int textHeight)
{
    const ChartRect& plot = picture.m_Plot;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, CHART_TEXT);
    for (const AxisTick& tick : picture.m_AmountTicks)
        DrawText(dc, x0 + plot.m_Left - LABEL_GAP / 2, y0 + tick.m_Position - textHeight / 2, TA_RIGHT | TA_TOP,
                 tick.m_Label);
    for (const AxisTick& tick : picture.m_DateTicks) {
        // These tick marks use the axis pen that DrawBackground left selected.
        DrawSegment(dc, x0 + tick.m_Position, y0 + plot.m_Bottom, x0 + tick.m_Position, y0 + plot.m_Bottom + 4);
        DrawText(dc, x0 + tick.m_Position, y0 + plot.m_Bottom + 4, TA_LEFT | TA_TOP, tick.m_Label);
    }
}

// The step line, column by column: in from the left, over the column's range, out at its
// last balance.
void DrawLine(HDC dc, const ChartPicture& picture, int x0, int y0)
{
    std::vector<POINT> points;
    // Four points a column and one closing point: 3 columns give 13.
    points.reserve(picture.m_Columns.size() * 4 + 1);
    int x = x0 + picture.m_Plot.m_Left;
    for (const ColumnPixels& column : picture.m_Columns) {
        points.push_back(POINT{x, y0 + column.m_Entry});
        points.push_back(POINT{x, y0 + column.m_Top});
        points.push_back(POINT{x, y0 + column.m_Bottom});
        points.push_back(POINT{x, y0 + column.m_Last});
        ++x;
    }
    // Polyline leaves out the last pixel, so the line runs one pixel further at the final balance.
    // back() needs a column, which is why an empty picture must not get here.
    points.push_back(POINT{x, y0 + picture.m_Columns.back().m_Last});
    Polyline(dc, points.data(), static_cast<int>(points.size()));
}

} // namespace

ChartPicture LayOutChartOn(HDC dc, HFONT font, const RECT& area, const ChartView& view)
{
    SavedDc saved(dc);
    // TextHeight and measure both ask the DC, so the font must be in place before the layout
    // starts; with a null font the DC's own is measured.
    if (font)
        SelectObject(dc, font);
    auto measure = [dc](const std::string& text) {
        SIZE size = {};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    if (!view.m_Series)
        return ChartPicture();
    return LayOutChart(*view.m_Series, view.m_Range, area.right - area.left, area.bottom - area.top, TextHeight(dc),
                       view.m_DateFormat, measure);
}

bool PaintBalanceChart(HDC dc, HFONT font, const RECT& area, const ChartView& view)
{
    ChartPicture picture = LayOutChartOn(dc, font, area, view);
    SavedDc saved(dc);
    if (font)
        SelectObject(dc, font);
    FillArea(dc, area.left, area.top, area.right, area.bottom, CHART_BACKGROUND);
    if (view.m_Focused) {
        // DrawFocusRect inverts pixels, so it must follow the fill.
        RECT frame = {area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
        DrawFocusRect(dc, &frame);
    }
    if (picture.IsEmpty()) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, CHART_TEXT);
        DrawText(dc, (area.left + area.right) / 2, (area.top + area.bottom) / 2 - TextHeight(dc) / 2,
                 TA_CENTER | TA_TOP, NO_CHART_TEXT);
        return true;
    }
    Pen grid(PS_SOLID, CHART_GRID);
    Pen zero(PS_SOLID, CHART_ZERO_LINE);
    Pen axis(PS_SOLID, CHART_AXIS);
    Pen line(PS_SOLID, CHART_LINE);
    Pen cursor(PS_DOT, CHART_CURSOR);
    // On this return the background is already filled, but no chart is drawn.
    if (!grid.Get() || !zero.Get() || !axis.Get() || !line.Get() || !cursor.Get())
        return false;
    int x0 = area.left;
    int y0 = area.top;
    DrawBackground(dc, picture, x0, y0, grid, zero, axis);
    DrawLabels(dc, picture, x0, y0, TextHeight(dc));
    SelectObject(dc, line.Get());
    DrawLine(dc, picture, x0, y0);
    if (view.m_HasCursor && view.m_Range.Contains(view.m_Cursor)) {
        SelectObject(dc, cursor.Get());
        // Transparent mode lets the chart show through the gaps of the dotted pen.
        SetBkMode(dc, TRANSPARENT);
        int x = x0 + picture.XOfDay(view.m_Cursor);
        DrawSegment(dc, x, y0 + picture.m_Plot.m_Top, x, y0 + picture.m_Plot.m_Bottom);
    }
    return true;
}
