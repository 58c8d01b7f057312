// Edit > Find on the real Tillora.exe: an account file written here byte by byte is opened
// through the start-up screen, and the Find dialog is driven as a user drives it.
#include "gui/GuiDriver.h"
#include "resources/ResourceIds.h"
#include "storage/AccountFileImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace gui;

namespace {

// These are the field positions within a register row; Cell adds them to seven times the row
// number, so they must match the order of the program's controls.
constexpr int DATE = 1;
constexpr int DESCRIPTION = 3;
constexpr int PAYMENT = 4;
constexpr int DEPOSIT = 5;

// The structure only points to its strings, so they must stay valid until AccountFileBytes has
// built the file image. The default for reconciled lets a test leave out the fifth value for an
// open transaction.
struct Transaction {
    const char* dateKey;    // yyyymmdd
    const char* description;
    double payment;
    double deposit;
    bool reconciled = false;
};

std::string TilloraExe()
{
    return WindowsPath(TILLORA_EXE);
}

std::string AccountFolder()
{
    return DocumentsFolder() + "\\VarnholtSoft\\Tillora";
}

// The account file of the tests: "Household" with its statement of 1 January 2008.
std::vector<uint8_t> AccountFileBytes(const std::vector<Transaction>& transactions)
{
    std::vector<TransactionImage> images;
    for (const Transaction& t : transactions)
        images.push_back({t.dateKey, "", t.description, t.payment, t.deposit, t.reconciled});
    // OpenAccount waits for a title holding this account name, so changing "Household" here means
    // changing it there too.
    return AccountFileImage(AccountHeaderImage("Household", 0.0, "20080101"), images);
}

// Days of January 2008 with one description each; the transaction at `needle` is called
// Needle, the others Hay.
std::vector<Transaction> Haystack(int count, int needle)
{
    // The transactions point into this static table, so the keys outlive the call, but a second
    // call overwrites them. It has room for 31 keys, so count must not exceed 31; nine characters
    // hold the eight digits and the terminating zero.
    static char keys[31][9];
    std::vector<Transaction> transactions;
    for (int i = 0; i < count; ++i) {
        // Index 0 gives 20080101 and index 24 gives 20080125: the day is one more than the index.
        snprintf(keys[i], sizeof keys[i], "200801%02d", i + 1);
        transactions.push_back({keys[i], i == needle ? "Needle" : "Hay", 1.0, 0.0});
    }
    return transactions;
}

class FindTest : public ::testing::Test {
protected:
    // The program is not started here, because its account file must exist first; each test starts
    // it through OpenAccount with its own transactions.
    void SetUp() override { ResetUserProfile(); }

    // Writes the account file CHECK1.TLR, starts the program and opens the account with
    // the start-up screen's Open choice.
    void OpenAccount(const std::vector<Transaction>& transactions)
    {
        // CreateDirectoryA makes one level at a time, so the parent comes first. The results are
        // not checked: the folder may exist already, and the asserted write below fails if it is
        // missing.
        CreateDirectoryA((DocumentsFolder() + "\\VarnholtSoft").c_str(), nullptr);
        CreateDirectoryA(AccountFolder().c_str(), nullptr);
        ASSERT_TRUE(WriteFileBytes(AccountFolder() + "\\CHECK1.TLR", AccountFileBytes(transactions)));
        ASSERT_TRUE(m_App.Start());
        ASSERT_NE(m_App.WaitForMainWindow(), nullptr);
        // The start-up screen and the account list are sought without a title, each by a control
        // it holds.
        HWND intro = WaitForDialog(m_App.ProcessId(), nullptr, IDC_START_RECENT);
        ASSERT_NE(intro, nullptr);
        ClickButton(Control(intro, IDC_START_OPEN));
        HWND list = WaitForDialog(m_App.ProcessId(), nullptr, IDC_ACCOUNT_LIST);
        ASSERT_NE(list, nullptr);
        ClickButton(Control(list, IDOK));
        // The account name in the title shows that the account is open; before that the register
        // cells cannot be relied on.
        ASSERT_TRUE(WaitUntil([&] { return WindowText(Main()) == "Tillora - [Household]"; }));
        Settle();
    }

