// A click or a key in the register of the real program aims at a transaction, not at a row
// number: when leaving a row moves its transaction (marked R in the Current view, or given
// another date), the focus goes to the transaction the user clicked, or for Down and Up to
// the neighbour of the edited one. Also the thumb released at the end, amounts with more
// than two decimals, the opening-balance limit in the All view, and Find from a caret moved
// back inside the last match.
#include "gui/RegisterTestFixture.h"
#include "resources/ResourceIds.h"

#include <string>
#include <vector>

using namespace gui;
using namespace regtest;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int ENDING_BALANCE_CELL = 134;
constexpr char FIND_NEXT_KEY = 6;    // Ctrl+F as the control character

const char OPENING_TOO_LARGE[] =
    "The opening balance will be too large to display correctly. This transaction with this "
    "amount cannot be reconciled (R).";

class RegisterAimTest : public RegisterTest {
protected:
    std::string Row(int row) const { return Text(row, DESCRIPTION); }

    // The descriptions of the account file's records, in file order.
    std::vector<std::string> FileDescriptions() const
    {
        Bytes file = AccountFile();
        std::vector<std::string> descriptions;
        for (size_t i = 0; (i + 2) * RECORD <= file.size(); ++i)
            descriptions.push_back(TextAt(RecordAt(file, i), 22, 89));
        return descriptions;
    }

    // Everything sent so far has been handled and no message box is up. A box shown while
    // handling would already be there, shown or not yet, since the settle marker comes
    // after the input.
    bool NoMessageNow()
    {
        Settle();
        return !MessageBoxIsUp(m_App.ProcessId());
    }

    // Alt and the menu-bar letter open the popup; the item's letter chooses it.
    void ChooseFromMenu(char menuLetter, char itemLetter)
    {
        HWND popup = OpenMenuBarPopup(Main(), menuLetter);
        ASSERT_NE(popup, nullptr) << menuLetter;
        PostMessageA(Main(), WM_CHAR, static_cast<unsigned char>(itemLetter), 1);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(popup); })) << itemLetter;
        Settle();
    }

    // Grabs the scroll thumb with the mouse and drops it below the end of the bar.
    void DragThumbToTheEnd()
    {
        HWND bar = FindWindowExA(Main(), nullptr, "ScrollBar", nullptr);
        ASSERT_NE(bar, nullptr);
        SetForegroundWindow(Main());
        ASSERT_TRUE(WaitUntil([&] { return ForegroundWindow() == Main(); }));
        RECT r = WindowRect(bar);
        int arrow = GetSystemMetrics(SM_CYVSCROLL);
        int thumb = GetSystemMetrics(SM_CYVTHUMB);
        int low = 0;
        int high = 0;
        ASSERT_TRUE(GetScrollRange(bar, SB_CTL, &low, &high));
        ASSERT_GT(high, low);
        int track = (r.bottom - r.top) - 2 * arrow - thumb;
        int y = r.top + arrow + track * (GetScrollPos(bar, SB_CTL) - low) / (high - low) + thumb / 2;
        int x = (r.left + r.right) / 2;
        DragMouse({x, y}, {x, r.bottom + 20});
        Settle();
    }

    void OpenFind()
    {
        PostMessageA(FocusedWindow(Main()), WM_CHAR, FIND_NEXT_KEY, 1);
        m_Find = WaitForDialog(m_App.ProcessId(), "Find", IDC_FIND_TEXT);
        ASSERT_NE(m_Find, nullptr);
        Settle();
    }

    void TypeFindText(const std::string& text)
    {
        HWND field = Control(m_Find, IDC_FIND_TEXT);
        ASSERT_EQ(FocusedWindow(Main()), field);
        TypeText(field, text);
        Settle();
    }

    // Enter in the find field presses the default button, Find Next.
    void FindNextWithEnter()
    {
        PressKey(Control(m_Find, IDC_FIND_TEXT), VK_RETURN);
        Settle();
    }

    void FindNextWithTheButton()
    {
        ClickButton(Control(m_Find, IDOK));
        Settle();
    }

    HWND m_Find = nullptr;
};

