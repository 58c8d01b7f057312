// The HotLinkText control on real windows: its class, the stored address and what a press
// opens, its font, and what it paints.
#include "extras/HotLinkText.h"
#include "extras/ExtrasTestSupport.h"

#include "resources/ResourceIds.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One recorded call of the opener. The address is copied into a string, so it can still be
// compared after the control has replaced or freed its own text.
struct OpenedLink {
    HWND m_Owner;
    std::string m_Address;
};
// RecordOpen gets no context argument, so the record lives at file scope. It outlasts each fixture
// object, which is why SetUp clears it.
std::vector<OpenedLink> g_Opened;

// Takes the place of the opener while a test runs, so a press ends as an entry in g_Opened and the
// tests can count the openings.
void RecordOpen(HWND owner, const char* address)
{
    g_Opened.push_back({owner, address});
}

// Everything goes to DefWindowProcA, which erases with the class brush. The parent is therefore
// plain white, and link blue found in its area must have come from the control.
LRESULT CALLBACK WhiteParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// Place in the parent's client area. The link covers x 10 to 269 and y 10 to 33 of a 400 by 120
// parent, which leaves free space on its right where spilled text would show.
constexpr int LINK_X = 10;
constexpr int LINK_Y = 10;
constexpr int LINK_WIDTH = 260;
constexpr int LINK_HEIGHT = 24;

// What the control painted: the blue pixels of its client area.
struct BluePixels {
    int m_Count = 0;
    // Stays -1 when nothing is blue, so a blue pixel in column 0 is still told apart from an empty
    // picture.
    int m_Rightmost = -1;
    int m_LongestRow = 0;    // the underline: the longest horizontal run of blue
};

// Brings the control's picture up to date and then scans its client area pixel by pixel.
// UpdateWindow sends no WM_PAINT when nothing is invalid, so after a silent change this reads the
// old picture; the silent font test depends on that.
BluePixels ReadBlue(HWND control)
{
    UpdateWindow(control);
    RECT client;
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    BluePixels blue;
    for (int y = 0; y < client.bottom; ++y) {
        // Runs do not carry over from one row to the next. A row with blue at x 3, 4, 5 and 7
        // counts 1, 2, 3, drops to 0 at x 6 and ends at 1, so it offers 3 as its longest run.
        int run = 0;
        for (int x = 0; x < client.right; ++x) {
            if (IsLinkBlue(GetPixel(dc, x, y))) {
                ++blue.m_Count;
                blue.m_Rightmost = std::max(blue.m_Rightmost, x);
                blue.m_LongestRow = std::max(blue.m_LongestRow, ++run);
            } else {
                run = 0;
            }
        }
    }
    ReleaseDC(control, dc);
    return blue;
}

class HotLinkTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetUpExtrasGlobals();
        WNDCLASSA parentClass = {};
        parentClass.lpfnWndProc = WhiteParentProc;
        parentClass.hInstance = g_hInstance;
        parentClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        parentClass.lpszClassName = "HotLinkTestParent";
        RegisterClassA(&parentClass);
    }

    void SetUp() override
    {
        g_Opened.clear();
        SetHotLinkOpener(RecordOpen);
        // A popup without border or caption has a client area as large as the window, so the full
        // 400 by 120 pixels are available to the link.
        m_Parent = CreateWindowA("HotLinkTestParent", "", WS_POPUP | WS_VISIBLE, 300, 200, 400, 120, nullptr, nullptr,
                                 g_hInstance, nullptr);
        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // m_Parent unchecked.
        ASSERT_TRUE(m_Parent);
    }

    void TearDown() override
    {
        // Destroying the parent destroys the links still in it. This comes before the fonts are
        // deleted, because those links still hold the font handles.
        DestroyWindow(m_Parent);
        SetHotLinkOpener(nullptr);
        for (HFONT font : m_Fonts)
            DeleteObject(font);
    }

    // Creates a visible link in the parent; for a child window the menu argument carries the
    // control identifier. Just the parent is updated here, so a test that needs the link itself
    // painted calls UpdateWindow on it or goes through ReadBlue.
    HWND CreateLink(const char* text, int width = LINK_WIDTH)
    {
        HWND control =
            CreateWindowA(HOT_LINK_CLASS_NAME, text, WS_CHILD | WS_VISIBLE, LINK_X, LINK_Y, width, LINK_HEIGHT,
                          m_Parent, reinterpret_cast<HMENU>(IDC_HOT_LINK), g_hInstance, nullptr);
        EXPECT_TRUE(control);
        UpdateWindow(m_Parent);
        return control;
    }

    // WM_SETFONT does not hand over ownership of a font, so the fixture keeps the handle in
    // m_Fonts and deletes it in TearDown, after the windows that use it are gone.
    HFONT Font(int height)
    {
        m_Fonts.push_back(CreateTestFont(height, false));
        return m_Fonts.back();
    }

    HWND m_Parent = nullptr;
    std::vector<HFONT> m_Fonts;
};

