// Typing into the register of the real program: what each cell accepts, where Tab and Enter
// go, the messages that refuse a field, and the bytes of the account file after each save.
#include "gui/RegisterTestFixture.h"
#include "resources/ResourceIds.h"

#include <cstring>
#include <string>
#include <vector>

using namespace gui;
using namespace regtest;

namespace {

// Cells are numbered seven to a row, so the 19 rows of the grid take 0 to 132 and the two balance
// cells come next.
constexpr int OPENING_BALANCE_CELL = 133;
constexpr int ENDING_BALANCE_CELL = 134;

using Bytes = std::vector<uint8_t>;

// Expected amounts are the eight bytes of a little-endian IEEE double, so a saved amount is
// compared bit for bit. 12.50 is 0x4029000000000000, which puts 29 40 at the end.
const Bytes ZERO = {0, 0, 0, 0, 0, 0, 0, 0};
const Bytes TEN = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x24, 0x40};
const Bytes TWENTY = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x34, 0x40};
const Bytes TWELVE_FIFTY = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x29, 0x40};

// Each test opens an account, drives the cells with keys and mouse, then compares the focus, the
// cell texts and the records read back from the account file. A row is saved when it is left, so a
// new value is looked for in the file after a move to another row.
class RegisterInputTest : public RegisterTest {};

// Row 3 starts without a payment, so 12.50 has to show up both in its record and in every balance
// from there down. Enter ends the row, which is what saves it.
TEST_F(RegisterInputTest, APaymentTypedInRowThreeIsStoredSavedAndEnterStartsTheNextRow)
{
    std::vector<Txn> txns = Numbered(8);
    txns[3].payment = 0.0;
    OpenAccount(txns);
    Bytes before = AccountFile();
    // Eight transactions take nine records. RecordAt counts by transaction, so index 3 is row 3
    // here.
    ASSERT_EQ(before.size(), 9 * RECORD);

    Click(3, PAYMENT);
    ASSERT_EQ(Focus(), (CellPos{3, PAYMENT}));
    Type("12.50");
    Press(VK_RETURN);

    EXPECT_TRUE(NoMessage());
    EXPECT_EQ(Focus(), (CellPos{4, DATE}));
    EXPECT_EQ(Selection(), std::make_pair(0, 8)) << "the date is selected, so typing replaces it";
    Bytes file = AccountFile();
    ASSERT_EQ(file.size(), 9 * RECORD);
    Bytes saved = RecordAt(file, 3);
    EXPECT_EQ(Payment(saved), TWELVE_FIFTY);
    EXPECT_EQ(Deposit(saved), ZERO);
    EXPECT_EQ(TextAt(saved, 2, 9), "20080304");
    EXPECT_EQ(TextAt(saved, 22, 90), "T03");
    for (size_t i : {0u, 1u, 2u, 4u, 5u, 6u, 7u})
        EXPECT_EQ(RecordAt(file, i), RecordAt(before, i)) << "record " << i;
    EXPECT_EQ(Text(3, PAYMENT), "12.50");
    // Three payments of 10.00 and one of 12.50 make -42.50. The four rows below add 40.00 more,
    // hence -82.50 in row 7 and in the ending balance.
    EXPECT_EQ(Text(3, BALANCE), "-42.50");
    EXPECT_EQ(Text(7, BALANCE), "-82.50");
    EXPECT_EQ(Text(ENDING_BALANCE_CELL), "-82.50");
    EXPECT_EQ(Text(OPENING_BALANCE_CELL), "0.00");
    ExitProgram();
}

