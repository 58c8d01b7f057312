// The register's frame, headings and captions painted into a memory picture in this
// process, pixel by pixel, and the main window's title.
#include "accounts/AccountLifeCycle.h"
#include "app/MainWindow.h"
#include "app/RegisterPainting.h"
#include "transactions/AccountState.h"
#include "ui/UiContext.h"

#include "support/Canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Paints the register's frame and headings into an in-memory canvas and checks exact pixels, then
// checks the main window's title on a bare hidden window. The painting tests run once per grid
// offset: SetUp puts the parameter into the shared GridOffsetX, the paint functions are called,
// and each expected x is that offset plus a fixed distance. An area counts as unpainted when the
// canvas reports ink with a right edge of 0 against the background colour the canvas was filled
// with.
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF LIGHT_GREY = RGB(192, 192, 192);
constexpr COLORREF DARK_GREY = RGB(128, 128, 128);

class PaintingTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // The shared fonts outlive a single test, so they are created just for the first one that
        // finds none.
        if (!g_FontSet.m_RegisterFont)
            CreateSharedFonts();
        // The paint functions take nothing but a device context, so the geometry has to be in
        // these globals before they are called. TearDown puts the offset back to 0, while the
        // width stays at 792.
        GridOffsetX = GetParam();
        GridWidth = 792;
    }
    void TearDown() override { GridOffsetX = 0; }
};

// Runs along a line of pixels and reports the first one of another colour.
void ExpectLine(const Canvas& canvas, int x0, int y0, int x1, int y1, COLORREF colour, const char* what)
{
    // Both end points are checked. The loop stops only on reaching (x1, y1) or at a wrong pixel,
    // so the end must lie straight right of the start or straight below it. The assertion leaves
    // just this helper, and the calling test goes on with its next line.
    for (int x = x0, y = y0;; x += (x1 > x0), y += (y1 > y0)) {
        ASSERT_EQ(canvas.Pixel(x, y), colour) << what << " at " << x << "," << y;
        if (x == x1 && y == y1)
            break;
    }
}

TEST_P(PaintingTest, TheFrameIsARaisedBorderInsideABlackOutline)
{
    const int X = GetParam();
    Canvas canvas(1920, 560, LIGHT_GREY);
    PaintFrame(canvas.Dc());

    // Outer outline, every side and corner.
    ExpectLine(canvas, X, 0, X, 546, BLACK, "left outline");
    ExpectLine(canvas, X, 0, X + 792, 0, BLACK, "top outline");
    ExpectLine(canvas, X + 792, 0, X + 792, 546, BLACK, "right outline");
    ExpectLine(canvas, X, 546, X + 792, 546, BLACK, "bottom outline");
    // One pixel in: light grey left and top, black right and bottom.
    ExpectLine(canvas, X + 1, 1, X + 790, 1, LIGHT_GREY, "second top");
    ExpectLine(canvas, X + 791, 1, X + 791, 544, BLACK, "second right");
    ExpectLine(canvas, X + 2, 545, X + 791, 545, BLACK, "second bottom");
    // Two pixels in: white left and top, dark grey right and bottom.
    ExpectLine(canvas, X + 2, 3, X + 2, 544, WHITE, "third left");
    ExpectLine(canvas, X + 2, 2, X + 789, 2, WHITE, "third top");
    ExpectLine(canvas, X + 790, 2, X + 790, 543, DARK_GREY, "third right");
    ExpectLine(canvas, X + 3, 544, X + 790, 544, DARK_GREY, "third bottom");
    // The dividers under the heading band and under the last row.
    ExpectLine(canvas, X + 3, 26, X + 788, 26, DARK_GREY, "upper divider");
    ExpectLine(canvas, X + 3, 484, X + 788, 484, DARK_GREY, "lower divider");
    EXPECT_EQ(canvas.Pixel(X + 789, 26), LIGHT_GREY) << "the divider ends before the frame";
    EXPECT_EQ(canvas.Pixel(X + 789, 484), LIGHT_GREY);

    // Nothing outside the frame or inside it besides the dividers.
    if (X > 0) {
        RECT left = {0, 0, X, 560};
        EXPECT_EQ(canvas.Ink(left, LIGHT_GREY).right, 0);
    }
    // RECT ends are exclusive, so this area starts one pixel past the right outline at X + 792.
    // With X = 564 the outline is at 1356 and the empty area begins at 1357.
    RECT right = {X + 793, 0, 1920, 560};
    EXPECT_EQ(canvas.Ink(right, LIGHT_GREY).right, 0);
    RECT below = {0, 547, 1920, 560};
    EXPECT_EQ(canvas.Ink(below, LIGHT_GREY).right, 0);
    RECT body = {X + 3, 27, X + 790, 484};
    EXPECT_EQ(canvas.Ink(body, LIGHT_GREY).right, 0);
    RECT band = {X + 3, 3, X + 790, 26};
    EXPECT_EQ(canvas.Ink(band, LIGHT_GREY).right, 0);
}

