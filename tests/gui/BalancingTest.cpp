// Balancing on the real program: the first question, the statement balance typed into the
// "Balance Tillora" dialog, the answers, and the reconcile workflow from the R marks on.
#include "gui/CommandTestFixture.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace commandtest;
using namespace gui;

namespace {

const char CAPTION[] = "Balance Tillora";
const char QUESTION[] =
    "Have you typed the letter \"R\" beside each transaction that is listed on your bank statement?";
const char BALANCED[] = "Your account balanced.";
const char TOO_LARGE[] = "Your account did not balance. The difference is too large to display correctly.";
const char AMOUNT_MESSAGE[] = "Enter a valid amount in the following\nformat 0,000,000.00.";

std::string NotBalanced(const std::string& difference)
{
    return "Your account did not balance.\nThe difference is $  " + difference + ".";
}

class BalancingTest : public CommandTest {
protected:
    // Balance Tillora up to the statement dialog, which is returned with "0.00" checked.
    HWND StartBalancing()
    {
        ChooseBalance();
        ExpectMessage(CAPTION, QUESTION, true, IDI_INFORMATION, IDYES);
        HWND dialog = WaitForDialog(m_App.ProcessId(), CAPTION, 0);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return nullptr;
        m_App.WaitForIdle();
        EXPECT_EQ(WindowText(Control(dialog, IDC_ENTRY_EDIT)), "0.00");
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), Main());
        return dialog;
    }

    void ChooseBalance() { Choose(IDM_BALANCE); }

    void TypeStatement(HWND dialog, const std::string& text)
    {
        TypeIntoField(Control(dialog, IDC_ENTRY_EDIT), text);
        Settle();
    }

    // The whole exchange for one statement balance, ending with the answer.
    void Balance(const std::string& statement, const std::string& answer)
    {
        HWND dialog = StartBalancing();
        ASSERT_NE(dialog, nullptr);
        TypeStatement(dialog, statement);
        ClickButton(Control(dialog, IDOK));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << statement;
        ExpectMessage(CAPTION, answer, false, IDI_INFORMATION, IDOK);
    }
};

TEST_F(BalancingTest, StatementBalanceAgainstReconciledTransactionsOf1000)
{
    std::vector<Txn> txns{Opening(1000.0)};
    std::vector<Txn> outstanding = Numbered(3);
    txns.insert(txns.end(), outstanding.begin(), outstanding.end());
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    const std::vector<std::string> rows = Descriptions();

    const struct {
        const char* statement;
        std::string answer;
    } cases[] = {
        {"1,000.00", BALANCED},
        {"1000", BALANCED},
        {"1,000", BALANCED},
        {"1000.0004", BALANCED},
        {"999.99", NotBalanced("-0.01")},
        {"2,250.50", NotBalanced("1,250.50")},
        {"-5,000.00", NotBalanced("-6,000.00")},
        {"9,999,999.99", NotBalanced("9,998,999.99")},
        {"-9,999,999.99", TOO_LARGE},
        {"", NotBalanced("-1,000.00")},
    };
    for (const auto& c : cases)
        ASSERT_NO_FATAL_FAILURE(Balance(c.statement, c.answer)) << c.statement;

    EXPECT_EQ(Descriptions(), rows);
    EXPECT_EQ(AccountFile(), AccountBytes("Household", txns)) << "balancing changes nothing";
    EXPECT_TRUE(FocusIsIn(2, DATE)) << "the focus is back in the register";
}

TEST_F(BalancingTest, StatementBalanceAgainstNothingReconciled)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", {Opening(0.0)}));
    ASSERT_NO_FATAL_FAILURE(Balance("1,250.50", NotBalanced("1,250.50")));
    ASSERT_NO_FATAL_FAILURE(Balance("0.0004", BALANCED));
    ASSERT_NO_FATAL_FAILURE(Balance("0.00", BALANCED));
}

