// Creating, opening, listing and deleting accounts on the real program, from a fresh user
// profile, with the files checked byte by byte.
#include "gui/AccountTestFixture.h"
#include "resources/ResourceIds.h"

using namespace gui;
using namespace accounttest;

namespace {

// The program shows this same text under two captions, "Open Existing Account" and "Most Recently
// Used Account", so the tests tell the two cases apart by the caption they pass with it.
const char NEED_AN_ACCOUNT[] = "You need to create an account to open.";
const char NO_ACCOUNTS_TO_SELECT[] = "There are no accounts to select. Create an account first.";
// Caption of the dialog that comes up once the open account has been deleted. It offers the
// choices of the start-up screen, so its buttons are pressed through the same IDC_START_ ids.
const char ACCOUNT_CAPTION_TITLE[] = "Account";

// The file Create New Account writes for Home, 1,250.00 and 12/31/08, by hand: the header
// (marker, name, statement balance 1250, key 20081231, year 2008 = 07D8, day 366 = 016E)
// and the reconciled opening-balance transaction with the deposit.
Bytes ExpectedHomeFile()
{
    // Two records of 128 bytes: the header, then one transaction. The zero fill matters as much as
    // the values put on top of it, because the whole file is compared and stray bytes after a text
    // or in an unset field would fail the test.
    Bytes file(256, 0);
    file[0] = 0xFE;
    PutText(file, 2, "Home");
    // 1250.0 as an eight-byte double, lowest byte first: 0x4093880000000000 is stored as 00 00 00
    // 00 00 88 93 40.
    Put(file, 91, {0x00, 0x00, 0x00, 0x00, 0x00, 0x88, 0x93, 0x40});
    PutText(file, 99, "20081231");
    Put(file, 108, {0xD8, 0x07, 0x6E, 0x01});
    // The second record starts here, so its field offsets are these less 128: date text at 2, year
    // and day at 11, description at 22, deposit at 120. The payment at 112 (240 in the file) stays
    // zero because the balance is positive.
    file[128] = 'R';
    PutText(file, 130, "20081231");
    Put(file, 139, {0xD8, 0x07, 0x6E, 0x01});
    PutText(file, 150, "OPENING BALANCE");
    Put(file, 248, {0x00, 0x00, 0x00, 0x00, 0x00, 0x88, 0x93, 0x40});
    return file;
}

// Builds count payments whose number, date and amount all rise together, so a row's description
// tells which transaction it holds. For i = 29 the month is 1 + 29 / 28 = 2 and the day 1 + 29 %
// 28 = 2, which gives "20240202", "T29" and a payment of 30.00. Days stop at 28, so each date
// exists in its month; a count above 336 would run past month 12.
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
    // Puts a ready-made account into the folder without the program's help. The order of txns is
    // the order in the file. ASSERT_TRUE leaves this helper only: on a failed write the test is
    // marked as failed, but the caller carries on.
    void WriteAccount(const std::string& fileName, const std::string& name, const std::vector<Txn>& txns = {})
    {
        ASSERT_TRUE(WriteFileBytes(AccountPath(fileName), AccountBytes(name, txns)));
    }

    // File > Open Existing Account (or the start-up choice) up to the list dialog.
    HWND WaitForOpenList() { return WaitForNewDialog("Open Existing Account"); }

    // The index is the zero-based place in the list as shown, not the number in the file name. The
    // helper returns void because the ASSERT macros need that, and it comes back once the dialog
    // has closed.
    void OpenFromList(int index)
    {
        HWND list = WaitForOpenList();
        ASSERT_NE(list, nullptr);
        ClickListItem(list, index);
        PressAndWaitForClose(list, IDOK);
    }

    // Leaves by the menu and waits for the process to end. A test that reads the saved files or
    // starts the program again has to go through here first, since the most recently used account
    // is tied to a proper quit.
    void ExitProgram()
    {
        Choose(IDM_EXIT);
        ExpectExit();
    }

    // The label under the list shows fileName, once the click has been handled.
    bool ShowsFileName(HWND list, const std::string& fileName)
    {
        // Polls instead of comparing once, because the label changes only after the program has
        // handled the click, which happens in another process.
        return WaitUntil([&] { return WindowText(Control(list, IDC_ACCOUNT_FILE_NAME)) == fileName; }, 3000);
    }
};