TEST_F(RegisterAimTest, AClickAfterTheRowsShiftFocusesTheTransactionClicked)
{
    OpenAccount(Numbered(10));

    // Marked R in the Current view: T03 stays where it is, and so does T06.
    Click(3, R_FLD);
    Type("r");
    Click(6, DESCRIPTION);
    EXPECT_EQ(Focus(), (CellPos{6, DESCRIPTION}));
    EXPECT_EQ(Row(6), "T06");
    EXPECT_EQ(Row(3), "T03");
    EXPECT_EQ(Selection(), std::make_pair(0, 3)) << "the clicked transaction's text is selected";
    Type("Gas");
    Press(VK_DOWN);
    EXPECT_EQ(FileDescriptions(),
              (std::vector<std::string>{"T00", "T01", "T02", "T03", "T04", "T05", "Gas", "T07", "T08", "T09"}))
        << "the typing went into the transaction that was clicked";
    EXPECT_EQ(TextAt(RecordAt(AccountFile(), 3), 0, 2), "R");

    // Given a later date: T01 moves to the end, and Gas moves up from row 6 to row 5.
    Click(1, DATE);
    Type("3/20/08");
    Click(6, DESCRIPTION);
    EXPECT_EQ(Focus(), (CellPos{5, DESCRIPTION}));
    EXPECT_EQ(Row(5), "Gas");
    EXPECT_EQ(Row(9), "T01");

    // Given an earlier date: T09 moves to the top, and T03 moves down from row 2 to row 3.
    Click(8, DATE);
    ASSERT_EQ(Row(8), "T09");
    Type("2/1/08");
    Click(2, NUM);
    EXPECT_EQ(Focus(), (CellPos{3, NUM}));
    EXPECT_EQ(Row(3), "T03");
    EXPECT_EQ(Row(0), "T09");
    EXPECT_TRUE(NoMessageNow());
    ExitProgram();
    EXPECT_EQ(FileDescriptions(),
              (std::vector<std::string>{"T09", "T00", "T02", "T03", "T04", "T05", "Gas", "T07", "T08", "T01"}));
}

// The click acts as Down in the last transaction's row; the row that was left goes to its
// place before that, and is saved there.
TEST_F(RegisterAimTest, AClickBelowTheLastTransactionStoresTheRowLeftInItsPlace)
{
    OpenAccount(Numbered(10));
    Click(3, DATE);
    Type("3/20/08");
    Click(10, DESCRIPTION);
    EXPECT_EQ(Focus(), (CellPos{10, DATE}));
    EXPECT_EQ(Text(10, BALANCE), "-100.00") << "a blank transaction below the last one";
    EXPECT_EQ(Row(9), "T03");
    EXPECT_EQ(Text(9, DATE), "03/20/08");
    EXPECT_EQ(FileDescriptions(),
              (std::vector<std::string>{"T00", "T01", "T02", "T04", "T05", "T06", "T07", "T08", "T09", "T03"}));
    EXPECT_EQ(TextAt(RecordAt(AccountFile(), 9), 2, 9), "20080320");
    EXPECT_TRUE(NoMessageNow());
    ExitProgram();
    EXPECT_EQ(AccountFile().size(), 11 * RECORD);
}

TEST_F(RegisterAimTest, DownEnterAndUpAfterTheRowMovesGoToItsNeighbours)
{
    OpenAccount(Numbered(10));

    // Down after a later date goes to T03, which followed the edited transaction.
    Click(2, DATE);
    Type("3/20/08");
    Press(VK_DOWN);
    EXPECT_EQ(Focus(), (CellPos{2, DATE}));
    EXPECT_EQ(Row(2), "T03");
    EXPECT_EQ(Row(9), "T02");

    // Up after an earlier date goes to T06, which preceded it and is now one row lower.
    Click(6, DATE);
    ASSERT_EQ(Row(6), "T07");
    Type("2/1/08");
    Press(VK_UP);
    EXPECT_EQ(Focus(), (CellPos{6, DATE}));
    EXPECT_EQ(Row(6), "T06");
    EXPECT_EQ(Row(0), "T07");

    // Enter after a payment leaves the row downward the same way.
    Click(4, DATE);
    ASSERT_EQ(Row(4), "T04");
    Type("3/25/08");
    Press(VK_RETURN);
    Press(VK_TAB);
    Press(VK_TAB);
    ASSERT_EQ(Focus(), (CellPos{4, PAYMENT}));
    Press(VK_RETURN);
    EXPECT_EQ(Focus(), (CellPos{4, DATE}));
    EXPECT_EQ(Row(4), "T05");
    EXPECT_EQ(Row(9), "T04");
    EXPECT_TRUE(NoMessageNow());
    ExitProgram();
    EXPECT_EQ(FileDescriptions(),
              (std::vector<std::string>{"T07", "T00", "T01", "T03", "T05", "T06", "T08", "T09", "T02", "T04"}));
}

