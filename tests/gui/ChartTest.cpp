// View > Balance Chart on the real program, as a user drives it: the menu opens the window
// over the account, the three spans with their months (the one chosen is remembered in
// its own settings file), the date and balance at the mouse and at the keys, the window
// following a transaction typed into the register and the next account opened, Ctrl+C,
// Esc and the close box.
#include "gui/CommandTestFixture.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace commandtest;
using namespace gui;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Chart() finds the window by this class name, so it must match the name the program registers.
const char CHART_CLASS[] = "TilloraBalanceChart";
// PixelsOf compares these colours exactly with what is on the screen. A blended edge pixel does
// not count, and a changed shade in the program makes the count drop to zero.
constexpr COLORREF LINE_COLOR = RGB(0, 70, 160);
constexpr COLORREF NEGATIVE_TINT = RGB(255, 226, 226);

// Fifteen months of a household account: below zero in February 2023, quiet in between.
std::vector<Txn> Household()
{
    // Balances after each line: 1,000.00, -500.00, 1,500.00, 1,300.00, 1,550.50, 1,500.25 and
    // 2,500.25. The tables below are worked out from these, so a changed amount has to be carried
    // into them. The last four are not reconciled and fill register rows 0 to 3.
    return {
        Opening(1000.00, "20230115"),
        {"20230210", "101", "Rent", 1500.00, 0.0, true},
        {"20230220", "", "Salary", 0.0, 2000.00, true},
        {"20231105", "102", "Car repair", 200.00, 0.0, false},
        {"20240110", "", "Refund", 0.0, 250.50, false},
        {"20240303", "103", "Groceries", 50.25, 0.0, false},
        {"20240320", "", "Bonus", 0.0, 1000.00, false},
    };
}

// Columns are month, deposits, payments, net and ending balance, newest month first and the total
// last. A month without transactions carries its balance on: February keeps January's 1,550.50.
// The total's net is 1,250.50 - 50.25 = 1,200.25, and its ending balance is that of the newest
// month.
const Rows THREE_MONTHS = {
    {"03/24", "1,000.00", "50.25", "949.75", "2,500.25"},
    {"02/24", "0.00", "0.00", "0.00", "1,550.50"},
    {"01/24", "250.50", "0.00", "250.50", "1,550.50"},
    {"Total", "1,250.50", "50.25", "1,200.25", "2,500.25"},
};

Rows TwelveMonths()
{
    Rows rows = {THREE_MONTHS[0],
                 THREE_MONTHS[1],
                 THREE_MONTHS[2],
                 {"12/23", "0.00", "0.00", "0.00", "1,300.00"},
                 {"11/23", "0.00", "200.00", "-200.00", "1,300.00"}};
    // Nothing happens between the salary of February 2023 and the car repair of November, so these
    // seven months all end at 1,500.00.
    for (const char* month : {"10/23", "09/23", "08/23", "07/23", "06/23", "05/23", "04/23"})
        rows.push_back({month, "0.00", "0.00", "0.00", "1,500.00"});
    rows.push_back({"Total", "1,250.50", "250.25", "1,000.25", "2,500.25"});
    return rows;
}

Rows AllMonths()
{
    Rows rows = TwelveMonths();
    // The twelve-month total goes first, because the older months belong above the total. The new
    // one adds them in: deposits 1,250.50 + 2,000.00 + 1,000.00 = 4,250.50, payments 250.25 +
    // 1,500.00 = 1,750.25.
    rows.pop_back();
    rows.push_back({"03/23", "0.00", "0.00", "0.00", "1,500.00"});
    rows.push_back({"02/23", "2,000.00", "1,500.00", "500.00", "1,500.00"});
    rows.push_back({"01/23", "1,000.00", "0.00", "1,000.00", "1,000.00"});
    rows.push_back({"Total", "4,250.50", "1,750.25", "2,500.25", "2,500.25"});
    return rows;
}