// The start is the last stop of the row, so the first Tab has to wrap to the date. Seven presses
// make one full round, and the balance cell is passed over.
TEST_F(RegisterInputTest, TabGoesRoundTheRowAndSelectsEachCell)
{
    std::vector<Txn> txns = Numbered(8);
    txns[2].number = "104";
    OpenAccount(txns);
    Click(2, R_FLD);
    ASSERT_EQ(Focus(), (CellPos{2, R_FLD}));
    // Each length is that of the whole cell text: 8 for "03/03/08", 3 for "104" and "T02", 5 for
    // "10.00", 0 for an empty cell.
    const struct {
        int field;
        int length;
    } order[] = {{DATE, 8}, {NUM, 3}, {DESCRIPTION, 3}, {PAYMENT, 5}, {DEPOSIT, 0}, {R_FLD, 0}, {DATE, 8}};
    for (const auto& next : order) {
        Press(VK_TAB);
        EXPECT_EQ(Focus(), (CellPos{2, next.field}));
        EXPECT_EQ(Selection(), std::make_pair(0, next.length)) << next.field;
    }
    EXPECT_TRUE(NoMessage());
    EXPECT_EQ(AccountFile().size(), 9 * RECORD);
    ExitProgram();
}

// Where Enter goes depends on the payment: a nonzero one finishes the row, while zero leaves the
// amount to be given as a deposit.
TEST_F(RegisterInputTest, EnterAfterAPaymentAZeroPaymentAndADeposit)
{
    OpenAccount(Numbered(8));
    Click(1, PAYMENT);
    Type("5");
    Press(VK_RETURN);
    EXPECT_EQ(Focus(), (CellPos{2, DATE})) << "a payment ends the row";

    Click(2, PAYMENT);
    Type("0");
    Press(VK_RETURN);
    EXPECT_EQ(Focus(), (CellPos{2, DEPOSIT})) << "a zero payment goes on to the deposit";
    Type("7.25");
    Press(VK_RETURN);
    EXPECT_EQ(Focus(), (CellPos{3, DATE})) << "a deposit ends the row";
    EXPECT_TRUE(NoMessage());

    Bytes file = AccountFile();
    EXPECT_EQ(Payment(RecordAt(file, 1)), (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x40}));
    EXPECT_EQ(Payment(RecordAt(file, 2)), ZERO);
    EXPECT_EQ(Deposit(RecordAt(file, 2)), (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1D, 0x40}));
    EXPECT_EQ(Text(2, PAYMENT), "");
    EXPECT_EQ(Text(2, DEPOSIT), "7.25");
    // Row 0 counts -10.00, row 1 now -5.00 and row 2 +7.25, which makes -7.75.
    EXPECT_EQ(Text(2, BALANCE), "-7.75");

    Click(3, DEPOSIT);
    Press(VK_RETURN);
    EXPECT_EQ(Focus(), (CellPos{4, DATE})) << "an empty deposit ends the row too";
    ExitProgram();
}

TEST_F(RegisterInputTest, TheReconcileCellCapitalisesAndRefusesEverythingElse)
{
    OpenAccount(Numbered(8));
    // The All view shows a row whatever its mark, so rows 4 to 6 keep their places while marks are
    // typed.
    Choose(IDM_VIEW_ALL);
    Click(4, R_FLD);
    Type("r");
    EXPECT_EQ(Text(4, R_FLD), "R");
    Press(VK_TAB);
    EXPECT_EQ(Focus(), (CellPos{4, DATE}));
    EXPECT_TRUE(NoMessage());

    // The Tab above stayed inside row 4. This click is the move that leaves the row and so writes
    // record 4.
    Click(5, R_FLD);
    EXPECT_EQ(TextAt(RecordAt(AccountFile(), 4), 0, 2), "R") << "leaving the row saved the mark";
    Type("x");
    EXPECT_EQ(Text(5, R_FLD), "X");
    Press(VK_TAB);
    ExpectMessage("Entry Error", RECONCILE_MESSAGE);
    // A refused mark is wiped from its cell, unlike a refused date or amount, which stays there to
    // be corrected.
    EXPECT_EQ(Text(5, R_FLD), "");
    EXPECT_EQ(Focus(), (CellPos{5, R_FLD}));

    Type("1");
    Click(6, DESCRIPTION);
    ExpectMessage("Entry Error", RECONCILE_MESSAGE);
    EXPECT_EQ(Text(5, R_FLD), "");
    EXPECT_EQ(Focus(), (CellPos{5, R_FLD})) << "the row is not left";
    EXPECT_EQ(TextAt(RecordAt(AccountFile(), 5), 0, 2), "");
    ExitProgram();
}