// With no account on disk, both opening choices must report that and return to the start-up
// screen, so the third choice can be made in the same run. The account file is compared twice:
// right after creation and again after the exit.
TEST_F(AccountLifeCycleTest, FirstStartCreatesTheAccountFromTheLastStatement)
{
    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    EXPECT_EQ(ExpectMessage("Open Existing Account", NEED_AN_ACCOUNT), Main());
    ChooseOnStartupScreen(IDC_START_RECENT);
    EXPECT_EQ(ExpectMessage("Most Recently Used Account", NEED_AN_ACCOUNT), Main());

    ChooseOnStartupScreen(IDC_START_CREATE);
    CreateThroughSteps("Home", "1,250.00", "12/31/08");

    EXPECT_EQ(ReadFileBytes(AccountPath("CHECK1.TLR")), ExpectedHomeFile());
    EXPECT_EQ(ReadFileBytes(AccountPath("CHECK1I.TLR")).size(), 44u);
    EXPECT_EQ(WindowText(Main()), "Tillora - [Home]");
    // The opening balance is stored as reconciled, so the register does not show it as a row, yet
    // it still counts in the two balances.
    EXPECT_EQ(RowDescription(0), "");
    EXPECT_EQ(CellText(1), "") << "no visible transaction: row 0 offers a new one";
    EXPECT_EQ(RowDescription(1), "");
    EXPECT_EQ(CellText(OPENING_BALANCE_CELL), "1,250.00");
    EXPECT_EQ(CellText(ENDING_BALANCE_CELL), "1,250.00");
    EXPECT_EQ(FocusedWindow(Main()), Cell(1)) << "the focus is in row 0's date";
    EXPECT_TRUE(NothingPopsUp()) << "the start-up screen is gone";

    ExitProgram();
    EXPECT_EQ(ReadFileBytes(AccountPath("CHECK1.TLR")), ExpectedHomeFile()) << "the blank row is not kept";
}

// Types three checks as a user would, quits, and reads them back in a second run. This covers the
// way from the keyboard to the file and back, which the tests with ready-made files skip.
TEST_F(AccountLifeCycleTest, ChecksTypedIntoANewAccountAreThereAfterARestart)
{
    Start();
    ChooseOnStartupScreen(IDC_START_CREATE);
    CreateThroughSteps("Home", "1,250.00", "12/31/08");
    struct Check {
        const char* date;
        const char* number;
        const char* description;
        const char* payment;
    };
    const Check checks[] = {{"01/02/09", "101", "Grocer", "45.10"},
                            {"01/05/09", "102", "Rent", "700.00"},
                            {"01/09/09", "103", "Power company", "82.35"}};
    // Tab goes from date to number to description to payment, and Return finishes the row and
    // leads to the next one's date. The typing relies on the focus being in row 0's date when the
    // loop starts.
    for (const Check& check : checks) {
        TypeInRegister(check.date);
        PressInRegister(VK_TAB);
        TypeInRegister(check.number);
        PressInRegister(VK_TAB);
        TypeInRegister(check.description);
        PressInRegister(VK_TAB);
        TypeInRegister(check.payment);
        PressInRegister(VK_RETURN);
    }
    EXPECT_TRUE(NothingPopsUp());
    ExitProgram();
    // Five records of 128 bytes make 640. A sixth would mean that the blank row offered after the
    // last check had been saved too.
    EXPECT_EQ(ReadFileBytes(AccountPath("CHECK1.TLR")).size(), 128u * 5) << "header, opening balance, three checks";

    Start();
    ChooseOnStartupScreen(IDC_START_RECENT);
    EXPECT_EQ(WindowText(Main()), "Tillora - [Home]");
    for (int row = 0; row < 3; ++row) {
        // Each register row takes seven cells and cell numbers start at 1: the date is 7 * row +
        // 1, the number + 2 and the payment + 4. Row 2's payment is therefore cell 18.
        EXPECT_EQ(CellText(7 * row + 1), checks[row].date) << row;
        EXPECT_EQ(CellText(7 * row + 2), checks[row].number) << row;
        EXPECT_EQ(RowDescription(row), checks[row].description) << row;
        EXPECT_EQ(CellText(7 * row + 4), checks[row].payment) << row;
    }
    EXPECT_EQ(RowDescription(3), "");
    EXPECT_EQ(CellText(OPENING_BALANCE_CELL), "1,250.00");
    // 1,250.00 - 45.10 - 700.00 - 82.35 = 422.55.
    EXPECT_EQ(CellText(ENDING_BALANCE_CELL), "422.55");
    ExitProgram();
}

TEST_F(AccountLifeCycleTest, TheMostRecentlyUsedAccountOpensWithItsRowsAfterARestart)
{
    // The reconciled transaction stands between the two others on purpose. A view that merely cut
    // off the first record, or matched rows to file positions, would show the wrong description in
    // row 1.
    std::vector<Txn> txns = {{"20240105", "Rent", 700.0, 0.0, false},
                             {"20240101", "OPENING BALANCE", 0.0, 1000.0, true},
                             {"20240110", "Salary", 0.0, 2500.0, false}};
    WriteAccount("CHECK1.TLR", "Daily", txns);
    Start();
    ChooseOnStartupScreen(IDC_START_RECENT);
    // The account file exists by now, but no run has yet opened it and quit, so there is nothing
    // to reopen. A file in the folder alone does not count as recently used.
    ExpectMessage("Most Recently Used Account",
                  "You have not recently opened an account. \nAfter you open an account and then quit, you will \n"
                  "be able to open your most recently used account.");
    ChooseOnStartupScreen(IDC_START_OPEN);
    OpenFromList(0);
    EXPECT_EQ(WindowText(Main()), "Tillora - [Daily]");
    ExitProgram();

    Start();
    ChooseOnStartupScreen(IDC_START_RECENT);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(WindowText(Main()), "Tillora - [Daily]");
    EXPECT_EQ(RowDescription(0), "Rent") << "the Current view hides the reconciled transaction";
    EXPECT_EQ(RowDescription(1), "Salary");
    EXPECT_EQ(RowDescription(2), "");
    EXPECT_EQ(CellText(OPENING_BALANCE_CELL), "1,000.00");
    // The reconciled 1,000.00 forms the opening balance, then 1,000.00 - 700.00 + 2,500.00 =
    // 2,800.00.
    EXPECT_EQ(CellText(ENDING_BALANCE_CELL), "2,800.00");
    EXPECT_EQ(FocusedWindow(Main()), Cell(7 + 1)) << "the last filled row's date";
    ExitProgram();
}