class ChartTest : public CommandTest {
protected:
    void TearDown() override
    {
        // The chosen span outlives the program in this file. Left behind, it could reach a later
        // test, and the first test expects the 12 months that apply when nothing was chosen.
        DeleteFileA(SettingsPath().c_str());
        CommandTest::TearDown();
    }

    static std::string SettingsPath() { return AppDataFolder() + "\\VarnholtSoft\\Tillora\\Chart.dta"; }

    // Looks the window up anew at each call, so the helpers below also work on a chart that was
    // closed and opened again. Returns null while there is none.
    HWND Chart() const
    {
        std::vector<HWND> windows = ProcessWindows(m_App.ProcessId(), CHART_CLASS);
        return windows.empty() ? nullptr : windows[0];
    }

    HWND OpenChart()
    {
        Choose(IDM_BALANCE_CHART);
        EXPECT_TRUE(WaitUntil([&] { return Chart() != nullptr; })) << "no chart window";
        Settle();
        return Chart();
    }

    HWND Plot() const { return Control(Chart(), IDC_CHART_PLOT); }
    std::string Point() const { return WindowText(Control(Chart(), IDC_CHART_POINT)); }
    Rows Months() const { return ListRows(m_App.ProcessId(), Control(Chart(), IDC_CHART_MONTHS), 5); }

    // Returns 0 for three months, 1 for twelve and 2 for all, -1 when no button is checked and -2
    // when more than one is, so a broken radio group cannot pass as a valid choice. Relies on the
    // three button ids being consecutive.
    int CheckedSpan() const
    {
        int checked = -1;
        for (int span = 0; span < 3; ++span) {
            if (SendMessageA(Control(Chart(), IDC_CHART_SPAN_3_MONTHS + span), BM_GETCHECK, 0, 0) == BST_CHECKED)
                checked = checked == -1 ? span : -2;
        }
        return checked;
    }

    void ChooseSpan(int span)
    {
        HWND button = Control(Chart(), IDC_CHART_SPAN_3_MONTHS + span);
        ClickAt(button, 6, 6);
        Settle();
    }

    // Pixels of the colour in the chart as it is on the screen.
    int PixelsOf(COLORREF color)
    {
        // The pixels are read from the screen and not from the window, so the chart has to be
        // painted and uncovered before the capture.
        PaintNow(Chart());
        Capture chart = CaptureSettled(ClientRectOnScreen(Plot()));
        int count = 0;
        for (int y = 0; y < chart.Height(); ++y) {
            for (int x = 0; x < chart.Width(); ++x)
                count += chart.Pixel(x, y) == color;
        }
        return count;
    }

    void MouseAt(int x)
    {
        RECT client;
        GetClientRect(Plot(), &client);
        // The move is posted to the plot in its own client coordinates, and the real pointer stays
        // where it is. Half the height will do, as the tests vary only x.
        PostMessageA(Plot(), WM_MOUSEMOVE, 0, MAKELPARAM(x, client.bottom / 2));
        Settle();
    }

    // The key goes to whichever control of the chart has the focus. For cursor keys that must be
    // the plot, so a test that has clicked a span button clicks the plot first.
    void PressInChart(UINT key)
    {
        PressKey(FocusedWindow(Chart()), key);
        Settle();
    }
};

