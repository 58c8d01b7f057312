// The main window and its register created in this process over an account put straight
// into memory: how the rows show transactions, where the focus goes, the view and
// date-format commands, the scroll bar, and the guards that run before a command.
#include "app/MainWindow.h"
#include "dates/DateValue.h"
#include "gui/GuiDriver.h"
#include "options/OptionsInit.h"
#include "register/CommandGuards.h"
#include "register/EditWindw.h"
#include "register/RegisterView.h"
#include "resources/ResourceIds.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<ShownMessage> g_Shown;

// Takes the user's place at message boxes: it keeps what was shown and answers OK at once, so a
// test does not wait for a click.
int RecordMessage(const ShownMessage& message)
{
    g_Shown.push_back(message);
    return IDOK;
}

// The texts are borrowed pointers, which must stay alive until OpenAccount has copied them into
// the list's records.
struct Entry {
    const char* dateKey;
    const char* number;
    const char* description;
    double payment;
    double deposit;
    bool reconciled;
};

// The year and day of the year of a key yyyymmdd, as a parsed date gives them.
void SetDateParts(TransactionRecord& r)
{
    // Days before each month in a common year; the leap day is added from March on. The key
    // 20081205 gives 334 + 5 + 1 = day 340 of 2008. The key must hold a month from 1 to 12, since
    // month - 1 indexes the table.
    static const int daysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int key = atoi(r.dateKey);
    int year = key / 10000;
    int month = key / 100 % 100;
    int day = key % 100;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    r.year = static_cast<uint16_t>(year);
    r.dayOfYear = static_cast<uint16_t>(daysBefore[month - 1] + day + (leap && month > 2 ? 1 : 0));
}

// Handles what is queued and returns once the queue is empty. WM_QUIT is dropped, so that closing
// the window in one test does not upset message handling in the next.
void PumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

std::string CellText(int row, int field)
{
    char text[128] = {};
    GetWindowTextA(CellHandles[CellIndexOf(row, field)], text, sizeof text);
    return text;
}

void SetCellText(int row, int field, const char* text)
{
    SetWindowTextA(CellHandles[CellIndexOf(row, field)], text);
}

std::string BalanceCellText(int cellIndex)
{
    char text[128] = {};
    GetWindowTextA(CellHandles[cellIndex], text, sizeof text);
    return text;
}

// GetFocus sees the calling thread's focus, which works here because the test thread itself
// created the window.
bool FocusIsIn(int row, int field)
{
    return GetFocus() == CellHandles[CellIndexOf(row, field)];
}

// The account, the options, the register rows and the recorded messages are globals, so one test
// would see another's state if SetUp did not put them back. A test can change the view mode first,
// then calls OpenAccount, and then acts through direct calls or through Command.
class RegisterWindowTest : public ::testing::Test {
protected:
    // Runs once, before the first test, because a window class cannot be registered twice under
    // one name in a process.
    static void SetUpTestSuite()
    {
        CreateSharedFonts();
        RegisterMainWindowClass(GetModuleHandleA(nullptr));
    }

    void SetUp() override
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        // GetTempPathA ends its path with a backslash, so none is added. The delete below clears
        // what an interrupted run may have left.
        m_Folder = std::string(temp) + "tillora-register-test";
        gui::DeleteTree(m_Folder);
        CreateDirectoryA(m_Folder.c_str(), nullptr);
        m_AccountPath = m_Folder + "\\CHECK1.TLR";
        g_Options.LoadOptions((m_Folder + "\\Options.dta").c_str(), (m_Folder + "\\").c_str());
        SharedDate.SetFormat(0);

        AccountState& account = g_AccountState;
        account.m_List.Clear();
        account.m_IsOpen = false;
        account.m_ViewMode = VIEW_CURRENT;
        account.m_CheckedViewCommand = IDM_VIEW_CURRENT;
        account.m_TopRowIndex = 0;
        account.m_VisibleCount = 0;
        account.m_Dirty = false;
        snprintf(account.m_CurrentPath, sizeof account.m_CurrentPath, "%s", m_AccountPath.c_str());
        memset(&account.m_Header, 0, sizeof account.m_Header);
        account.m_Header.marker = ACCOUNT_MARKER;
        strcpy(account.m_Header.accountName, "Household");