TEST_F(AccountLifeCycleTest, ThirtyTransactionsShowTheLastEighteenAndLeaveTheLastRowFree)
{
    WriteAccount("CHECK1.TLR", "Busy", Unreconciled(30));
    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    OpenFromList(0);
    // Of T00 to T29 the last eighteen start at index 30 - 18 = 12, so row 0 must show T12 and row
    // 17 must show T29. Row 18 is left empty for a new transaction.
    for (int row = 0; row < 18; ++row) {
        char expected[8];
        snprintf(expected, sizeof expected, "T%02d", 12 + row);
        EXPECT_EQ(RowDescription(row), expected) << "row " << row;
    }
    EXPECT_EQ(RowDescription(18), "");
    EXPECT_EQ(CellText(7 * 18 + 1), "");
    ExitProgram();
}

// Holds a file open without sharing, as another program that is using it.
class LockedFile {
public:
    // A share mode of 0 makes other attempts to open the file fail while this handle lives. The
    // file must exist already because of OPEN_EXISTING.
    explicit LockedFile(const std::string& path)
        : m_File(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    // The lock ends with the scope, so the tests put the object in a block of its own and touch
    // the file again after it.
    ~LockedFile()
    {
        if (m_File != INVALID_HANDLE_VALUE)
            CloseHandle(m_File);
    }
    // To be asserted before the lock is relied on. Without the handle, the program would find a
    // free file and the test would fail for a reason that has nothing to do with what it checks.
    bool IsLocked() const { return m_File != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_File;
};

TEST_F(AccountLifeCycleTest, NegativeAndZeroBalancesAndAnyNameMakeFurtherAccounts)
{
    // Holds characters that Windows does not allow in a file name, a path that climbs up, and
    // printf directives. The name must reach the title bar and the file unchanged, and must play
    // no part in the file's name, which stays CHECK1.TLR.
    const std::string oddName = "C:\\..\\*?\"<>|%s%n";
    Start();
    ChooseOnStartupScreen(IDC_START_CREATE);
    CreateThroughSteps(oddName, "-40.00", "12/31/08");
    EXPECT_EQ(WindowText(Main()), "Tillora - [" + oddName + "]");
    EXPECT_EQ(CellText(OPENING_BALANCE_CELL), "-40.00");

    Choose(IDM_CREATE_ACCOUNT);
    CreateThroughSteps("Zero", "0.00", "01/15/09");
    EXPECT_EQ(WindowText(Main()), "Tillora - [Zero]");
    ExitProgram();

    EXPECT_EQ(ListFiles(AccountFolder(), "*.TLR").size(), 4u) << "two accounts and their information files";
    Bytes negative = ReadFileBytes(AccountPath("CHECK1.TLR"));
    ASSERT_EQ(negative.size(), 256u);
    // The name is 16 characters long and starts at offset 2, so the byte at 18 has to be the zero
    // that ends it.
    EXPECT_EQ(Bytes(negative.begin() + 2, negative.begin() + 2 + 16), Bytes(oddName.begin(), oddName.end()));
    EXPECT_EQ(negative[2 + 16], 0);
    // The sign is kept in the header but not in the transaction. The header holds -40.0 (C0 44
    // ...), while the opening transaction holds a positive 40.0 in the payment field and nothing
    // in the deposit field.
    EXPECT_EQ(Bytes(negative.begin() + 91, negative.begin() + 99),
              (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x44, 0xC0}))
        << "statement balance -40";
    EXPECT_EQ(Bytes(negative.begin() + 240, negative.begin() + 248),
              (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x44, 0x40}))
        << "payment 40";
    EXPECT_EQ(Bytes(negative.begin() + 248, negative.end()), Bytes(8, 0)) << "no deposit";

    Bytes zero = ReadFileBytes(AccountPath("CHECK2.TLR"));
    ASSERT_EQ(zero.size(), 256u);
    // Nine bytes for eight characters, so the comparison also covers the zero that ends the date
    // text.
    Bytes expectedDate(9, 0);
    PutText(expectedDate, 0, "20090115");
    EXPECT_EQ(Bytes(zero.begin() + 130, zero.begin() + 139), expectedDate);
    EXPECT_EQ(Bytes(zero.begin() + 139, zero.begin() + 143), (Bytes{0xD9, 0x07, 0x0F, 0x00})) << "2009, day 15";
    EXPECT_EQ(Bytes(zero.begin() + 240, zero.end()), Bytes(16, 0)) << "neither payment nor deposit";
}

