// Moving through the register of the real program with the keys, the mouse, the wheel and
// the scroll bar, over accounts of 8, 10, 30, 40 and 50 transactions.
#include "gui/RegisterTestFixture.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace gui;
using namespace regtest;

namespace {

using Bytes = std::vector<uint8_t>;

// The balance cells follow the grid of 19 rows of seven cells, which are numbered 0 to 132.
constexpr int OPENING_BALANCE_CELL = 133;
constexpr int ENDING_BALANCE_CELL = 134;

// Numbered transactions are described as T00, T01 and so on, so the descriptions on screen tell
// which transaction stands in which row. The tests combine them with the focus and the scroll
// position to tell a scrolled view from a moved focus.
class RegisterNavigationTest : public RegisterTest {
protected:
    // The description of the transaction in each row.
    std::string Row(int row) const { return Text(row, DESCRIPTION); }

    // Asks the program's scroll bar by message. The position is the index of the focused
    // transaction, not of the top row: with T12 in row 0 and the focus in row 11 it is 23. Without
    // an answer within five seconds the result is 0.
    int ScrollPos() const
    {
        HWND bar = FindWindowExA(Main(), nullptr, "ScrollBar", nullptr);
        DWORD_PTR position = 0;
        SendMessageTimeoutA(bar, SBM_GETPOS, 0, 0, SMTO_NORMAL, 5000, &position);
        return static_cast<int>(position);
    }

