// Quick fill in the real program: descriptions typed into a new row complete from the
// account's earlier ones and bring their amounts, + and - in the Num cell put in the next
// check number; read back from the cells, their selection and the account file's bytes.
#include "gui/RegisterTestFixture.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace gui;
using namespace regtest;

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes ZERO = {0, 0, 0, 0, 0, 0, 0, 0};
const Bytes FIFTY_TWO_25 = {0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x4A, 0x40};
const Bytes TWO_THOUSAND_500 = {0x00, 0x00, 0x00, 0x00, 0x00, 0x88, 0xA3, 0x40};
const Bytes ONE = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};

std::string Description(const Bytes& record)
{
    return TextAt(record, 22, 90);
}

// The reconciled opening transaction, hidden in the Current view, then rows 0 to 5: two
// Grocery Marts (the later one check 1007 of 52.25), checks 1005 and 1007, a deposit and a
// transaction without an amount. The new row is row 6, record 7 of the file.
std::vector<Txn> QuickFillAccount()
{
    return {
        {"20080229", "", "OPENING BALANCE", 0.0, 100.0, true},
        {"20080301", "1005", "Grocery Mart", 40.00, 0.0, false},
        {"20080303", "", "Gravel Supply", 12.00, 0.0, false},
        {"20080305", "1007", "Grocery Mart", 52.25, 0.0, false},
        {"20080306", "", "Salary", 0.0, 2500.00, false},
        {"20080307", "", "Green Valley Power", 80.00, 0.0, false},
        {"20080308", "", "Void check", 0.0, 0.0, false},
    };
}

constexpr int NEW_ROW = 6;
constexpr size_t NEW_RECORD = 7;

class QuickFillTest : public RegisterTest {
protected:
    // Down from the last transaction into the blank row below it; the date typed, Tab to Num.
    void StartNewRow()
    {
        OpenAccount(QuickFillAccount());
        Click(NEW_ROW - 1, DATE);
        Press(VK_DOWN);
        ASSERT_EQ(Focus(), (CellPos{NEW_ROW, DATE}));
        Type("03/09/08");
        Press(VK_TAB);
        ASSERT_EQ(Focus(), (CellPos{NEW_ROW, NUM}));
    }

    void StartNewDescription()
    {
        StartNewRow();
        Press(VK_TAB);
        ASSERT_EQ(Focus(), (CellPos{NEW_ROW, DESCRIPTION}));
    }

    // Characters typed into the focused cell, a "\b" pressing Backspace.
    void TypeKeys(const char* keys)
    {
        for (const char* c = keys; *c; ++c) {
            if (*c == '\b')
                Press(VK_BACK);
            else
                Type(std::string(1, *c));
        }
        Settle();
    }
};

TEST_F(QuickFillTest, TheDescriptionCompletesAndTabBringsTheLastPaymentIntoTheNewRow)
{
    StartNewDescription();
    Type("Gro");
    Settle();
    EXPECT_EQ(Text(NEW_ROW, DESCRIPTION), "Grocery Mart");
    EXPECT_EQ(Selection(), std::make_pair(3, 12)) << "\"cery Mart\" is selected";

    Press(VK_TAB);
    EXPECT_EQ(Focus(), (CellPos{NEW_ROW, PAYMENT}));
    EXPECT_EQ(Text(NEW_ROW, PAYMENT), "52.25") << "the later Grocery Mart's payment";
    EXPECT_EQ(Selection(), std::make_pair(0, 5)) << "typing replaces the amount";
    EXPECT_EQ(Text(NEW_ROW, DEPOSIT), "");
    EXPECT_EQ(Text(NEW_ROW, NUM), "") << "the number stays as typed";

    Press(VK_RETURN);
    EXPECT_TRUE(NoMessage());
    EXPECT_EQ(Focus(), (CellPos{NEW_ROW + 1, DATE}));
    Bytes saved = RecordAt(AccountFile(), NEW_RECORD);
    EXPECT_EQ(Description(saved), "Grocery Mart");
    EXPECT_EQ(Payment(saved), FIFTY_TWO_25);
    EXPECT_EQ(Deposit(saved), ZERO);
    EXPECT_EQ(TextAt(saved, 2, 9), "20080309");
    EXPECT_EQ(BytesAt(saved, 15, 7), (Bytes{0, 0, 0, 0, 0, 0, 0})) << "no number";
    ExitProgram();
}