TEST_F(AccountLifeCycleTest, RefusedEntriesKeepTheirStepOpen)
{
    Start();
    ChooseOnStartupScreen(IDC_START_CREATE);
    HWND nameStep = WaitForNewDialog("Create New Account");
    ASSERT_NE(nameStep, nullptr);
    // The name field starts at offset 2 and the statement balance at 91. That leaves 89 bytes: 88
    // characters and the final zero.
    EXPECT_EQ(SendMessageA(Control(nameStep, IDC_ENTRY_EDIT), EM_GETLIMITTEXT, 0, 0), 88);
    Enter(nameStep, IDC_ENTRY_EDIT, "");
    Press(nameStep, IDOK);
    EXPECT_EQ(ExpectMessage("Name Error", "Account must have a name."), nameStep);
    ASSERT_TRUE(IsWindow(nameStep));
    EXPECT_EQ(FocusedWindow(nameStep), Control(nameStep, IDC_ENTRY_EDIT));
    Enter(nameStep, IDC_ENTRY_EDIT, "Refusals");
    PressAndWaitForClose(nameStep, IDOK);

    // The steps share one caption, so the handle of the former step is passed along to tell the
    // new dialog from the old one.
    HWND balanceStep = WaitForNewDialog("Create New Account", nameStep);
    ASSERT_NE(balanceStep, nullptr);
    EXPECT_EQ(WindowText(Control(balanceStep, IDC_ENTRY_EDIT)), "0.00");
    // Typed as a user types them; the field scrolls, so the longer ones are held whole and
    // must be refused whole rather than read cut short.
    for (const char* refused : {"12a", "1000000.00", "--5", "$5.00", "000000000050", "1,000,000.00"}) {
        Enter(balanceStep, IDC_ENTRY_EDIT, refused);
        Settle();
        // Reads the field back before OK is pressed. If the edit control had dropped characters,
        // the refusal would be for a different text than the one listed.
        EXPECT_EQ(WindowText(Control(balanceStep, IDC_ENTRY_EDIT)), refused);
        Press(balanceStep, IDOK);
        EXPECT_EQ(ExpectMessage("Amount Error", "Enter a valid amount in the following\nformat 000,000.00."),
                  balanceStep)
            << refused;
        ASSERT_TRUE(IsWindow(balanceStep)) << refused;
    }
    Enter(balanceStep, IDC_ENTRY_EDIT, "999,999.99");
    PressAndWaitForClose(balanceStep, IDOK);

    HWND dateStep = WaitForNewDialog("Create New Account", balanceStep);
    ASSERT_NE(dateStep, nullptr);
    EXPECT_EQ(WindowText(Control(dateStep, IDC_STATEMENT_PROMPT)),
              "Enter the date from your last statement for this checking account.");
    EXPECT_EQ(WindowText(Control(dateStep, IDC_ENTRY_EDIT)).size(), 8u) << "today's date";
    // "12/31/2008" is longer than the field shows: the field holds it whole, and it is
    // refused rather than read as 12/31/20.
    for (const char* refused : {"13/01/08", "02/30/09", "12/31/2008", "tomorrow"}) {
        Enter(dateStep, IDC_ENTRY_EDIT, refused);
        Settle();
        EXPECT_EQ(WindowText(Control(dateStep, IDC_ENTRY_EDIT)), refused);
        Press(dateStep, IDOK);
        // The box is handled by hand here, and just its caption and owner are checked, not its
        // text.
        MessageBoxInfo box;
        ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), box)) << refused;
        EXPECT_EQ(box.caption, "Incorrect Date Format") << refused;
        EXPECT_EQ(GetWindow(box.window, GW_OWNER), dateStep);
        AnswerMessageBox(box, IDOK);
        // The next round looks for a message box again, so this one must be gone first or it could
        // be found a second time.
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
        ASSERT_TRUE(IsWindow(dateStep)) << refused;
    }
    PressAndWaitForClose(dateStep, IDCANCEL);
    EXPECT_NE(WaitForStartupScreen(), nullptr) << "the start-up screen comes back";
    // Name and balance had already been accepted, but nothing may be on disk before the last step
    // is confirmed.
    EXPECT_TRUE(ListFiles(AccountFolder(), "*").empty());
    EXPECT_EQ(WindowText(Main()), "Tillora");
}

TEST_F(AccountLifeCycleTest, CancelInAnyStepKeepsTheOpenAccountAsItWas)
{
    WriteAccount("CHECK1.TLR", "Kept", {{"20240105", "Groceries", 55.5, 0.0, false}});
    Bytes before = ReadFileBytes(AccountPath("CHECK1.TLR"));
    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    OpenFromList(0);
    // The counter is the number of steps completed before Cancel. With 2, "Never" and "10.00" are
    // confirmed and the date step is cancelled; with 0, the name step is cancelled at once.
    for (int cancelled = 0; cancelled < 3; ++cancelled) {
        Choose(IDM_CREATE_ACCOUNT);
        HWND step = nullptr;
        for (int i = 0; i <= cancelled; ++i) {
            step = WaitForNewDialog("Create New Account", step);
            ASSERT_NE(step, nullptr);
            if (i < cancelled) {
                Enter(step, IDC_ENTRY_EDIT, i == 0 ? "Never" : "10.00");
                PressAndWaitForClose(step, IDOK);
            }
        }
        PressAndWaitForClose(step, IDCANCEL);
        EXPECT_TRUE(NothingPopsUp()) << "step " << cancelled;
        EXPECT_EQ(WindowText(Main()), "Tillora - [Kept]") << "step " << cancelled;
        EXPECT_EQ(RowDescription(0), "Groceries") << "step " << cancelled;
    }
    // CHECK1 is taken, so a half-created account would have shown up as CHECK2.
    EXPECT_FALSE(FileExists(AccountPath("CHECK2.TLR")));
    ExitProgram();
    EXPECT_EQ(ReadFileBytes(AccountPath("CHECK1.TLR")), before);

    Start();
    ChooseOnStartupScreen(IDC_START_RECENT);
    EXPECT_EQ(WindowText(Main()), "Tillora - [Kept]") << "the kept account is still the most recent one";
    ExitProgram();
}

