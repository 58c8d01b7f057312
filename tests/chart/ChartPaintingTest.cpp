// The chart painted into a memory bitmap (the line's pixels where the balances put them,
// the zero line, the tint below zero, the cursor) and into an enhanced metafile (every
// label where the layout puts it, none running into another).
#include "chart/ChartPainting.h"

#include "support/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Paints charts and reads back what GDI drew. LayOutChartOn and PaintBalanceChart get the same
// font, area and view, so the picture tells which pixel of the Canvas belongs to a day and a
// balance, and the colour there shows what was painted. Text is hard to judge by pixels, so
// RecordTexts paints into a metafile instead and returns the strings with their positions.
// UpAndDown and ViewOf supply the series and the view that most of this works on.
constexpr int WIDTH = 640;
constexpr int HEIGHT = 300;

DayNumber Day(int year, int month, int day)
{
    return CalendarDay(year, month, day);
}

// Owns the font handle from constructor to destructor, so the object has to outlive each use of
// the handle, and no device context may still have the font selected when it goes.
class ChartFont {
public:
    // The negative height asks for characters 13 units high, not for a line cell of that height.
    ChartFont() : m_Font(CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")) {}
    ~ChartFont() { DeleteObject(m_Font); }
    HFONT Get() const { return m_Font; }

private:
    HFONT m_Font;
};

// The area starts at 0, 0, so layout coordinates are canvas pixels without an offset.
const RECT AREA = {0, 0, WIDTH, HEIGHT};

// 500.00 from 1 March, -250.00 from 16 March, 1,000.00 from 1 April to 30 April.
BalanceSeries UpAndDown()
{
    BalanceSeries series;
    // The last step changes no balance; it is there because the whole span ends with the last
    // step, and it stretches the chart to 30 April.
    series.m_Steps = {
        {Day(2024, 3, 1), 50000, 50000, 0},
        {Day(2024, 3, 16), -25000, 0, 75000},
        {Day(2024, 4, 1), 100000, 125000, 0},
        {Day(2024, 4, 30), 100000, 0, 0},
    };
    return series;
}

ChartView ViewOf(const BalanceSeries& series)
{
    ChartView view;
    // The view holds a pointer, so the series must outlive it, and later changes to the balances
    // show through it. The range is worked out once here and would not follow a change of days.
    view.m_Series = &series;
    view.m_Range = SpanDays(series, CHART_SPAN_ALL);
    return view;
}

TEST(ChartPainting, TheLineLiesWhereTheBalancesPutIt)
{
    ChartFont font;
    Canvas canvas(WIDTH, HEIGHT, RGB(1, 2, 3));
    BalanceSeries series = UpAndDown();
    ChartView view = ViewOf(series);
    // The layout is repeated here to learn the coordinates; a different font or area than in the
    // painting call would shift them.
    ChartPicture picture = LayOutChartOn(canvas.Dc(), font.Get(), AREA, view);
    ASSERT_FALSE(picture.IsEmpty());
    ASSERT_TRUE(PaintBalanceChart(canvas.Dc(), font.Get(), AREA, view));

    const struct {
        DayNumber day;
        Cents balance;
    } days[] = {
        {Day(2024, 3, 5), 50000},   {Day(2024, 3, 10), 50000},  {Day(2024, 3, 20), -25000},
        {Day(2024, 3, 28), -25000}, {Day(2024, 4, 10), 100000}, {Day(2024, 4, 25), 100000},
    };
    for (const auto& d : days) {
        // One pixel to the right of the day's first column.
        int x = picture.XOfDay(d.day) + 1;
        int y = picture.YOf(d.balance);
        EXPECT_EQ(canvas.Pixel(x, y), CHART_LINE) << "day " << d.day;
        // Nothing of the line a few pixels above or below.
        EXPECT_NE(canvas.Pixel(x, y - 4), CHART_LINE) << "day " << d.day;
        EXPECT_NE(canvas.Pixel(x, y + 4), CHART_LINE) << "day " << d.day;
    }
    // The steps go straight up and down on the day they happen.
    int drop = picture.XOfDay(Day(2024, 3, 16));
    // The loop runs from the higher balance to the lower because y grows downward, and it includes
    // both ends of the stroke.
    for (int y = picture.YOf(50000); y <= picture.YOf(-25000); ++y)
        EXPECT_EQ(canvas.Pixel(drop, y), CHART_LINE) << "y " << y;
}

TEST(ChartPainting, ZeroLineAndTheTintBelowIt)
{
    ChartFont font;
    Canvas canvas(WIDTH, HEIGHT, RGB(1, 2, 3));
    BalanceSeries series = UpAndDown();
    ChartView view = ViewOf(series);
    ChartPicture picture = LayOutChartOn(canvas.Dc(), font.Get(), AREA, view);
    ASSERT_TRUE(PaintBalanceChart(canvas.Dc(), font.Get(), AREA, view));
    ASSERT_TRUE(picture.m_HasZeroLine);
    EXPECT_EQ(picture.m_ZeroY, picture.YOf(0));

    int x = picture.XOfDay(Day(2024, 4, 15));          // the line is at 1,000.00 here
    // With the line far above, nothing covers the zero line or the tint in this column.
    EXPECT_EQ(canvas.Pixel(x, picture.m_ZeroY), CHART_ZERO_LINE);
    EXPECT_EQ(canvas.Pixel(x, picture.m_ZeroY + 3), CHART_NEGATIVE_AREA);
    // One row above the lowest of the plot, where the grid line of the lowest amount lies.
    EXPECT_EQ(canvas.Pixel(x, picture.m_Plot.m_Bottom - 2), CHART_NEGATIVE_AREA);
    EXPECT_EQ(canvas.Pixel(x, picture.m_ZeroY - 3), CHART_BACKGROUND);
    // Amount ticks hold 0, so the grid line at zero is the zero line.
    bool zeroTick = false;
    for (const AxisTick& tick : picture.m_AmountTicks)
        zeroTick = zeroTick || tick.m_Label == "0";
    EXPECT_TRUE(zeroTick);

    // Above zero all along: no zero line, no tint.
    Canvas plain(WIDTH, HEIGHT, RGB(1, 2, 3));
    // The view points at this series, so the new balance reaches the next layout without a new
    // view; the days and the range stay the same.
    series.m_Steps[1].m_Balance = 25000;
    // Without a negative balance the axis has other ends, so the earlier picture no longer fits.
    ChartPicture positive = LayOutChartOn(plain.Dc(), font.Get(), AREA, view);
    ASSERT_TRUE(PaintBalanceChart(plain.Dc(), font.Get(), AREA, view));
    EXPECT_FALSE(positive.m_HasZeroLine);
    for (int y = positive.m_Plot.m_Top; y < positive.m_Plot.m_Bottom; ++y) {
        COLORREF pixel = plain.Pixel(x, y);
        // The whole height of the column is limited to three colours, so a zero line or tint at
        // any row would fail.
        EXPECT_TRUE(pixel == CHART_BACKGROUND || pixel == CHART_GRID || pixel == CHART_LINE) << "y " << y;
    }
}

TEST(ChartPainting, TheCursorAndTheEmptyChart)
{
    ChartFont font;
    Canvas canvas(WIDTH, HEIGHT, RGB(1, 2, 3));
    BalanceSeries series = UpAndDown();
    ChartView view = ViewOf(series);
    view.m_HasCursor = true;
    view.m_Cursor = Day(2024, 3, 10);
    ChartPicture picture = LayOutChartOn(canvas.Dc(), font.Get(), AREA, view);
    ASSERT_TRUE(PaintBalanceChart(canvas.Dc(), font.Get(), AREA, view));
    int x = picture.XOfDay(view.m_Cursor);
    int cursorPixels = 0;
    for (int y = picture.m_Plot.m_Top; y < picture.m_Plot.m_Bottom; ++y)
        cursorPixels += canvas.Pixel(x, y) == CHART_CURSOR;
    // A third of the height is enough, so the test does not depend on an unbroken cursor line or
    // on what crosses it.
    EXPECT_GT(cursorPixels, picture.m_Plot.Height() / 3);

    Canvas empty(WIDTH, HEIGHT, RGB(1, 2, 3));
    BalanceSeries none;
    ChartView nothing = ViewOf(none);
    EXPECT_TRUE(LayOutChartOn(empty.Dc(), font.Get(), AREA, nothing).IsEmpty());
    // An empty picture is not a failed painting: the call still succeeds and draws a notice.
    ASSERT_TRUE(PaintBalanceChart(empty.Dc(), font.Get(), AREA, nothing));
    int ink = 0;
    for (int xx = 0; xx < WIDTH; ++xx)
        ink += empty.Pixel(xx, HEIGHT / 2) != CHART_BACKGROUND;
    EXPECT_GT(ink, 0) << "the chart says that there is nothing to show";
}

// One text as GDI recorded it. The point is a reference whose meaning depends on the alignment, so
// the two are kept together.
struct DrawnText {
    std::string m_Text;
    int m_X;
    int m_Y;
    UINT m_Align;
};

// Paints the chart into a metafile in memory and walks its records, collecting the texts in
// drawing order.
std::vector<DrawnText> RecordTexts(HFONT font, const ChartView& view, int width, int height)
{
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    RECT area = {0, 0, width, height};
    EXPECT_TRUE(PaintBalanceChart(dc, font, area, view));
    // Closing ends the recording and uses up the device context; from here on only the metafile
    // handle is valid.
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    // Called without a buffer, the function returns the size needed; the second call fills the
    // vector.
    std::vector<BYTE> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    // The bytes are a copy, so the metafile can go before they are read.
    DeleteEnhMetaFile(metafile);
    std::vector<DrawnText> texts;
    // 0 is the default alignment of a device context, left and top, which holds until a record
    // sets another.
    UINT align = 0;
    // Records vary in length, so the position moves on by each one's own size, and a header is
    // read only where one still fits.
    for (size_t at = 0; at + sizeof(EMR) <= bytes.size();) {
        const EMR* record = reinterpret_cast<const EMR*>(&bytes[at]);
        // A size of 0 would keep the loop at the same record for ever.
        if (record->nSize == 0)
            break;
        // Alignment is a state with a record of its own; it is remembered for the texts that
        // follow.
        if (record->iType == EMR_SETTEXTALIGN)
            align = reinterpret_cast<const EMRSETTEXTALIGN*>(record)->iMode;
        if (record->iType == EMR_EXTTEXTOUTW) {
            const EMREXTTEXTOUTW* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
            // offString counts from the start of the record, not from the text structure inside
            // it.
            const wchar_t* chars = reinterpret_cast<const wchar_t*>(&bytes[at + text->emrtext.offString]);
            std::string narrow;
            for (DWORD i = 0; i < text->emrtext.nChars; ++i)
                narrow += static_cast<char>(chars[i]);
            texts.push_back(DrawnText{narrow, text->emrtext.ptlReference.x, text->emrtext.ptlReference.y, align});
        }
        at += record->nSize;
    }
    return texts;
}

TEST(ChartPainting, NoLabelRunsIntoAnother)
{
    ChartFont font;
    HDC screen = GetDC(nullptr);
    // The same font is selected on the screen, so the extents measured there are those of the
    // painted labels; the old one is kept to be put back.
    HGDIOBJ old = SelectObject(screen, font.Get());
    TEXTMETRICA metrics = {};
    GetTextMetricsA(screen, &metrics);
    const DayRange spans[] = {
        {Day(2024, 5, 20), Day(2024, 5, 20)},
        {Day(2024, 3, 1), Day(2024, 5, 20)},
        {Day(2023, 6, 1), Day(2024, 5, 20)},
        {Day(1924, 5, 20), Day(2024, 5, 20)},
    };
    for (DayRange span : spans) {
        for (int width : {300, 640, 1200}) {
            BalanceSeries series;
            // Balances from -1,234,567.89 to 9,876,543.21 give long amount labels, which leave the
            // least room for the dates.
            series.m_Steps = {{span.m_First, -123456789, 0, 0}, {span.m_Last, 987654321, 0, 0}};
            ChartView view = ViewOf(series);
            view.m_DateFormat = 1;
            std::vector<DrawnText> texts = RecordTexts(font.Get(), view, width, HEIGHT);
            std::vector<RECT> boxes;
            for (const DrawnText& text : texts) {
                SIZE size = {};
                GetTextExtentPoint32A(screen, text.m_Text.c_str(), static_cast<int>(text.m_Text.size()), &size);
                // Right-aligned text ends at its reference point: at x 60 with a width of 40 it
                // starts at 20.
                int left = (text.m_Align & TA_RIGHT) == TA_RIGHT ? text.m_X - size.cx : text.m_X;
                RECT box = {left, text.m_Y, left + size.cx, text.m_Y + metrics.tmHeight};
                EXPECT_GE(box.left, 0) << text.m_Text;
                EXPECT_LE(box.right, width) << text.m_Text;
                EXPECT_LE(box.bottom, HEIGHT) << text.m_Text;
                // Each box is held against those before it, so a pair is compared once.
                for (const RECT& other : boxes) {
                    RECT both;
                    // Rectangles exclude their right and bottom edges, so labels that only touch
                    // do not count as overlapping.
                    EXPECT_FALSE(IntersectRect(&both, &box, &other))
                        << text.m_Text << " at " << box.left << "," << box.top << " width " << width;
                }
                boxes.push_back(box);
            }
            // Without this, a chart that drew no text would pass the checks above.
            EXPECT_GE(texts.size(), 3u) << "width " << width;
        }
    }
    // Day labels in the date format of the view.
    BalanceSeries week;
    // Eight days over 640 pixels leave room for day labels, and the first is expected year first
    // in format 2.
    week.m_Steps = {{Day(2024, 5, 13), 100, 0, 0}, {Day(2024, 5, 20), 200, 0, 0}};
    ChartView view = ViewOf(week);
    view.m_DateFormat = 2;
    bool found = false;
    for (const DrawnText& text : RecordTexts(font.Get(), view, 640, HEIGHT))
        found = found || text.m_Text == "24/05/13";
    EXPECT_TRUE(found);
    // The old font goes back before ChartFont's destructor runs at the end of the test, since a
    // font must not be deleted while it is selected.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
}

} // namespace