TEST_F(RegisterInputTest, AmountsFollowTheRegisterRule)
{
    OpenAccount(Numbered(8));
    // Spaces and commas are dropped before the number is read: "12 34" is 1234.00, and "1234,50"
    // is 123450.00, since the comma is no decimal point.
    const struct {
        const char* typed;
        Bytes stored;
        const char* shown;
    } accepted[] = {
        {"1,234.50", {0x00, 0x00, 0x00, 0x00, 0x00, 0x4A, 0x93, 0x40}, "1,234.50"},
        {"12 34", {0x00, 0x00, 0x00, 0x00, 0x00, 0x48, 0x93, 0x40}, "1,234.00"},
        {"1234,50", {0x00, 0x00, 0x00, 0x00, 0xA0, 0x23, 0xFE, 0x40}, "123,450.00"},
        {"999999.99", {0xAE, 0x47, 0xE1, 0xFA, 0x7F, 0x84, 0x2E, 0x41}, "999,999.99"},
    };
    Click(0, PAYMENT);
    int row = 0;
    for (const auto& c : accepted) {
        // Down keeps the column, so each round begins in the payment one row lower. With the focus
        // elsewhere the remaining amounts would land in the wrong cells, so the test stops here.
        ASSERT_EQ(Focus(), (CellPos{row, PAYMENT}));
        Type(c.typed);
        Press(VK_DOWN);
        EXPECT_TRUE(NoMessage()) << c.typed;
        EXPECT_EQ(Payment(RecordAt(AccountFile(), row)), c.stored) << c.typed;
        EXPECT_EQ(Text(row, PAYMENT), c.shown) << c.typed;
        ++row;
    }

    Bytes before = AccountFile();
    // After four accepted amounts the focus is in row 4, and no refusal may move it. The three
    // texts try a minus sign, a value of one million and a trailing letter.
    for (const char* refused : {"-5", "1000000", "12a"}) {
        Type(refused);
        Press(VK_DOWN);
        ExpectMessage("Amount Error", AMOUNT_MESSAGE);
        EXPECT_EQ(Focus(), (CellPos{4, PAYMENT})) << refused;
        // The refused text stays, fully selected, so the next Type replaces it; "-5" gives (0, 2).
        EXPECT_EQ(Selection(), std::make_pair(0, static_cast<int>(strlen(refused)))) << refused;
        Press(VK_TAB);
        ExpectMessage("Amount Error", AMOUNT_MESSAGE);
        EXPECT_EQ(Focus(), (CellPos{4, PAYMENT})) << refused;
    }
    EXPECT_EQ(AccountFile(), before) << "nothing refused was saved";

    // Backspace deletes the selected "12a". The empty cell is accepted as zero and overwrites the
    // 10.00 the row had before.
    Type("\b");
    Press(VK_DOWN);
    EXPECT_TRUE(NoMessage());
    Bytes emptied = RecordAt(AccountFile(), 4);
    EXPECT_EQ(Payment(emptied), ZERO) << "an empty payment is 0";
    EXPECT_EQ(Deposit(emptied), ZERO);
    EXPECT_EQ(Text(4, PAYMENT), "");
    ExitProgram();
}