// The message is sent, not posted, so whatever the press opens is already in g_Opened when this
// returns.
void Press(HWND control)
{
    EXPECT_EQ(SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4)), 0);
}

// The address travels in wParam. A null pointer is accepted too and takes the stored address away.
void SetLink(HWND control, const char* address)
{
    EXPECT_EQ(SendMessageA(control, HLM_SETLINK, reinterpret_cast<WPARAM>(address), 0), 0);
}

TEST_F(HotLinkTextTest, ClassIsRegisteredWithTheHandCursorAndWhiteBackground)
{
    WNDCLASSEXA info = {};
    // GetClassInfoExA needs the structure size filled in before the call.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetClassInfoExA(g_hInstance, HOT_LINK_CLASS_NAME, &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(info.lpfnWndProc, HotLinkWndProc);
    // One pointer-sized slot of extra bytes per window, so two links can hold different data.
    EXPECT_EQ(info.cbWndExtra, static_cast<int>(sizeof(LONG_PTR)));
    EXPECT_EQ(info.hIcon, nullptr);
    EXPECT_EQ(info.lpszMenuName, nullptr);
    EXPECT_EQ(info.hbrBackground, GetStockObject(WHITE_BRUSH));

    // The program's own hand: 32 x 32 with its hot spot on the fingertip at 6, 0.
    ASSERT_TRUE(info.hCursor);
    ICONINFO cursor = {};
    // GetIconInfo creates new bitmaps for the mask and the colours, and the caller has to delete
    // them. The cursor itself still belongs to the class and is left alone.
    ASSERT_TRUE(GetIconInfo(info.hCursor, &cursor));
    EXPECT_FALSE(cursor.fIcon);
    EXPECT_EQ(cursor.xHotspot, 6u);
    EXPECT_EQ(cursor.yHotspot, 0u);
    BITMAP mask = {};
    ASSERT_TRUE(GetObjectA(cursor.hbmMask, sizeof(mask), &mask));
    // Just the width is compared: a monochrome cursor keeps two masks stacked in this bitmap,
    // which doubles its height.
    EXPECT_EQ(mask.bmWidth, 32);
    if (cursor.hbmColor)
        DeleteObject(cursor.hbmColor);
    DeleteObject(cursor.hbmMask);
}

TEST_F(HotLinkTextTest, PressOpensTheStoredCopyOfTheAddressWithTheControlAsOwner)
{
    HWND control = CreateLink("www.varnholtsoft.com");
    char address[] = "https://www.varnholtsoft.com/";
    SetLink(control, address);
    // Overwrites the caller's buffer but keeps its terminating zero. A control that had stored the
    // pointer instead of the text would now open a row of x characters.
    std::memset(address, 'x', sizeof(address) - 1);

    Press(control);
    ASSERT_EQ(g_Opened.size(), 1u);
    EXPECT_EQ(g_Opened[0].m_Owner, control);
    EXPECT_EQ(g_Opened[0].m_Address, "https://www.varnholtsoft.com/");
    // A press opens the link without moving the keyboard focus to it.
    EXPECT_NE(GetFocus(), control);
}

TEST_F(HotLinkTextTest, SecondAddressReplacesTheFirst)
{
    HWND control = CreateLink("link");
    SetLink(control, "https://first.example/");
    // The second address is longer than the first, so storage sized for the first would not hold
    // it. The two presses that follow show that opening does not use the address up.
    SetLink(control, "https://second.example/a/longer/address");
    Press(control);
    Press(control);
    ASSERT_EQ(g_Opened.size(), 2u);
    EXPECT_EQ(g_Opened[0].m_Address, "https://second.example/a/longer/address");
    EXPECT_EQ(g_Opened[1].m_Address, "https://second.example/a/longer/address");
}