TEST_F(RegisterAimTest, DownInTheBottomRowAfterTheRowMovesShowsTheFollowingTransaction)
{
    OpenAccount(Numbered(40));
    Press(VK_PRIOR);
    ASSERT_EQ(Row(0), "T04");
    ASSERT_EQ(Row(18), "T22");

    // Marked R: T22 stays in view, and Down scrolls T23 into the bottom row.
    Click(18, R_FLD);
    Type("r");
    Press(VK_DOWN);
    EXPECT_EQ(Focus(), (CellPos{18, R_FLD}));
    EXPECT_EQ(Row(18), "T23");
    EXPECT_EQ(Row(17), "T22");
    EXPECT_EQ(Row(0), "T05") << "the register scrolled by one row";

    // A later date: T23 goes to the end and T24 moves up into the bottom row.
    Click(18, DATE);
    Type("5/1/08");
    Press(VK_DOWN);
    EXPECT_EQ(Focus(), (CellPos{18, DATE}));
    EXPECT_EQ(Row(18), "T24");
    EXPECT_EQ(Row(0), "T05");

    // An earlier date: T24 goes to the top, and T25 is scrolled into the bottom row.
    ASSERT_EQ(Selection(), std::make_pair(0, 8));
    Type("2/1/08");
    Press(VK_DOWN);
    EXPECT_EQ(Focus(), (CellPos{18, DATE}));
    EXPECT_EQ(Row(18), "T25");
    EXPECT_EQ(Row(17), "T22");
    EXPECT_TRUE(NoMessageNow());
    ExitProgram();
}

TEST_F(RegisterAimTest, TheThumbReleasedAtTheEndFromTheBlankLastTransaction)
{
    OpenAccount(Numbered(40));
    ASSERT_EQ(Focus(), (CellPos{17, DATE}));
    Press(VK_DOWN);
    ASSERT_EQ(Focus(), (CellPos{18, DATE}));
    ASSERT_EQ(Text(18, BALANCE), "-400.00") << "a blank transaction below T39";

    DragThumbToTheEnd();
    EXPECT_EQ(Row(0), "T39") << "the last transaction is the top row";
    EXPECT_EQ(Text(1, BALANCE), "") << "the blank transaction is gone";
    EXPECT_EQ(Focus(), (CellPos{0, DATE}));

    Press(VK_UP);
    EXPECT_EQ(Row(0), "T38") << "the first Up shows one row more";
    EXPECT_EQ(Row(1), "T39");
    EXPECT_EQ(Focus(), (CellPos{0, DATE}));
    EXPECT_TRUE(NoMessageNow());
    ExitProgram();
    EXPECT_EQ(AccountFile().size(), 41 * RECORD);
}

TEST_F(RegisterAimTest, AmountsWithMoreThanTwoDecimalsAreRefused)
{
    std::vector<Txn> txns = Numbered(8);
    txns[2].payment = 0.0;
    txns[3].payment = 0.0;
    OpenAccount(txns);
    Bytes before = AccountFile();
    const struct {
        int row;
        int field;
        const char* refused;
        UINT key;
        const char* accepted;
        Bytes stored;
        const char* shown;
    } cases[] = {
        {1, PAYMENT, "10.004", VK_DOWN, "10.5", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x25, 0x40}, "10.50"},
        {2, DEPOSIT, "0.125", VK_TAB, "0.25", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x3F}, "0.25"},
        {3, PAYMENT, "1,000.7 51", VK_RETURN, "1,000.75", {0x00, 0x00, 0x00, 0x00, 0x00, 0x46, 0x8F, 0x40}, "1,000.75"},
    };
    for (const auto& c : cases) {
        Click(c.row, c.field);
        Type(c.refused);
        Press(c.key);
        ExpectMessage("Amount Error", AMOUNT_MESSAGE);
        EXPECT_EQ(Focus(), (CellPos{c.row, c.field})) << c.refused;
        Click(c.row + 1, DESCRIPTION);
        ExpectMessage("Amount Error", AMOUNT_MESSAGE);
        EXPECT_EQ(Focus(), (CellPos{c.row, c.field})) << c.refused << ": the row is not left";
        EXPECT_EQ(AccountFile(), before) << c.refused;

        Type(c.accepted);
        Press(VK_UP);
        EXPECT_TRUE(NoMessageNow()) << c.accepted;
        Bytes saved = RecordAt(AccountFile(), static_cast<size_t>(c.row));
        EXPECT_EQ(c.field == PAYMENT ? Payment(saved) : Deposit(saved), c.stored) << c.accepted;
        EXPECT_EQ(Text(c.row, c.field), c.shown);
        before = AccountFile();
    }
    EXPECT_EQ(Text(3, BALANCE), "-1,021.00");
    EXPECT_EQ(Text(ENDING_BALANCE_CELL), "-1,061.00");
    ExitProgram();
}

