// What a daily user of the real program does besides typing rows: rows that hold nothing but
// a date, Shift+Tab, Esc, the warning before a reconciled transaction changes, F3 and
// Ctrl+F, Ctrl+Home and Ctrl+End, and negative balances in red.
#include "gui/RegisterTestFixture.h"
#include "resources/ResourceIds.h"

#include <string>
#include <vector>

using namespace gui;
using namespace regtest;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int OPENING_BALANCE_CELL = 133;
constexpr int ENDING_BALANCE_CELL = 134;

const char RECONCILED_QUESTION[] =
    "This transaction is reconciled. Changing its date or amount changes your reconciled balance.\n\n"
    "Change it anyway?";

class RegisterDailyUseTest : public RegisterTest {
protected:
    std::string Row(int row) const { return Text(row, DESCRIPTION); }

    // Keys pressed together on the keyboard into the focused cell of the program.
    void PressTogether(const std::vector<WORD>& keys)
    {
        SetForegroundWindow(Main());
        ASSERT_TRUE(WaitUntil([&] { return ForegroundWindow() == Main(); }));
        PressChord(keys);
        Settle();
    }

    // The next message box is the reconciled warning: Yes and No, the warning icon, No the
    // default button; answered with answer.
    void AnswerReconciledWarning(int answer)
    {
        MessageBoxInfo box;
        ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), box)) << "no warning";
        EXPECT_EQ(box.caption, "Reconciled Transaction");
        EXPECT_EQ(box.text, RECONCILED_QUESTION);
        EXPECT_EQ(box.buttons, (std::vector<std::string>{"&Yes", "&No"}));
        EXPECT_TRUE(WaitForSystemIcon(box.iconControl, IDI_WARNING));
        EXPECT_EQ(GetWindow(box.window, GW_OWNER), Main());
        HWND no = Control(box.window, IDNO);
        EXPECT_TRUE(WaitUntil([&] { return FocusedWindow(box.window) == no; })) << "No is the default button";
        AnswerMessageBox(box, answer);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
        Settle();
    }

    // Pixels of the cell's text drawn in red.
    int RedPixels(int index)
    {
        HWND cell = CellOf(index);
        PaintNow(cell);
        Capture picture = CaptureSettled(WindowRect(cell));
        int red = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                COLORREF c = picture.Pixel(x, y);
                if (GetRValue(c) > 140 && GetGValue(c) < 80 && GetBValue(c) < 80)
                    ++red;
            }
        }
        return red;
    }
};

// Alt+D in the blank last row, then Up, used to store a transaction with a date and nothing
// else. A row without number, description, payment and deposit is no transaction: a new one
// goes again however it is left, a stored one is put back as it was.
TEST_F(RegisterDailyUseTest, ARowWithNothingButADateIsNotStored)
{
    OpenAccount(Numbered(8));
    Bytes before = AccountFile();
    ASSERT_EQ(Focus(), (CellPos{7, DATE}));

    Press(VK_DOWN);
    Choose(IDM_INSERT_DATE);
    EXPECT_EQ(Text(8, DATE), TodayText());
    Press(VK_UP);
    EXPECT_EQ(Focus(), (CellPos{7, DATE}));
    EXPECT_EQ(Text(8, DATE), "");
    EXPECT_EQ(Text(8, BALANCE), "") << "the new transaction is gone";
    EXPECT_EQ(AccountFile(), before);

    // Down from it leaves the blank row in its place; Up takes it away whatever its date,
    // and so does a click elsewhere, also when the row holds an R.
    Press(VK_DOWN);
    Type("3/20/08");
    Press(VK_DOWN);
    EXPECT_EQ(Focus(), (CellPos{8, DATE}));
    EXPECT_EQ(Text(8, DATE), "");
    Type("xx");
    Press(VK_UP);
    EXPECT_EQ(Focus(), (CellPos{7, DATE}));
    EXPECT_EQ(Text(8, BALANCE), "");
    Press(VK_DOWN);
    Type("3/21/08");
    Click(8, R_FLD);
    Type("r");
    Click(2, DESCRIPTION);
    EXPECT_TRUE(NoMessage());
    EXPECT_EQ(Focus(), (CellPos{2, DESCRIPTION}));
    EXPECT_EQ(Text(8, BALANCE), "");
    EXPECT_EQ(AccountFile(), before);

    // New Transaction, a date, Tab into Num, and a menu command.
    Choose(IDM_NEW_TRANSACTION);
    EXPECT_EQ(Row(3), "T02");
    Type("3/2/08");
    Press(VK_TAB);
    EXPECT_EQ(Focus(), (CellPos{2, NUM}));
    Choose(IDM_VIEW_ALL);
    EXPECT_EQ(Row(2), "T02");
    EXPECT_EQ(Text(8, BALANCE), "");
    EXPECT_EQ(AccountFile(), before);

    // A stored transaction emptied of its description and payment keeps them.
    Click(4, DESCRIPTION);
    Type("\b");
    Press(VK_TAB);
    Type("\b");
    Press(VK_DOWN);
    EXPECT_EQ(Focus(), (CellPos{5, PAYMENT}));
    EXPECT_EQ(Row(4), "T04");
    EXPECT_EQ(Text(4, PAYMENT), "10.00");
    EXPECT_TRUE(NoMessage());
    ExitProgram();
    EXPECT_EQ(AccountFile(), before);
}