// When both amounts are filled in, the cell that has the focus as the row is left wins, and the
// other is cleared. The first half leaves row 2 from the deposit, the second leaves row 3 from the
// payment.
TEST_F(RegisterInputTest, APaymentAndADepositBothTypedKeepTheFieldThatWasLeft)
{
    OpenAccount(Numbered(8));
    Click(2, PAYMENT);
    Type("10");
    Press(VK_TAB);
    Type("20");
    Press(VK_DOWN);
    EXPECT_EQ(Focus(), (CellPos{3, DEPOSIT}));
    Bytes fromDeposit = RecordAt(AccountFile(), 2);
    EXPECT_EQ(Payment(fromDeposit), ZERO);
    EXPECT_EQ(Deposit(fromDeposit), TWENTY);
    EXPECT_EQ(Text(2, PAYMENT), "");
    EXPECT_EQ(Text(2, DEPOSIT), "20.00");

    Type("20");
    // Five Tabs pass R_FLD, DATE, NUM and DESCRIPTION and come round to PAYMENT without leaving
    // row 3.
    Press(VK_TAB);
    Press(VK_TAB);
    Press(VK_TAB);
    Press(VK_TAB);
    Press(VK_TAB);
    ASSERT_EQ(Focus(), (CellPos{3, PAYMENT}));
    Type("10");
    Press(VK_DOWN);
    Bytes fromPayment = RecordAt(AccountFile(), 3);
    EXPECT_EQ(Payment(fromPayment), TEN);
    EXPECT_EQ(Deposit(fromPayment), ZERO);
    EXPECT_EQ(Text(3, PAYMENT), "10.00");
    EXPECT_EQ(Text(3, DEPOSIT), "");
    EXPECT_TRUE(NoMessage());
    ExitProgram();
}

// A check number is saved twice: as up to four characters with a closing zero at offset 15, and as
// a word at offset 20 made from its leading digits. "12a4" stays whole but counts as 12; "123456"
// is cut to "1234" and counts as 1234.
TEST_F(RegisterInputTest, CheckNumbersKeepFourCharactersAndTheirLeadingNumber)
{
    OpenAccount(Numbered(8));
    Click(1, NUM);
    Type("12a4");
    Press(VK_DOWN);
    Type("123456");
    Press(VK_DOWN);
    EXPECT_TRUE(NoMessage());
    Bytes file = AccountFile();
    EXPECT_EQ(BytesAt(RecordAt(file, 1), 15, 5), (Bytes{'1', '2', 'a', '4', 0}));
    EXPECT_EQ(WordAt(RecordAt(file, 1), 20), 12);
    EXPECT_EQ(BytesAt(RecordAt(file, 2), 15, 5), (Bytes{'1', '2', '3', '4', 0}));
    EXPECT_EQ(WordAt(RecordAt(file, 2), 20), 1234);
    EXPECT_EQ(Text(1, NUM), "12a4");
    EXPECT_EQ(Text(2, NUM), "1234");
    ExitProgram();
}

TEST_F(RegisterInputTest, ADescriptionOfAHundredCharactersKeepsItsFirstEightyEight)
{
    OpenAccount(Numbered(8));
    std::string typed;
    // The repeating alphabet makes a text that is shifted or cut at the wrong end differ from the
    // expected one.
    for (int i = 0; i < 100; ++i)
        typed += static_cast<char>('A' + i % 26);
    Click(2, DESCRIPTION);
    Type(typed);
    Press(VK_DOWN);
    Bytes saved = RecordAt(AccountFile(), 2);
    Bytes expected(typed.begin(), typed.begin() + 88);
    expected.push_back(0);
    EXPECT_EQ(BytesAt(saved, 22, 89), expected);
    EXPECT_EQ(Text(2, DESCRIPTION), typed.substr(0, 88));
    EXPECT_TRUE(NoMessage());
    ExitProgram();
}

