// The About box (dialog 9) run modally the way the About command runs it, driven like a
// user from a timer inside its own message loop.
#include "extras/AboutBox.h"
#include "extras/ExtrasTestSupport.h"
#include "extras/HotLinkText.h"

#include "resources/ResourceIds.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Addresses passed to the hot-link opener during the current test; SetUp empties it.
std::vector<std::string> g_Opened;

// Takes the place of the real opener, so that no browser starts. The address is copied into a
// string, and need not outlive the call.
void RecordOpen(HWND, const char* address)
{
    g_Opened.push_back(address);
}

// Gives an empty string when the control is missing, as the buffer starts zeroed, so a wrong id
// shows up as a text mismatch.
std::wstring ControlText(HWND dialog, int id)
{
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, id, text, 128);
    return text;
}

std::string ControlClass(HWND dialog, int id)
{
    char name[64] = {};
    GetClassNameA(GetDlgItem(dialog, id), name, sizeof(name));
    return name;
}

// The closing tests derive from this class and form a suite of their own, so SetUpTestSuite runs
// again for them; SetUpExtrasGlobals does its work only the first time. The opener is global and
// is therefore taken out after each test.
class AboutBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetUpExtrasGlobals(); }
    void SetUp() override
    {
        g_Opened.clear();
        SetHotLinkOpener(RecordOpen);
    }
    void TearDown() override { SetHotLinkOpener(nullptr); }
};

TEST_F(AboutBoxTest, ShowsTheProductMakerAndLinkInTheHeadingFontOnWhite)
{
    // The first function blocks in the dialog's modal loop until the box closes; the second is
    // called from a timer inside that loop and must close it.
    const int result = RunDialogWithScript(
        [] { return RunAboutBox(g_hWnd); },
        [](HWND dialog) {
            wchar_t title[32] = {};
            GetWindowTextW(dialog, title, 32);
            EXPECT_EQ(std::wstring(title), L"About");
            EXPECT_EQ(GetWindow(dialog, GW_OWNER), g_hWnd);

            const struct {
                int m_Id;
                const wchar_t* m_Text;
            } texts[] = {
                {2501, L"TILLORA"},
                {2502, L"Version 1.0"},
                {2503, L"Copyright (c) 2026 VarnholtSoft"},
                {2505, L"VarnholtSoft"},
                {2506, L"1200 Ledger Lane"},
                {2507, L"Ashford, CT 06278"},
                {IDC_HOT_LINK, L"www.varnholtsoft.com"},
                {IDOK, L"&OK"},
            };
            for (const auto& expected : texts) {
                EXPECT_EQ(ControlText(dialog, expected.m_Id), expected.m_Text) << "control " << expected.m_Id;
                EXPECT_EQ(SendDlgItemMessageA(dialog, expected.m_Id, WM_GETFONT, 0, 0),
                          reinterpret_cast<LRESULT>(g_FontSet.m_HeadingFont))
                    << "control " << expected.m_Id;
            }
            EXPECT_EQ(ControlClass(dialog, IDC_HOT_LINK), HOT_LINK_CLASS_NAME);
            EXPECT_TRUE(SendDlgItemMessageA(dialog, 2500, STM_GETICON, 0, 0)) << "the program icon is shown";

        // The box and its labels are white: a corner of the box and the empty left part of
        // the centred version label.
            EXPECT_EQ(ClientPixel(dialog, 3, 3), RGB(255, 255, 255));
            EXPECT_EQ(ClientPixel(GetDlgItem(dialog, IDC_LABEL_3), 1, 1), RGB(255, 255, 255));

            // Looks at the 840 pixels in the link's top left corner. Only a lower bound is asked
            // for, because the exact number of blue pixels depends on how the font is drawn.
            int blue = 0;
            HWND link = GetDlgItem(dialog, IDC_HOT_LINK);
            for (int x = 0; x < 60; ++x)
                for (int y = 0; y < 14; ++y)
                    blue += IsLinkBlue(ClientPixel(link, x, y));
            EXPECT_GT(blue, 20) << "the link is drawn in blue";

            ClickButton(dialog, IDOK);
        });
    EXPECT_EQ(result, 1);
}

TEST_F(AboutBoxTest, PressingTheLinkOpensTheMakersWebSite)
{
    RunDialogWithScript([] { return RunAboutBox(g_hWnd); },
                        [](HWND dialog) {
                            // Sent and not posted, so the link has handled the press before the OK
                            // click closes the box.
                            SendDlgItemMessageA(dialog, IDC_HOT_LINK, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                            ClickButton(dialog, IDOK);
                        });
    // Stops the test here if nothing was recorded, as the next line reads the first entry.
    ASSERT_EQ(g_Opened.size(), 1u);
    EXPECT_EQ(g_Opened[0], MAKER_WEB_ADDRESS);
}

TEST_F(AboutBoxTest, IsCentredOverTheMainWindow)
{
    RunDialogWithScript(
        [] { return RunAboutBox(g_hWnd); },
        [](HWND dialog) {
            RECT box;
            GetWindowRect(dialog, &box);
            const int width = box.right - box.left;
            const int height = box.bottom - box.top;
            // With the main window at 120 and 800 wide, a box 300 wide belongs at 120 + (800 -
            // 300) / 2 = 370.
            EXPECT_EQ(box.left, RememberedRect.left + (RememberedRect.right - RememberedRect.left - width) / 2);
            EXPECT_EQ(box.top, RememberedRect.top + (RememberedRect.bottom - RememberedRect.top - height) / 2);
            ClickButton(dialog, IDOK);
        });
}

// One way to close the box. The name becomes part of the test's name, so it may hold only letters
// and digits and must be unique. The action is a plain function pointer, which a lambda fits only
// if it captures nothing.
struct Closing {
    const char* m_Name;
    void (*m_Act)(HWND dialog);
    int m_Result;
};

class AboutBoxClosingTest : public AboutBoxTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(AboutBoxClosingTest, EndsWithTheExpectedResult)
{
    const Closing& closing = GetParam();
    EXPECT_EQ(RunDialogWithScript([] { return RunAboutBox(g_hWnd); }, closing.m_Act), closing.m_Result);
    // A modal dialog disables its owner while it is open; the main window must accept input again
    // afterwards.
    EXPECT_TRUE(IsWindowEnabled(g_hWnd));
}

// Enter has to act like the OK button and return 1, while Escape returns 2, so a caller can tell
// them apart.
INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxClosingTest,
                         ::testing::Values(Closing{"OkButton", [](HWND dialog) { ClickButton(dialog, IDOK); }, 1},
                                           Closing{"Enter", [](HWND dialog) { PressKey(dialog, VK_RETURN); }, 1},
                                           Closing{"Escape", [](HWND dialog) { PressKey(dialog, VK_ESCAPE); }, 2}),
                         [](const ::testing::TestParamInfo<Closing>& info) { return std::string(info.param.m_Name); });

} // namespace
