// File > Import Bank Statement on the real program, as a user drives it: the Open dialog,
// the CSV columns dialog, the preview with its actions changed by key and by mouse, OK,
// then the register and the bytes of the account file and of the identity file beside it;
// the same statement again, our own exported OFX, Cancel in every dialog, damaged
// statements, saves that fail, and an account deleted with its identity file.
#include "gui/CommandTestFixture.h"
#include "resources/ResourceIds.h"

#include "export/OfxExport.h"
#include "storage/AccountFileStore.h"
#include "text/TextConverter.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace commandtest;
using namespace gui;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int ACTION_COLUMN = 4;
// The file name field and the file type list of the standard Open dialog.
constexpr int OPEN_FILE_NAME = 1148;
constexpr int OPEN_FILE_TYPE = 1136;

const char IMPORT_CAPTION[] = "Import Bank Statement";
const char OPEN_TITLE[] = "Open Bank Statement";
const char COLUMNS_TITLE[] = "Import CSV Statement";
const char SAVE_FAILED[] =
    "Cannot save Tillora data because there is not enough free disk space.\n"
    "Delete files to free disk space and then try again.";

std::string FolderFile(const std::string& name)
{
    return DocumentsFolder() + "\\VarnholtSoft\\Tillora\\" + name;
}

std::string IdentityPath()
{
    return FolderFile("CHECK1.TLM");
}