TEST_F(ChartTest, TheMenuOpensItOverTheAccountAndEscAndTheCloseBoxCloseIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Household()));
    HWND chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(WindowText(chart), "Balance Chart - Household");
    EXPECT_EQ(GetWindow(chart, GW_OWNER), Main());
    EXPECT_TRUE(GetWindowLongA(chart, GWL_STYLE) & WS_THICKFRAME) << "the window can be resized";
    EXPECT_EQ(CheckedSpan(), 1) << "12 months when nothing was chosen before";
    EXPECT_EQ(FocusedWindow(chart), Plot());
    EXPECT_EQ(Point(), "03/20/24: 2,500.25") << "the cursor starts on the last day";
    EXPECT_EQ(Months(), TwelveMonths());
    EXPECT_GT(PixelsOf(LINE_COLOR), 100) << "the line is drawn";

    // Choosing it again brings the same window forward.
    Choose(IDM_BALANCE_CHART);
    // Comparing the whole list proves two things: there is still one chart window, and it is the
    // same one as before.
    EXPECT_EQ(ProcessWindows(m_App.ProcessId(), CHART_CLASS), std::vector<HWND>{chart});

    PressInChart(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(chart); })) << "Esc closes the chart";

    chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    // The close box: the point of the caption that the window itself calls its close box.
    RECT frame = WindowRect(chart);
    // A negative x means not found yet and also ends the outer loop. The scan runs down from the
    // top and leftwards from the right edge, so its first hit is a corner of the box; three pixels
    // left and down lead inside it.
    POINT close = {-1, -1};
    for (int y = frame.top + 2; y < frame.top + 40 && close.x < 0; ++y) {
        for (int x = frame.right - 2; x > frame.right - 80; --x) {
            if (SendMessageA(chart, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                close = {x - 3, y + 3};
                break;
            }
        }
    }
    ASSERT_GE(close.x, 0) << "no close box";
    SetForegroundWindow(chart);
    // Pressing and releasing at the same point makes this drag a plain click.
    DragMouse(close, close);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(chart); })) << "the close box closes the chart";
    EXPECT_TRUE(IsWindow(Main()));
}

TEST_F(ChartTest, TheThreeSpansShowTheirMonthsAndTheChoiceIsRemembered)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Household()));
    ASSERT_NE(OpenChart(), nullptr);
    // The lowest balance from April 2023 on is 1,300.00. The dip to 1,000.00 - 1,500.00 = -500.00
    // lasts from 10 to 20 February 2023, which only the span of all months reaches.
    EXPECT_EQ(PixelsOf(NEGATIVE_TINT), 0) << "twelve months never go below zero";

    ChooseSpan(2);
    EXPECT_EQ(CheckedSpan(), 2);
    EXPECT_EQ(Months(), AllMonths());
    EXPECT_GT(PixelsOf(NEGATIVE_TINT), 100) << "February 2023 went below zero";
    // The file is read while the program still runs, so the choice has to be written at once and
    // not on exit. Between the two checks only the fifth byte differs, and it holds the chosen
    // span: 2 here, 0 below.
    EXPECT_EQ(ReadFileBytes(SettingsPath()), (std::vector<uint8_t>{0xFC, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}));

    ChooseSpan(0);
    EXPECT_EQ(CheckedSpan(), 0);
    EXPECT_EQ(Months(), THREE_MONTHS);
    EXPECT_EQ(ReadFileBytes(SettingsPath()), (std::vector<uint8_t>{0xFC, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));

    // The next run shows three months again.
    ASSERT_TRUE(m_App.ChooseFromMenu(IDM_EXIT));
    DWORD exitCode = 1;
    ASSERT_TRUE(m_App.WaitForExit(&exitCode));
    m_App.Kill();
    // OpenAccount writes the account file again but leaves the settings file alone, and SetUp does
    // not run in between, so the span can only come from the earlier run.
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Household()));
    ASSERT_NE(OpenChart(), nullptr);
    EXPECT_EQ(CheckedSpan(), 0);
    EXPECT_EQ(Months(), THREE_MONTHS);
}