    // Rows 0 to 18 show the transactions from first on, then nothing.
    void ExpectRowsFrom(int first, int count)
    {
        for (int row = 0; row < ROWS; ++row) {
            // For first 12 and count 30, rows 0 to 17 must show T12 to T29 and row 18 must be
            // empty. A blank transaction has no description either, so it passes as an empty row.
            int index = first + row;
            std::string expected;
            if (index < count) {
                char name[8];
                snprintf(name, sizeof name, "T%02d", index);
                expected = name;
            }
            EXPECT_EQ(Row(row), expected) << "row " << row;
        }
    }
};

// A blank transaction lives on screen until something is typed into it. Left untouched it
// disappears again, while the one given a date and a number is saved, and the Down that leaves it
// offers the next blank.
TEST_F(RegisterNavigationTest, DownOnTheLastTransactionAppendsABlankOneAndUpRemovesIt)
{
    OpenAccount(Numbered(8));
    Bytes before = AccountFile();
    ASSERT_EQ(Focus(), (CellPos{7, DATE}));

    Press(VK_DOWN);
    EXPECT_EQ(Focus(), (CellPos{8, DATE}));
    EXPECT_EQ(Text(8, DATE), "");
    EXPECT_EQ(Text(8, BALANCE), "-80.00") << "the blank transaction shows its balance";
    Press(VK_UP);
    EXPECT_EQ(Focus(), (CellPos{7, DATE}));
    EXPECT_EQ(Text(8, BALANCE), "") << "the blank transaction is gone";

    Click(7, DEPOSIT);
    Press(VK_RETURN);
    EXPECT_EQ(Focus(), (CellPos{8, DATE})) << "Enter below the last transaction";
    Type("3/20/08");
    Press(VK_TAB);
    EXPECT_EQ(Focus(), (CellPos{8, NUM}));
    Type("101");
    Press(VK_DOWN);
    EXPECT_EQ(Focus(), (CellPos{9, DATE})) << "the new transaction was kept and another one offered";
    Bytes file = AccountFile();
    // Nine transactions and one further record; the blank one now in row 9 is not in the file.
    ASSERT_EQ(file.size(), 10 * RECORD);
    EXPECT_EQ(RecordAt(file, 8), RecordBytes({"20080320", "101", "", 0.0, 0.0, false}));
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(RecordAt(file, i), RecordAt(before, i)) << i;

    Press(VK_UP);
    EXPECT_EQ(Focus(), (CellPos{8, DATE}));
    EXPECT_EQ(Text(9, BALANCE), "");
    EXPECT_TRUE(NoMessage());
    ExitProgram();
    EXPECT_EQ(AccountFile().size(), 10 * RECORD) << "no blank transaction was saved";
}

TEST_F(RegisterNavigationTest, ClicksBelowTheLastRowAndOnBalanceCells)
{
    OpenAccount(Numbered(8));
    Click(3, DESCRIPTION);
    EXPECT_EQ(Focus(), (CellPos{3, DESCRIPTION}));

    // The clicked column is not kept here: the focus goes to the date of the new transaction, as
    // it does with Down.
    Click(8, DESCRIPTION);
    EXPECT_EQ(Focus(), (CellPos{8, DATE})) << "the row just below acts as Down in the last row";
    EXPECT_EQ(Text(8, BALANCE), "-80.00");
    Press(VK_UP);
    EXPECT_EQ(Focus(), (CellPos{7, DATE}));

    Click(3, NUM);
    Click(12, NUM);
    EXPECT_EQ(Focus(), (CellPos{7, DATE})) << "further below lands in the last transaction's date";
    EXPECT_EQ(Text(8, BALANCE), "") << "and appends nothing";

    Click(2, PAYMENT);
    // A cell index is seven times the row plus the column. Balance cells do not take the focus, so
    // after each click it must still be in row 2.
    for (int index : {7 * 5 + BALANCE, 7 * 0 + BALANCE, OPENING_BALANCE_CELL, ENDING_BALANCE_CELL}) {
        ClickAt(CellOf(index), 5, 5);
        Settle();
        EXPECT_EQ(Focus(), (CellPos{2, PAYMENT})) << index;
    }
    RightClick(5, BALANCE);
    EXPECT_EQ(Focus(), (CellPos{2, PAYMENT}));
    EXPECT_TRUE(NoMessage());
    ExitProgram();
}

TEST_F(RegisterNavigationTest, UpAndPageUpAtTheTopMoveNothing)
{
    OpenAccount(Numbered(8));
    Click(0, DESCRIPTION);
    Press(VK_UP);
    EXPECT_EQ(Focus(), (CellPos{0, DESCRIPTION}));
    ExpectRowsFrom(0, 8);
    // Up in the top row keeps the column, but PageUp goes to the date even when there is nothing
    // to scroll.
    Press(VK_PRIOR);
    EXPECT_EQ(Focus(), (CellPos{0, DATE}));
    ExpectRowsFrom(0, 8);
    EXPECT_EQ(ScrollPos(), 0);
    EXPECT_TRUE(NoMessage());
    ExitProgram();
}

TEST_F(RegisterNavigationTest, DownEnterPageUpAndPageDownWithThirtyTransactions)
{
    OpenAccount(Numbered(30));
    // An account too long for the screen opens with its last transaction in row 17 and row 18
    // free, so 30 transactions start at T12.
    ExpectRowsFrom(12, 30);
    EXPECT_EQ(Focus(), (CellPos{17, DATE}));
    EXPECT_EQ(ScrollPos(), 29);

    Click(10, DESCRIPTION);
    Press(VK_DOWN);
    EXPECT_EQ(Focus(), (CellPos{11, DESCRIPTION})) << "Down keeps the column";
    Click(10, DEPOSIT);
    Press(VK_RETURN);
    EXPECT_EQ(Focus(), (CellPos{11, DATE})) << "Enter in the deposit goes to the next date";
    EXPECT_EQ(ScrollPos(), 23);

    // A page is 18 rows. From T12 that would run past the start, so the view stops at T00 and the
    // focus goes to row 0.
    Press(VK_PRIOR);
    ExpectRowsFrom(0, 30);
    EXPECT_EQ(Focus(), (CellPos{0, DATE}));
    Press(VK_NEXT);
    ExpectRowsFrom(18, 30);
    EXPECT_EQ(Focus(), (CellPos{0, DATE}));
    // T18 to T29 already fill rows 0 to 11, so there is no further page to show and the focus goes
    // to the last transaction, T29 in row 11.
    Press(VK_NEXT);
    ExpectRowsFrom(18, 30);
    EXPECT_EQ(Focus(), (CellPos{11, DATE})) << "with the end on screen the last transaction";
    EXPECT_EQ(ScrollPos(), 29);

    // The scroll bar pages by 18 rows as well. From T18 that ends exactly at T00, so the focus
    // keeps its row.
    ScrollBar(SB_PAGEUP);
    ExpectRowsFrom(0, 30);
    EXPECT_EQ(Focus(), (CellPos{11, DATE}));
    ScrollBar(SB_LINEDOWN);
    EXPECT_EQ(Focus(), (CellPos{12, DATE}));
    ScrollBar(SB_LINEUP);
    ScrollBar(SB_LINEUP);
    EXPECT_EQ(Focus(), (CellPos{10, DATE}));
    ScrollBar(SB_PAGEDOWN);
    ExpectRowsFrom(18, 30);
    EXPECT_EQ(Focus(), (CellPos{10, DATE}));
    EXPECT_TRUE(NoMessage());
    ExitProgram();
}

TEST_F(RegisterNavigationTest, TheBottomRowScrollsByOneAndTheWheelMovesOneRowPerNotch)
{
    OpenAccount(Numbered(40));
    ExpectRowsFrom(22, 40);
    // The thumb puts the chosen transaction in row 0 and the focus on its date.
    ScrollBar(SB_THUMBPOSITION, 5);
    ExpectRowsFrom(5, 40);
    EXPECT_EQ(Focus(), (CellPos{0, DATE}));
    EXPECT_EQ(ScrollPos(), 5);

    // Eighteen presses walk from row 0 to row 18 without scrolling. The next one finds no row
    // below, so the view moves by one and the focus stays in row 18, now on T24.
    for (int i = 0; i < 18; ++i)
        Press(VK_DOWN);
    EXPECT_EQ(Focus(), (CellPos{18, DATE}));
    ExpectRowsFrom(5, 40);
    Press(VK_DOWN);
    ExpectRowsFrom(6, 40);
    EXPECT_EQ(Focus(), (CellPos{18, DATE}));
    EXPECT_EQ(ScrollPos(), 24);

    Wheel(120);
    EXPECT_EQ(Focus(), (CellPos{17, DATE})) << "away from the user: up one row";
    Wheel(-120);
    Wheel(-120);
    ExpectRowsFrom(7, 40);
    EXPECT_EQ(Focus(), (CellPos{18, DATE})) << "toward the user: down one row";
    // Half a notch moves nothing but is remembered: together with the next -60 it makes a full
    // notch and scrolls by one.
    Wheel(-60);
    EXPECT_EQ(Focus(), (CellPos{18, DATE})) << "half a notch";
    ExpectRowsFrom(7, 40);
    Wheel(-60);
    ExpectRowsFrom(8, 40);

    Press(VK_UP);
    EXPECT_EQ(Focus(), (CellPos{17, DATE}));
    ExpectRowsFrom(8, 40);

    // With T05 in row 0 there is no row above to go to, so Up has to scroll T04 into view.
    ScrollBar(SB_THUMBPOSITION, 5);
    Press(VK_UP);
    ExpectRowsFrom(4, 40);
    EXPECT_EQ(Focus(), (CellPos{0, DATE})) << "Up in row 0 shows one row more at the top";
    EXPECT_TRUE(NoMessage());
    ExitProgram();
}

TEST_F(RegisterNavigationTest, PagingWithFiftyTransactionsAndDownBelowTheLastInTheBottomRow)
{
    OpenAccount(Numbered(50));
    ScrollBar(SB_THUMBPOSITION, 0);
    ExpectRowsFrom(0, 50);
    Press(VK_NEXT);
    ExpectRowsFrom(18, 50);
    EXPECT_EQ(Focus(), (CellPos{0, DATE}));

    ScrollBar(SB_THUMBPOSITION, 30);
    ExpectRowsFrom(30, 50);
    Click(5, DESCRIPTION);
    // Going from T30 to T12 is a full page, so row 5 is kept, though the focus goes to the date.
    // From T10, further down, the page is cut short and the focus goes to row 0.
    Press(VK_PRIOR);
    ExpectRowsFrom(12, 50);
    EXPECT_EQ(Focus(), (CellPos{5, DATE})) << "the focus row is kept";

    ScrollBar(SB_THUMBPOSITION, 10);
    Click(4, NUM);
    Press(VK_PRIOR);
    ExpectRowsFrom(0, 50);
    EXPECT_EQ(Focus(), (CellPos{0, DATE}));

    // This puts T49, the last transaction, in row 18, so a blank one can be shown only by
    // scrolling everything up one row.
    ScrollBar(SB_THUMBPOSITION, 31);
    ExpectRowsFrom(31, 50);
    Click(18, DATE);
    Press(VK_DOWN);
    EXPECT_EQ(Row(17), "T49");
    EXPECT_EQ(Row(0), "T32");
    EXPECT_EQ(Focus(), (CellPos{18, DATE})) << "a blank transaction in the bottom row";
    EXPECT_EQ(Text(18, BALANCE), "-500.00");
    // Removing the blank transaction does not scroll back: T32 stays in row 0 and row 18 is left
    // empty.
    Press(VK_UP);
    EXPECT_EQ(Focus(), (CellPos{17, DATE}));
    EXPECT_EQ(Text(18, BALANCE), "");
    EXPECT_EQ(Row(0), "T32");

    Press(VK_DOWN);
    ASSERT_EQ(Focus(), (CellPos{18, DATE}));
    // The page is counted from T32 in row 0, so T14 comes to the top. The focus stays in row 18,
    // which now shows T32 instead of the blank transaction.
    Press(VK_PRIOR);
    ExpectRowsFrom(14, 50);
    EXPECT_EQ(Focus(), (CellPos{18, DATE})) << "PageUp from a blank transaction removes it";
    // The other end of the range: T49 alone in row 0 with the blank transaction in row 1. A page
    // up from there starts at T31 and keeps row 1.
    ScrollBar(SB_THUMBPOSITION, 49);
    EXPECT_EQ(Row(0), "T49");
    Press(VK_DOWN);
    EXPECT_EQ(Focus(), (CellPos{1, DATE}));
    Press(VK_PRIOR);
    ExpectRowsFrom(31, 50);
    EXPECT_EQ(Focus(), (CellPos{1, DATE}));
    EXPECT_TRUE(NoMessage());
    ExitProgram();
    // Fifty transactions and one further record, so none of the blank ones shown on the way was
    // saved.
    EXPECT_EQ(AccountFile().size(), 51 * RECORD);
}

// The blank transaction has to go even though the view cannot scroll, and a second PageUp from the
// first row must change nothing.
TEST_F(RegisterNavigationTest, PageUpFromABlankTransactionNearTheTop)
{
    OpenAccount(Numbered(8));
    Press(VK_DOWN);
    ASSERT_EQ(Focus(), (CellPos{8, DATE}));
    Press(VK_PRIOR);
    EXPECT_EQ(Focus(), (CellPos{0, DATE}));
    EXPECT_EQ(Text(8, BALANCE), "") << "the blank transaction is gone";
    ExpectRowsFrom(0, 8);
    Press(VK_PRIOR);
    EXPECT_EQ(Focus(), (CellPos{0, DATE}));
    ExpectRowsFrom(0, 8);
    EXPECT_TRUE(NoMessage());
    ExitProgram();
    EXPECT_EQ(AccountFile().size(), 9 * RECORD);
}

TEST_F(RegisterNavigationTest, TheThumbOnlyMovesTheFocusWhenEverythingIsOnScreen)
{
    OpenAccount(Numbered(10));
    // Ten transactions fit on the screen, so the view stays at T00 and the thumb position picks
    // the row instead of the top transaction.
    ScrollBar(SB_THUMBPOSITION, 5);
    EXPECT_EQ(Focus(), (CellPos{5, DATE}));
    ExpectRowsFrom(0, 10);
    EXPECT_EQ(ScrollPos(), 5);
    // SB_THUMBTRACK is sent while the thumb is still being dragged; the move is made on
    // SB_THUMBPOSITION, when it is dropped.
    ScrollBar(SB_THUMBTRACK, 2);
    EXPECT_EQ(Focus(), (CellPos{5, DATE})) << "dragging the thumb moves nothing";
    EXPECT_TRUE(NoMessage());
    ExitProgram();
}

// Ticking statement items down the R column of the Current view, one click after another
// at the same places on the screen: each marked transaction stays in its row with its R,
// so every click lands on the transaction it was aimed at, and every balance shown stays
// what it was. View > Current hides them; so does Balance.
TEST_F(RegisterNavigationTest, MarkedTransactionsStayInPlaceUntilTheViewIsChosenAgain)
{
    OpenAccount(Numbered(12));
    std::vector<std::string> balances = Column(BALANCE);
    // T00, T04, T08 and T11 are left out, so unmarked rows stand between and around the marked
    // ones, and a row that slipped would put a later mark in the wrong place.
    const std::vector<int> ticked{1, 2, 3, 5, 6, 7, 9, 10};
    for (int row : ticked) {
        Click(row, R_FLD);
        EXPECT_EQ(Focus(), (CellPos{row, R_FLD}));
        Type("r");
    }
    // Leaves row 10, the last one marked, so that its mark is saved before the file is read.
    Click(11, DESCRIPTION);
    for (int row = 0; row < 12; ++row) {
        char name[8];
        snprintf(name, sizeof name, "T%02d", row);
        EXPECT_EQ(Row(row), name) << "row " << row;
        bool marked = std::find(ticked.begin(), ticked.end(), row) != ticked.end();
        EXPECT_EQ(Text(row, R_FLD), marked ? "R" : "") << "row " << row;
        EXPECT_EQ(TextAt(RecordAt(AccountFile(), static_cast<size_t>(row)), 0, 2), marked ? "R" : "") << row;
    }
    EXPECT_EQ(Column(BALANCE), balances) << "the running balances stay as they were";
    EXPECT_EQ(Text(OPENING_BALANCE_CELL), "0.00") << "the balance of the hidden reconciled transactions";
    EXPECT_EQ(Text(ENDING_BALANCE_CELL), "-120.00");

    // Down from a marked row goes to the next transaction, which is still the next row.
    Click(2, R_FLD);
    Press(VK_DOWN);
    EXPECT_EQ(Focus(), (CellPos{3, R_FLD}));
    EXPECT_EQ(Row(3), "T03");

    Choose(IDM_VIEW_CURRENT);
    EXPECT_EQ(Column(DESCRIPTION),
              (std::vector<std::string>{"T00", "T04", "T08", "T11", "", "", "", "", "", "", "", "", "", "", "", "",
                                        "", "", ""}));
    // The eight marked payments of 10.00 are now hidden and counted in the opening balance. The
    // four still shown bring it from -80.00 to the same -120.00 as before.
    EXPECT_EQ(Text(OPENING_BALANCE_CELL), "-80.00");
    EXPECT_EQ(Text(ENDING_BALANCE_CELL), "-120.00");
    EXPECT_EQ(Text(3, BALANCE), "-120.00");

    // In the All view the marks show, and one taken away there is back in the Current view.
    Choose(IDM_VIEW_ALL);
    EXPECT_EQ(Text(3, R_FLD), "R");
    EXPECT_EQ(Row(3), "T03");
    Click(3, R_FLD);
    Type("\b");
    // The cleared mark has to be saved by leaving the row before the view is built again. T03 then
    // returns between T00 and T04, and the opening balance drops its 10.00.
    Click(0, DESCRIPTION);
    Choose(IDM_VIEW_CURRENT);
    EXPECT_EQ(Row(1), "T03");
    EXPECT_EQ(Text(OPENING_BALANCE_CELL), "-70.00");

    // Marked in the Current view and then balanced: the mark leaves the view first, and
    // the statement is compared with every reconciled transaction.
    Click(0, R_FLD);
    Type("r");
    Click(1, DESCRIPTION);
    EXPECT_EQ(Row(0), "T00");
    // The command first takes T00 out of the view, so T03 moves up to row 0 and the opening
    // balance goes from -70.00 back to -80.00.
    Choose(IDM_BALANCE);
    MessageBoxInfo question;
    ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), question));
    EXPECT_EQ(question.caption, "Balance Tillora");
    EXPECT_EQ(Row(0), "T03") << "the marked transaction left the view before the question";
    EXPECT_EQ(Text(OPENING_BALANCE_CELL), "-80.00");
    AnswerMessageBox(question, IDNO);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question.window); }));
    ExpectMessage("Balance Tillora", "Select HELP for details on balancing your checking account.");
    EXPECT_EQ(Row(3), "T11");
    EXPECT_TRUE(NoMessage());
    ExitProgram();
}

