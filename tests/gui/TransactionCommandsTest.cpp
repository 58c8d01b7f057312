// New Transaction and Delete Transaction on the real program: the register's rows and the
// account file's bytes afterwards.
#include "gui/CommandTestFixture.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace commandtest;
using namespace gui;

namespace {

const char LAST_TRANSACTION_MESSAGE[] =
    "An account needs at least one transaction.\nThe transaction you are trying to delete is the "
    "last remaining transaction.\nEnter another transaction if you want to delete this transaction.";

// The opening balance takes index 0, so transaction i of Numbered is at i + 1 in the result. The
// tests below rely on this shift when they pick or erase an entry.
std::vector<Txn> WithOpening(double balance, const std::vector<Txn>& txns)
{
    std::vector<Txn> all{Opening(balance)};
    all.insert(all.end(), txns.begin(), txns.end());
    return all;
}

// The descriptions of rows 0 to 18 for transactions first to last of Numbered, then empty rows.
std::vector<std::string> Shown(int first, int last)
{
    // Numbered counts from 0, so last + 1 transactions are needed to reach index last.
    const std::vector<Txn> txns = Numbered(last + 1);
    std::vector<std::string> rows;
    for (int i = first; i <= last; ++i)
        rows.push_back(txns[i].description);
    // Pads with empty descriptions to the register's 19 rows. A range of more than 19 would be cut
    // off here without notice.
    rows.resize(19);
    return rows;
}

// Adds the answer to the question that each deletion asks; the tests call it right after choosing
// the command.
class TransactionCommandsTest : public CommandTest {
protected:
    void AnswerAreYouSure(int answer)
    {
        ExpectMessage("Delete Transaction", "Are you sure?", true, IDI_QUESTION, answer);
    }
};

TEST_F(TransactionCommandsTest, NewTransactionInRowFiveInsertsBeforeTheTransactionShownThere)
{
    // 39 transactions in the file, but the current view leaves out the opening balance and so has
    // 38.
    const std::vector<Txn> txns = WithOpening(1000.0, Numbered(38));
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    ASSERT_EQ(Descriptions(), Shown(20, 37)) << "38 in view: the last 18 in rows 0 to 17";

    ClickCell(5, DESCRIPTION);
    ASSERT_TRUE(FocusIsIn(5, DESCRIPTION));
    // Read before the insertion, since the empty row is to repeat the balance of the row above it.
    std::string balanceAbove = CellText(4, BALANCE);
    Choose(IDM_NEW_TRANSACTION);

    std::vector<std::string> expected = Shown(20, 24);
    // Shown has padded its five descriptions to 19 rows; the padding must go before more rows are
    // added. Then five rows, the empty one and T25 to T37 make 5 + 1 + 13 = 19 again.
    expected.resize(5);
    expected.push_back("");
    for (int i = 25; i <= 37; ++i)
        expected.push_back(Numbered(38)[i].description);
    EXPECT_EQ(Descriptions(), expected);
    for (int field : {RECONCILE, DATE, NUM, DESCRIPTION, PAYMENT, DEPOSIT})
        EXPECT_EQ(CellText(5, field), "") << "field " << field;
    EXPECT_EQ(CellText(5, BALANCE), balanceAbove) << "an empty transaction changes no balance";
    // Row 5 showed T25, which has moved down to row 6. With the opening balance in front, T25 is
    // entry 26.
    EXPECT_EQ(CellText(6, DATE), DateText(txns[26].dateKey));
    EXPECT_TRUE(FocusIsIn(5, DATE));
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(AccountFile(), AccountBytes("Household", txns)) << "an insertion is saved when it is edited";
}

// The register's free row at the end of a new account has no date: New Transaction there
// only puts the focus back, and no transaction is added.
TEST_F(TransactionCommandsTest, NewTransactionOnARowWithoutADateOnlyRefocuses)
{
    const std::vector<Txn> txns{Opening(250.0)};
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    // The starting state matters here: row 0 is the free row, without a date, and already carries
    // the opening balance.
    ASSERT_EQ(CellText(0, DATE), "");
    ASSERT_EQ(CellText(0, BALANCE), "250.00");

    Choose(IDM_NEW_TRANSACTION);

    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(CellText(0, BALANCE), "250.00");
    EXPECT_EQ(CellText(1, BALANCE), "") << "no second empty transaction";
    EXPECT_TRUE(FocusIsIn(0, DATE));
    EXPECT_EQ(AccountFile(), AccountBytes("Household", txns));
}

// A date typed wrong is reported before anything is inserted; the register keeps its rows
// and the focus stays in the row.
TEST_F(TransactionCommandsTest, NewTransactionOnARowWithAnInvalidDateInsertsNothing)
{
    const std::vector<Txn> txns = WithOpening(1000.0, Numbered(6));
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    ClickCell(2, DATE);
    // Neither a month 13 nor a day 45 exists. The text is still in the cell when the command is
    // chosen, so it is the command that brings up the check.
    TypeIntoCell(2, DATE, "13/45/24");

    Choose(IDM_NEW_TRANSACTION);
    MessageBoxInfo box;
    ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), box));
    EXPECT_EQ(box.caption, "Incorrect Date Format");
    AnswerMessageBox(box, IDOK);
    // The register is read only after the box has closed and the program has settled; before that,
    // the rows and the focus could still be changing.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
    Settle();

    EXPECT_EQ(Descriptions(), Shown(0, 5));
    EXPECT_TRUE(FocusIsIn(2, DATE));
    EXPECT_EQ(AccountFile(), AccountBytes("Household", txns));
}