TEST_F(ChartTest, TheDateAndBalanceAtTheMouseAndAtTheKeys)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Household()));
    ASSERT_NE(OpenChart(), nullptr);
    ChooseSpan(2);
    RECT client;
    GetClientRect(Plot(), &client);
    // ChooseSpan clicked a button outside the plot. This click brings the focus back, which the
    // keys below need, and puts the cursor at the left edge.
    ClickAt(Plot(), 0, client.bottom / 2);
    Settle();
    EXPECT_EQ(FocusedWindow(Chart()), Plot()) << "a click puts the focus into the chart";
    EXPECT_EQ(Point(), "01/15/23: 1,000.00") << "left of the line: its first day";
    PressInChart(VK_RIGHT);
    EXPECT_EQ(Point(), "01/16/23: 1,000.00");
    MouseAt(client.right - 1);
    EXPECT_EQ(Point(), "03/20/24: 2,500.25");
    PressInChart(VK_LEFT);
    // One day before the bonus the balance is 2,500.25 - 1,000.00 = 1,500.25.
    EXPECT_EQ(Point(), "03/19/24: 1,500.25");
    PressInChart(VK_RIGHT);
    // The first Right returns to the last day, the second would step past it and must change
    // nothing.
    PressInChart(VK_RIGHT);
    EXPECT_EQ(Point(), "03/20/24: 2,500.25") << "the cursor stays within the span";
    PressInChart(VK_HOME);
    EXPECT_EQ(Point(), "01/15/23: 1,000.00");

    // Somewhere in the middle the mouse shows a day of the span and its balance; moving
    // right never goes back in time.
    std::string last;
    // With a width of 400 the stops are 100, 200 and 300.
    for (int x = client.right / 4; x < client.right; x += client.right / 4) {
        MouseAt(x);
        std::string text = Point();
        // The fixed positions below need this length. Every balance from 20 February 2023 on is as
        // long as 1,000.00.
        ASSERT_EQ(text.size(), std::string("01/15/23: 1,000.00").size()) << text;
        // Turns "01/15/23" into "20230115", so that comparing text compares dates. This reads
        // month before day and therefore has to come before the switch to the other date format.
        std::string key = "20" + text.substr(6, 2) + text.substr(0, 2) + text.substr(3, 2);
        EXPECT_GT(key, last) << text;
        last = key;
    }

    // In the date format of Options > Date Format, at once.
    PressInChart(VK_HOME);
    // Neither mouse nor key touches the chart between this command and the check, so the open
    // window has to rewrite its text by itself.
    Choose(IDM_DATE_DDMMYY);
    EXPECT_EQ(Point(), "15/01/23: 1,000.00");
    MouseAt(client.right - 1);
    EXPECT_EQ(Point(), "20/03/24: 2,500.25");
}

TEST_F(ChartTest, TheChartFollowsATransactionTypedIntoTheRegisterAndTheNextAccount)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Household()));
    ASSERT_NE(OpenChart(), nullptr);
    ChooseSpan(0);
    // The register shows the four transactions not reconciled; row 4 is free.
    ClickCell(4, DATE);
    // TypeIntoCell checks the focus, so the Tabs have to lead there: two from the date to the
    // description, one more to the payment.
    TypeIntoCell(4, DATE, "03/25/24");
    Press(VK_TAB);
    Press(VK_TAB);
    TypeIntoCell(4, DESCRIPTION, "Electricity");
    Press(VK_TAB);
    TypeIntoCell(4, PAYMENT, "100.00");
    Press(VK_RETURN);
    Settle();

    Rows expected = THREE_MONTHS;
    // The payment of 100.00 raises March to 50.25 + 100.00 = 150.25 and lowers the ending balance
    // to 2,400.25. January and February stay as they were.
    expected[0] = {"03/24", "1,000.00", "150.25", "849.75", "2,400.25"};
    expected[3] = {"Total", "1,250.50", "150.25", "1,100.25", "2,400.25"};
    EXPECT_EQ(Months(), expected);
    EXPECT_EQ(Point(), "03/25/24: 2,400.25") << "a cursor on the last day stays on the last day";

    // Another account opened from the File menu.
    std::vector<Txn> other = {Opening(50.00, "20240601"), {"20240605", "", "Coffee", 3.50, 0.0, false}};
    ASSERT_TRUE(
        WriteFileBytes(DocumentsFolder() + "\\VarnholtSoft\\Tillora\\CHECK2.TLR", AccountBytes("Savings", other)));
    Choose(IDM_OPEN_ACCOUNT);
    HWND list = WaitForDialog(m_App.ProcessId(), "Open Existing Account");
    ASSERT_NE(list, nullptr);
    m_App.WaitForIdle();
    HWND names = Control(list, IDC_ACCOUNT_LIST);
    int savings = -1;
    for (int i = 0; i < static_cast<int>(SendMessageA(names, LB_GETCOUNT, 0, 0)); ++i) {
        wchar_t name[256] = {};     // only UTF-16 crosses the process boundary intact
        // Below 255 characters the text and its closing zero fit the buffer. A longer name is left
        // empty and so matches nothing.
        if (SendMessageW(names, LB_GETTEXTLEN, i, 0) < 255)
            SendMessageW(names, LB_GETTEXT, i, reinterpret_cast<LPARAM>(name));
        if (std::wstring(name) == L"Savings")
            savings = i;
    }
    ASSERT_GE(savings, 0);
    int height = static_cast<int>(SendMessageA(names, LB_GETITEMHEIGHT, 0, 0));
    // The middle of the item: index 1 at a height of 16 gives y = 24. This holds while the list is
    // not scrolled.
    ClickAt(names, 10, height * savings + height / 2);
    m_App.WaitForIdle();
    ClickButton(Control(list, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return WindowText(Main()) == "Tillora - [Savings]"; })) << WindowText(Main());
    Settle();
    EXPECT_EQ(WindowText(Chart()), "Balance Chart - Savings");
    // Three months are still chosen, yet only June is listed, since the account begins on 1 June
    // 2024. 50.00 - 3.50 = 46.50.
    EXPECT_EQ(Months(),
              (Rows{{"06/24", "50.00", "3.50", "46.50", "46.50"}, {"Total", "50.00", "3.50", "46.50", "46.50"}}));
    EXPECT_EQ(Point(), "06/05/24: 46.50");
}