// Shift+Tab goes back along the row, checking the field it leaves as Tab does, and stays in
// the R cell.
TEST_F(RegisterDailyUseTest, ShiftTabMovesBackAlongTheRow)
{
    OpenAccount(Numbered(8));
    Click(3, DEPOSIT);
    const CellPos way[] = {{3, PAYMENT}, {3, DESCRIPTION}, {3, NUM}, {3, DATE}, {3, R_FLD}, {3, R_FLD}};
    for (const CellPos& expected : way) {
        PressTogether({VK_SHIFT, VK_TAB});
        EXPECT_EQ(Focus(), expected);
    }
    PressTogether({VK_TAB});
    EXPECT_EQ(Focus(), (CellPos{3, DATE})) << "Tab alone still goes forward";

    Type("13/45/08");
    PressTogether({VK_SHIFT, VK_TAB});
    ExpectMessage("Incorrect Date Format", DateMessageText());
    EXPECT_EQ(Focus(), (CellPos{3, DATE}));
    Type("3/4/08");
    Click(4, PAYMENT);
    Type("12.345");
    PressTogether({VK_SHIFT, VK_TAB});
    ExpectMessage("Amount Error", AMOUNT_MESSAGE);
    EXPECT_EQ(Focus(), (CellPos{4, PAYMENT}));
    Type("12.34");
    PressTogether({VK_SHIFT, VK_TAB});
    EXPECT_EQ(Focus(), (CellPos{4, DESCRIPTION}));
    Press(VK_DOWN);
    EXPECT_TRUE(NoMessage());
    Bytes record = RecordAt(AccountFile(), 4);
    EXPECT_EQ(record, RecordBytes({"20080305", "", "T04", 12.34, 0.0, false}));
    ExitProgram();
}

// Esc puts back every cell of the row as it was entered, the caret staying in its cell; a
// row that has been stored stays as stored.
TEST_F(RegisterDailyUseTest, EscPutsTheRowBackAsItWasEntered)
{
    OpenAccount(Numbered(8));
    Bytes before = AccountFile();
    Click(3, DATE);
    Type("4/1/08");
    Press(VK_TAB);
    Press(VK_TAB);
    Type("Gas");
    Press(VK_TAB);
    Type("55");
    Press(VK_TAB);
    ASSERT_EQ(Focus(), (CellPos{3, DEPOSIT}));
    Press(VK_ESCAPE);
    EXPECT_EQ(Focus(), (CellPos{3, DEPOSIT}));
    EXPECT_EQ(Text(3, DATE), "03/04/08");
    EXPECT_EQ(Row(3), "T03");
    EXPECT_EQ(Text(3, PAYMENT), "10.00");
    EXPECT_EQ(Text(3, BALANCE), "-40.00");
    EXPECT_EQ(Text(ENDING_BALANCE_CELL), "-80.00");
    Press(VK_DOWN);
    EXPECT_EQ(AccountFile(), before) << "nothing was stored";

    Click(3, DESCRIPTION);
    Type("Gas");
    Press(VK_DOWN);
    Press(VK_UP);
    Press(VK_ESCAPE);
    EXPECT_EQ(Row(3), "Gas") << "the row was stored when it was left";
    Type("Rent");
    Press(VK_ESCAPE);
    EXPECT_EQ(Row(3), "Gas");
    EXPECT_EQ(Focus(), (CellPos{3, DESCRIPTION}));
    EXPECT_EQ(Selection(), std::make_pair(0, 3));
    EXPECT_TRUE(NoMessage());
    ExitProgram();
    EXPECT_EQ(TextAt(RecordAt(AccountFile(), 3), 22, 89), "Gas");
}