Bytes TextBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// CRC-32 (ISO-HDLC), bit by bit.
uint32_t Crc32(const Bytes& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Append(Bytes& bytes, const std::string& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void AppendU16(Bytes& bytes, unsigned value)
{
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendU32(Bytes& bytes, uint32_t value)
{
    AppendU16(bytes, value & 0xFFFF);
    AppendU16(bytes, value >> 16);
}

// The identity file of an account "Household" of 1 January 2024 that remembers these
// FITIDs, each the first of its kind in its statement.
Bytes HouseholdIdentityFile(const std::vector<std::string>& fitids)
{
    Bytes file;
    Append(file, "TLIM");
    AppendU16(file, 1);
    file.push_back(9);
    Append(file, "Household");
    Append(file, "20240101");
    file.push_back(0);                      // no CSV columns
    AppendU32(file, static_cast<uint32_t>(fitids.size()));
    for (const std::string& fitid : fitids) {
        file.push_back(1);                  // a bank's transaction id
        AppendU32(file, 1);
        AppendU16(file, static_cast<unsigned>(fitid.size()));
        Append(file, fitid);
    }
    AppendU32(file, Crc32(file));
    return file;
}

// ---- The statements ------------------------------------------------------------------

// OFX 1.02 as banks send it: SGML with unclosed leaf elements, CRLF, an entity, a check
// number with leading zeros, and the ledger balance of the statement.
const std::string g_JanuaryOfx =
    "OFXHEADER:100\r\n"
    "DATA:OFXSGML\r\n"
    "VERSION:102\r\n"
    "SECURITY:NONE\r\n"
    "ENCODING:USASCII\r\n"
    "CHARSET:1252\r\n"
    "COMPRESSION:NONE\r\n"
    "OLDFILEUID:NONE\r\n"
    "NEWFILEUID:NONE\r\n"
    "\r\n"
    "<OFX>\r\n"
    "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STMTRS><CURDEF>USD\r\n"
    "<BANKACCTFROM><BANKID>121000248<ACCTID>000123456789<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
    "<BANKTRANLIST><DTSTART>20240101<DTEND>20240131\r\n"
    "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20240105120000[-5:EST]<TRNAMT>-125.00<FITID>0105-1<CHECKNUM>0000101"
    "<NAME>CHECK 101</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>POS<DTPOSTED>20240108<TRNAMT>-45.20<FITID>0108-1<NAME>SMITH &amp; SONS</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240115<TRNAMT>1500.00<FITID>0115-1<NAME>PAYROLL ACME</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>POS<DTPOSTED>20240120<TRNAMT>-3.75<FITID>0120-1<NAME>CAFE ROMA</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>ATM<DTPOSTED>20240123<TRNAMT>-100.00<FITID>0123-1<NAME>ATM WITHDRAWAL</STMTTRN>\r\n"
    "</BANKTRANLIST>\r\n"
    "<LEDGERBAL><BALAMT>2226.05<DTASOF>20240131</LEDGERBAL>\r\n"
    "</STMTRS></STMTTRNRS></BANKMSGSRSV1>\r\n"
    "</OFX>\r\n";

const std::vector<std::string> g_JanuaryFitids = {"0105-1", "0108-1", "0115-1", "0120-1", "0123-1"};

// The account the January statement is imported into: the rent check, the hardware bought
// a day after the bank saw it, and cash typed four days after the bank's ATM line.
std::vector<Txn> HouseholdBeforeJanuary()
{
    return {
        Opening(1000.0),
        {"20240104", "101", "Rent", 125.0, 0.0, false},
        {"20240109", "", "Hardware", 45.2, 0.0, false},
        {"20240127", "", "Cash", 100.0, 0.0, false},
    };
}

// A bank's CSV export: two lines before the table, German column names, semicolons,
// day-first dates, decimal commas, "Café" in UTF-8, and a reference column that holds the
// check number.
const std::string g_JanuaryCsv =
    "Kontoauszug Januar 2024\r\n"
    "Konto 123456\r\n"
    "Datum;Verwendungszweck;Referenz;Betrag\r\n"
    "05.01.2024;Miete Januar;101;-800,00\r\n"
    "08.01.2024;Caf\xC3\xA9 Roma;;-3,75\r\n"
    "15.01.2024;Gehalt;;1.500,00\r\n";

const std::string g_FebruaryCsv =
    "Kontoauszug Februar 2024\r\n"
    "Konto 123456\r\n"
    "Datum;Verwendungszweck;Referenz;Betrag\r\n"
    "02.02.2024;Miete Februar;102;-800,00\r\n";

using Rows = std::vector<std::vector<std::string>>;

class ImportTest : public CommandTest {
protected:
    void TearDown() override
    {
        RemoveDirectoryA((AccountPath() + ".tmp").c_str());
        RemoveDirectoryA((IdentityPath() + ".tmp").c_str());
        CommandTest::TearDown();
    }

    std::string StatementPath(const std::string& name) const { return DocumentsFolder() + "\\" + name; }

    void WriteStatement(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(WriteFileBytes(StatementPath(name), TextBytes(text)));
    }

    HWND WaitForProgramDialog(const char* title)
    {
        HWND dialog = WaitForDialog(m_App.ProcessId(), title);
        EXPECT_NE(dialog, nullptr) << title;
        Settle();
        return dialog;
    }

    // File > Import Bank Statement, and the Open dialog it shows.
    HWND ChooseImport()
    {
        Choose(IDM_IMPORT_STATEMENT);
        return WaitForProgramDialog(OPEN_TITLE);
    }

    // Types a path into the file name field of an Open or Save As dialog, which has the
    // focus, and presses Enter.
    void EnterFileName(HWND dialog, const std::string& path)
    {
        ASSERT_NE(dialog, nullptr);
        HWND field = FindWindowExA(FindWindowExA(Control(dialog, OPEN_FILE_NAME), nullptr, "ComboBox", nullptr),
                                   nullptr, "Edit", nullptr);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(FocusedWindow(dialog), field);
        TypeIntoField(field, path);
        PressKey(field, VK_RETURN);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
        Settle();
    }

    // Types the file's name into the Open dialog's name field and presses Enter.
    void OpenStatement(HWND open, const std::string& name) { EnterFileName(open, StatementPath(name)); }

    // The whole way to the preview of an OFX or QIF file.
    HWND ImportToPreview(const std::string& name)
    {
        OpenStatement(ChooseImport(), name);
        return WaitForProgramDialog(IMPORT_CAPTION);
    }

    Rows PreviewRows(HWND preview) { return ListRows(m_App.ProcessId(), Control(preview, IDC_IMPORT_LINES), 6); }

    std::string Summary(HWND preview) { return WindowText(Control(preview, IDC_IMPORT_SUMMARY)); }

    // A key pressed in the preview's list, on its focused line.
    void PressInLines(HWND preview, UINT key)
    {
        PressKey(Control(preview, IDC_IMPORT_LINES), key);
        Settle();
    }

    // A click on a line's action.
    void ClickAction(HWND preview, int line)
    {
        HWND lines = Control(preview, IDC_IMPORT_LINES);
        POINT at = ListCellCentre(m_App.ProcessId(), lines, line, ACTION_COLUMN);
        ClickAt(lines, at.x, at.y);
        Settle();
    }

    void PressAndWaitForClose(HWND dialog, int button)
    {
        ClickButton(Control(dialog, button));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
        Settle();
    }

    void ExpectInformation(const std::string& caption, const std::string& text, HWND owner = nullptr)
    {
        ExpectMessage(caption, text, false, IDI_INFORMATION, IDOK, owner);
    }

    // The descriptions and marks of the rows the register shows.
    std::vector<std::string> RegisterRows()
    {
        std::vector<std::string> rows;
        for (int row = 0; row < 19 && !CellText(row, DATE).empty(); ++row)
            rows.push_back(CellText(row, RECONCILE) + " " + CellText(row, DATE) + " " + CellText(row, NUM) + " " +
                           CellText(row, DESCRIPTION) + " " + CellText(row, PAYMENT) + " " + CellText(row, DEPOSIT));
        return rows;
    }

    bool FocusIsInTheRegister()
    {
        HWND focus = FocusedWindow(Main());
        for (int row = 0; row < 19; ++row) {
            for (int field = 0; field < 7; ++field) {
                if (Cell(row, field) == focus)
                    return true;
            }
        }
        return false;
    }

    void ExitProgram()
    {
        EXPECT_TRUE(m_App.ChooseFromMenu(IDM_EXIT));
        DWORD exitCode = 1234;
        ASSERT_TRUE(m_App.WaitForExit(&exitCode));
        EXPECT_EQ(exitCode, 0u);
    }
};

// ---- An OFX statement, and the same statement again ---------------------------------------

TEST_F(ImportTest, AnOfxStatementMarksAddsAndBalancesAndTheSameStatementAgainChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", HouseholdBeforeJanuary()));
    WriteStatement("January.ofx", g_JanuaryOfx);

    HWND preview = ImportToPreview("January.ofx");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(PreviewRows(preview), (Rows{
                                        {"01/05/24", "101", "CHECK 101", "-125.00", "Match", "01/04/24  101  Rent"},
                                        {"01/08/24", "", "SMITH & SONS", "-45.20", "Match", "01/09/24  Hardware"},
                                        {"01/15/24", "", "PAYROLL ACME", "1,500.00", "Add", ""},
                                        {"01/20/24", "", "CAFE ROMA", "-3.75", "Add", ""},
                                        {"01/23/24", "", "ATM WITHDRAWAL", "-100.00", "Match", "01/27/24  Cash"},
                                    }));
    EXPECT_EQ(Summary(preview), "Match: 3    Add: 2    Skip: 0    Already imported: 0");
    EXPECT_EQ(FocusedWindow(preview), Control(preview, IDC_IMPORT_LINES));

    // The cash typed in the register is not the bank's ATM line: down to it, and A.
    for (int i = 0; i < 4; ++i)
        PressInLines(preview, VK_DOWN);
    PressInLines(preview, 'A');
    EXPECT_EQ(PreviewRows(preview)[4],
              (std::vector<std::string>{"01/23/24", "", "ATM WITHDRAWAL", "-100.00", "Add", ""}));
    EXPECT_EQ(Summary(preview), "Match: 2    Add: 3    Skip: 0    Already imported: 0");
    // A click on an action goes on to the next one: Add, Skip, and back to Add.
    ClickAction(preview, 3);
    EXPECT_EQ(ListCell(m_App.ProcessId(), Control(preview, IDC_IMPORT_LINES), 3, ACTION_COLUMN), "Skip");
    EXPECT_EQ(Summary(preview), "Match: 2    Add: 2    Skip: 1    Already imported: 0");
    ClickAction(preview, 3);
    EXPECT_EQ(ListCell(m_App.ProcessId(), Control(preview, IDC_IMPORT_LINES), 3, ACTION_COLUMN), "Add");
    EXPECT_EQ(Summary(preview), "Match: 2    Add: 3    Skip: 0    Already imported: 0");
    PressAndWaitForClose(preview, IDOK);
    // The statement's ending balance is what the reconciled transactions now add up to.
    ExpectInformation("Balance Tillora", "Your account balanced.");

    const std::vector<Txn> imported = {
        Opening(1000.0),
        {"20240104", "101", "Rent", 125.0, 0.0, true},
        {"20240109", "", "Hardware", 45.2, 0.0, true},
        {"20240115", "", "PAYROLL ACME", 0.0, 1500.0, true},
        {"20240120", "", "CAFE ROMA", 3.75, 0.0, true},
        {"20240123", "", "ATM WITHDRAWAL", 100.0, 0.0, true},
        {"20240127", "", "Cash", 100.0, 0.0, false},
    };
    const Bytes accountAfter = AccountBytes("Household", imported);
    EXPECT_EQ(AccountFile(), accountAfter);
    const Bytes identitiesAfter = HouseholdIdentityFile(g_JanuaryFitids);
    EXPECT_EQ(ReadFileBytes(IdentityPath()), identitiesAfter);
    // The Current view shows what is not reconciled; All shows the marks.
    EXPECT_EQ(RegisterRows(), (std::vector<std::string>{" 01/27/24  Cash 100.00 "}));
    EXPECT_TRUE(FocusIsInTheRegister());
    EXPECT_EQ(WindowText(Control(Main(), 1263)), "2,226.05");
    Choose(IDM_VIEW_ALL);
    EXPECT_EQ(RegisterRows(), (std::vector<std::string>{
                                  "R 01/01/24  OPENING BALANCE  1,000.00",
                                  "R 01/04/24 101 Rent 125.00 ",
                                  "R 01/09/24  Hardware 45.20 ",
                                  "R 01/15/24  PAYROLL ACME  1,500.00",
                                  "R 01/20/24  CAFE ROMA 3.75 ",
                                  "R 01/23/24  ATM WITHDRAWAL 100.00 ",
                                  " 01/27/24  Cash 100.00 ",
                              }));

    // Again: every line was imported, nothing changes, and the balance still holds.
    preview = ImportToPreview("January.ofx");
    ASSERT_NE(preview, nullptr);
    Rows again = PreviewRows(preview);
    ASSERT_EQ(again.size(), 5u);
    for (const std::vector<std::string>& row : again) {
        EXPECT_EQ(row[ACTION_COLUMN], "Already imported") << row[2];
        EXPECT_EQ(row[5], "") << row[2];
    }
    EXPECT_EQ(Summary(preview), "Match: 0    Add: 0    Skip: 0    Already imported: 5");
    PressInLines(preview, 'A');
    EXPECT_EQ(ListCell(m_App.ProcessId(), Control(preview, IDC_IMPORT_LINES), 0, ACTION_COLUMN), "Already imported");
    PressAndWaitForClose(preview, IDOK);
    ExpectInformation("Balance Tillora", "Your account balanced.");
    EXPECT_EQ(AccountFile(), accountAfter);
    EXPECT_EQ(ReadFileBytes(IdentityPath()), identitiesAfter);
    ExitProgram();
    EXPECT_EQ(AccountFile(), accountAfter);
}

// An export of the account read back in: every transaction is matched by the line made
// from it, the two identical coffees each by one of their own.
TEST_F(ImportTest, OurOwnExportedOfxMatchesEveryTransactionOfACopyOfTheAccount)
{
    const std::vector<Txn> txns = {
        {"20240103", "", "Coffee", 3.75, 0.0, false},
        {"20240103", "", "Coffee", 3.75, 0.0, false},
        {"20240105", "102", "Electric company", 88.1, 0.0, false},
        {"20240110", "", "Paycheck", 0.0, 2345.67, false},
        {"20240112", "", "Grocery Mart & Deli, weekly shopping for the family of four", 126.45, 0.0, false},
    };
    const Bytes account = AccountBytes("Everyday", txns);
    std::string copy = DocumentsFolder() + "\\Everyday copy.TLR";
    ASSERT_TRUE(WriteFileBytes(copy, account));
    ACCOUNTDATA header;
    TransactionList list;
    AccountReadResult read = ReadAccountFile(copy, header, list);
    ASSERT_EQ(read.status, ACCOUNT_READ_OK);
    Windows1252Converter converter;
    ExportResult exported = EncodeOfxExport(ExportInput{header, list, converter, "20240131120000"});
    ASSERT_EQ(exported.m_Exported, 5);
    WriteStatement("Everyday.ofx", exported.m_Bytes);

    ASSERT_NO_FATAL_FAILURE(OpenAccount("Everyday", txns));
    HWND preview = ImportToPreview("Everyday.ofx");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Summary(preview), "Match: 5    Add: 0    Skip: 0    Already imported: 0");
    Rows rows = PreviewRows(preview);
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][ACTION_COLUMN], "Match") << i;
        EXPECT_EQ(rows[i][0], DateText(txns[i].dateKey));
        // The register transaction is the one of the same date, number and description.
        std::string register_ = DateText(txns[i].dateKey) + (txns[i].number.empty() ? "" : "  " + txns[i].number) +
                                "  " + txns[i].description;
        EXPECT_EQ(rows[i][5], register_);
    }
    PressAndWaitForClose(preview, IDOK);
    ExpectInformation("Balance Tillora", "Your account balanced.");

    std::vector<Txn> reconciled = txns;
    // The header stays as it was; each record has its R.
    Bytes expected = HeaderBytes("Everyday", 0.0, "20240101");
    for (Txn& txn : reconciled) {
        txn.reconciled = true;
        Bytes record = RecordBytes(txn);
        expected.insert(expected.end(), record.begin(), record.end());
    }
    EXPECT_EQ(AccountFile(), expected);
    EXPECT_EQ(RegisterRows(), std::vector<std::string>{});
    DeleteFileA(copy.c_str());
}