        g_EditWindw.m_Focus = 0;
        g_EditWindw.m_FocusField = DATE_FLD;
        for (EditRecord& row : g_EditWindw.editR)
            row.ResetFocusField();
        // The list was emptied above, so the rows must let go of the nodes they showed.
        g_EditWindw.ClearRowNodes();
        LastFilledRow = 0;

        g_Shown.clear();
        // The hook goes in before the window is created, so that a message during creation is
        // recorded too.
        SetMessageBoxHook(RecordMessage);
        FirstPaint = false;
        ASSERT_NE(CreateMainWindow(GetModuleHandleA(nullptr), SW_SHOWNORMAL), nullptr);
        PumpMessages();
    }

    void TearDown() override
    {
        // SetUp may have stopped at its assertion and left no window. The pump that follows
        // handles the closing messages while the hook and the list are still in place.
        if (IsWindow(g_hWnd))
            DestroyWindow(g_hWnd);
        PumpMessages();
        SetMessageBoxHook(nullptr);
        g_AccountState.m_List.Clear();
        g_AccountState.m_IsOpen = false;
        g_EditWindw.ClearRowNodes();
        gui::DeleteTree(m_Folder);
    }

    // Puts the entries into the list and shows them as opening an account does.
    void OpenAccount(const std::vector<Entry>& entries)
    {
        AccountState& account = g_AccountState;
        for (const Entry& e : entries) {
            TransactionRecord& r = *account.m_List.Append()->record;
            strcpy(r.reconciled, e.reconciled ? "R" : "");
            strcpy(r.dateKey, e.dateKey);
            SetDateParts(r);
            strcpy(r.numberText, e.number);
            r.number = static_cast<uint16_t>(atoi(e.number));
            strcpy(r.description, e.description);
            r.payment = e.payment;
            r.deposit = e.deposit;
        }
        account.m_IsOpen = true;
        // The order matters: the visible count must be up to date before TopRowIndexFor uses it,
        // and the rows must be loaded before LastFilledRow is used. With 40 transactions in view
        // the top index is 22, which leaves the last 18 on screen.
        account.ComputeBalances();
        account.m_TopRowIndex = TopRowIndexFor(account.m_VisibleCount);
        account.SetTop(account.m_TopRowIndex);
        g_EditWindw.ClearRowNodes();
        g_EditWindw.LoadRows(account.m_List.m_TopNode);
        g_EditWindw.m_FocusField = DATE_FLD;
        // The -1 keeps the field that was set just before.
        g_EditWindw.FocusCell(LastFilledRow, -1);
        UpdateScrollBar();
    }

    static std::vector<Entry> Numbered(int count)
    {
        // Entry holds bare pointers, so the strings live in a static vector that outlasts the
        // call. The next call replaces them, and entries from an earlier call must not be used
        // after it.
        static std::vector<std::string> texts;
        texts.clear();
        texts.reserve(count * 2);
        std::vector<Entry> entries;
        for (int i = 0; i < count; ++i) {
            char key[9];
            // Months of 28 days keep the dates valid up to a count of 336: T27 is 28 January and
            // T28 is 1 February.
            snprintf(key, sizeof key, "2008%02d%02d", 1 + i / 28, 1 + i % 28);
            texts.push_back(key);
            char description[8];
            snprintf(description, sizeof description, "T%02d", i);
            texts.push_back(description);
        }
        // The pointers are taken in a second loop, once texts has stopped growing, because growth
        // could move the characters.
        for (int i = 0; i < count; ++i)
            entries.push_back({texts[2 * i].c_str(), "", texts[2 * i + 1].c_str(), 10.0, 0.0, false});
        return entries;
    }

    // Chooses the command from the window's menu bar with the keyboard. Alt and the menu's
    // letter start the menu loop in this thread; a helper posts the item's keys once the
    // popup is up, behind what the loop posts itself to open it.
    void Command(int id)
    {
        char barLetter = 0;
        std::vector<gui::MenuKey> keys;
        // This check must come before the thread starts, as returning with a joinable std::thread
        // would terminate the process.
        ASSERT_TRUE(gui::FindMenuPath(GetMenu(g_hWnd), id, barLetter, keys)) << "command " << id << " is in the menu";
        HWND window = g_hWnd;
        bool opened = false;
        std::thread helper([&] {
            // The system gives popup menus the window class #32768. If none comes up within five
            // seconds, WM_CANCELMODE ends the menu loop, so that the pump below can return.
            opened = gui::WaitUntil([] { return !gui::ProcessWindows(GetCurrentProcessId(), "#32768").empty(); }, 5000);
            if (opened)
                gui::PostMenuKeys(window, keys);
            else
                PostMessageA(window, WM_CANCELMODE, 0, 0);
        });
        PostMessageA(window, WM_SYSCOMMAND, SC_KEYMENU, static_cast<unsigned char>(barLetter));
        // Dispatching the posted command runs the menu's own loop, so this call returns after the
        // menu has closed. The join must then come before opened is read, as the helper writes it.
        PumpMessages();
        helper.join();
        // Handles what the menu left in the queue, such as the chosen command.
        PumpMessages();
        EXPECT_TRUE(opened) << "the menu opened for command " << id;
    }

    std::string m_Folder;
    std::string m_AccountPath;
};