// Only a change is saved: a space alone is not one, a letter, Delete and a paste are.
TEST_F(RegisterInputTest, WhatCountsAsAChangeOfTheRow)
{
    OpenAccount(Numbered(8));
    Bytes before = AccountFile();
    Click(2, DESCRIPTION);
    // End drops the selection and puts the caret behind the text, so the space is added to "T02"
    // instead of replacing it.
    Press(VK_END);
    Type(" ");
    Press(VK_DOWN);
    EXPECT_EQ(AccountFile(), before) << "a space does not save the row";

    Click(2, DESCRIPTION);
    Type("Rent");
    Press(VK_DOWN);
    EXPECT_EQ(TextAt(RecordAt(AccountFile(), 2), 22, 90), "Rent");

    // The last Down moved to the description of row 3, so Delete empties "T03".
    Press(VK_DELETE);
    Press(VK_DOWN);
    EXPECT_EQ(TextAt(RecordAt(AccountFile(), 3), 22, 90), "") << "Delete is a change";

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Nine bytes hold the eight letters and the closing zero that CF_TEXT requires.
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 9);
    memcpy(GlobalLock(text), "Pharmacy", 9);
    GlobalUnlock(text);
    SetClipboardData(CF_TEXT, text);
    CloseClipboard();
    ASSERT_EQ(Focus(), (CellPos{4, DESCRIPTION}));
    // The message is sent, not posted, so the cell has handled the paste by the time the call
    // returns, unless five seconds pass first.
    SendMessageTimeoutA(Cell(4, DESCRIPTION), WM_PASTE, 0, 0, SMTO_NORMAL, 5000, nullptr);
    EXPECT_EQ(Text(4, DESCRIPTION), "Pharmacy");
    Press(VK_UP);
    EXPECT_EQ(TextAt(RecordAt(AccountFile(), 4), 22, 90), "Pharmacy") << "a paste is a change";
    EXPECT_EQ(Focus(), (CellPos{3, DESCRIPTION}));
    EXPECT_TRUE(NoMessage());
    ExitProgram();
}

TEST_F(RegisterInputTest, InsertDateWorksOnlyInTheDateCell)
{
    OpenAccount(Numbered(8));
    Click(2, DESCRIPTION);
    Choose(IDM_INSERT_DATE);
    ExpectMessage("Incorrect Location", "You must have the cursor in the date field.");
    EXPECT_EQ(Focus(), (CellPos{2, DESCRIPTION}));
    EXPECT_EQ(Text(2, DATE), "03/03/08");

    Click(2, DATE);
    HWND cell = Cell(2, DATE);
    // The parts are a repeat count of 1, the scan code from bit 16 on, and bit 29, which says Alt
    // is held. The key-up message adds bits 30 and 31, for a key that was down and is now
    // released.
    LPARAM withAlt = 1 | (MapVirtualKeyA('D', MAPVK_VK_TO_VSC) << 16) | (1u << 29);
    PostMessageA(cell, WM_SYSKEYDOWN, 'D', withAlt);
    PostMessageA(cell, WM_SYSKEYUP, 'D', withAlt | 0xC0000000u);
    Settle();
    EXPECT_TRUE(NoMessage());
    EXPECT_EQ(Text(2, DATE), TodayText()) << "Alt+D";

    Press(VK_DOWN);
    Bytes file = AccountFile();
    std::string today = TodayText();
    // The cell shows MM/DD/YY and the file keeps YYYYMMDD, so 03/20/08 becomes 20080320.
    std::string key = "20" + today.substr(6, 2) + today.substr(0, 2) + today.substr(3, 2);
    EXPECT_EQ(TextAt(RecordAt(file, 7), 2, 9), key) << "the newest date moves to the end";
    EXPECT_EQ(TextAt(RecordAt(file, 7), 22, 90), "T02");
    EXPECT_EQ(TextAt(RecordAt(file, 2), 22, 90), "T03");
    ExitProgram();
}