// A transaction reconciled when its row was entered: a new date or amount is stored only
// after Yes; No puts the row back. The description, the number and the R change freely.
TEST_F(RegisterDailyUseTest, ChangingAReconciledTransactionsDateOrAmountAsksFirst)
{
    std::vector<Txn> txns = Numbered(6);
    txns[2].reconciled = true;
    OpenAccount(txns);
    Choose(IDM_VIEW_ALL);
    Bytes before = AccountFile();

    Click(2, PAYMENT);
    Type("12");
    Press(VK_DOWN);
    AnswerReconciledWarning(IDNO);
    EXPECT_EQ(Focus(), (CellPos{2, PAYMENT}));
    EXPECT_EQ(Text(2, PAYMENT), "10.00");
    EXPECT_EQ(Text(2, BALANCE), "-30.00");
    EXPECT_EQ(AccountFile(), before);

    Click(2, DATE);
    Type("3/9/08");
    Click(0, NUM);
    AnswerReconciledWarning(IDNO);
    EXPECT_EQ(Focus(), (CellPos{2, DATE}));
    EXPECT_EQ(Text(2, DATE), "03/03/08");
    EXPECT_EQ(AccountFile(), before);

    Press(VK_TAB);
    Press(VK_TAB);
    Type("Rent");
    Press(VK_DOWN);
    EXPECT_TRUE(NoMessage()) << "a new description asks nothing";
    Bytes file = AccountFile();
    EXPECT_EQ(RecordAt(file, 2), RecordBytes({"20080303", "", "Rent", 10.0, 0.0, true}));

    Click(2, PAYMENT);
    Type("12");
    Choose(IDM_VIEW_CURRENT);
    AnswerReconciledWarning(IDYES);
    EXPECT_EQ(RecordAt(AccountFile(), 2), RecordBytes({"20080303", "", "Rent", 12.0, 0.0, true}));
    EXPECT_EQ(Text(OPENING_BALANCE_CELL), "-12.00");

    Choose(IDM_VIEW_ALL);
    Click(2, R_FLD);
    Type("\b");
    Press(VK_DOWN);
    EXPECT_TRUE(NoMessage()) << "taking the R away asks nothing";
    EXPECT_EQ(RecordAt(AccountFile(), 2), RecordBytes({"20080303", "", "Rent", 12.0, 0.0, false}));
    ExitProgram();
}

// Ctrl+Home and Ctrl+End go to the first and the last transaction of the view, storing the
// row left, the caret staying in its column.
TEST_F(RegisterDailyUseTest, CtrlHomeAndCtrlEndGoToTheEndsOfTheView)
{
    OpenAccount(Numbered(30));
    ASSERT_EQ(Row(0), "T12");
    Click(5, DESCRIPTION);
    Type("Gas");
    PressTogether({VK_CONTROL, VK_HOME});
    EXPECT_EQ(Focus(), (CellPos{0, DESCRIPTION}));
    EXPECT_EQ(Row(0), "T00");
    EXPECT_EQ(Row(18), "T18");
    EXPECT_EQ(TextAt(RecordAt(AccountFile(), 17), 22, 89), "Gas");

    Click(3, PAYMENT);
    PressTogether({VK_CONTROL, VK_END});
    EXPECT_EQ(Focus(), (CellPos{17, PAYMENT}));
    EXPECT_EQ(Row(17), "T29");
    EXPECT_EQ(Row(0), "T12");
    EXPECT_EQ(Row(18), "");

    PressTogether({VK_HOME});
    EXPECT_EQ(Focus(), (CellPos{17, PAYMENT})) << "Home alone moves the caret in the cell";
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    Press(VK_DOWN);
    ASSERT_EQ(Focus(), (CellPos{18, DATE}));
    PressTogether({VK_CONTROL, VK_HOME});
    EXPECT_EQ(Focus(), (CellPos{0, DATE})) << "the blank last transaction went as Up takes it";
    EXPECT_EQ(Row(0), "T00");
    EXPECT_TRUE(NoMessage());
    ExitProgram();
    EXPECT_EQ(AccountFile().size(), 31 * RECORD);
}