// ---- CSV: the columns dialog, and the columns remembered ----------------------------------

TEST_F(ImportTest, ACsvStatementGoesThroughTheColumnsDialogWhichRemembersTheUsersChoice)
{
    ASSERT_NO_FATAL_FAILURE(
        OpenAccount("Household", {Opening(1000.0), {"20240104", "101", "Rent", 800.0, 0.0, false}}));
    WriteStatement("Januar.csv", g_JanuaryCsv);

    // The file type is chosen from the list, as a user narrows what the dialog shows.
    HWND open = ChooseImport();
    ASSERT_NE(open, nullptr);
    HWND types = Control(open, OPEN_FILE_TYPE);
    for (int i = 0; i < 4; ++i) {
        PressKey(types, VK_DOWN);
        Settle();
    }
    EXPECT_EQ(WindowText(types), "CSV files (*.csv)");
    OpenStatement(open, "Januar.csv");

    HWND columns = WaitForProgramDialog(COLUMNS_TITLE);
    ASSERT_NE(columns, nullptr);
    Rows table = ListRows(m_App.ProcessId(), Control(columns, IDC_CSV_PREVIEW), 5);
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[0], (std::vector<std::string>{"1", "Kontoauszug Januar 2024", "", "", ""}));
    EXPECT_EQ(table[2], (std::vector<std::string>{"3", "Datum", "Verwendungszweck", "Referenz", "Betrag"}));
    EXPECT_EQ(table[4], (std::vector<std::string>{"5", "08.01.2024", "Caf\xE9 Roma", "", "-3,75"}));
    // The guess: everything but the check numbers.
    const struct {
        int control;
        const char* text;
    } guessed[] = {
        {IDC_CSV_DATE_COLUMN, "1 - Datum"},    {IDC_CSV_DESCRIPTION_COLUMN, "2 - Verwendungszweck"},
        {IDC_CSV_MEMO_COLUMN, "(none)"},       {IDC_CSV_NUMBER_COLUMN, "(none)"},
        {IDC_CSV_AMOUNT_COLUMN, "4 - Betrag"}, {IDC_CSV_DEBIT_COLUMN, "(none)"},
        {IDC_CSV_CREDIT_COLUMN, "(none)"},     {IDC_CSV_DATE_ORDER, "Day/Month/Year"},
        {IDC_CSV_DELIMITER, "Semicolon"},      {IDC_CSV_SKIP_LINES, "2"},
    };
    for (const auto& g : guessed)
        EXPECT_EQ(WindowText(Control(columns, g.control)), g.text) << g.control;
    EXPECT_EQ(SendMessageA(Control(columns, IDC_CSV_HAS_HEADER), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(Control(columns, IDC_CSV_DECIMAL_COMMA), BM_GETCHECK, 0, 0), BST_CHECKED);
    // The user picks the reference column for the check numbers: Tab from the rows to the
    // check number's list (past date, description and memo), then the column's number.
    HWND number = Control(columns, IDC_CSV_NUMBER_COLUMN);
    EXPECT_EQ(FocusedWindow(columns), Control(columns, IDC_CSV_PREVIEW));
    for (int i = 0; i < 4; ++i) {
        PressKey(FocusedWindow(columns), VK_TAB);
        Settle();
    }
    ASSERT_EQ(FocusedWindow(columns), number);
    TypeText(number, "3");
    Settle();
    EXPECT_EQ(WindowText(number), "3 - Referenz");
    PressAndWaitForClose(columns, IDOK);

    HWND preview = WaitForProgramDialog(IMPORT_CAPTION);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(PreviewRows(preview), (Rows{
                                        {"01/05/24", "101", "Miete Januar", "-800.00", "Match", "01/04/24  101  Rent"},
                                        {"01/08/24", "", "Caf\xE9 Roma", "-3.75", "Add", ""},
                                        {"01/15/24", "", "Gehalt", "1,500.00", "Add", ""},
                                    }));
    PressAndWaitForClose(preview, IDOK);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(AccountFile(), AccountBytes("Household", {Opening(1000.0),
                                                        {"20240104", "101", "Rent", 800.0, 0.0, true},
                                                        {"20240108", "", "Caf\xE9 Roma", 3.75, 0.0, true},
                                                        {"20240115", "", "Gehalt", 0.0, 1500.0, true}}));
    // The columns are kept in the identity file: ';', decimal comma, day first, a header
    // row, 2 lines to skip, 4 columns; date 0, description 1, amount 3, number 2.
    Bytes identities = ReadFileBytes(IdentityPath());
    const Bytes mapping = {0x16, ';',  0x01, 0x01, 0x01, 0x02, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01,
                           0x00, 0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0xFF, 0xFF};
    ASSERT_GE(identities.size(), 24 + mapping.size());
    EXPECT_EQ(Bytes(identities.begin() + 24, identities.begin() + 24 + mapping.size()), mapping);

    // The next statement of the bank opens with the columns chosen last time.
    WriteStatement("Februar.csv", g_FebruaryCsv);
    OpenStatement(ChooseImport(), "Februar.csv");
    columns = WaitForProgramDialog(COLUMNS_TITLE);
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(WindowText(Control(columns, IDC_CSV_NUMBER_COLUMN)), "3 - Referenz");
    EXPECT_EQ(WindowText(Control(columns, IDC_CSV_AMOUNT_COLUMN)), "4 - Betrag");
    PressAndWaitForClose(columns, IDCANCEL);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(ReadFileBytes(IdentityPath()), identities);
}