TEST_P(PaintingTest, HeadingsAreCentredInTheirColumnsAndCaptionsRightAligned)
{
    const int X = GetParam();
    // The canvas is white so that the light grey behind the text counts as ink too. That is why a
    // caption's trailing spaces can be measured right up to its edge below.
    Canvas canvas(1920, 560, WHITE);
    HGDIOBJ previous = SelectObject(canvas.Dc(), g_FontSet.m_RegisterFont);
    PaintHeadings(canvas.Dc());
    SelectObject(canvas.Dc(), previous);

    struct Heading {
        const char* text;
        int left;
        int right;
    };
    const Heading headings[] = {
        {" R", 0, 21},         {"Date", 21, 87},      {"Num", 87, 125},     {"Transaction Description", 125, 509},
        {"Payment", 509, 589}, {"Deposit", 589, 669}, {"Balance", 669, 759}};
    for (const Heading& h : headings) {
        RECT column = {X + h.left, 0, X + h.right, 40};
        RECT ink = canvas.Ink(column, WHITE);
        ASSERT_LT(ink.left, ink.right) << h.text;
        EXPECT_GE(ink.top, 3) << h.text;
        EXPECT_LE(ink.bottom, 27) << h.text;
        // Date spans 21 to 87, so its centre is 54, or 618 with an offset of 564. Halves are kept
        // by dividing by 2.0, and 3 pixels of tolerance allow for uneven letter shapes.
        EXPECT_NEAR((ink.left + ink.right) / 2.0, X + (h.left + h.right) / 2.0, 3.0) << h.text;
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 15.0, 2.0) << h.text;
        EXPECT_GT(canvas.Count(ink, LIGHT_GREY), 0) << h.text << " is drawn on light grey";
        EXPECT_GT(canvas.Count(ink, BLACK), 0) << h.text << " is drawn in black";
    }
    const Heading captions[] = {{"Opening Balance ", 17, 122}, {"Ending Balance  ", 400, 547}};
    for (const Heading& c : captions) {
        RECT area = {X + c.left, 490, X + c.right, 545};
        RECT ink = canvas.Ink(area, WHITE);
        ASSERT_LT(ink.left, ink.right) << c.text;
        EXPECT_GE(ink.top, 505) << c.text;
        EXPECT_LE(ink.bottom, 529) << c.text;
        EXPECT_EQ(ink.right, X + c.right) << c.text << ": the trailing spaces reach the right edge";
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 517.0, 2.0) << c.text;
    }
    RECT afterHeadings = {X + 759, 0, 1920, 40};
    EXPECT_EQ(canvas.Ink(afterHeadings, WHITE).right, 0);
    RECT betweenCaptions = {X + 122, 490, X + 400, 545};
    EXPECT_EQ(canvas.Ink(betweenCaptions, WHITE).right, 0);
}

TEST_P(PaintingTest, HeadingsInAFontTallerThanTheBandStayInsideIt)
{
    const int X = GetParam();
    Canvas canvas(1920, 560, WHITE);
    // A character height of 60 pixels cannot fit the heading band, which is 24 pixels high from 3
    // to 27, so the text must be clipped there.
    HFONT tall = CreateFontA(-60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ previous = SelectObject(canvas.Dc(), tall);
    PaintHeadings(canvas.Dc());
    // The font has to leave the device context before it is deleted, because a selected GDI object
    // must not be destroyed.
    SelectObject(canvas.Dc(), previous);
    DeleteObject(tall);

    RECT top = {0, 0, 1920, 3};
    EXPECT_EQ(canvas.Ink(top, WHITE).right, 0);
    RECT belowBand = {0, 27, 1920, 505};
    EXPECT_EQ(canvas.Ink(belowBand, WHITE).right, 0);
    RECT band = {X, 3, X + 759, 27};
    // Without some black in the band, the empty areas around it would also pass if no text were
    // drawn.
    EXPECT_GT(canvas.Count(band, BLACK), 0);
    RECT belowCaptions = {0, 529, 1920, 560};
    EXPECT_EQ(canvas.Ink(belowCaptions, WHITE).right, 0);
}

// 0 is the offset of the restored window, and 564 is (1920 - 792) / 2, the centred one.
INSTANTIATE_TEST_SUITE_P(RestoredAndCentred, PaintingTest, ::testing::Values(0, 564));

class TitleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_Window, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_Window);
        // The account state is global to the process, so the name is wiped before another test can
        // see it.
        memset(&g_AccountState.m_Header, 0, sizeof g_AccountState.m_Header);
    }
    std::string Title() const
    {
        char text[256] = {};
        GetWindowTextA(m_Window, text, sizeof text);
        return text;
    }
    HWND m_Window = nullptr;
};

TEST_F(TitleTest, TheTitleNamesTheOpenAccount)
{
    strcpy(g_AccountState.m_Header.accountName, "Household");
    SetMainTitle(m_Window, 1);
    EXPECT_EQ(Title(), "Tillora - [Household]");
    // The name is still in the header here, so the flag 0 alone must drop it from the title.
    SetMainTitle(m_Window, 0);
    EXPECT_EQ(Title(), "Tillora");

    std::string longest(88, 'L');
    strcpy(g_AccountState.m_Header.accountName, longest.c_str());
    SetMainTitle(m_Window, 1);
    EXPECT_EQ(Title(), "Tillora - [" + longest + "]");

    // Filling the whole array leaves no terminator, so the title code must stop at the array's end
    // by itself. The earlier name of 88 letters plus its terminator took 89 bytes.
    memset(g_AccountState.m_Header.accountName, 'U', sizeof g_AccountState.m_Header.accountName);
    SetMainTitle(m_Window, 1);
    EXPECT_EQ(Title(), "Tillora - [" + std::string(89, 'U') + "]") << "a name without its end stops at 89";
}

} // namespace