TEST_F(AccountLifeCycleTest, ASecondAccountBecomesCheck2AndBothAreListed)
{
    WriteAccount("CHECK1.TLR", "First", {{"20240105", "Groceries", 55.5, 0.0, false}});
    Bytes first = ReadFileBytes(AccountPath("CHECK1.TLR"));
    Start();
    ChooseOnStartupScreen(IDC_START_CREATE);
    CreateThroughSteps("Second", "10.00", "01/31/24");
    EXPECT_TRUE(FileExists(AccountPath("CHECK2.TLR")));
    EXPECT_EQ(ReadFileBytes(AccountPath("CHECK1.TLR")), first) << "the existing account is untouched";

    Choose(IDM_OPEN_ACCOUNT);
    HWND list = WaitForOpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListedNames(list), (std::vector<std::string>{"First", "Second"}));
    // No click has been made yet: the first entry is already selected when the list opens. Other
    // tests rely on this when they press OK straight away.
    EXPECT_TRUE(ShowsFileName(list, "CHECK1.TLR"));
    EXPECT_EQ(FocusedWindow(list), Control(list, IDC_ACCOUNT_LIST));
    ClickListItem(list, 1);
    EXPECT_TRUE(ShowsFileName(list, "CHECK2.TLR"));
    ClickListItem(list, 0);
    EXPECT_TRUE(ShowsFileName(list, "CHECK1.TLR"));
    PressAndWaitForClose(list, IDCANCEL);
    EXPECT_EQ(WindowText(Main()), "Tillora - [Second]") << "Cancel keeps the open account";

    Choose(IDM_OPEN_ACCOUNT);
    list = WaitForOpenList();
    ASSERT_NE(list, nullptr);
    DoubleClickListItem(list, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(list); })) << "a double-click opens at once";
    // The list closes before the account is necessarily on show, so the title and rows are read
    // once the program is idle.
    m_App.WaitForIdle();
    EXPECT_EQ(WindowText(Main()), "Tillora - [First]");
    EXPECT_EQ(RowDescription(0), "Groceries");
    ExitProgram();
}

TEST_F(AccountLifeCycleTest, TheListShowsEveryAccountFileOfTheFolderInOrder)
{
    // The files are written in a different order from the one expected in the list, so the
    // folder's own order cannot pass by chance.
    WriteAccount("zeta.TLR", "Zeta");
    WriteAccount("SAMPLE.TLR", "Sample");
    WriteAccount("Alpha.TLR", "Alpha");
    WriteAccount("CHECK1.TLR", "Check one");
    // Named like Alpha's information file, but an account by its content.
    WriteAccount("ALPHAI.TLR", "Alpha's neighbour");
    // Three files that must not be listed. The first two have the right extension but not the
    // content of an account; the third has the content but the wrong extension.
    ASSERT_TRUE(WriteFileBytes(AccountPath("SAMPLEI.TLR"), Bytes{0x08, 0x00, 0x00, 0x00, 'P', 'E', 'L'}));
    ASSERT_TRUE(WriteFileBytes(AccountPath("NOTES.TLR"), Bytes{'n', 'o', 't', 'e', 's'}));
    ASSERT_TRUE(WriteFileBytes(AccountPath("Other.txt"), AccountBytes("Not an account file name", {})));
    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    HWND list = WaitForOpenList();
    ASSERT_NE(list, nullptr);
    // CHECK1 and SAMPLE come first, and the others follow by file name without regard to case. A
    // case-sensitive order would put ALPHAI.TLR before Alpha.TLR, since 'L' sorts before 'l'.
    EXPECT_EQ(ListedNames(list),
              (std::vector<std::string>{"Check one", "Sample", "Alpha", "Alpha's neighbour", "Zeta"}));
    const char* fileNames[] = {"CHECK1.TLR", "SAMPLE.TLR", "Alpha.TLR", "ALPHAI.TLR", "zeta.TLR"};
    // Goes from the bottom up because entry 0 is selected at the start. Each click then changes
    // the selection, and the label has to follow it.
    for (int i = 4; i >= 0; --i) {
        ClickListItem(list, i);
        EXPECT_TRUE(ShowsFileName(list, fileNames[i]));
    }
    ClickListItem(list, 4);
    PressAndWaitForClose(list, IDOK);
    EXPECT_EQ(WindowText(Main()), "Tillora - [Zeta]");
    ExitProgram();
}