    // This lies beyond the register's cells, which are numbered 0 to 132, so Where never reports
    // it as a cell.
    static constexpr int ENDING_BALANCE_CELL = 134;

    // Everything sent to the program so far has been handled.
    void Settle() { EXPECT_TRUE(gui::Settle(Control(Main(), IDC_FIRST_CELL + ENDING_BALANCE_CELL))); }

    // Chooses the command from the menu bar with the keyboard.
    void Choose(int command)
    {
        EXPECT_TRUE(m_App.ChooseFromMenu(command)) << "command " << command << " from the menu";
        Settle();
    }

    HWND Main() const { return m_App.MainWindow(); }
    // Control ids run row by row with seven to a row: row 2, DESCRIPTION is 7 * 2 + 3 = 17 after
    // the first cell.
    HWND Cell(int row, int field) const { return Control(Main(), IDC_FIRST_CELL + 7 * row + field); }
    std::string CellText(int row, int field) const { return WindowText(Cell(row, field)); }

    static std::string Selection(HWND cell)
    {
        // EM_GETSEL returns the start in the low word and the end, one past the last selected
        // character, in the high word. Eight selected characters from the start give "0-8", a
        // caret before the first gives "0-0".
        DWORD range = static_cast<DWORD>(SendMessageA(cell, EM_GETSEL, 0, 0));
        return std::to_string(LOWORD(range)) + "-" + std::to_string(HIWORD(range));
    }

    // The register cell with the keyboard focus and its selection: "row field start-end".
    std::string Where() const
    {
        HWND focus = FocusedWindow(Main());
        int cell = GetDlgCtrlID(focus) - IDC_FIRST_CELL;
        // Cells 0 to 132 are 19 rows of seven. The parent is checked as well, since a control of
        // the Find dialog could have an id in the same range; with no focus at all the parent is
        // null and the answer is "no cell" too.
        if (GetParent(focus) != Main() || cell < 0 || cell >= 133)
            return "no cell";
        // Cell 17 gives 17 / 7 = 2 and 17 % 7 = 3, so "2 3" is the description in the third row.
        return std::to_string(cell / 7) + " " + std::to_string(cell % 7) + " " + Selection(focus);
    }

    // Ctrl+F typed as the control character into the focused cell.
    HWND OpenFindWithControlCharacter()
    {
        // F is the sixth letter, so Ctrl+F is character 6. It is posted, not sent, so that it
        // passes through the program's message loop as typed input does.
        PostMessageA(FocusedWindow(Main()), WM_CHAR, 6, 1);
        return WaitForFindDialog();
    }

    HWND WaitForFindDialog()
    {
        // The result is null if no such dialog appears in time, so the callers assert it before
        // using it.
        HWND dialog = WaitForDialog(m_App.ProcessId(), "Find", IDC_FIND_TEXT);
        Settle();
        return dialog;
    }

    // Replaces the find field's text as a user does, with keys and characters.
    void TypeFindText(HWND dialog, const std::string& text)
    {
        TypeIntoField(Control(dialog, IDC_FIND_TEXT), text);
        Settle();
        EXPECT_EQ(WindowText(Control(dialog, IDC_FIND_TEXT)), text) << "the field holds all that is typed";
    }

    // Presses a button and waits until the program has handled the press.
    void Press(HWND button)
    {
        ClickButton(button);
        Settle();
    }

    // For searches that end in a hit; where a message is expected, FindNextShowsMessage is used
    // instead, as it does not settle while the box is up.
    void FindNext(HWND dialog) { Press(Control(dialog, IDOK)); }

    // Presses Find Next when the search ends in a message, which then waits for an answer.
    bool FindNextShowsMessage(HWND dialog, MessageBoxInfo& info)
    {
        // The click is followed directly by the wait for the box. Settling is left to Acknowledge,
        // once the box is gone.
        ClickButton(Control(dialog, IDOK));
        return MessageBoxAppears(info);
    }