TEST_F(RegisterWindowTest, RowsShowDatesAmountsAndBalancesAsTheRegisterDoes)
{
    // The first entry is reconciled and would be hidden in the current view.
    g_AccountState.m_ViewMode = VIEW_ALL;
    OpenAccount({
        {"20081201", "", "OPENING BALANCE", 0.0, 1250.0, true},
        {"20081205", "101", "Rent", 1234.5, 0.0, false},
        {"20081210", "", "Refund", 0.0, 0.0, false},
        {"20081215", "102", "Even", 15.5, 0.0, false},
    });
    // The balance runs 1,250.00 - 1,234.50 = 15.50, stays there for the refund of zero, then 15.50
    // - 15.50 = 0.00. A zero payment or deposit shows as blank, but a zero balance shows as 0.00.
    const char* expected[4][7] = {
        {"R", "12/01/08", "", "OPENING BALANCE", "", "1,250.00", "1,250.00"},
        {"", "12/05/08", "101", "Rent", "1,234.50", "", "15.50"},
        {"", "12/10/08", "", "Refund", "", "", "15.50"},
        {"", "12/15/08", "102", "Even", "15.50", "", "0.00"},
    };
    for (int row = 0; row < 4; ++row)
        for (int field = 0; field < REGISTER_FIELDS; ++field)
            EXPECT_EQ(CellText(row, field), expected[row][field]) << "row " << row << " field " << field;
    EXPECT_EQ(LastFilledRow, 3);
    for (int row = 4; row < REGISTER_ROWS; ++row) {
        EXPECT_EQ(RowNodes[row], nullptr) << row;
        for (int field = 0; field < REGISTER_FIELDS; ++field)
            EXPECT_EQ(CellText(row, field), "") << "row " << row << " field " << field;
    }
    EXPECT_EQ(BalanceCellText(OPENING_BALANCE_CELL), "1,250.00");
    EXPECT_EQ(BalanceCellText(ENDING_BALANCE_CELL), "0.00");

    // 5 December 2008 has three different parts, so each date order gives a different text.
    g_EditWindw.FocusCell(1, DATE_FLD);
    Command(IDM_DATE_DDMMYY);
    EXPECT_EQ(CellText(1, DATE_FLD), "05/12/08") << "DD/MM/YY";
    Command(IDM_DATE_YYMMDD);
    EXPECT_EQ(CellText(1, DATE_FLD), "08/12/05") << "YY/MM/DD";
    Command(IDM_DATE_YYDDMM);
    EXPECT_EQ(CellText(1, DATE_FLD), "08/05/12") << "YY/DD/MM";
    EXPECT_TRUE(g_Shown.empty());
}