// ---- Nothing changes unless OK is chosen, and nothing is taken from a damaged file --------

TEST_F(ImportTest, CancelInEveryDialogChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", HouseholdBeforeJanuary()));
    const Bytes before = AccountFile();
    const std::vector<std::string> shown = RegisterRows();
    WriteStatement("January.ofx", g_JanuaryOfx);
    WriteStatement("Januar.csv", g_JanuaryCsv);

    const struct {
        const char* what;
        const char* statement;      // null: the Open dialog is cancelled
        const char* dialog;
    } steps[] = {
        {"the Open dialog", nullptr, OPEN_TITLE},
        {"the columns dialog", "Januar.csv", COLUMNS_TITLE},
        {"the preview", "January.ofx", IMPORT_CAPTION},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        HWND open = ChooseImport();
        ASSERT_NE(open, nullptr);
        if (step.statement)
            OpenStatement(open, step.statement);
        HWND dialog = step.statement ? WaitForProgramDialog(step.dialog) : open;
        ASSERT_NE(dialog, nullptr);
        PressAndWaitForClose(dialog, IDCANCEL);
        EXPECT_TRUE(NothingPopsUp());
        EXPECT_EQ(AccountFile(), before);
        EXPECT_FALSE(FileExists(IdentityPath()));
        EXPECT_EQ(RegisterRows(), shown);
        EXPECT_TRUE(FocusIsInTheRegister());
    }
}