    bool MessageBoxAppears(MessageBoxInfo& info, DWORD timeoutMs = DEFAULT_TIMEOUT_MS)
    {
        return WaitForMessageBox(m_App.ProcessId(), info, timeoutMs);
    }

    // Answers the "Cannot find" message with OK and waits until it is gone.
    void Acknowledge(const MessageBoxInfo& info)
    {
        AnswerMessageBox(info, IDOK);
        // The next step must not start while the box is still closing, so its window has to be
        // gone before the program is settled.
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(info.window); }));
        Settle();
    }

    // Once the program has handled its input, no message box is up.
    void ExpectNoMessageBox()
    {
        // Without settling first, the check could run before the program has handled the last
        // press, and miss a box about to appear.
        Settle();
        EXPECT_FALSE(MessageBoxIsUp(m_App.ProcessId()));
    }

    static int DefaultButton(HWND dialog)
    {
        // The high word says whether the dialog has a default button and the low word holds its
        // id; 0 stands for none.
        LRESULT id = SendMessageA(dialog, DM_GETDEFID, 0, 0);
        return HIWORD(id) == DC_HASDEFID ? LOWORD(id) : 0;
    }

    // The style also holds bits such as visible and tab stop; the mask leaves the button type,
    // which can then be compared with BS_DEFPUSHBUTTON.
    static DWORD ButtonType(HWND button) { return static_cast<DWORD>(GetWindowLongA(button, GWL_STYLE)) & BS_TYPEMASK; }

    // Selects characters from to to of the focused cell with the mouse: the button pressed
    // at the first one, moved to the last and released there (from == to puts the caret).
    void SelectWithTheMouse(HWND cell, int from, int to)
    {
        // EM_POSFROMCHAR gives a character's upper left corner in client coordinates. One pixel
        // right and five down puts the pointer inside the character. The position must be that of
        // an existing character, as 0, 3 and 5 are in an eight-character date.
        auto at = [&](int position) {
            LRESULT point = SendMessageA(cell, EM_POSFROMCHAR, static_cast<WPARAM>(position), 0);
            return MAKELPARAM(LOWORD(point) + 1, HIWORD(point) + 5);
        };
        PostMessageA(cell, WM_LBUTTONDOWN, MK_LBUTTON, at(from));
        PostMessageA(cell, WM_MOUSEMOVE, MK_LBUTTON, at(to));
        PostMessageA(cell, WM_LBUTTONUP, 0, at(to));
        Settle();
    }

    // The scroll bar is a child window of its own, hence the search by class and SB_CTL, not one
    // of the main window's built-in bars.
    int ScrollPosition() const { return GetScrollPos(FindWindowExA(Main(), nullptr, "ScrollBar", nullptr), SB_CTL); }

    // Google Test builds a new fixture for each test, so no test shares a running program with
    // another.
    TilloraApp m_App{TilloraExe()};
};

// Checks that a search goes on behind the last hit, finds a second hit in the same cell and wraps
// round the end of the list. The three presses select 0-4, 9-13 and 0-4 again.
TEST_F(FindTest, RentIsFoundTwiceInOneDescriptionAndWrapsWithoutMessage)
{
    OpenAccount({{"20080105", "Groceries", 40.0, 0.0},
                 {"20080110", "Salary", 0.0, 2000.0},
                 {"20080115", "Rent and rent", 900.0, 0.0}});
    // A freshly opened account has the focus on the last transaction's date, with all eight
    // characters selected. Later tests start their searches from this place too.
    ASSERT_EQ(Where(), "2 1 0-8");
    // The first click enters the description and selects it, the second puts the caret
    // at its start.
    ClickAt(Cell(2, DESCRIPTION), 2, 10);
    ASSERT_TRUE(WaitUntil([&] { return Where() == "2 3 0-13"; })) << Where();
    // The caret must stand before the first character: with the whole description still selected,
    // the dialog would take "Rent and rent" as its search text.
    ClickAt(Cell(2, DESCRIPTION), 2, 10);
    ASSERT_TRUE(WaitUntil([&] { return Where() == "2 3 0-0"; })) << Where();
    HWND dialog = OpenFindWithControlCharacter();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(Control(dialog, IDC_FIND_TEXT)), "") << "nothing selected, nothing searched yet";
    EXPECT_FALSE(IsWindowEnabled(Control(dialog, IDOK)));
    TypeFindText(dialog, "rent");

    FindNext(dialog);
    EXPECT_EQ(Where(), "2 3 0-4");
    FindNext(dialog);
    // "Rent and " is nine characters long, so the second hit covers 9 to 13.
    EXPECT_EQ(Where(), "2 3 9-13");
    FindNext(dialog);
    EXPECT_EQ(Where(), "2 3 0-4");
    ExpectNoMessageBox();
    EXPECT_TRUE(IsWindow(dialog));
}