TEST_F(RegisterWindowTest, BalancesBeyondTheDisplayLimitShowAsStars)
{
    g_AccountState.m_ViewMode = VIEW_ALL;
    // The second balance is 25.00 - 12,345,678.90 = -12,345,653.90. It turns into stars with its
    // sign kept, while the payment cell still shows its digits.
    OpenAccount({
        {"20081201", "", "Salary", 0.0, 25.0, false},
        {"20081220", "", "Huge", 12345678.9, 0.0, false},
    });
    EXPECT_EQ(CellText(1, PAYMENT_FLD), "12,345,678.90");
    EXPECT_EQ(CellText(0, BALANCE_FLD), "25.00");
    EXPECT_EQ(CellText(1, BALANCE_FLD), "-*,***,***.**");
    EXPECT_EQ(BalanceCellText(ENDING_BALANCE_CELL), "-*,***,***.**");
    EXPECT_EQ(BalanceCellText(OPENING_BALANCE_CELL), "0.00");
}

TEST_F(RegisterWindowTest, TheFocusNeverRestsBelowTheLastTransaction)
{
    OpenAccount(Numbered(5));
    EXPECT_EQ(LastFilledRow, 4);
    EXPECT_TRUE(FocusIsIn(4, DATE_FLD)) << "opening focuses the last transaction";

    g_EditWindw.FocusCell(2, DESCRIPTION_FLD);
    EXPECT_TRUE(FocusIsIn(2, DESCRIPTION_FLD));
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u) << "entering a cell selects its whole text";

    // Row 10 is empty, so the focus falls back to row 4, and to the date field although the
    // description was asked for.
    g_EditWindw.FocusCell(10, DESCRIPTION_FLD);
    EXPECT_EQ(g_EditWindw.m_Focus, 4);
    EXPECT_EQ(g_EditWindw.m_FocusField, DATE_FLD);
    EXPECT_TRUE(FocusIsIn(4, DATE_FLD));

    g_EditWindw.FocusCell(-1, -1);
    EXPECT_TRUE(FocusIsIn(4, DATE_FLD));
    // The focus is taken away first, so that the check cannot pass on focus left there from
    // before.
    SetFocus(nullptr);
    SendMessageA(g_hWnd, WM_SETFOCUS, 0, 0);
    EXPECT_TRUE(FocusIsIn(4, DATE_FLD)) << "the main window hands its focus to the focused cell";
}

TEST_F(RegisterWindowTest, AViewWithEveryTransactionHiddenOffersOneBlankTransaction)
{
    // The current view hides reconciled entries. With all three hidden, a blank fourth joins the
    // list, and the opening balance carries the hidden ones: 100 + 200 - 50 = 250.
    OpenAccount({
        {"20081201", "", "A", 0.0, 100.0, true},
        {"20081202", "", "B", 0.0, 200.0, true},
        {"20081203", "", "C", 50.0, 0.0, true},
    });
    EXPECT_EQ(g_AccountState.m_List.Count(), 4);
    EXPECT_EQ(LastFilledRow, 0);
    for (int field = 0; field < BALANCE_FLD; ++field)
        EXPECT_EQ(CellText(0, field), "") << field;
    EXPECT_EQ(CellText(0, BALANCE_FLD), "250.00");
    EXPECT_EQ(CellText(1, BALANCE_FLD), "");
    EXPECT_EQ(BalanceCellText(OPENING_BALANCE_CELL), "250.00");
    EXPECT_TRUE(FocusIsIn(0, DATE_FLD));
}