TEST_F(ImportTest, ADamagedStatementIsToldWithTheLineAtFaultAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", HouseholdBeforeJanuary()));
    const Bytes before = AccountFile();
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"Cut.ofx",
         "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n"
         "<DTPOSTED>20240105\r\n<TRNAMT>-12.3.4\r\n<FITID>1\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n</OFX>\r\n",
         "Line 9: The amount \"-12.3.4\" is not a number."},
        {"Wrong.qif", "!Type:Bank\r\nD01/05/2024\r\nT-5.00\r\n^\r\nD13/45/2024\r\nT-6.00\r\n^\r\n",
         "Line 5: The date \"13/45/2024\" is not a valid date."},
        {"Letter.ofx", "Dear customer, your statement follows by mail.\r\n",
         "The file is not a bank statement that Tillora can read. Tillora imports OFX and QFX, QIF and CSV files."},
        {"Empty.qif", "", "The file is empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteStatement(c.name, c.text);
        OpenStatement(ChooseImport(), c.name);
        ExpectInformation(IMPORT_CAPTION, c.message);
        EXPECT_TRUE(NothingPopsUp());
        EXPECT_EQ(AccountFile(), before);
        EXPECT_FALSE(FileExists(IdentityPath()));
    }

    // A CSV row that the chosen columns cannot read is told over the columns dialog,
    // which stays for another choice.
    WriteStatement("Bad.csv", "Date,Description,Amount\r\n01/05/2024,Rent,-125.00\r\n02/30/2024,Coffee,-3.75\r\n");
    OpenStatement(ChooseImport(), "Bad.csv");
    HWND columns = WaitForProgramDialog(COLUMNS_TITLE);
    ASSERT_NE(columns, nullptr);
    ClickButton(Control(columns, IDOK));
    ExpectInformation(IMPORT_CAPTION, "Line 3: The date \"02/30/2024\" is not a valid date.", columns);
    EXPECT_TRUE(IsWindowVisible(columns));
    PressAndWaitForClose(columns, IDCANCEL);
    EXPECT_EQ(AccountFile(), before);
}

TEST_F(ImportTest, WithNoAccountOpenTheCommandSaysSo)
{
    ASSERT_TRUE(m_App.Start());
    ASSERT_NE(m_App.WaitForMainWindow(), nullptr);
    ASSERT_NE(WaitForDialog(m_App.ProcessId(), nullptr, IDC_START_RECENT), nullptr);
    m_App.WaitForIdle();
    // The start-up screen keeps the menu out of reach, so the command is posted.
    PostCommand(Main(), IDM_IMPORT_STATEMENT);
    ExpectInformation(IMPORT_CAPTION, "There is no open account.");
}

// ---- Saves that fail --------------------------------------------------------------------

