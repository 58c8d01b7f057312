// Draws the balance chart on any device context: the window's back buffer, a bitmap for
// the clipboard or a test, an enhanced metafile. Everything is laid out for the rectangle
// given; nothing is read from the window.
#pragma once

#include <windows.h>

#include "chart/ChartLayout.h"

struct ChartView {
    const BalanceSeries* m_Series = nullptr;
    DayRange m_Range;
    bool m_HasCursor = false;
    DayNumber m_Cursor = 0;
    int m_DateFormat = 0;
    bool m_Focused = false;     // a focus frame around the chart
};

constexpr COLORREF CHART_BACKGROUND = RGB(255, 255, 255);
constexpr COLORREF CHART_LINE = RGB(0, 70, 160);
constexpr COLORREF CHART_ZERO_LINE = RGB(0, 0, 0);
constexpr COLORREF CHART_NEGATIVE_AREA = RGB(255, 226, 226);
constexpr COLORREF CHART_GRID = RGB(228, 228, 228);
constexpr COLORREF CHART_AXIS = RGB(128, 128, 128);
constexpr COLORREF CHART_CURSOR = RGB(160, 120, 0);
constexpr COLORREF CHART_TEXT = RGB(0, 0, 0);

// The text the chart shows when there is no line to draw.
constexpr char NO_CHART_TEXT[] = "There are no dated transactions to show.";

// The layout for the area (its width and height) with the texts measured on dc in font.
ChartPicture LayOutChartOn(HDC dc, HFONT font, const RECT& area, const ChartView& view);

// Paints the chart into the area of dc in font; returns false when a drawing object could
// not be made. Leaves the DC's objects and text settings as they were.
bool PaintBalanceChart(HDC dc, HFONT font, const RECT& area, const ChartView& view);