TEST_F(ChartTest, CtrlCPutsTheChartAndItsMonthsOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Household()));
    HWND chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    ChooseSpan(0);
    SetForegroundWindow(chart);
    // The chart has to be in front before the keys are pressed, or Ctrl+C could go to another
    // window.
    ASSERT_TRUE(WaitUntil([&] { return ForegroundWindow() == chart; }));
    PressCtrlAnd('C');
    std::string text;
    bool bitmap = false;
    ASSERT_TRUE(WaitUntil([&] {
        // Opening fails while another program holds the clipboard, so the wait simply tries again.
        // The text is copied before closing, because the data belongs to the clipboard and may
        // vanish afterwards.
        if (!OpenClipboard(nullptr))
            return false;
        bitmap = IsClipboardFormatAvailable(CF_BITMAP) != FALSE;
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            if (const char* chars = static_cast<const char*>(GlobalLock(data))) {
                text = chars;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        return !text.empty();
    })) << "nothing on the clipboard";
    EXPECT_TRUE(bitmap) << "the chart as a bitmap";
    // The rows of THREE_MONTHS in the same order under a heading, with tabs between columns and CR
    // LF after each line, the last included.
    EXPECT_EQ(text,
              "Month\tDeposits\tPayments\tNet\tEnding Balance\r\n"
              "03/24\t1,000.00\t50.25\t949.75\t2,500.25\r\n"
              "02/24\t0.00\t0.00\t0.00\t1,550.50\r\n"
              "01/24\t250.50\t0.00\t250.50\t1,550.50\r\n"
              "Total\t1,250.50\t50.25\t1,200.25\t2,500.25\r\n");
}

TEST_F(ChartTest, Screenshot)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Household()));
    HWND chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    ChooseSpan(2);
    RECT client;
    GetClientRect(Plot(), &client);
    MouseAt(client.right * 2 / 3);
    SetForegroundWindow(chart);
    // The result is not checked, because the call also fails when the folder is already there. A
    // folder that is really missing shows when the picture is saved.
    CreateDirectoryA(WindowsPath(SCREENSHOT_DIR).c_str(), nullptr);
    PaintNow(chart);
    Capture picture = CaptureSettled(WindowRect(chart));
    EXPECT_TRUE(picture.SaveBmp(WindowsPath(SCREENSHOT_DIR) + "\\balance-chart.bmp"));
}

} // namespace