TEST_F(AccountLifeCycleTest, DeletingTheOtherAccountKeepsTheOpenOne)
{
    WriteAccount("CHECK1.TLR", "Open one", {{"20240105", "Groceries", 55.5, 0.0, false}});
    WriteAccount("CHECK2.TLR", "Old one");
    // An information file is put beside the account so that the test can see both go. The
    // read-only attribute on the next line is the harder case, as Windows refuses to delete such a
    // file while the attribute is set.
    ASSERT_TRUE(WriteFileBytes(AccountPath("CHECK2I.TLR"), Bytes(44, 1)));
    ASSERT_TRUE(SetFileAttributesA(AccountPath("CHECK2.TLR").c_str(), FILE_ATTRIBUTE_READONLY));
    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    OpenFromList(0);

    Choose(IDM_DELETE_ACCOUNT);
    HWND list = WaitForNewDialog("Delete Existing Account");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListedNames(list), (std::vector<std::string>{"Open one", "Old one"}));
    ClickListItem(list, 1);
    PressAndWaitForClose(list, IDOK);
    HWND verify = WaitForNewDialog("Delete Account Verification");
    ASSERT_NE(verify, nullptr);
    // The verification dialog repeats the name and the file name, which shows that the clicked
    // entry, and not the open account, is about to be deleted.
    EXPECT_EQ(WindowText(Control(verify, 2110)), "Old one");
    EXPECT_EQ(WindowText(Control(verify, IDC_ACCOUNT_FILE_NAME)), "CHECK2.TLR");
    PressAndWaitForClose(verify, IDCANCEL);
    EXPECT_TRUE(FileExists(AccountPath("CHECK2.TLR"))) << "Cancel deletes nothing";

    Choose(IDM_DELETE_ACCOUNT);
    list = WaitForNewDialog("Delete Existing Account");
    ASSERT_NE(list, nullptr);
    ClickListItem(list, 1);
    PressAndWaitForClose(list, IDOK);
    verify = WaitForNewDialog("Delete Account Verification");
    ASSERT_NE(verify, nullptr);
    PressAndWaitForClose(verify, IDOK);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_FALSE(FileExists(AccountPath("CHECK2.TLR"))) << "a read-only account is deleted too";
    EXPECT_FALSE(FileExists(AccountPath("CHECK2I.TLR")));
    EXPECT_EQ(WindowText(Main()), "Tillora - [Open one]");
    EXPECT_EQ(RowDescription(0), "Groceries");
    ExitProgram();
}

TEST_F(AccountLifeCycleTest, DeletingTheOpenAccountAsksForAnotherUntilOneIsOpen)
{
    WriteAccount("CHECK1.TLR", "Doomed", {{"20240105", "Groceries", 55.5, 0.0, false}});
    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    OpenFromList(0);
    Choose(IDM_DELETE_ACCOUNT);
    HWND list = WaitForNewDialog("Delete Existing Account");
    ASSERT_NE(list, nullptr);
    // No click is needed: the folder holds one account and the first entry is preselected.
    PressAndWaitForClose(list, IDOK);
    HWND verify = WaitForNewDialog("Delete Account Verification");
    ASSERT_NE(verify, nullptr);
    EXPECT_EQ(WindowText(Control(verify, 2110)), "Doomed");
    PressAndWaitForClose(verify, IDOK);

    HWND choice = WaitForNewDialog(ACCOUNT_CAPTION_TITLE);
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(FileExists(AccountPath("CHECK1.TLR")));
    EXPECT_FALSE(FileExists(AccountPath("CHECK1I.TLR")));
    EXPECT_EQ(WindowText(Main()), "Tillora");
    EXPECT_EQ(RowDescription(0), "") << "no account is open";
    EXPECT_EQ(FocusedWindow(choice), Control(choice, IDC_START_OPEN));
    // Choosing to open while the folder is empty must not end the loop. The message appears, and
    // then the same choice is offered again.
    PressAndWaitForClose(choice, IDC_START_OPEN);
    EXPECT_EQ(ExpectMessage("Open Existing Account", NEED_AN_ACCOUNT), Main());

    choice = WaitForNewDialog(ACCOUNT_CAPTION_TITLE);
    ASSERT_NE(choice, nullptr);
    PressAndWaitForClose(choice, IDC_START_CREATE);
    CreateThroughSteps("Fresh", "5.00", "02/01/24");
    EXPECT_EQ(WindowText(Main()), "Tillora - [Fresh]");
    // The deleted account's number is free again, so the new account gets CHECK1 and not CHECK2.
    EXPECT_TRUE(FileExists(AccountPath("CHECK1.TLR")));
    EXPECT_TRUE(NothingPopsUp()) << "dialog 12 is gone once an account is open";
    ExitProgram();
}