TEST_F(BalancingTest, RefusedStatementBalancesKeepTheDialogOpen)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", {Opening(1000.0)}));
    HWND dialog = StartBalancing();
    ASSERT_NE(dialog, nullptr);
    HWND edit = Control(dialog, IDC_ENTRY_EDIT);

    for (const char* refused : {"12-5", "10,000,000.00", "$5", "1 000"}) {
        TypeStatement(dialog, refused);
        EXPECT_EQ(WindowText(edit), refused) << "the field scrolls and holds all that is typed";
        ClickButton(Control(dialog, IDOK));
        ExpectMessage("Amount Error", AMOUNT_MESSAGE, false, IDI_INFORMATION, IDOK, dialog);
        EXPECT_TRUE(IsWindow(dialog)) << refused;
        EXPECT_EQ(FocusedWindow(dialog), edit) << refused;
    }

    // A text longer than the 14 characters the field takes (here put in by another program)
    // is refused as a whole, not read cut short as 1.
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("00000000000001000"));
    ClickButton(Control(dialog, IDOK));
    ExpectMessage("Amount Error", AMOUNT_MESSAGE, false, IDI_INFORMATION, IDOK, dialog);
    EXPECT_TRUE(IsWindow(dialog));

    ClickButton(Control(dialog, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    EXPECT_TRUE(NothingPopsUp()) << "Cancel ends balancing without a message";

    ASSERT_NO_FATAL_FAILURE(Balance("-5,000.00", NotBalanced("-6,000.00")));
}

TEST_F(BalancingTest, NoToTheFirstQuestionNeverShowsTheStatementDialog)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", {Opening(1000.0)}));
    ChooseBalance();
    ExpectMessage(CAPTION, QUESTION, true, IDI_INFORMATION, IDNO);
    ExpectMessage(CAPTION, "Select HELP for details on balancing your checking account.", false, IDI_INFORMATION, IDOK);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_TRUE(FocusIsIn(0, DATE));
}

// What a user does with a statement in hand: marks the cleared transactions R in the
// Current view, where they stay in their rows until the balancing takes them into the
// opening balance, and balances.
TEST_F(BalancingTest, MarkingTransactionsThenBalancingIsTheReconcileWorkflow)
{
    std::vector<Txn> txns{Opening(500.0)};
    std::vector<Txn> outstanding = Numbered(4);
    txns.insert(txns.end(), outstanding.begin(), outstanding.end());
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    ASSERT_EQ(WindowText(Control(Main(), 1263)), "500.00");

    // T00 (1.00) and T02 (1.02) are on the statement: 500.00 - 2.02 = 497.98. Each marked
    // transaction stays in its row as Down leaves it.
    ClickCell(0, RECONCILE);
    TypeIntoCell(0, RECONCILE, "R");
    Press(VK_DOWN);
    EXPECT_EQ(CellText(0, DESCRIPTION), "T00");
    EXPECT_EQ(CellText(1, DESCRIPTION), "T01");
    EXPECT_EQ(WindowText(Control(Main(), 1263)), "500.00");
    Press(VK_DOWN);
    ASSERT_TRUE(FocusIsIn(2, RECONCILE));
    ASSERT_EQ(CellText(2, DESCRIPTION), "T02");
    TypeIntoCell(2, RECONCILE, "R");
    Press(VK_DOWN);
    EXPECT_EQ(CellText(2, RECONCILE), "R");
    EXPECT_EQ(WindowText(Control(Main(), 1263)), "500.00");

    txns[1].reconciled = true;
    txns[3].reconciled = true;
    EXPECT_EQ(AccountFile(), AccountBytes("Household", txns)) << "the marks are saved";

    ASSERT_NO_FATAL_FAILURE(Balance("500.00", NotBalanced("2.02")));
    EXPECT_EQ(WindowText(Control(Main(), 1263)), "497.98");
    EXPECT_EQ(CellText(0, DESCRIPTION), "T01");
    EXPECT_EQ(CellText(1, DESCRIPTION), "T03");
    ASSERT_NO_FATAL_FAILURE(Balance("497.98", BALANCED));
}

} // namespace