// "Rent" differs from "rent" in its capital alone, so the search fails with the box ticked and
// succeeds once it is cleared.
TEST_F(FindTest, MatchCaseEndsInCannotFindNamingTheText)
{
    OpenAccount({{"20080110", "Rent", 900.0, 0.0}});
    HWND dialog = OpenFindWithControlCharacter();
    ASSERT_NE(dialog, nullptr);
    TypeFindText(dialog, "rent");
    Press(Control(dialog, IDC_FIND_MATCH_CASE));
    ASSERT_EQ(IsDlgButtonChecked(dialog, IDC_FIND_MATCH_CASE), static_cast<UINT>(BST_CHECKED));

    MessageBoxInfo info;
    ASSERT_TRUE(FindNextShowsMessage(dialog, info));
    EXPECT_EQ(info.text, "Cannot find \"rent\"");
    EXPECT_EQ(info.caption, "Tillora");
    EXPECT_EQ(info.buttons, (std::vector<std::string>{"OK"}));
    EXPECT_TRUE(WaitForSystemIcon(info.iconControl, IDI_EXCLAMATION));
    EXPECT_EQ(GetWindow(info.window, GW_OWNER), Main());
    Acknowledge(info);

    // The focus is back in the Find dialog, and the register shows its selection again.
    EXPECT_EQ(GetAncestor(FocusedWindow(Main()), GA_ROOT), dialog);
    // The failed search has not moved the register: the date selected when the account was opened
    // is still selected.
    EXPECT_EQ(Selection(Cell(0, DATE)), "0-8");

    Press(Control(dialog, IDC_FIND_MATCH_CASE));
    FindNext(dialog);
    EXPECT_EQ(Where(), "0 3 0-4");
    ExpectNoMessageBox();
}

// "ren" is inside Rent, and "50" inside both 1,250.00 and 250.00, so neither is a whole word.
// "250" is one in both amounts, as the comma and the point count as word boundaries.
TEST_F(FindTest, WholeWordRefusesPartsOfWordsAndOfAmounts)
{
    OpenAccount({{"20080110", "Rent", 1250.0, 0.0}, {"20080111", "Interest", 0.0, 250.0}});
    HWND dialog = OpenFindWithControlCharacter();
    ASSERT_NE(dialog, nullptr);
    Press(Control(dialog, IDC_FIND_WHOLE_WORD));

    for (const char* part : {"ren", "50"}) {
        TypeFindText(dialog, part);
        MessageBoxInfo info;
        ASSERT_TRUE(FindNextShowsMessage(dialog, info)) << part;
        EXPECT_EQ(info.text, std::string("Cannot find \"") + part + "\"");
        Acknowledge(info);
    }

    TypeFindText(dialog, "250");
    FindNext(dialog);
    // The search starts at the date of row 1, the last transaction, so it meets that row's deposit
    // before it wraps to row 0.
    EXPECT_EQ(Where(), "1 5 0-3");
    EXPECT_EQ(CellText(1, DEPOSIT), "250.00");
    FindNext(dialog);
    // In "1,250.00" the digits 250 follow "1,", so they cover 2 to 5.
    EXPECT_EQ(Where(), "0 4 2-5");
    EXPECT_EQ(CellText(0, PAYMENT), "1,250.00");
    ExpectNoMessageBox();
}