// The empty transaction is typed in like any other and moves to its place in date order
// when its row is saved.
TEST_F(TransactionCommandsTest, InsertedTransactionTakesItsPlaceInDateOrderWhenSaved)
{
    // Not const: the saved transaction is appended below to build the expected file.
    std::vector<Txn> txns = WithOpening(1000.0, Numbered(6));
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    ClickCell(1, DATE);
    Choose(IDM_NEW_TRANSACTION);
    ASSERT_TRUE(FocusIsIn(1, DATE));

    Txn typed;
    typed.dateKey = "20240301";         // after every other transaction
    typed.description = "Groceries";
    typed.payment = 12.5;
    TypeIntoCell(1, DATE, DateText(typed.dateKey));
    // Two Tabs lead from the date over the number to the description, and one more leads to the
    // payment. The number stays empty.
    Press(VK_TAB);
    Press(VK_TAB);
    TypeIntoCell(1, DESCRIPTION, typed.description);
    Press(VK_TAB);
    TypeIntoCell(1, PAYMENT, "12.50");
    // Enter saves the row, and the transaction then leaves row 1 for its place by date.
    Press(VK_RETURN);

    // Typed in row 1, it ends up in row 6 behind T05 because its date is the latest; the rows
    // between close up.
    EXPECT_EQ(Descriptions(), (std::vector<std::string>{"T00", "T01", "T02", "T03", "T04", "T05", "Groceries", "", "",
                                                        "", "", "", "", "", "", "", "", "", ""}));
    // Last by date is also last in the file, so appending gives the expected order.
    txns.push_back(typed);
    EXPECT_EQ(AccountFile(), AccountBytes("Household", txns));
}

TEST_F(TransactionCommandsTest, DeleteInTheCurrentViewOfANewAccountOffersAFreshTransaction)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", {Opening(1250.0)}));
    // The current view leaves out the opening balance but counts it in, so the one row on display
    // is the empty one with its amount as balance.
    ASSERT_EQ(CellText(0, BALANCE), "1,250.00");

    Choose(IDM_DELETE_TRANSACTION);
    AnswerAreYouSure(IDYES);

    EXPECT_EQ(CellText(0, DATE), "");
    EXPECT_EQ(CellText(0, BALANCE), "1,250.00");
    EXPECT_EQ(CellText(1, BALANCE), "");
    EXPECT_TRUE(FocusIsIn(0, DATE));
    // This deletion is saved at once and the file gains an empty record, whereas New Transaction
    // alone writes nothing until the row is edited.
    EXPECT_EQ(AccountFile(), AccountBytes("Household", {Opening(1250.0), Txn()}))
        << "the opening balance and the fresh empty transaction";
}