TEST_F(HotLinkTextTest, NothingOpensWithoutAnAddressOrOnReleaseAndKeys)
{
    HWND control = CreateLink("link");
    Press(control);
    EXPECT_TRUE(g_Opened.empty());

    SetLink(control, "https://www.varnholtsoft.com/");
    SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    SendMessageA(control, WM_KEYDOWN, VK_RETURN, 1);
    SendMessageA(control, WM_CHAR, ' ', 1);
    EXPECT_TRUE(g_Opened.empty());

    // An address was stored just before, so the empty record after the next press shows that null
    // really cleared it.
    SetLink(control, nullptr);
    Press(control);
    EXPECT_TRUE(g_Opened.empty());
}

TEST_F(HotLinkTextTest, StoresTheFontAndInvalidatesOnlyWhenAskedTo)
{
    HWND control = CreateLink("link");
    EXPECT_EQ(SendMessageA(control, WM_GETFONT, 0, 0), 0);

    HFONT font = Font(13);
    // Creation leaves the link waiting to be painted. That paint has to happen first, or
    // GetUpdateRect would report it and the check after the silent font change would fail.
    UpdateWindow(control);
    EXPECT_EQ(SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE), 0);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), font);
    RECT update = {};
    EXPECT_FALSE(GetUpdateRect(control, &update, FALSE));

    // With TRUE in lParam the whole client area becomes invalid, 0, 0 to 260, 24, even though the
    // font is the one already set.
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    ASSERT_TRUE(GetUpdateRect(control, &update, FALSE));
    EXPECT_EQ(update.left, 0);
    EXPECT_EQ(update.top, 0);
    EXPECT_EQ(update.right, LINK_WIDTH);
    EXPECT_EQ(update.bottom, LINK_HEIGHT);
}

TEST_F(HotLinkTextTest, DrawsUnderlinedBlueTextInTheSystemFontUntilAFontIsSet)
{
    const char* text = "www.varnholtsoft.com";
    HWND control = CreateLink(text);
    // A fresh device context has the system font selected, so its text width is what an unset font
    // should produce.
    const int systemWidth = TextExtent(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), text).cx;
    BluePixels blue = ReadBlue(control);
    // The longest run is the underline alone; more blue than that means letters were drawn as
    // well.
    EXPECT_GT(blue.m_Count, blue.m_LongestRow);
    EXPECT_NEAR(blue.m_LongestRow, systemWidth, 1) << "underline as wide as the text";
    // Columns count from 0, so text 100 pixels wide ends in column 99.
    EXPECT_NEAR(blue.m_Rightmost, systemWidth - 1, 1);

    HFONT small = Font(10);
    const int smallWidth = TextExtent(small, text).cx;
    // The two widths must lie more than 10 pixels apart. Otherwise the checks below, which allow 1
    // pixel, could pass with the font change ignored.
    ASSERT_LT(smallWidth + 10, systemWidth);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(small), TRUE);
    blue = ReadBlue(control);
    EXPECT_NEAR(blue.m_LongestRow, smallWidth, 1);
    EXPECT_NEAR(blue.m_Rightmost, smallWidth - 1, 1);
}

TEST_F(HotLinkTextTest, KeepsItsPictureAfterASilentFontChangeUntilTheNextPaint)
{
    const char* text = "www.varnholtsoft.com";
    HWND control = CreateLink(text);
    HFONT small = Font(10);
    HFONT large = Font(18);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(small), TRUE);
    const int smallWidth = ReadBlue(control).m_LongestRow;

    // The new font is stored but nothing becomes invalid, so the next ReadBlue finds the small
    // text still on the screen.
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(large), FALSE);
    EXPECT_EQ(ReadBlue(control).m_LongestRow, smallWidth);

    InvalidateRect(control, nullptr, TRUE);
    EXPECT_NEAR(ReadBlue(control).m_LongestRow, TextExtent(large, text).cx, 1);
}