// Each transaction has an amount on one side and zero on the other. A search for "0.00" stops at
// the zero side, where the selection is empty.
TEST_F(FindTest, ZeroAmountsStopAtEveryTransactionInTurn)
{
    OpenAccount(
        {{"20080110", "Coffee", 12.5, 0.0}, {"20080111", "Refund", 0.0, 7.25}, {"20080112", "Paper", 3.1, 0.0}});
    HWND dialog = OpenFindWithControlCharacter();
    ASSERT_NE(dialog, nullptr);
    TypeFindText(dialog, "0.00");

    std::vector<std::string> stops;
    for (int press = 0; press < 4; ++press) {
        FindNext(dialog);
        stops.push_back(Where());
    }
    // From the last row's date the first stop is row 2's deposit, then the search wraps: row 0 has
    // no deposit, row 1, the refund, no payment, and the fourth press is back at row 2.
    EXPECT_EQ(stops, (std::vector<std::string>{"2 5 0-0", "0 5 0-0", "1 4 0-0", "2 5 0-0"}));
    ExpectNoMessageBox();
}

// The search matches the date as it is shown: the same day reads 12/31/08 in one order and
// 31/12/08 in the other, so "12/31" stops matching when the order changes.
TEST_F(FindTest, DateIsFoundInMonthDayOrderButNotInDayMonthOrder)
{
    OpenAccount({{"20081230", "Lunch", 5.0, 0.0}, {"20081231", "Party", 50.0, 0.0}, {"20090102", "Coffee", 3.0, 0.0}});
    HWND dialog = OpenFindWithControlCharacter();
    ASSERT_NE(dialog, nullptr);
    TypeFindText(dialog, "12/31");
    FindNext(dialog);
    EXPECT_EQ(Where(), "1 1 0-5");
    EXPECT_EQ(CellText(1, DATE), "12/31/08");

    // The menu closes the Find dialog; Ctrl+F brings it back for the same text.
    Choose(IDM_DATE_DDMMYY);
    // The new order must be on the screen before searching, or the failed search below would prove
    // nothing.
    ASSERT_EQ(CellText(1, DATE), "31/12/08");
    EXPECT_FALSE(IsWindow(dialog));
    dialog = OpenFindWithControlCharacter();
    ASSERT_NE(dialog, nullptr);
    TypeFindText(dialog, "12/31");
    MessageBoxInfo info;
    ASSERT_TRUE(FindNextShowsMessage(dialog, info));
    EXPECT_EQ(info.text, "Cannot find \"12/31\"");
    Acknowledge(info);

    TypeFindText(dialog, "31/12");
    FindNext(dialog);
    EXPECT_EQ(Where(), "1 1 0-5");
}

TEST_F(FindTest, ReconciledTransactionIsFoundOnlyInTheViewAll)
{
    OpenAccount({{"20080101", "Cleared rent", 10.0, 0.0, true}, {"20080102", "Open", 20.0, 0.0}});
    // The reconciled transaction comes first in the file, yet row 0 shows the second: the view at
    // the start leaves it out, and the search does as well.
    ASSERT_EQ(CellText(0, DESCRIPTION), "Open");
    HWND dialog = OpenFindWithControlCharacter();
    ASSERT_NE(dialog, nullptr);
    TypeFindText(dialog, "rent");
    MessageBoxInfo info;
    ASSERT_TRUE(FindNextShowsMessage(dialog, info));
    EXPECT_EQ(info.text, "Cannot find \"rent\"");
    Acknowledge(info);

    Choose(IDM_VIEW_ALL);
    ASSERT_EQ(CellText(0, DESCRIPTION), "Cleared rent");
    EXPECT_FALSE(IsWindow(dialog));
    dialog = OpenFindWithControlCharacter();
    ASSERT_NE(dialog, nullptr);
    TypeFindText(dialog, "rent");
    FindNext(dialog);
    // "Cleared " takes eight characters, so "rent" covers 8 to 12.
    EXPECT_EQ(Where(), "0 3 8-12");
    ExpectNoMessageBox();
}

