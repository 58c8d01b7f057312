// Creating, opening, listing and deleting accounts on the real program, from a fresh user
// profile, with the files checked byte by byte.
#include "gui/AccountTestFixture.h"

using namespace gui;
using namespace accounttest;

namespace {

const char NEED_AN_ACCOUNT[] = "You need to create an account to open.";
const char NO_ACCOUNTS_TO_SELECT[] = "There are no accounts to select. Create an account first.";
const char ACCOUNT_CAPTION_TITLE[] = "Account";

// The file Create New Account writes for Home, 1,250.00 and 12/31/08, by hand: the header
// (marker, name, statement balance 1250, key 20081231, year 2008 = 07D8, day 366 = 016E)
// and the reconciled opening-balance transaction with the deposit.
Bytes ExpectedHomeFile()
{
    Bytes file(256, 0);
    file[0] = 0xFE;
    PutText(file, 2, "Home");
    Put(file, 91, {0x00, 0x00, 0x00, 0x00, 0x00, 0x88, 0x93, 0x40});
    PutText(file, 99, "20081231");
    Put(file, 108, {0xD8, 0x07, 0x6E, 0x01});
    file[128] = 'R';
    PutText(file, 130, "20081231");
    Put(file, 139, {0xD8, 0x07, 0x6E, 0x01});
    PutText(file, 150, "OPENING BALANCE");
    Put(file, 248, {0x00, 0x00, 0x00, 0x00, 0x00, 0x88, 0x93, 0x40});
    return file;
}

std::vector<Txn> Unreconciled(int count)
{
    std::vector<Txn> txns;
    for (int i = 0; i < count; ++i) {
        char key[9];
        snprintf(key, sizeof key, "2024%02d%02d", 1 + i / 28, 1 + i % 28);
        char description[8];
        snprintf(description, sizeof description, "T%02d", i);
        txns.push_back({key, description, 1.0 + i, 0.0, false});
    }
    return txns;
}

class AccountLifeCycleTest : public AccountTest {
protected:
    void WriteAccount(const std::string& fileName, const std::string& name, const std::vector<Txn>& txns = {})
    {
        ASSERT_TRUE(WriteFileBytes(AccountPath(fileName), AccountBytes(name, txns)));
    }

    // File > Open Existing Account (or the start-up choice) up to the list dialog.
    HWND WaitForOpenList() { return WaitForNewDialog("Open Existing Account"); }

    void OpenFromList(int index)
    {
        HWND list = WaitForOpenList();
        ASSERT_NE(list, nullptr);
        ClickListItem(list, index);
        PressAndWaitForClose(list, IDOK);
    }

    void ExitProgram()
    {
        Choose(IDM_EXIT);
        ExpectExit();
    }
};

TEST_F(AccountLifeCycleTest, FirstStartCreatesTheAccountFromTheLastStatement)
{
    Start();
    ChooseOnStartupScreen(START_OPEN);
    EXPECT_EQ(ExpectMessage("Open Existing Account", NEED_AN_ACCOUNT), Main());
    ChooseOnStartupScreen(START_RECENT);
    EXPECT_EQ(ExpectMessage("Most Recently Used Account", NEED_AN_ACCOUNT), Main());

    ChooseOnStartupScreen(START_CREATE);
    CreateThroughSteps("Home", "1,250.00", "12/31/08");

    EXPECT_EQ(ReadFileBytes(AccountPath("CHECK1.TLR")), ExpectedHomeFile());
    EXPECT_EQ(ReadFileBytes(AccountPath("CHECK1I.TLR")).size(), 44u);
    EXPECT_EQ(WindowText(Main()), "Tillora - [Home]");
    EXPECT_EQ(RowDescription(0), "");
    EXPECT_EQ(CellText(1), "") << "no visible transaction: row 0 offers a new one";
    EXPECT_EQ(RowDescription(1), "");
    EXPECT_EQ(CellText(OPENING_BALANCE_CELL), "1,250.00");
    EXPECT_EQ(CellText(ENDING_BALANCE_CELL), "1,250.00");
    EXPECT_EQ(FocusedWindow(Main()), Cell(1)) << "the focus is in row 0's date";
    EXPECT_FALSE(IsWindow(WaitForDialog(m_App.ProcessId(), nullptr, START_RECENT, 300)));

    ExitProgram();
    EXPECT_EQ(ReadFileBytes(AccountPath("CHECK1.TLR")), ExpectedHomeFile()) << "the blank row is not kept";
}

TEST_F(AccountLifeCycleTest, TheMostRecentlyUsedAccountOpensWithItsRowsAfterARestart)
{
    std::vector<Txn> txns = {{"20240105", "Rent", 700.0, 0.0, false},
                             {"20240101", "OPENING BALANCE", 0.0, 1000.0, true},
                             {"20240110", "Salary", 0.0, 2500.0, false}};
    WriteAccount("CHECK1.TLR", "Daily", txns);
    Start();
    ChooseOnStartupScreen(START_RECENT);
    ExpectMessage("Most Recently Used Account",
                  "You have not recently opened an account. \nAfter you open an account and then quit, you will \n"
                  "be able to open your most recently used account.");
    ChooseOnStartupScreen(START_OPEN);
    OpenFromList(0);
    EXPECT_EQ(WindowText(Main()), "Tillora - [Daily]");
    ExitProgram();

    Start();
    ChooseOnStartupScreen(START_RECENT);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(WindowText(Main()), "Tillora - [Daily]");
    EXPECT_EQ(RowDescription(0), "Rent") << "the Current view hides the reconciled transaction";
    EXPECT_EQ(RowDescription(1), "Salary");
    EXPECT_EQ(RowDescription(2), "");
    EXPECT_EQ(CellText(OPENING_BALANCE_CELL), "1,000.00");
    EXPECT_EQ(CellText(ENDING_BALANCE_CELL), "2,800.00");
    EXPECT_EQ(FocusedWindow(Main()), Cell(7 + 1)) << "the last filled row's date";
    ExitProgram();
}

TEST_F(AccountLifeCycleTest, ThirtyTransactionsShowTheLastEighteenAndLeaveTheLastRowFree)
{
    WriteAccount("CHECK1.TLR", "Busy", Unreconciled(30));
    Start();
    ChooseOnStartupScreen(START_OPEN);
    OpenFromList(0);
    for (int row = 0; row < 18; ++row) {
        char expected[8];
        snprintf(expected, sizeof expected, "T%02d", 12 + row);
        EXPECT_EQ(RowDescription(row), expected) << "row " << row;
    }
    EXPECT_EQ(RowDescription(18), "");
    EXPECT_EQ(CellText(7 * 18 + 1), "");
    ExitProgram();
}

} // namespace