// The reconciled first transaction is hidden and forms the opening balance of 9,500,000, so each
// row shows the record one higher: row 1 is record 2, row 2 is record 3.
TEST_F(RegisterInputTest, BalancesBeyondTheDisplayLimitAreRefusedInPlace)
{
    OpenAccount({
        {"20080301", "", "Inheritance", 0.0, 9500000.0, true},
        {"20080302", "", "House", 600000.0, 0.0, false},
        {"20080303", "", "Sale", 0.0, 600000.0, false},
        {"20080304", "", "Rent", 10.0, 0.0, false},
    });
    EXPECT_EQ(Text(ENDING_BALANCE_CELL), "9,499,990.00");

    const std::string endingTooLarge = "The ending balance will be too large to display correctly.";
    Click(2, DEPOSIT);
    // In place of the 10.00 payment this deposit would bring the ending balance to 10,100,000,
    // which is refused. The 400,000 typed later gives 9,900,000, which is accepted.
    Type("600000");
    Press(VK_TAB);
    ExpectMessage("Data Entry Error", endingTooLarge);
    EXPECT_EQ(Focus(), (CellPos{2, DEPOSIT}));
    Press(VK_DOWN);
    ExpectMessage("Data Entry Error", endingTooLarge);
    EXPECT_EQ(Focus(), (CellPos{2, DEPOSIT}));
    Type("400000");
    Press(VK_TAB);
    EXPECT_TRUE(NoMessage());
    EXPECT_EQ(Focus(), (CellPos{2, R_FLD}));
    EXPECT_EQ(Text(2, PAYMENT), "");

    const std::string openingTooLarge =
        "The opening balance will be too large to display correctly. This transaction with this "
        "amount cannot be reconciled (R).";
    Click(1, R_FLD);
    EXPECT_EQ(Deposit(RecordAt(AccountFile(), 3)), (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x6A, 0x18, 0x41}));
    // The mark would move the 600,000 of row 1 into the opening balance and make it 10,100,000,
    // even though the ending balance stays at 9,900,000.
    Type("R");
    Press(VK_TAB);
    ExpectMessage("Data Entry Error", openingTooLarge);
    EXPECT_EQ(Focus(), (CellPos{1, R_FLD}));
    Press(VK_DOWN);
    ExpectMessage("Data Entry Error", openingTooLarge);
    EXPECT_EQ(Focus(), (CellPos{1, R_FLD}));
    EXPECT_EQ(TextAt(RecordAt(AccountFile(), 2), 0, 2), "") << "nothing was saved";

    Type("\b");
    Press(VK_DOWN);
    EXPECT_TRUE(NoMessage());
    EXPECT_EQ(Focus(), (CellPos{2, R_FLD}));
    ExitProgram();
}