TEST_F(RegisterWindowTest, ViewAndDateFormatChangesShowTheLastEighteenTransactions)
{
    OpenAccount(Numbered(30));
    HMENU menu = GetMenu(g_hWnd);
    ASSERT_NE(menu, nullptr);
    for (int command : {IDM_VIEW_ALL, IDM_VIEW_CURRENT, IDM_DATE_YYMMDD}) {
        // Going back to the top makes each command show that it moves the view itself. The top
        // index then becomes 30 - 18 = 12, which puts T12 in row 0 and T29 in row 17.
        g_AccountState.m_TopRowIndex = 0;
        RefreshRegister(1);
        ASSERT_EQ(CellText(0, DESCRIPTION_FLD), "T00");

        Command(command);
        for (int row = 0; row < 18; ++row)
            EXPECT_EQ(CellText(row, DESCRIPTION_FLD), "T" + std::to_string(12 + row)) << command << " row " << row;
        EXPECT_EQ(CellText(18, DESCRIPTION_FLD), "") << command;
        EXPECT_EQ(CellText(18, DATE_FLD), "") << command;
        EXPECT_TRUE(FocusIsIn(17, DATE_FLD)) << command;
        EXPECT_EQ(GetScrollPos(g_hScrollBar, SB_CTL), 29) << command;
        int low = -1;
        int high = -1;
        GetScrollRange(g_hScrollBar, SB_CTL, &low, &high);
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 29);
    }
    EXPECT_TRUE(GetMenuState(menu, IDM_VIEW_CURRENT, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(menu, IDM_VIEW_ALL, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(menu, IDM_DATE_YYMMDD, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(menu, IDM_DATE_MMDDYY, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(CellText(0, DATE_FLD), "08/01/13") << "T12 in YY/MM/DD";
}

TEST_F(RegisterWindowTest, TheScrollBarShowsTheListIndexOfTheFocusedTransaction)
{
    OpenAccount(Numbered(40));
    EXPECT_EQ(g_AccountState.m_TopRowIndex, 22);
    EXPECT_EQ(GetScrollPos(g_hScrollBar, SB_CTL), 39);
    // The position is the top index plus the focused row: 22 + 17 = 39 after opening, and 22 + 5 =
    // 27 here.
    g_EditWindw.FocusCell(5, DATE_FLD);
    UpdateScrollPos();
    EXPECT_EQ(GetScrollPos(g_hScrollBar, SB_CTL), 27);

    g_AccountState.m_List.Clear();
    g_AccountState.m_IsOpen = false;
    g_EditWindw.ClearRowNodes();
    // The count and the focus are set by hand, with no transactions behind them, to reach the case
    // of a register that is not full.
    g_AccountState.m_VisibleCount = 10;
    g_EditWindw.m_Focus = 5;
    UpdateScrollBar();
    EXPECT_EQ(GetScrollPos(g_hScrollBar, SB_CTL), 5) << "fewer than 18: the focused row";
}

TEST_F(RegisterWindowTest, AnInvalidDateStopsTheCommandAndKeepsTheFocusThere)
{
    OpenAccount(Numbered(3));
    g_EditWindw.FocusCell(1, DATE_FLD);
    SetCellText(1, DATE_FLD, "13/45/08");

    // A result of 0 stops the command, and 1 lets it go on.
    EXPECT_EQ(CheckForErrors(g_hWnd), 0);
    ASSERT_EQ(g_Shown.size(), 1u);
    EXPECT_EQ(g_Shown[0].caption, "Incorrect Date Format");
    EXPECT_EQ(g_Shown[0].owner, g_hWnd);
    EXPECT_TRUE(FocusIsIn(1, DATE_FLD));

    g_Shown.clear();
    Command(IDM_VIEW_ALL);
    EXPECT_EQ(g_Shown.size(), 1u) << "the guarded view command shows the message too";
    EXPECT_EQ(g_AccountState.m_ViewMode, VIEW_CURRENT) << "and does nothing";

    g_Shown.clear();
    Command(IDM_CALCULATOR);
    ASSERT_EQ(g_Shown.size(), 1u) << "the calculator is not started";
    EXPECT_EQ(g_Shown[0].caption, "Incorrect Date Format");

    // A month and day without leading zeros are accepted, so the guard passes without a message.
    SetCellText(1, DATE_FLD, "1/6/08");
    g_Shown.clear();
    EXPECT_EQ(CheckForErrors(g_hWnd), 1);
    EXPECT_TRUE(g_Shown.empty());
}

TEST_F(RegisterWindowTest, WithoutAnAccountTheGuardsPassButNothingIsStored)
{
    EXPECT_EQ(ValidateFocusedRow(g_hWnd), 1);
    EXPECT_EQ(CheckForErrors(g_hWnd), 1);
    EXPECT_EQ(CheckForErrorBeforeFind(g_hWnd), 0) << "Find and New Transaction need an account";
    EXPECT_TRUE(g_Shown.empty());
    EXPECT_FALSE(gui::FileExists(m_AccountPath));
    RefreshRegister(1);
    EXPECT_EQ(g_AccountState.m_List.Count(), 0) << "refreshing without an account adds nothing";
}

} // namespace
