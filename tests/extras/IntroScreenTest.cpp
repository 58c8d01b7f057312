// The start-up screen (dialog 7) run modally the way the start-up choice runs it: its
// buttons and keys, its focus, and the two pictures it paints.
#include "extras/IntroScreen.h"
#include "extras/ExtrasTestSupport.h"

#include "resources/ResourceIds.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF PICTURE_GREEN_TOP = RGB(22, 84, 72);        // IntroScr at 0, 0
constexpr COLORREF PICTURE_GREEN_BOTTOM = RGB(10, 44, 40);     // IntroScr at 290, 161
constexpr COLORREF PICTURE_GOLD = RGB(214, 168, 62);           // IntroScr's rule at 17..72, 67..68
constexpr COLORREF NOTICE_TEAL = RGB(24, 92, 80);              // CopyRight's rule at 14..305, 4

class IntroScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetUpExtrasGlobals(); }
};

// Client pixels of the screen where each picture shows a colour of its own, and around
// the pictures where the screen's white shows.
void ExpectPictures(HWND dialog)
{
    const struct {
        int m_X;
        int m_Y;
        COLORREF m_Colour;
    } pixels[] = {
        {24, 16, PICTURE_GREEN_TOP},
        {24 + 290, 16 + 161, PICTURE_GREEN_BOTTOM},
        {24 + 40, 16 + 68, PICTURE_GOLD},
        {23, 16, WHITE},
        {24, 15, WHITE},
        {24 + 291, 16 + 100, WHITE},
        {10 + 14, 178 + 4, NOTICE_TEAL},
        {10 + 100, 178 + 4, NOTICE_TEAL},
        {10 + 160, 178 + 4, PICTURE_GOLD},
        {10 + 306, 178 + 4, WHITE},
        {9, 178 + 4, WHITE},
    };
    for (const auto& pixel : pixels)
        EXPECT_EQ(ClientPixel(dialog, pixel.m_X, pixel.m_Y), pixel.m_Colour) << pixel.m_X << ", " << pixel.m_Y;
}