// F3 finds the next match of the text searched for last, without the dialog; before any
// search it opens Find. Ctrl+F again shows the last search text, unless the user selected
// other text in the cell.
TEST_F(RegisterDailyUseTest, F3FindsTheNextMatchAndCtrlFKeepsTheLastText)
{
    std::vector<Txn> txns = Numbered(6);
    txns[1].description = "Rent";
    txns[4].description = "Rent March";
    OpenAccount(txns);
    Click(0, DESCRIPTION);

    Press(VK_F3);
    HWND find = WaitForDialog(m_App.ProcessId(), "Find", IDC_FIND_TEXT);
    ASSERT_NE(find, nullptr) << "without a search F3 opens Find";
    Settle();
    EXPECT_EQ(WindowText(Control(find, IDC_FIND_TEXT)), "T00") << "the first Find takes the selection";
    TypeIntoField(Control(find, IDC_FIND_TEXT), "rent");
    Settle();
    ClickButton(Control(find, IDOK));
    Settle();
    EXPECT_EQ(Focus(), (CellPos{1, DESCRIPTION}));
    ClickButton(Control(find, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(find); }));
    Settle();

    Press(VK_F3);
    EXPECT_EQ(Focus(), (CellPos{4, DESCRIPTION}));
    EXPECT_EQ(Selection(), std::make_pair(0, 4));
    EXPECT_TRUE(ProcessDialogs(m_App.ProcessId()).empty()) << "F3 opens no dialog";
    Press(VK_F3);
    EXPECT_EQ(Focus(), (CellPos{1, DESCRIPTION})) << "wrapped to the first match";
    Choose(IDM_FIND_NEXT);
    EXPECT_EQ(Focus(), (CellPos{4, DESCRIPTION})) << "Edit > Find Next does the same";

    Click(2, DESCRIPTION);
    PostMessageA(FocusedWindow(Main()), WM_CHAR, 6, 1);
    find = WaitForDialog(m_App.ProcessId(), "Find", IDC_FIND_TEXT);
    ASSERT_NE(find, nullptr);
    Settle();
    EXPECT_EQ(WindowText(Control(find, IDC_FIND_TEXT)), "rent") << "not the whole text of the cell entered";
    ClickButton(Control(find, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(find); }));
    Settle();

    Press(VK_HOME);
    PressTogether({VK_SHIFT, VK_RIGHT});
    PressTogether({VK_SHIFT, VK_RIGHT});
    ASSERT_EQ(Selection(), std::make_pair(0, 2));
    PostMessageA(FocusedWindow(Main()), WM_CHAR, 6, 1);
    find = WaitForDialog(m_App.ProcessId(), "Find", IDC_FIND_TEXT);
    ASSERT_NE(find, nullptr);
    Settle();
    EXPECT_EQ(WindowText(Control(find, IDC_FIND_TEXT)), "T0") << "text the user selected";
    ClickButton(Control(find, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(find); }));
    EXPECT_TRUE(NoMessage());
    ExitProgram();
}

// Balances below zero, and the opening and ending balances below zero, show in red; others
// do not.
TEST_F(RegisterDailyUseTest, NegativeBalancesShowInRed)
{
    std::vector<Txn> txns{{"20080301", "", "Opening", 0.0, 25.0, true}};
    std::vector<Txn> more = Numbered(4);
    txns.insert(txns.end(), more.begin(), more.end());
    OpenAccount(txns);
    ASSERT_EQ(Column(BALANCE)[0], "15.00");
    ASSERT_EQ(Column(BALANCE)[2], "-5.00");
    EXPECT_EQ(RedPixels(7 * 0 + BALANCE), 0);
    EXPECT_EQ(RedPixels(7 * 1 + BALANCE), 0);
    EXPECT_GT(RedPixels(7 * 2 + BALANCE), 10);
    EXPECT_GT(RedPixels(7 * 3 + BALANCE), 10);
    EXPECT_EQ(RedPixels(OPENING_BALANCE_CELL), 0);
    EXPECT_GT(RedPixels(ENDING_BALANCE_CELL), 10);
    EXPECT_EQ(RedPixels(7 * 2 + DESCRIPTION), 0);

    // A deposit that brings the balance above zero turns its text black again.
    Click(2, DEPOSIT);
    Type("50");
    Press(VK_DOWN);
    EXPECT_EQ(Text(ENDING_BALANCE_CELL), "45.00");
    EXPECT_EQ(RedPixels(7 * 2 + BALANCE), 0);
    EXPECT_EQ(RedPixels(ENDING_BALANCE_CELL), 0);
    ExitProgram();
}

} // namespace