TEST_F(AccountLifeCycleTest, QuittingAfterDeletingTheOpenAccountLeavesNoMostRecentAccount)
{
    WriteAccount("CHECK1.TLR", "Doomed");
    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    OpenFromList(0);
    ExitProgram();

    Start();
    ChooseOnStartupScreen(IDC_START_RECENT);
    // Makes sure the first run really left a most recent account. Otherwise the message expected
    // at the end would prove nothing.
    ASSERT_EQ(WindowText(Main()), "Tillora - [Doomed]");
    Choose(IDM_DELETE_ACCOUNT);
    HWND list = WaitForNewDialog("Delete Existing Account");
    ASSERT_NE(list, nullptr);
    PressAndWaitForClose(list, IDOK);
    HWND verify = WaitForNewDialog("Delete Account Verification");
    ASSERT_NE(verify, nullptr);
    PressAndWaitForClose(verify, IDOK);
    HWND choice = WaitForNewDialog(ACCOUNT_CAPTION_TITLE);
    ASSERT_NE(choice, nullptr);
    // Cancelling this dialog ends the program, as no account is open to go back to.
    PressAndWaitForClose(choice, IDC_DIALOG_CANCEL);
    ExpectExit();

    // A valid account is put back under the very same path. Had the program kept the old entry, it
    // would now open "Another"; the message shows that the entry itself was cleared, not merely
    // that its file was missing.
    WriteAccount("CHECK1.TLR", "Another");
    Start();
    ChooseOnStartupScreen(IDC_START_RECENT);
    ExpectMessage("Most Recently Used Account",
                  "You have not recently opened an account. \nAfter you open an account and then quit, you will \n"
                  "be able to open your most recently used account.");
    ChooseOnStartupScreen(IDC_DIALOG_CANCEL);
    ExpectExit();
}

// The middle run opens nothing and is left by Cancel. It must not overwrite or clear what the
// first run recorded.
TEST_F(AccountLifeCycleTest, QuittingFromTheStartupScreenKeepsTheMostRecentAccount)
{
    WriteAccount("CHECK1.TLR", "Remembered");
    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    OpenFromList(0);
    ExitProgram();
    Start();
    ChooseOnStartupScreen(IDC_DIALOG_CANCEL);
    ExpectExit();
    Start();
    ChooseOnStartupScreen(IDC_START_RECENT);
    EXPECT_EQ(WindowText(Main()), "Tillora - [Remembered]");
    ExitProgram();
}

TEST_F(AccountLifeCycleTest, FilesThatCannotBeOpenedAreReportedAndTheStartupScreenComesBack)
{
    WriteAccount("CHECK1.TLR", "Busy");
    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    OpenFromList(0);
    ExitProgram();

    {
        LockedFile lock(AccountPath("CHECK1.TLR"));
        ASSERT_TRUE(lock.IsLocked());
        Start();
        ChooseOnStartupScreen(IDC_START_RECENT);
        EXPECT_EQ(ExpectMessage("File Read Error", "Unable to open account " + AccountPath("CHECK1.TLR") + "."),
                  Main());
        // Building the list reads each account file, so the locked one is reported first. It is
        // then left out, the list is empty, and the second message follows.
        ChooseOnStartupScreen(IDC_START_OPEN);
        ExpectMessage("File Read Error", "Unable to open account " + AccountPath("CHECK1.TLR") + ".");
        ExpectMessage("No Accounts Found", NO_ACCOUNTS_TO_SELECT);
        EXPECT_NE(WaitForStartupScreen(), nullptr);
        EXPECT_EQ(WindowText(Main()), "Tillora");
        ChooseOnStartupScreen(IDC_DIALOG_CANCEL);
        ExpectExit();
    }

    // Comes after the block because the file could not be rewritten while the lock was held.
    // CHECK1 is still the most recent account, so the damaged content is met without going through
    // the list.
    ASSERT_TRUE(WriteFileBytes(AccountPath("CHECK1.TLR"), Bytes{'h', 'e', 'l', 'l', 'o'}));
    WriteAccount("SAMPLE.TLR", "Sample");
    Start();
    ChooseOnStartupScreen(IDC_START_RECENT);
    EXPECT_EQ(ExpectMessage("File Type Error", "This is not a Tillora file or the file has been damaged."), Main());
    EXPECT_EQ(WindowText(Main()), "Tillora");
    ChooseOnStartupScreen(IDC_START_OPEN);
    HWND list = WaitForOpenList();
    ASSERT_NE(list, nullptr);
    // A damaged file draws a message when it is opened as the most recent account, but the list
    // leaves it out silently.
    EXPECT_EQ(ListedNames(list), (std::vector<std::string>{"Sample"})) << "a file that is no account is not listed";
    PressAndWaitForClose(list, IDCANCEL);
    EXPECT_NE(WaitForStartupScreen(), nullptr);
    ChooseOnStartupScreen(IDC_DIALOG_CANCEL);
    ExpectExit();

    WriteAccount("CHECK1.TLR", "Read only", {{"20240105", "Groceries", 55.5, 0.0, false}});
    // Set after the write, since a read-only file cannot be opened for writing. Unlike a locked
    // file, it opens without any message.
    ASSERT_TRUE(SetFileAttributesA(AccountPath("CHECK1.TLR").c_str(), FILE_ATTRIBUTE_READONLY));
    Start();
    ChooseOnStartupScreen(IDC_START_RECENT);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(WindowText(Main()), "Tillora - [Read only]");
    EXPECT_EQ(RowDescription(0), "Groceries");
    ExitProgram();
}

