// Edit > Undo and Redo on the real program: what the register shows and focuses, and the
// bytes of the account file after each step.
#include "gui/CommandTestFixture.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace commandtest;
using namespace gui;

namespace {

const char SAVE_FAILED[] =
    "Cannot save Tillora data because there is not enough free disk space.\n"
    "Delete files to free disk space and then try again.";

std::vector<Txn> Account(int count)
{
    std::vector<Txn> txns{Opening(500.0)};
    const std::vector<Txn> numbered = Numbered(count);
    txns.insert(txns.end(), numbered.begin(), numbered.end());
    return txns;
}

class UndoTest : public CommandTest {
protected:
    void DeleteFocusedTransaction()
    {
        Choose(IDM_DELETE_TRANSACTION);
        ExpectMessage("Delete Transaction", "Are you sure?", true, IDI_QUESTION, IDYES);
        Settle();
    }

    // Ctrl+Z or Ctrl+Y as the keyboard gives them to the focused cell.
    void PressControl(char key)
    {
        PostMessageA(FocusedWindow(Main()), WM_CHAR, static_cast<WPARAM>(key - 'A' + 1), 1);
        Settle();
    }

    void ExitProgram()
    {
        EXPECT_TRUE(m_App.ChooseFromMenu(IDM_EXIT));
        DWORD exitCode = 1234;
        ASSERT_TRUE(m_App.WaitForExit(&exitCode));
        EXPECT_EQ(exitCode, 0u);
    }
};

TEST_F(UndoTest, UndoBringsBackADeletedTransactionAndRedoDeletesItAgain)
{
    const std::vector<Txn> txns = Account(6);
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    const std::vector<uint8_t> original = AccountFile();
    std::vector<Txn> without = txns;
    without.erase(without.begin() + 3);

    ClickCell(2, DESCRIPTION);
    ASSERT_EQ(CellText(2, DESCRIPTION), "T02");
    DeleteFocusedTransaction();
    ASSERT_EQ(AccountFile(), AccountBytes("Household", without));

    ClickCell(4, PAYMENT);
    Choose(IDM_UNDO);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(AccountFile(), original);
    EXPECT_EQ(CellText(2, DESCRIPTION), "T02");
    EXPECT_TRUE(FocusIsIn(2, DATE)) << "the transaction brought back has the focus";

    Choose(IDM_REDO);
    EXPECT_EQ(AccountFile(), AccountBytes("Household", without));
    EXPECT_EQ(CellText(2, DESCRIPTION), "T03");
    EXPECT_TRUE(FocusIsIn(2, DATE));

    // Nothing more to redo: the grey item does nothing.
    Choose(IDM_REDO);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(AccountFile(), AccountBytes("Household", without));
}

TEST_F(UndoTest, AChangedAmountIsUndoneAndRedone)
{
    std::vector<Txn> txns = Account(6);
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    const std::vector<uint8_t> original = AccountFile();

    ClickCell(1, PAYMENT);
    TypeIntoCell(1, PAYMENT, "25.75");
    Press(VK_DOWN);
    std::vector<Txn> changed = txns;
    changed[2].payment = 25.75;
    ASSERT_EQ(AccountFile(), AccountBytes("Household", changed));

    Choose(IDM_UNDO);
    EXPECT_EQ(AccountFile(), original);
    EXPECT_EQ(CellText(1, PAYMENT), "1.01");
    EXPECT_TRUE(FocusIsIn(1, DATE));

    PressControl('Y');
    EXPECT_EQ(AccountFile(), AccountBytes("Household", changed));
    EXPECT_EQ(CellText(1, PAYMENT), "25.75");
}

// Three R marks are three changes: each Undo takes back the last, each Redo brings it again.
TEST_F(UndoTest, RMarksAreUndoneOneAtATime)
{
    std::vector<Txn> txns = Account(6);
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    Choose(IDM_VIEW_ALL);
    ASSERT_EQ(CellText(2, DESCRIPTION), "T01");

    std::vector<std::vector<uint8_t>> states{AccountFile()};
    for (int row = 2; row <= 4; ++row) {
        ClickCell(row, RECONCILE);
        TypeIntoCell(row, RECONCILE, "R");
        ClickCell(row + 1, DATE);
        txns[static_cast<size_t>(row)].reconciled = true;
        states.push_back(AccountBytes("Household", txns));
        ASSERT_EQ(AccountFile(), states.back()) << "row " << row;
    }

    for (int undo = 3; undo > 0; --undo) {
        Choose(IDM_UNDO);
        EXPECT_EQ(AccountFile(), states[static_cast<size_t>(undo - 1)]) << "undo " << undo;
        EXPECT_EQ(CellText(undo + 1, RECONCILE), "") << "undo " << undo;
        EXPECT_TRUE(FocusIsIn(undo + 1, DATE)) << "undo " << undo;
    }
    Choose(IDM_UNDO);
    EXPECT_EQ(AccountFile(), states[0]) << "nothing older to undo";
    for (int redo = 1; redo <= 3; ++redo) {
        Choose(IDM_REDO);
        EXPECT_EQ(AccountFile(), states[static_cast<size_t>(redo)]) << "redo " << redo;
        EXPECT_EQ(CellText(redo + 1, RECONCILE), "R") << "redo " << redo;
    }
}

// Ctrl+Z in a cell that was typed into takes back the typing in that cell, as the edit
// control's own undo; in a cell with no typing of its own it undoes the last stored change.
// The menu's Undo stores the row's typing and takes that back.
TEST_F(UndoTest, CtrlZInATypedCellUndoesOnlyTheTyping)
{
    std::vector<Txn> txns = Account(6);
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    const std::vector<uint8_t> original = AccountFile();
    ClickCell(0, PAYMENT);
    TypeIntoCell(0, PAYMENT, "40.00");
    Press(VK_DOWN);
    std::vector<Txn> changed = txns;
    changed[1].payment = 40.0;
    const std::vector<uint8_t> stored = AccountBytes("Household", changed);
    ASSERT_EQ(AccountFile(), stored);

    ClickCell(3, DESCRIPTION);
    TypeIntoCell(3, DESCRIPTION, "Rent");
    PressControl('Z');
    EXPECT_EQ(CellText(3, DESCRIPTION), "T03");
    EXPECT_EQ(AccountFile(), stored) << "the amount stored before is kept";
    PressControl('Z');
    EXPECT_EQ(CellText(3, DESCRIPTION), "Rent") << "a second Ctrl+Z takes back the first, as the cell does";

    Choose(IDM_UNDO);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(CellText(3, DESCRIPTION), "T03");
    EXPECT_EQ(AccountFile(), stored) << "the typing was stored and taken back";

    ClickCell(2, NUM);
    PressControl('Z');
    EXPECT_EQ(AccountFile(), original);
    EXPECT_EQ(CellText(0, PAYMENT), "1.00");
    EXPECT_TRUE(FocusIsIn(0, DATE));
}

// An Undo whose save fails is kept pending like any change; the file takes it once a save
// gets through, here the one at exit.
TEST_F(UndoTest, AnUndoWhoseSaveFailedReachesTheFileWhenASaveSucceeds)
{
    const std::vector<Txn> txns = Account(6);
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    const std::vector<uint8_t> original = AccountFile();
    ClickCell(2, DESCRIPTION);
    DeleteFocusedTransaction();
    const std::vector<uint8_t> deleted = AccountFile();
    ASSERT_NE(deleted, original);

    {
        HeldFile held(AccountPath(), 0);
        ASSERT_TRUE(held.IsHeld());
        Choose(IDM_UNDO);
        ExpectMessage("Error Saving File", SAVE_FAILED, false, IDI_INFORMATION, IDOK);
        Settle();
        EXPECT_EQ(CellText(2, DESCRIPTION), "T02") << "the register shows the undone change";
    }
    EXPECT_EQ(AccountFile(), deleted);
    ExitProgram();
    EXPECT_EQ(AccountFile(), original);
}

} // namespace