// The account file is written first, then the identities. When either cannot be written
// the import is taken back whole: the account file and the register stay as they were,
// and no line is remembered, so a later import offers every line again.
TEST_F(ImportTest, AnImportThatCannotBeSavedIsTakenBackWhole)
{
    const struct {
        const char* what;
        std::string (*blocked)();
        std::vector<std::pair<std::string, std::string>> messages;
    } cases[] = {
        {"the identity file",
         [] { return IdentityPath() + ".tmp"; },
         {{IMPORT_CAPTION, "Tillora could not save the list of imported lines, " + IdentityPath() +
                               ", so the statement was not imported. The account is as it was before."}}},
        {"the account file",
         [] { return FolderFile("CHECK1.TLR.tmp"); },
         {{"Error Saving File", SAVE_FAILED},
          {IMPORT_CAPTION, "The statement was not imported. The account is as it was before."}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", HouseholdBeforeJanuary()));
        const Bytes before = AccountFile();
        const std::vector<std::string> shown = RegisterRows();
        WriteStatement("January.ofx", g_JanuaryOfx);
        // A folder where the writer puts its temporary file makes the save fail.
        std::string block = c.blocked();
        ASSERT_TRUE(CreateDirectoryA(block.c_str(), nullptr));

        HWND preview = ImportToPreview("January.ofx");
        ASSERT_NE(preview, nullptr);
        PressAndWaitForClose(preview, IDOK);
        for (const auto& message : c.messages)
            ExpectInformation(message.first, message.second);
        EXPECT_TRUE(NothingPopsUp());
        EXPECT_EQ(AccountFile(), before);
        EXPECT_FALSE(FileExists(IdentityPath()));
        EXPECT_EQ(RegisterRows(), shown);

        // Nothing is left to save: the program ends without asking, the file unchanged.
        RemoveDirectoryA(block.c_str());
        ExitProgram();
        EXPECT_EQ(AccountFile(), before);
        EXPECT_FALSE(FileExists(IdentityPath()));
    }
}

// ---- Deleting an account ------------------------------------------------------------------

TEST_F(ImportTest, DeletingAnAccountDeletesTheLinesItRemembersAndNoOthers)
{
    const Bytes otherIdentities = HouseholdIdentityFile({"X1"});
    ASSERT_TRUE(WriteFileBytes(FolderFile("CHECK2.TLR"), AccountBytes("Other", {Opening(50.0)})));
    ASSERT_TRUE(WriteFileBytes(FolderFile("CHECK2.TLM"), otherIdentities));
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", HouseholdBeforeJanuary()));
    WriteStatement("January.ofx", g_JanuaryOfx);
    HWND preview = ImportToPreview("January.ofx");
    ASSERT_NE(preview, nullptr);
    PressAndWaitForClose(preview, IDOK);
    ExpectInformation("Balance Tillora", "Your account balanced.");
    ASSERT_TRUE(FileExists(IdentityPath()));

    Choose(IDM_DELETE_ACCOUNT);
    HWND list = WaitForProgramDialog("Delete Existing Account");
    ASSERT_NE(list, nullptr);
    HWND listBox = Control(list, IDC_ACCOUNT_LIST);
    ASSERT_EQ(SendMessageA(listBox, LB_GETCOUNT, 0, 0), 2);
    int itemHeight = static_cast<int>(SendMessageA(listBox, LB_GETITEMHEIGHT, 0, 0));
    ClickAt(listBox, 10, itemHeight + itemHeight / 2);
    Settle();
    PressAndWaitForClose(list, IDOK);
    HWND verify = WaitForProgramDialog("Delete Account Verification");
    ASSERT_NE(verify, nullptr);
    EXPECT_EQ(WindowText(Control(verify, IDC_ACCOUNT_LIST)), "Other");
    PressAndWaitForClose(verify, IDOK);
    EXPECT_FALSE(FileExists(FolderFile("CHECK2.TLR")));
    EXPECT_FALSE(FileExists(FolderFile("CHECK2.TLM")));
    EXPECT_EQ(ReadFileBytes(IdentityPath()), HouseholdIdentityFile(g_JanuaryFitids));
}

} // namespace

// ---- Real banks' files: several statements, signs, a line of a part of a cent ------------

namespace {

const char CHOOSER_TITLE[] = "Choose a Statement";

// Checking, savings and a credit card in one file, as a bank's download of every account.
const std::string g_ThreeStatementsOfx =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nENCODING:USASCII\r\nCHARSET:1252\r\n\r\n"
    "<OFX><BANKMSGSRSV1>\r\n"
    "<STMTTRNRS><TRNUID>1<STMTRS><CURDEF>USD\r\n"
    "<BANKACCTFROM><BANKID>021000021<ACCTID>000111228027<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
    "<BANKTRANLIST>\r\n"
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240205<TRNAMT>-40.00<FITID>C1<NAME>ATM WITHDRAWAL</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>XFER<DTPOSTED>20240210<TRNAMT>-200.00<FITID>C2<NAME>TO SAVINGS</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240215<TRNAMT>1500.00<FITID>C3<NAME>PAYROLL</STMTTRN>\r\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>2260.00<DTASOF>20240229</LEDGERBAL></STMTRS></STMTTRNRS>\r\n"
    "<STMTTRNRS><TRNUID>2<STMTRS><CURDEF>USD\r\n"
    "<BANKACCTFROM><BANKID>021000021<ACCTID>55510004417<ACCTTYPE>SAVINGS</BANKACCTFROM>\r\n"
    "<BANKTRANLIST>\r\n"
    "<STMTTRN><TRNTYPE>XFER<DTPOSTED>20240210<TRNAMT>200.00<FITID>C2<NAME>FROM CHECKING</STMTTRN>\r\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>10200.00<DTASOF>20240229</LEDGERBAL></STMTRS></STMTTRNRS>\r\n"
    "</BANKMSGSRSV1><CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>3<CCSTMTRS><CURDEF>USD\r\n"
    "<CCACCTFROM><ACCTID>4000123412349911</CCACCTFROM><BANKTRANLIST>\r\n"
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240203<TRNAMT>-25.99<FITID>K1<NAME>BOOKSHOP</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240226<TRNAMT>25.99<FITID>K2<NAME>BOOKSHOP REFUND</STMTTRN>\r\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>0.00<DTASOF>20240229</LEDGERBAL></CCSTMTRS></CCSTMTTRNRS>"
    "</CREDITCARDMSGSRSV1></OFX>\r\n";

// A card statement: positive charges, and refunds marked CR in a column of their own.
const std::string g_CardCsv =
    "Transaction Date,Details,Amount,Credit\r\n"
    "2024-04-02,AIRLINE TICKET,412.00,\r\n"
    "2024-04-09,AIRLINE REFUND,412.00,CR\r\n"
    "2024-04-10,GROCER,23.45,\r\n";

// A fund's interest of four decimals among ordinary lines.
const std::string g_FourDecimalsOfx =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n"
    "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><ACCTID>1<ACCTTYPE>CHECKING</BANKACCTFROM>"
    "<BANKTRANLIST>\r\n"
    "<STMTTRN><DTPOSTED>20240301<TRNAMT>-12.00<FITID>F1<NAME>BOOKS</STMTTRN>\r\n"
    "<STMTTRN><DTPOSTED>20240302<TRNAMT>+00000000000115.8331<FITID>F2<NAME>FUND INTEREST</STMTTRN>\r\n"
    "<STMTTRN><DTPOSTED>20240303<TRNAMT>-5.50<FITID>F3<NAME>LUNCH</STMTTRN>\r\n"
    "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";

} // namespace

TEST_F(ImportTest, AFileOfSeveralStatementsAsksWhichOneAndImportsThatOneOnly)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Savings", {Opening(10000.0)}));
    const Bytes before = AccountFile();
    WriteStatement("Accounts.ofx", g_ThreeStatementsOfx);

    // Cancel in the chooser imports nothing.
    OpenStatement(ChooseImport(), "Accounts.ofx");
    HWND chooser = WaitForProgramDialog(CHOOSER_TITLE);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(ListRows(m_App.ProcessId(), Control(chooser, IDC_STATEMENT_LIST), 4),
              (Rows{
                  {"Checking", "...8027", "3 lines", "02/05/24 - 02/15/24"},
                  {"Savings", "...4417", "1 line", "02/10/24"},
                  {"Credit card", "...9911", "2 lines", "02/03/24 - 02/26/24"},
              }));
    EXPECT_EQ(FocusedWindow(chooser), Control(chooser, IDC_STATEMENT_LIST));
    PressAndWaitForClose(chooser, IDCANCEL);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(AccountFile(), before);
    EXPECT_FALSE(FileExists(IdentityPath()));

    // Down to the savings statement and Enter: its line alone, balanced against its own
    // ledger balance.
    OpenStatement(ChooseImport(), "Accounts.ofx");
    chooser = WaitForProgramDialog(CHOOSER_TITLE);
    ASSERT_NE(chooser, nullptr);
    HWND list = Control(chooser, IDC_STATEMENT_LIST);
    PressKey(list, VK_DOWN);
    Settle();
    PressKey(list, VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(chooser); }));
    HWND preview = WaitForProgramDialog(IMPORT_CAPTION);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(PreviewRows(preview), (Rows{{"02/10/24", "", "FROM CHECKING", "200.00", "Add", ""}}));
    PressAndWaitForClose(preview, IDOK);
    ExpectInformation("Balance Tillora", "Your account balanced.");
    EXPECT_EQ(AccountFile(),
              AccountBytes("Savings", {Opening(10000.0), {"20240210", "", "FROM CHECKING", 0.0, 200.0, true}}));
}