TEST_F(TransactionCommandsTest, TheOpeningBalanceAloneCannotBeDeletedInTheAllView)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", {Opening(1250.0)}));
    Choose(IDM_VIEW_ALL);
    // In this view the opening balance is itself a row, and no free row follows it, so the
    // deletion is aimed at the account's sole transaction.
    ASSERT_EQ(CellText(0, DESCRIPTION), "OPENING BALANCE");
    ASSERT_EQ(CellText(1, BALANCE), "");

    Choose(IDM_DELETE_TRANSACTION);
    // The question comes first even here; the refusal appears only after Yes, so the two boxes
    // have to be answered in this order.
    AnswerAreYouSure(IDYES);
    ExpectMessage("Delete Transaction", LAST_TRANSACTION_MESSAGE, false, IDI_INFORMATION, IDOK);

    EXPECT_EQ(CellText(0, DESCRIPTION), "OPENING BALANCE");
    EXPECT_EQ(CellText(0, BALANCE), "1,250.00");
    EXPECT_EQ(AccountFile(), AccountBytes("Household", {Opening(1250.0)}));
}

TEST_F(TransactionCommandsTest, DeleteOnRowZeroAtTheTailMakesThePreviousTransactionTheTop)
{
    std::vector<Txn> txns = WithOpening(1000.0, Numbered(30));
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    // Position 29 is the last of T00 to T29, so T29 stands alone in row 0 with empty rows below
    // it.
    Scroll(Main(), SB_THUMBPOSITION, 29);
    Settle();
    ASSERT_EQ(CellText(0, DESCRIPTION), "T29");
    ASSERT_EQ(CellText(1, DESCRIPTION), "");
    ASSERT_TRUE(FocusIsIn(0, DATE));

    Choose(IDM_DELETE_TRANSACTION);
    AnswerAreYouSure(IDYES);

    // Nothing follows T29 to move up and no row lies above row 0, so the view itself goes back by
    // one and the focus stays in row 0.
    EXPECT_EQ(CellText(0, DESCRIPTION), "T28");
    EXPECT_EQ(CellText(1, DESCRIPTION), "");
    EXPECT_TRUE(FocusIsIn(0, DATE));
    txns.pop_back();
    EXPECT_EQ(AccountFile(), AccountBytes("Household", txns));
    // The scroll bar is the child with identifier -1. Its position must go from 29 to 28 with the
    // top row, or the next scroll would start from the wrong place.
    EXPECT_EQ(SendMessageA(Control(Main(), -1), SBM_GETPOS, 0, 0), 28) << "the scroll bar follows the top";
}

// No leaves everything as it was; Yes removes the transaction from the register and from
// the file at once, and the row above takes the focus.
TEST_F(TransactionCommandsTest, DeleteAsksFirstAndSavesAtOnce)
{
    std::vector<Txn> txns = WithOpening(1000.0, Numbered(5));
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    // Taken before the first question, as the state that No must leave untouched.
    const std::vector<uint8_t> before = AccountFile();
    ClickCell(3, DESCRIPTION);
    ASSERT_TRUE(FocusIsIn(3, DESCRIPTION));

    Choose(IDM_DELETE_TRANSACTION);
    AnswerAreYouSure(IDNO);
    EXPECT_EQ(Descriptions(), Shown(0, 4));
    EXPECT_TRUE(FocusIsIn(3, DESCRIPTION));
    EXPECT_EQ(AccountFile(), before);

    Choose(IDM_DELETE_TRANSACTION);
    AnswerAreYouSure(IDYES);
    EXPECT_EQ(Descriptions(), (std::vector<std::string>{"T00", "T01", "T02", "T04", "", "", "", "", "", "", "", "", "",
                                                        "", "", "", "", "", ""}));
    // 1,000.00 less 1.00, 1.01, 1.02 and 1.04.
    EXPECT_EQ(CellText(3, BALANCE), "995.93");
    // The total below the register has to agree with the balance of the last transaction.
    EXPECT_EQ(WindowText(Control(Main(), IDC_ENDING_BALANCE)), "995.93");
    // The focus goes up one row and also changes column: from the description in row 3 to the date
    // in row 2.
    EXPECT_TRUE(FocusIsIn(2, DATE));
    // Row 3 showed T03, which is entry 4 because the opening balance comes first.
    txns.erase(txns.begin() + 4);
    EXPECT_EQ(AccountFile(), AccountBytes("Household", txns));
}

} // namespace