TEST_F(FindTest, HitInTheTwentyFifthOfThirtyBecomesTheTopRow)
{
    OpenAccount(Haystack(30, 24));
    // The rows show the end of the list: row 0 is 13 January and row 17 is 30 January. The needle
    // of 25 January already stands in row 12, and the hit still moves it to the top.
    ASSERT_EQ(Where(), "17 1 0-8");
    ASSERT_EQ(CellText(0, DATE), "01/13/08");
    HWND dialog = OpenFindWithControlCharacter();
    ASSERT_NE(dialog, nullptr);
    TypeFindText(dialog, "needle");
    FindNext(dialog);

    EXPECT_EQ(Where(), "0 3 0-6");
    EXPECT_EQ(CellText(0, DESCRIPTION), "Needle");
    EXPECT_EQ(CellText(0, DATE), "01/25/08");
    // With index 24 in row 0, the last transaction, index 29, is in row 5 and row 6 is empty.
    EXPECT_EQ(CellText(5, DATE), "01/30/08");
    EXPECT_EQ(CellText(6, DATE), "");
    EXPECT_EQ(ScrollPosition(), 24);
}

// Ten transactions fit in the register, so nothing scrolls and index 6 is found in row 6.
TEST_F(FindTest, HitInAListOfTenIsFocusedWhereItStands)
{
    OpenAccount(Haystack(10, 6));
    ASSERT_EQ(Where(), "9 1 0-8");
    HWND dialog = OpenFindWithControlCharacter();
    ASSERT_NE(dialog, nullptr);
    TypeFindText(dialog, "needle");
    FindNext(dialog);

    EXPECT_EQ(Where(), "6 3 0-6");
    EXPECT_EQ(CellText(0, DATE), "01/01/08");
    EXPECT_EQ(CellText(6, DESCRIPTION), "Needle");
    // The scroll position follows the transaction with the focus, not the top row, which is still
    // the first of January.
    EXPECT_EQ(ScrollPosition(), 6);
}

TEST_F(FindTest, TheDialogStartsWithTheFindFieldAndBothBoxesClear)
{
    OpenAccount({{"20080110", "Rent", 900.0, 0.0}});
    Choose(IDM_FIND);
    HWND dialog = WaitForFindDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), Main());
    // The texts are compared as the controls hold them, with the & that marks the access key and
    // the space at the end of the check boxes.
    EXPECT_EQ(WindowText(Control(dialog, IDC_LABEL_1)), "&Find what:");
    EXPECT_EQ(WindowText(Control(dialog, IDC_FIND_WHOLE_WORD)), "Match &whole word only ");
    EXPECT_EQ(WindowText(Control(dialog, IDC_FIND_MATCH_CASE)), "Match &case ");
    EXPECT_EQ(WindowText(Control(dialog, IDOK)), "&Find Next");
    EXPECT_EQ(WindowText(Control(dialog, IDCANCEL)), "Cancel");
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FIND_WHOLE_WORD), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FIND_MATCH_CASE), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(FocusedWindow(Main()), Control(dialog, IDC_FIND_TEXT));
    EXPECT_EQ(DefaultButton(dialog), IDOK);

    // Cancel closes it; the check boxes are kept for the next showing.
    Press(Control(dialog, IDC_FIND_WHOLE_WORD));
    // The field holds the date selected in the register, a whole word there, so this search ends
    // in a hit and no message box stands in the way of Cancel.
    FindNext(dialog);
    ClickButton(Control(dialog, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    Settle();
    Choose(IDM_FIND);
    dialog = WaitForFindDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FIND_WHOLE_WORD), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FIND_MATCH_CASE), static_cast<UINT>(BST_UNCHECKED));
}