TEST_F(RegisterAimTest, InTheAllViewAReconciledTotalBeyondTheLimitIsRefused)
{
    OpenAccount({
        {"20080301", "", "Inheritance", 0.0, 9500000.0, true},
        {"20080302", "", "House", 600000.0, 0.0, false},
        {"20080303", "", "Sale", 0.0, 600000.0, false},
    });
    ChooseFromMenu('v', 'a');
    ASSERT_EQ(Row(0), "Inheritance");
    Bytes before = AccountFile();

    // The running balance stays at 9,500,000.00, but the reconciled total would be
    // 10,100,000.00.
    Click(2, R_FLD);
    Type("r");
    Press(VK_DOWN);
    ExpectMessage("Data Entry Error", OPENING_TOO_LARGE);
    EXPECT_EQ(Focus(), (CellPos{2, R_FLD}));
    Click(1, DESCRIPTION);
    ExpectMessage("Data Entry Error", OPENING_TOO_LARGE);
    EXPECT_EQ(Focus(), (CellPos{2, R_FLD}));
    EXPECT_EQ(AccountFile(), before) << "nothing was saved";
    EXPECT_EQ(Text(2, BALANCE), "9,500,000.00");

    Type("\b");
    Press(VK_UP);
    EXPECT_TRUE(NoMessageNow());
    EXPECT_EQ(Focus(), (CellPos{1, R_FLD}));
    ExitProgram();
}

TEST_F(RegisterAimTest, FindGoesOnFromACaretMovedBackInsideTheLastMatch)
{
    OpenAccount({
        {"20080105", "", "Groceries", 40.0, 0.0},
        {"20080110", "", "Rent and rent", 900.0, 0.0},
        {"20080115", "", "Rent", 900.0, 0.0},
    });
    Click(1, DESCRIPTION);
    Press(VK_HOME);
    ASSERT_EQ(Selection(), std::make_pair(0, 0));
    OpenFind();
    TypeFindText("rent");
    FindNextWithEnter();
    ASSERT_EQ(Focus(), (CellPos{1, DESCRIPTION}));
    EXPECT_EQ(Selection(), std::make_pair(0, 4));
    FindNextWithTheButton();
    ASSERT_EQ(Focus(), (CellPos{1, DESCRIPTION}));
    EXPECT_EQ(Selection(), std::make_pair(9, 13));

    // Back to the start of the cell: the first rent of this transaction again, not the
    // next transaction's.
    Press(VK_HOME);
    FindNextWithTheButton();
    EXPECT_EQ(Focus(), (CellPos{1, DESCRIPTION}));
    EXPECT_EQ(Selection(), std::make_pair(0, 4));

    // Inside the cell, after the first match: the second one.
    Press(VK_HOME);
    for (int i = 0; i < 5; ++i)
        Press(VK_RIGHT);
    ASSERT_EQ(Selection(), std::make_pair(5, 5));
    FindNextWithTheButton();
    EXPECT_EQ(Focus(), (CellPos{1, DESCRIPTION}));
    EXPECT_EQ(Selection(), std::make_pair(9, 13));

    FindNextWithTheButton();
    EXPECT_EQ(Focus(), (CellPos{2, DESCRIPTION}));
    EXPECT_EQ(Selection(), std::make_pair(0, 4));
    EXPECT_TRUE(NoMessageNow());
}

} // namespace