TEST_F(RegisterNavigationTest, WithoutAnAccountClicksKeysAndInsertDateDoNothing)
{
    HWND intro = StartWithoutAccount();
    ASSERT_NE(intro, nullptr);
    // The focus is noted before any input, as it has to be in the same window after all of it.
    HWND before = FocusedWindow(Main());
    Click(3, DESCRIPTION);
    RightClick(3, DATE);
    PressKey(Cell(0, DATE), VK_DOWN);
    PressKey(Cell(0, DATE), VK_TAB);
    // The start-up screen keeps the menu out of reach; the command itself, sent as it
    // would arrive, must do nothing either.
    PostCommand(Main(), IDM_INSERT_DATE);
    ScrollBar(SB_THUMBPOSITION, 4);
    EXPECT_TRUE(NoMessage());
    EXPECT_EQ(FocusedWindow(Main()), before);
    for (int row = 0; row < ROWS; ++row)
        EXPECT_EQ(Text(row, DATE), "") << row;
    EXPECT_TRUE(IsWindow(intro));
    ClickButton(Control(intro, IDC_DIALOG_CANCEL));
    // Starts at a value other than 0, so the check below cannot pass on a variable that was not
    // filled in.
    DWORD exitCode = 1234;
    ASSERT_TRUE(m_App.WaitForExit(&exitCode));
    EXPECT_EQ(exitCode, 0u);
}