TEST_F(ImportTest, TheColumnsDialogShowsAndTakesHowTheAmountsAreSigned)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Card", {Opening(0.0)}));
    WriteStatement("Card.csv", g_CardCsv);

    // The guess: positive amounts whose refunds the Credit column marks.
    OpenStatement(ChooseImport(), "Card.csv");
    HWND columns = WaitForProgramDialog(COLUMNS_TITLE);
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(WindowText(Control(columns, IDC_CSV_AMOUNT_COLUMN)), "3 - Amount");
    EXPECT_EQ(WindowText(Control(columns, IDC_CSV_AMOUNT_SIGN)), "A column says debit or credit");
    EXPECT_EQ(WindowText(Control(columns, IDC_CSV_SIGN_COLUMN)), "4 - Credit");
    PressAndWaitForClose(columns, IDOK);
    HWND preview = WaitForProgramDialog(IMPORT_CAPTION);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(PreviewRows(preview), (Rows{
                                        {"04/02/24", "", "AIRLINE TICKET", "-412.00", "Add", ""},
                                        {"04/09/24", "", "AIRLINE REFUND", "412.00", "Add", ""},
                                        {"04/10/24", "", "GROCER", "-23.45", "Add", ""},
                                    }));
    PressAndWaitForClose(preview, IDCANCEL);

    // The user says every positive amount is money out: the refund becomes a charge.
    OpenStatement(ChooseImport(), "Card.csv");
    columns = WaitForProgramDialog(COLUMNS_TITLE);
    ASSERT_NE(columns, nullptr);
    HWND signs = Control(columns, IDC_CSV_AMOUNT_SIGN);
    TypeText(signs, "P");
    Settle();
    EXPECT_EQ(WindowText(signs), "Positive amounts are money out");
    PressAndWaitForClose(columns, IDOK);
    preview = WaitForProgramDialog(IMPORT_CAPTION);
    ASSERT_NE(preview, nullptr);
    Rows rows = PreviewRows(preview);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][3], "-412.00");
    PressAndWaitForClose(preview, IDOK);
    EXPECT_EQ(AccountFile(), AccountBytes("Card", {Opening(0.0),
                                                   {"20240402", "", "AIRLINE TICKET", 412.0, 0.0, true},
                                                   {"20240409", "", "AIRLINE REFUND", 412.0, 0.0, true},
                                                   {"20240410", "", "GROCER", 23.45, 0.0, true}}));

    // A column of words chosen without the column is told, and the dialog stays.
    OpenStatement(ChooseImport(), "Card.csv");
    columns = WaitForProgramDialog(COLUMNS_TITLE);
    ASSERT_NE(columns, nullptr);
    TypeText(Control(columns, IDC_CSV_AMOUNT_SIGN), "A");
    TypeText(Control(columns, IDC_CSV_SIGN_COLUMN), "(");
    Settle();
    EXPECT_EQ(WindowText(Control(columns, IDC_CSV_SIGN_COLUMN)), "(none)");
    ClickButton(Control(columns, IDOK));
    Settle();
    ExpectInformation(IMPORT_CAPTION, "Choose the column that says debit or credit.", columns);
    EXPECT_TRUE(IsWindow(columns));
    PressAndWaitForClose(columns, IDCANCEL);
}