TEST_F(FindTest, EmptyFindFieldDisablesFindNextAndMakesCancelTheDefault)
{
    OpenAccount({{"20080110", "Rent", 900.0, 0.0}});
    HWND dialog = OpenFindWithControlCharacter();
    ASSERT_NE(dialog, nullptr);
    HWND findNext = Control(dialog, IDOK);
    HWND cancel = Control(dialog, IDCANCEL);
    // The selected date has filled the field, so the button starts enabled; only emptying the
    // field below disables it.
    ASSERT_TRUE(IsWindowEnabled(findNext));

    TypeFindText(dialog, "");
    EXPECT_FALSE(IsWindowEnabled(findNext));
    EXPECT_EQ(DefaultButton(dialog), IDCANCEL);
    // The id from the dialog decides what Enter presses, while the style decides which button is
    // drawn as the default. Both are checked, as they can differ.
    EXPECT_EQ(ButtonType(cancel), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ButtonType(findNext), static_cast<DWORD>(BS_PUSHBUTTON));

    TypeText(Control(dialog, IDC_FIND_TEXT), "r");
    Settle();
    EXPECT_TRUE(IsWindowEnabled(findNext));
    EXPECT_EQ(DefaultButton(dialog), IDOK);
    EXPECT_EQ(ButtonType(findNext), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ButtonType(cancel), static_cast<DWORD>(BS_PUSHBUTTON));

    // Enter in the find field presses the default button, through the message loop.
    PressKey(Control(dialog, IDC_FIND_TEXT), VK_RETURN);
    // PressKey is not followed by Settle here, so the hit is waited for. "r" matches the R of
    // Rent, one character, hence 0-1.
    EXPECT_TRUE(WaitUntil([&] { return Where() == "0 3 0-1"; })) << Where();
    EXPECT_TRUE(IsWindow(dialog));

    TypeFindText(dialog, "");
    PressKey(Control(dialog, IDC_FIND_TEXT), VK_RETURN);
    // With the field empty Cancel is the default, so the same key that searched above now closes
    // the dialog.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "Enter pressed Cancel";
    ExpectNoMessageBox();
}

TEST_F(FindTest, OpeningAMenuClosesTheFindDialog)
{
    OpenAccount({{"20080110", "Rent", 900.0, 0.0}});
    HWND dialog = OpenFindWithControlCharacter();
    ASSERT_NE(dialog, nullptr);
    HWND popup = OpenMenuBarPopup(Main(), 'e');
    EXPECT_NE(popup, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    // The popup is closed again so that the program is not left in its menu loop when the test
    // ends.
    CloseMenus(Main());
}

TEST_F(FindTest, SelectedCellTextBecomesTheSearchText)
{
    OpenAccount({{"20080110", "Rent", 900.0, 0.0}, {"20080115", "Rent and rent", 900.0, 0.0}});
    ASSERT_EQ(Where(), "1 1 0-8");
    // From the first character to the sixth selects 0 to 5, the "01/15" of "01/15/08".
    SelectWithTheMouse(Cell(1, DATE), 0, 5);
    ASSERT_EQ(Where(), "1 1 0-5");
    HWND dialog = OpenFindWithControlCharacter();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(Control(dialog, IDC_FIND_TEXT)), "01/15");
    EXPECT_EQ(Selection(Cell(1, DATE)), "0-5") << "the register keeps its selection";
    ClickButton(Control(dialog, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    Settle();

    // Without a selection, the dialog offers the text of the previous search.
    SelectWithTheMouse(Cell(1, DATE), 3, 3);
    ASSERT_EQ(Where(), "1 1 3-3");
    dialog = OpenFindWithControlCharacter();
    ASSERT_NE(dialog, nullptr);
    // The caret alone offers no text, so "01/15" comes from the dialog's earlier showing, which
    // was closed with Cancel.
    EXPECT_EQ(WindowText(Control(dialog, IDC_FIND_TEXT)), "01/15");
    EXPECT_EQ(Selection(Cell(1, DATE)), "3-3");
}

TEST_F(FindTest, CtrlWithTheKeyFOpensTheDialog)
{
    OpenAccount({{"20080110", "Rent", 900.0, 0.0}});
    // Windows may refuse to change the foreground window, so the test goes on only when the main
    // window really has it.
    SetForegroundWindow(Main());
    ASSERT_TRUE(WaitUntil([&] { return ForegroundWindow() == Main(); }));
    PressCtrlAnd('F');
    HWND dialog = WaitForFindDialog();
    ASSERT_NE(dialog, nullptr);
    // The whole date was selected on opening, so the dialog takes all eight characters as its
    // text.
    EXPECT_EQ(WindowText(Control(dialog, IDC_FIND_TEXT)), "01/10/08");
}

} // namespace