// A picture for the documentation, written as a BMP file into the build tree.
TEST_F(RegisterNavigationTest, Screenshot)
{
    // The reconciled first entry is hidden in the Current view and shows up as the opening
    // balance. More entries remain than the 19 rows can hold.
    OpenAccount({
        {"20081130", "", "OPENING BALANCE", 0.0, 3500.0, true},
        {"20081201", "1001", "Parkside Apartments - December rent", 1250.0, 0.0, false},
        {"20081201", "", "Paycheck", 0.0, 2345.67, false},
        {"20081202", "1002", "City Water & Power", 84.12, 0.0, false},
        {"20081203", "", "Grocery Mart", 126.45, 0.0, false},
        {"20081205", "1003", "State Farm Insurance", 312.0, 0.0, false},
        {"20081206", "", "ATM withdrawal", 60.0, 0.0, false},
        {"20081208", "1004", "Dr. Alvarez - dental cleaning", 95.0, 0.0, false},
        {"20081209", "", "Gas station", 42.18, 0.0, false},
        {"20081210", "1005", "Telephone and internet", 79.99, 0.0, false},
        {"20081212", "", "Grocery Mart", 98.7, 0.0, false},
        {"20081215", "1006", "Car loan payment", 389.5, 0.0, false},
        {"20081215", "", "Paycheck", 0.0, 2345.67, false},
        {"20081216", "", "Bookstore - holiday gifts", 57.3, 0.0, false},
        {"20081217", "1007", "Piano lessons", 120.0, 0.0, false},
        {"20081218", "", "Transfer to savings", 1000.0, 0.0, false},
        {"20081219", "", "Grocery Mart", 143.22, 0.0, false},
        {"20081220", "1008", "Holiday party catering", 1875.4, 0.0, false},
        {"20081222", "", "Refund - electronics store", 0.0, 249.99, false},
        {"20081223", "", "Gas station", 38.95, 0.0, false},
        {"20081226", "1009", "Charity donation", 150.0, 0.0, false},
        {"20081229", "", "Interest", 0.0, 3.12, false},
        {"20081230", "1010", "Property tax, first half", 1432.88, 0.0, false},
        {"20081231", "", "Paycheck", 0.0, 2345.67, false},
        {"20090102", "1011", "Parkside Apartments - January rent", 1250.0, 0.0, false},
        {"20090103", "", "Grocery Mart", 112.06, 0.0, false},
    });
    Click(16, DESCRIPTION);
    // The window is painted and given time to settle before the copy is taken, so that the click
    // on row 16 is visible in the picture.
    PaintNow(Main());
    Capture window = CaptureSettled(WindowRect(Main()));
    ASSERT_FALSE(window.IsEmpty());
    // The result is not checked, because a directory left by an earlier run is fine. If there is
    // none to write to, SaveBmp reports it.
    CreateDirectoryA(WindowsPath(SCREENSHOT_DIR).c_str(), nullptr);
    EXPECT_TRUE(window.SaveBmp(WindowsPath(SCREENSHOT_DIR) + "\\register.bmp"));
    ExitProgram();
}