TEST_F(ImportTest, ALineOfAPartOfACentIsSkippedWithItsReasonAndTheOthersImport)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", {Opening(100.0)}));
    WriteStatement("Fund.ofx", g_FourDecimalsOfx);
    HWND preview = ImportToPreview("Fund.ofx");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(PreviewRows(preview), (Rows{
                                        {"03/01/24", "", "BOOKS", "-12.00", "Add", ""},
                                        {"03/02/24", "", "FUND INTEREST", "", "Skip",
                                         "The amount +00000000000115.8331 has more than two decimals."},
                                        {"03/03/24", "", "LUNCH", "-5.50", "Add", ""},
                                    }));
    EXPECT_EQ(Summary(preview), "Match: 0    Add: 2    Skip: 1    Already imported: 0");
    // The skipped line takes no other action, by key or by click.
    PressInLines(preview, VK_DOWN);
    PressInLines(preview, 'A');
    ClickAction(preview, 1);
    EXPECT_EQ(ListCell(m_App.ProcessId(), Control(preview, IDC_IMPORT_LINES), 1, ACTION_COLUMN), "Skip");
    EXPECT_EQ(Summary(preview), "Match: 0    Add: 2    Skip: 1    Already imported: 0");
    PressAndWaitForClose(preview, IDOK);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(AccountFile(), AccountBytes("Household", {Opening(100.0),
                                                        {"20240301", "", "BOOKS", 12.0, 0.0, true},
                                                        {"20240303", "", "LUNCH", 5.5, 0.0, true}}));
}

// Export Account Data of each type, driven as a user does, and each file imported into a
// fresh account: every date, number, description and amount comes back, marked R.
TEST_F(ImportTest, OurOwnExportOfEachTypeImportsBackIntoAFreshAccount)
{
    const std::vector<Txn> awkward = {
        {"20240102", "101", "Rent, January", 1200.0, 0.0, true},
        {"20240105", "", "Say \"hi\" to Caf\xE9", 0.0, 1500.0, false},
        {"20240105", "", "-Refund", 0.0, 0.1, false},
        {"20240110", "102", "Voided", 0.0, 0.0, false},
        {"20240110", "", "=SUM(A1)", 0.3, 0.0, false},
        {"20240112", "",
         "Tea \xA3"
         "3 & <biscuits> at the corner shop",
         3.0, 0.0, false},
        {"20240112", "", "Coffee", 2.5, 0.0, false},
        {"20240112", "", "Coffee", 2.5, 0.0, false},
        {"20240115", "9999", "@home", 4.0, 0.0, false},
    };
    std::vector<Txn> expected = {Opening(0.0, "20231230")};
    for (Txn txn : awkward) {
        txn.reconciled = true;
        expected.push_back(txn);
    }
    // A fresh account of its own name for each file, which no identity file knows.
    for (const char* name : {"Roundtrip.csv", "Roundtrip.qif", "Roundtrip.ofx"}) {
        const std::string fresh = std::string("Fresh ") + (name + 10);
        SCOPED_TRACE(name);
        const std::string path = StatementPath(name);
        DeleteFileA(path.c_str());
        ASSERT_NO_FATAL_FAILURE(OpenAccount("Awkward", awkward));
        Choose(IDM_EXPORT_ACCOUNT);
        ASSERT_NO_FATAL_FAILURE(EnterFileName(WaitForProgramDialog("Save As"), path));
        ExpectInformation("Export Account Data", "9 transactions were exported to " + path + ".");
        ExitProgram();

        ASSERT_NO_FATAL_FAILURE(OpenAccount(fresh, {Opening(0.0, "20231230")}));
        OpenStatement(ChooseImport(), name);
        if (std::string(name).find(".csv") != std::string::npos) {
            HWND columns = WaitForProgramDialog(COLUMNS_TITLE);
            ASSERT_NE(columns, nullptr);
            PressAndWaitForClose(columns, IDOK);
        }
        HWND preview = WaitForProgramDialog(IMPORT_CAPTION);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(Summary(preview), "Match: 0    Add: 9    Skip: 0    Already imported: 0");
        PressAndWaitForClose(preview, IDOK);
        if (std::string(name).find(".ofx") != std::string::npos)
            ExpectInformation("Balance Tillora", "Your account balanced.");
        EXPECT_TRUE(NothingPopsUp());
        EXPECT_EQ(AccountFile(), AccountBytes(fresh, expected));
        ExitProgram();
        DeleteFileA(path.c_str());
    }
}

// A user who imported a CSV file and then corrects its description column gets nothing
// offered again: a line is known by its row, not by the columns chosen for it.
TEST_F(ImportTest, RemappingADescriptionColumnBringsNoLineAgain)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", {Opening(1000.0)}));
    WriteStatement("Januar.csv", g_JanuaryCsv);
    OpenStatement(ChooseImport(), "Januar.csv");
    HWND columns = WaitForProgramDialog(COLUMNS_TITLE);
    ASSERT_NE(columns, nullptr);
    PressAndWaitForClose(columns, IDOK);
    HWND preview = WaitForProgramDialog(IMPORT_CAPTION);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Summary(preview), "Match: 0    Add: 3    Skip: 0    Already imported: 0");
    PressAndWaitForClose(preview, IDOK);
    const Bytes imported = AccountFile();

    OpenStatement(ChooseImport(), "Januar.csv");
    columns = WaitForProgramDialog(COLUMNS_TITLE);
    ASSERT_NE(columns, nullptr);
    HWND description = Control(columns, IDC_CSV_DESCRIPTION_COLUMN);
    EXPECT_EQ(WindowText(description), "2 - Verwendungszweck");
    TypeText(description, "3");
    Settle();
    EXPECT_EQ(WindowText(description), "3 - Referenz");
    PressAndWaitForClose(columns, IDOK);
    preview = WaitForProgramDialog(IMPORT_CAPTION);
    ASSERT_NE(preview, nullptr);
    for (const std::vector<std::string>& row : PreviewRows(preview))
        EXPECT_EQ(row[ACTION_COLUMN], "Already imported") << row[2];
    EXPECT_EQ(Summary(preview), "Match: 0    Add: 0    Skip: 0    Already imported: 3");
    PressAndWaitForClose(preview, IDOK);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(AccountFile(), imported);
}