// A click takes the proposal as Tab does; a deposit comes on its own side, with its commas.
// An existing transaction, even one without an amount, only gets the description.
TEST_F(QuickFillTest, AClickTakesADepositAndAnExistingTransactionKeepsItsAmounts)
{
    StartNewDescription();
    Type("sal");
    Settle();
    EXPECT_EQ(Text(NEW_ROW, DESCRIPTION), "Salary") << "the stored case";
    EXPECT_EQ(Selection(), std::make_pair(3, 6));
    Click(NEW_ROW, DEPOSIT);
    EXPECT_EQ(Focus(), (CellPos{NEW_ROW, DEPOSIT}));
    EXPECT_EQ(Text(NEW_ROW, DEPOSIT), "2,500.00");
    EXPECT_EQ(Text(NEW_ROW, PAYMENT), "");
    Press(VK_RETURN);
    EXPECT_TRUE(NoMessage());
    Bytes file = AccountFile();
    EXPECT_EQ(Description(RecordAt(file, NEW_RECORD)), "Salary");
    EXPECT_EQ(Deposit(RecordAt(file, NEW_RECORD)), TWO_THOUSAND_500);
    EXPECT_EQ(Payment(RecordAt(file, NEW_RECORD)), ZERO);

    for (int row : {5, 4}) {
        Click(row, DESCRIPTION);
        Type("Gro");
        Settle();
        EXPECT_EQ(Text(row, DESCRIPTION), "Grocery Mart") << "row " << row;
        Press(VK_TAB);
        EXPECT_EQ(Focus(), (CellPos{row, PAYMENT}));
        Press(VK_DOWN);
    }
    EXPECT_TRUE(NoMessage());
    file = AccountFile();
    Bytes voided = RecordAt(file, 6);
    EXPECT_EQ(Description(voided), "Grocery Mart");
    EXPECT_EQ(Payment(voided), ZERO) << "an existing transaction gets no amount";
    EXPECT_EQ(Deposit(voided), ZERO);
    Bytes power = RecordAt(file, 5);
    EXPECT_EQ(Description(power), "Grocery Mart");
    EXPECT_EQ(Payment(power), (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x54, 0x40})) << "80.00 as it was";
    ExitProgram();
}

// Backspace takes the selected proposal away and proposes nothing until the next character;
// Esc takes back only the proposal; what is pasted is not completed, nor is the opening
// transaction's text.
TEST_F(QuickFillTest, BackspaceEscAndPasteLeaveWhatWasTyped)
{
    StartNewDescription();
    const struct {
        const char* typed;
        const char* shown;
        int selectedFrom;
        int selectedTo;
    } steps[] = {
        {"Gro", "Grocery Mart", 3, 12},
        {"\b", "Gro", 3, 3},
        {"\b", "Gr", 2, 2},
        {"a", "Gravel Supply", 3, 13},
        {"x", "Grax", 4, 4},
        {"\b\b\b\bOP", "OP", 2, 2},
        {"\b\bgre", "Green Valley Power", 3, 18},
    };
    for (const auto& step : steps) {
        TypeKeys(step.typed);
        EXPECT_EQ(Text(NEW_ROW, DESCRIPTION), step.shown) << "after \"" << step.typed << "\"";
        EXPECT_EQ(Selection(), std::make_pair(step.selectedFrom, step.selectedTo)) << "after \"" << step.typed << "\"";
    }

    Press(VK_ESCAPE);
    EXPECT_EQ(Text(NEW_ROW, DESCRIPTION), "gre");
    EXPECT_EQ(Selection(), std::make_pair(3, 3));
    EXPECT_EQ(Focus(), (CellPos{NEW_ROW, DESCRIPTION}));
    Press(VK_TAB);
    EXPECT_EQ(Text(NEW_ROW, PAYMENT), "") << "nothing taken, nothing brought";

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), "Gro", 4);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    Click(NEW_ROW, DESCRIPTION);
    Type("\x16");    // Ctrl+V
    Settle();
    EXPECT_EQ(Text(NEW_ROW, DESCRIPTION), "Gro") << "a paste is not completed";
    EXPECT_EQ(Selection(), std::make_pair(3, 3));
    ExitProgram();
}

TEST_F(QuickFillTest, PlusAndMinusInTheNumCellPutInTheNextCheckNumber)
{
    StartNewRow();
    const struct {
        const char* typed;
        const char* shown;
    } steps[] = {
        {"+", "1008"},           // after checks 1005 and 1007
        {"+", "1009"},
        {"-", "1008"},
        {"\b-", "1006"},         // an empty cell: one below the highest
        {"\b9999+", "9999"},     // the cell holds 4 characters
        {"\b\b\b\bEFT+-", "EFT"}, // other text stays, and the keys are not typed
        {"\b\b\b+", "1008"},
    };
    for (const auto& step : steps) {
        TypeKeys(step.typed);
        EXPECT_EQ(Text(NEW_ROW, NUM), step.shown) << "after \"" << step.typed << "\"";
    }
    EXPECT_EQ(Selection(), std::make_pair(0, 4)) << "the number is selected, so typing replaces it";

    Press(VK_TAB);
    Press(VK_TAB);
    Type("1");
    Press(VK_RETURN);
    EXPECT_TRUE(NoMessage());
    Bytes saved = RecordAt(AccountFile(), NEW_RECORD);
    EXPECT_EQ(BytesAt(saved, 15, 5), (Bytes{'1', '0', '0', '8', 0}));
    EXPECT_EQ(WordAt(saved, 20), 1008);
    EXPECT_EQ(Payment(saved), ONE);
    ExitProgram();
}

} // namespace