TEST_F(AccountLifeCycleTest, ALockedAccountIsNotDeleted)
{
    WriteAccount("CHECK1.TLR", "Open one");
    WriteAccount("CHECK2.TLR", "In use");
    Bytes inUse = ReadFileBytes(AccountPath("CHECK2.TLR"));
    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    OpenFromList(0);
    Choose(IDM_DELETE_ACCOUNT);
    HWND list = WaitForNewDialog("Delete Existing Account");
    ASSERT_NE(list, nullptr);
    ClickListItem(list, 1);
    PressAndWaitForClose(list, IDOK);
    HWND verify = WaitForNewDialog("Delete Account Verification");
    ASSERT_NE(verify, nullptr);
    {
        // Locked only once the verification dialog is up. An earlier lock would already be
        // reported while the list is being built, and the account would not be there to choose.
        LockedFile lock(AccountPath("CHECK2.TLR"));
        ASSERT_TRUE(lock.IsLocked());
        // Press and not PressAndWaitForClose: the dialog stays open behind its error message and
        // goes away after that has been answered.
        Press(verify, IDOK);
        EXPECT_EQ(ExpectMessage("File Error", "Unable to delete account " + AccountPath("CHECK2.TLR") + "."), verify);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(verify); }));
    }
    // Read after the lock has been released, because the lock would keep the test itself out as
    // well.
    EXPECT_EQ(ReadFileBytes(AccountPath("CHECK2.TLR")), inUse);
    EXPECT_EQ(WindowText(Main()), "Tillora - [Open one]");
    ExitProgram();
}

TEST_F(AccountLifeCycleTest, TheDiskCheckLooksAtTheAccountFolder)
{
    WriteAccount("CHECK1.TLR", "Gone");
    Start();
    // Removed while the start-up screen is showing. The expected message is about the disk, not
    // the one about needing to create an account, so a missing folder is told apart from an empty
    // one.
    DeleteTree(AccountFolder());
    ASSERT_FALSE(DirectoryExists(AccountFolder()));
    ChooseOnStartupScreen(IDC_START_OPEN);
    EXPECT_EQ(ExpectMessage("Disk Error", "The disk is not ready."), Main());
    EXPECT_NE(WaitForStartupScreen(), nullptr);
    ChooseOnStartupScreen(IDC_DIALOG_CANCEL);
    ExpectExit();
}

TEST_F(AccountLifeCycleTest, AnAccountWhoseFileCannotBeCreatedStaysOpenInMemory)
{
    const char SAVE_FAILED[] =
        "Cannot save Tillora data because there is not enough free disk space.\n"
        "Delete files to free disk space and then try again.";
    Start();
    DeleteTree(AccountFolder());
    ChooseOnStartupScreen(IDC_START_CREATE);
    HWND step = nullptr;
    const char* entries[] = {"Nowhere", "20.00", "12/31/08"};
    // The steps are walked through by hand because a save error comes up straight after the last
    // one, before the message about outstanding transactions.
    for (const char* entry : entries) {
        step = WaitForNewDialog("Create New Account", step);
        ASSERT_NE(step, nullptr);
        Enter(step, IDC_ENTRY_EDIT, entry);
        PressAndWaitForClose(step, IDOK);
    }
    ExpectMessage("Error Saving File", SAVE_FAILED);
    ExpectMessage("Create New Account",
                  "You will now need to enter any outstanding transactions\n"
                  "that are not shown on your last statement for this checking account.");
    // The failed save is reported a second time after that message. The account still has to be on
    // show with its balance, and the folder must not be created again.
    ExpectMessage("Error Saving File", SAVE_FAILED);
    EXPECT_EQ(WindowText(Main()), "Tillora - [Nowhere]");
    EXPECT_EQ(CellText(ENDING_BALANCE_CELL), "20.00");
    EXPECT_FALSE(DirectoryExists(AccountFolder()));
    // Ends the process without the Exit command, so what happens on leaving with an account that
    // cannot be saved is not part of this test.
    m_App.Kill();
}

TEST_F(AccountLifeCycleTest, BalancesBeyondTheDisplayLimitAreReportedAndTheAccountOpensAllTheSame)
{
    // Each deposit fits the display by itself, but together they make 12,000,000.00, one digit
    // more than the seven before the decimal point that the starred pattern allows.
    WriteAccount(
        "CHECK1.TLR", "Rich",
        {{"20240105", "Lottery", 0.0, 6000000.0, false}, {"20240106", "Lottery again", 0.0, 6000000.0, false}});
    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    OpenFromList(0);
    EXPECT_EQ(ExpectMessage("Data Entry Error", "The ending balance will be too large to display correctly."), Main());
    EXPECT_EQ(WindowText(Main()), "Tillora - [Rich]");
    EXPECT_EQ(RowDescription(0), "Lottery");
    // The balance cell shows stars in place of a cut-off number, while the rows themselves are
    // filled as usual.
    EXPECT_EQ(CellText(ENDING_BALANCE_CELL), "*,***,***.**");
    m_App.Kill();
}

} // namespace