// A bad date and then a bad amount hold the focus in row 3 against keys, mouse, wheel, thumb and
// guarded commands. The file keeps its old bytes until both are corrected and the program ends.
TEST_F(RegisterInputTest, ARowWithAnErrorCannotBeLeftAndStopsGuardedCommands)
{
    OpenAccount(Numbered(10));
    Bytes before = AccountFile();
    Click(3, DATE);
    Type("13/45/08");
    Press(VK_DOWN);
    ExpectMessage("Incorrect Date Format", DateMessageText());
    EXPECT_EQ(Focus(), (CellPos{3, DATE}));
    EXPECT_EQ(Selection(), std::make_pair(0, 8));

    Press(VK_UP);
    ExpectMessage("Incorrect Date Format", DateMessageText());
    Press(VK_TAB);
    ExpectMessage("Incorrect Date Format", DateMessageText());
    Click(6, DESCRIPTION);
    ExpectMessage("Incorrect Date Format", DateMessageText());
    Wheel(-120);
    ExpectMessage("Incorrect Date Format", DateMessageText());
    EXPECT_EQ(Focus(), (CellPos{3, DATE}));

    Choose(IDM_ABOUT);
    ExpectMessage("Incorrect Date Format", DateMessageText());
    Settle();
    // The message alone would not show that the command was dropped, so the open dialogs are
    // searched for it as well.
    for (HWND dialog : ProcessDialogs(m_App.ProcessId()))
        EXPECT_NE(WindowText(dialog), "About") << "the guarded command did not run";
    for (int command : {IDM_PRINT, IDM_EXPORT_ACCOUNT, IDM_ACCOUNT_INFO}) {
        Choose(command);
        ExpectMessage("Incorrect Date Format", DateMessageText());
    }
    // Rename has no guard: its dialog opens over the row with the error, and Cancel leaves
    // the row's text in its cells.
    Choose(IDM_RENAME_ACCOUNT);
    HWND rename = WaitForDialog(m_App.ProcessId(), "Rename Account", IDC_NEW_NAME);
    ASSERT_NE(rename, nullptr) << "Rename has no guard";
    ClickButton(GetDlgItem(rename, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(rename); }));
    Settle();
    EXPECT_TRUE(NoMessage());
    EXPECT_EQ(Text(3, DATE), "13/45/08");
    Choose(IDM_EXIT);
    ExpectMessage("Incorrect Date Format", DateMessageText());
    EXPECT_TRUE(m_App.IsRunning());
    EXPECT_EQ(Focus(), (CellPos{3, DATE}));
    EXPECT_EQ(AccountFile(), before);

    // Tab accepts the date and pads it to two digits but stays in the row, so the file is still
    // unchanged when it is compared below.
    Type("3/20/08");
    Press(VK_TAB);
    EXPECT_TRUE(NoMessage());
    EXPECT_EQ(Focus(), (CellPos{3, NUM}));
    EXPECT_EQ(Text(3, DATE), "03/20/08");

    Press(VK_TAB);
    Press(VK_TAB);
    Type("-5");
    ScrollBar(SB_THUMBPOSITION, 7);
    ExpectMessage("Amount Error", AMOUNT_MESSAGE);
    EXPECT_EQ(Focus(), (CellPos{3, PAYMENT})) << "the thumb did not move the focus";
    Choose(IDM_EXIT);
    ExpectMessage("Amount Error", AMOUNT_MESSAGE);
    EXPECT_TRUE(m_App.IsRunning());
    EXPECT_EQ(AccountFile(), before);

    Type("1");
    ExitProgram();
    Bytes file = AccountFile();
    // The other dates run from 03/01 to 03/10, so 03/20 takes the row from record 3 to record 9,
    // the last transaction.
    EXPECT_EQ(TextAt(RecordAt(file, 9), 2, 9), "20080320") << "the changed date moved the row to its place";
    EXPECT_EQ(TextAt(RecordAt(file, 9), 22, 90), "T03");
    EXPECT_EQ(Payment(RecordAt(file, 9)), (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}));
}

TEST_F(RegisterInputTest, ARegisterMessageClosesTheFindDialogFirst)
{
    OpenAccount(Numbered(8));
    const struct {
        const char* typed;
        int field;
        const char* caption;
    } refusals[] = {
        {"x", R_FLD, "Entry Error"},
        {"13/45/08", DATE, "Incorrect Date Format"},
        {"-5", PAYMENT, "Amount Error"},
    };
    for (const auto& r : refusals) {
        Choose(IDM_FIND);
        HWND find = WaitForDialog(m_App.ProcessId(), "Find");
        ASSERT_NE(find, nullptr) << r.caption;
        Click(2, r.field);
        Type(r.typed);
        Press(VK_DOWN);
        // The box is awaited here without ExpectMessage because the Find dialog has to be checked
        // while the box is still open.
        MessageBoxInfo box;
        ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), box)) << r.caption;
        EXPECT_EQ(box.caption, r.caption);
        EXPECT_FALSE(IsWindow(find)) << "the Find dialog closed before " << r.caption;
        AnswerMessageBox(box, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
        Settle();
        EXPECT_EQ(Focus(), (CellPos{2, r.field}));
        // Each correction is what row 2 held at the start, so the next round begins without an
        // error.
        Type(r.field == DATE ? "3/3/08" : r.field == PAYMENT ? "10" : "\b");
        Press(VK_TAB);
        EXPECT_TRUE(NoMessage()) << r.caption;
    }
    ExitProgram();
}

} // namespace