TEST_F(HotLinkTextTest, ShortTextLeavesTheRestWhiteAndLongTextIsCutAtTheEdge)
{
    HFONT font = Font(13);
    HWND shortLink = CreateLink("short");
    SendMessageA(shortLink, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    const int shortWidth = TextExtent(font, "short").cx;
    // Row 0 is probed at the left edge, just past the text, in the middle at 130 and in the last
    // column, 259.
    for (int x : {0, shortWidth + 2, LINK_WIDTH / 2, LINK_WIDTH - 1})
        EXPECT_EQ(ClientPixel(shortLink, x, 0), RGB(255, 255, 255)) << "x " << x;
    EXPECT_EQ(ClientPixel(shortLink, LINK_WIDTH - 1, LINK_HEIGHT - 1), RGB(255, 255, 255));
    // Both links are created at the same place, so the short one has to go before the long one is
    // measured.
    DestroyWindow(shortLink);

    const char* text = "https://www.varnholtsoft.com/a/long/address/that/does/not/fit";
    // The text must be wider than the control, or nothing would be cut and the edge checks would
    // prove nothing.
    ASSERT_GT(TextExtent(font, text).cx, 120);
    HWND longLink = CreateLink(text, 120);
    SendMessageA(longLink, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    BluePixels blue = ReadBlue(longLink);
    EXPECT_EQ(blue.m_Rightmost, 119);
    EXPECT_EQ(blue.m_LongestRow, 120) << "the underline runs to the edge";
    // The strip of the parent directly right of the link, x 130 to 149 over the link's full
    // height, must hold no blue: the text ends at the control's edge.
    for (int x = LINK_X + 120; x < LINK_X + 140; ++x)
        for (int y = LINK_Y; y < LINK_Y + LINK_HEIGHT; ++y)
            ASSERT_FALSE(IsLinkBlue(ClientPixel(m_Parent, x, y))) << x << ", " << y;
}

TEST_F(HotLinkTextTest, OtherBackgroundModeDrawsTheTextOnButtonFaceWithoutClassBrush)
{
    // A class can be unregistered only while no window of it exists. TearDown has destroyed the
    // links of earlier tests, and this test creates its own after registering again.
    ASSERT_TRUE(UnregisterClassA(HOT_LINK_CLASS_NAME, g_hInstance));
    ASSERT_TRUE(RegisterHotLinkClass(g_hInstance, RES_HAND_CURSOR, 1));
    WNDCLASSEXA info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetClassInfoExA(g_hInstance, HOT_LINK_CLASS_NAME, &info));
    EXPECT_EQ(info.hbrBackground, nullptr);

    HFONT font = Font(13);
    HWND control = CreateLink("www.varnholtsoft.com");
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // The class has no brush in this mode, so the button face colour here was painted by the
    // control itself.
    EXPECT_EQ(ClientPixel(control, 1, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_GT(ReadBlue(control).m_Count, 0);
    // The link must be gone before its class can be unregistered again.
    DestroyWindow(control);

    ASSERT_TRUE(UnregisterClassA(HOT_LINK_CLASS_NAME, g_hInstance));
    // The class is shared by the whole process, so the white form is put back for the tests that
    // follow; the new link confirms it.
    ASSERT_TRUE(RegisterHotLinkClass(g_hInstance, RES_HAND_CURSOR, HOT_LINK_WHITE_BACKGROUND));
    control = CreateLink("www.varnholtsoft.com");
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(ClientPixel(control, 1, 0), RGB(255, 255, 255));
}

TEST_F(HotLinkTextTest, MissingCursorResourceFallsBackToTheSystemHand)
{
    ASSERT_TRUE(UnregisterClassA(HOT_LINK_CLASS_NAME, g_hInstance));
    ASSERT_TRUE(RegisterHotLinkClass(g_hInstance, "NOSUCHCURSOR", HOT_LINK_WHITE_BACKGROUND));
    WNDCLASSEXA info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetClassInfoExA(g_hInstance, HOT_LINK_CLASS_NAME, &info));
    // System cursors are shared, and loading one again returns the same handle, so comparing
    // handles is enough.
    EXPECT_EQ(info.hCursor, LoadCursor(nullptr, IDC_HAND));
    ASSERT_TRUE(UnregisterClassA(HOT_LINK_CLASS_NAME, g_hInstance));
    ASSERT_TRUE(RegisterHotLinkClass(g_hInstance, RES_HAND_CURSOR, HOT_LINK_WHITE_BACKGROUND));
}

} // namespace