TEST_F(IntroScreenTest, StartsWithTheFocusOnOpenMostRecentlyUsedAndNoCaption)
{
    // The first function runs the modal screen, the second works on it while it is up. The modal
    // call returns once the dialog has ended, so each script has to finish by closing it.
    const int result = RunDialogWithScript(
        [] { return RunIntroScreen(g_hWnd); },
        [](HWND dialog) {
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_START_RECENT));
            // The button that reports itself as the default push button is the one Enter presses.
            EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_START_RECENT, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON,
                      DLGC_DEFPUSHBUTTON);
            const LONG style = GetWindowLongA(dialog, GWL_STYLE);
            // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. If the masked style equals
            // WS_BORDER, the frame bit is clear: the window has a border but no title bar.
            EXPECT_EQ(style & WS_CAPTION, WS_BORDER);
            EXPECT_EQ(style & WS_SYSMENU, 0);
            for (int id : {IDC_START_CREATE, IDC_START_OPEN, IDC_START_RECENT, IDCANCEL})
                EXPECT_EQ(SendDlgItemMessageA(dialog, id, WM_GETFONT, 0, 0),
                          reinterpret_cast<LRESULT>(g_FontSet.m_HeadingFont))
                    << "button " << id;
            ClickButton(dialog, IDCANCEL);
        });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(IntroScreenTest, PaintsBothPicturesAtTheirPlacesOnWhite)
{
    RunDialogWithScript([] { return RunIntroScreen(g_hWnd); },
                        [](HWND dialog) {
                            ExpectPictures(dialog);

        // A later paint loads the pictures again.
                            InvalidateRect(dialog, nullptr, TRUE);
                            ExpectPictures(dialog);

        // The same pictures printed into a memory context.
                            HDC screen = GetDC(dialog);
                            HDC memory = CreateCompatibleDC(screen);
                            // The bitmap is made compatible with the screen context. A new memory
                            // context holds a monochrome bitmap, and one made to match it would
                            // lose the colours. 340 by 240 is enough for the probed points 64, 84
                            // and 110, 182.
                            HBITMAP target = CreateCompatibleBitmap(screen, 340, 240);
                            HGDIOBJ previous = SelectObject(memory, target);
                            // Asks the dialog to draw its client area into the given context, so
                            // no invalid region is involved.
                            SendMessageA(dialog, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
                            EXPECT_EQ(GetPixel(memory, 24 + 40, 16 + 68), PICTURE_GOLD);
                            EXPECT_EQ(GetPixel(memory, 10 + 100, 178 + 4), NOTICE_TEAL);
                            // A bitmap cannot be deleted while it is selected into a context, so
                            // the previous one goes back first.
                            SelectObject(memory, previous);
                            DeleteObject(target);
                            DeleteDC(memory);
                            ReleaseDC(dialog, screen);

                            ClickButton(dialog, IDCANCEL);
                        });
}

// One way of leaving the screen and the result expected from it. The name becomes part of the
// test's name, so it must consist of letters, digits or underscores. The action is a plain
// function pointer, so its lambda may capture nothing.
struct Choice {
    const char* m_Name;
    void (*m_Act)(HWND dialog);
    int m_Result;
};

class IntroScreenChoiceTest : public IntroScreenTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(IntroScreenChoiceTest, EndsWithTheChosenIdentifier)
{
    const Choice& choice = GetParam();
    EXPECT_EQ(RunDialogWithScript([] { return RunIntroScreen(g_hWnd); }, choice.m_Act), choice.m_Result);
    // A modal dialog disables its owner while it runs; the main window must accept input again
    // afterwards.
    EXPECT_TRUE(IsWindowEnabled(g_hWnd));
}

// The results are spelled as numbers, so a changed identifier is noticed: 1032 creates, 1033
// opens, 1034 takes the most recent and 2 is IDCANCEL. Enter gives 1034 because that button is the
// default. The letter n is posted to the focused button, so it passes through the dialog's message
// loop, where mnemonics are handled.
INSTANTIATE_TEST_SUITE_P(
    ButtonsAndKeys, IntroScreenChoiceTest,
    ::testing::Values(Choice{"CreateNewAccount", [](HWND dialog) { ClickButton(dialog, IDC_START_CREATE); }, 1032},
                      Choice{"OpenExistingAccount", [](HWND dialog) { ClickButton(dialog, IDC_START_OPEN); }, 1033},
                      Choice{"OpenMostRecentlyUsed", [](HWND dialog) { ClickButton(dialog, IDC_START_RECENT); }, 1034},
                      Choice{"Quit", [](HWND dialog) { ClickButton(dialog, IDCANCEL); }, 2},
                      Choice{"Escape", [](HWND dialog) { PressKey(dialog, VK_ESCAPE); }, 2},
                      Choice{"Enter", [](HWND dialog) { PressKey(dialog, VK_RETURN); }, 1034},
                      Choice{"MnemonicN", [](HWND) { PostMessageA(GetFocus(), WM_CHAR, 'n', 1); }, 1032},
                      Choice{"OtherCommandsAreIgnored",
                             [](HWND dialog) {
                                 // Neither command may end the dialog. Had one done so, the window
                                 // would be gone at the next check and the result would not be the
                                 // 1033 of the button clicked last.
                                 SendMessageA(dialog, WM_COMMAND, 1000, 0);
                                 SendMessageA(dialog, WM_COMMAND, IDOK, 0);
                                 EXPECT_TRUE(IsWindowVisible(dialog));
                                 ClickButton(dialog, IDC_START_OPEN);
                             },
                             1033}),
    [](const ::testing::TestParamInfo<Choice>& info) { return std::string(info.param.m_Name); });

} // namespace