// The lines per notch are read once, at the program's first wheel message.
class WheelSettingTest : public RegisterNavigationTest, public ::testing::WithParamInterface<int> {
protected:
    // The setting is made before the test body sends its first wheel message, the moment at which
    // the program reads it. Each value needs a program of its own for the same reason.
    void SetUp() override
    {
        RegisterNavigationTest::SetUp();
        ASSERT_TRUE(SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, GetParam(), nullptr, SPIF_UPDATEINIFILE));
    }
    // The setting belongs to the user's Windows session, not to the program, so 3 is put back for
    // the wheel tests that follow. GoogleTest calls this after a failed test too.
    void TearDown() override
    {
        SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, 3, nullptr, SPIF_UPDATEINIFILE);
        RegisterNavigationTest::TearDown();
    }
};

TEST_P(WheelSettingTest, ANotchMovesOneRowUnlessTheSettingIsZero)
{
    OpenAccount(Numbered(30));
    Click(5, DESCRIPTION);
    // A setting of 10 still moves one row, so its size does not matter, and 0 turns the wheel off.
    // From row 5 one notch down and two up end in row 4, or in row 5 for 0.
    int step = GetParam() == 0 ? 0 : 1;
    Wheel(-120);
    EXPECT_EQ(Focus(), (CellPos{5 + step, DESCRIPTION}));
    Wheel(120);
    Wheel(120);
    EXPECT_EQ(Focus(), (CellPos{5 - step, DESCRIPTION}));
    ExpectRowsFrom(12, 30);
    ExitProgram();
}

INSTANTIATE_TEST_SUITE_P(LinesPerNotch, WheelSettingTest, ::testing::Values(1, 10, 0));

} // namespace
