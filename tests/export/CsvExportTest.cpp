/*
 * Builds small accounts, exports them and compares the CSV bytes, from the UTF-8 byte order mark
 * and the column names to the last line end. The rows show the order of work on a text: a leading
 * formula character gets an apostrophe, then the field is quoted if it needs it. Amounts become
 * whole cents before the running balance is added up. Transactions without a usable date do not
 * reach the file, and the result counts them apart from the exported ones.
 */
#include "export/CsvExport.h"

#include "ExportFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const Windows1252Converter g_Converter;

ExportResult Export(const ACCOUNTDATA& header, const TransactionList& list)
{
    return EncodeCsvExport(ExportInput{header, list, g_Converter, g_FixtureExportTime});
}

// The line of the one transaction of an account, without the header line.
std::string OnlyRow(const char* number, const char* description)
{
    ACCOUNTDATA header;
    SetAccountName(header, "Home");
    TransactionList list;
    AddTransaction(list, false, "20240301", number, description, 1.0, 0.0);
    std::string bytes = Export(header, list).m_Bytes;
    // The first CR LF ends the line of column names, so a line break inside the description cannot
    // mislead the search.
    return bytes.substr(bytes.find("\r\n") + 2);
}

TEST(CsvExportTest, AwkwardAccountGivesTheExpectedFile)
{
    ACCOUNTDATA header;
    TransactionList list;
    BuildAwkwardAccount(header, list);
    ExportResult result = Export(header, list);

    // A payment lowers the balance and a deposit raises it: -250.00 - 1200.00 = -1450.00, then +
    // 1500.00 = 50.00. The voided row has no amounts and repeats the balance above it. The literal
    // is split after \xA3 because a hex escape takes in all hex digits that follow, and the 3 of
    // the text would become part of it.
    const char expected[] =
        "\xEF\xBB\xBF"
        "Date,Num,Description,Payment,Deposit,Reconciled,Balance\r\n"
        "2023-12-31,,OPENING BALANCE,250.00,,R,-250.00\r\n"
        "2024-01-02,101,\"Rent, January\",1200.00,,R,-1450.00\r\n"
        "2024-01-05,,\"Say \"\"hi\"\" to Caf\xC3\xA9\",,1500.00,,50.00\r\n"
        "2024-01-05,,'-Refund,,0.10,,50.10\r\n"
        "2024-01-10,102,Voided,,,,50.10\r\n"
        "2024-01-10,,'=SUM(A1),0.30,,,49.80\r\n"
        "2024-01-12,,Tea \xC2\xA3"
        "3 & <biscuits> at the corner shop,3.00,,,46.80\r\n"
        "2024-01-12,,Coffee,2.50,,,44.30\r\n"
        "2024-01-12,,Coffee,2.50,,,41.80\r\n";
    EXPECT_EQ(std::string(expected), result.m_Bytes);
    EXPECT_EQ(9, result.m_Exported);
    EXPECT_EQ(1, result.m_LeftOut);
}

// A spreadsheet may run a cell that starts with =, +, - or @ as a formula, so such a text gets an
// apostrophe in front, as does one starting with a tab or CR. The same characters further in are
// left alone. A comma, a quote, CR or LF puts the field in quotes, with inner quotes doubled; the
// apostrophe then stands inside them. The Num column follows the same rules, so -5 becomes '-5.
TEST(CsvExportTest, FormulasAreDisarmedAndSpecialCharactersQuoted)
{
    struct Case {
        const char* number;
        const char* description;
        const char* row;
    };
    const Case cases[] = {
        {"", "+1 Bonus", "2024-03-01,,'+1 Bonus,1.00,,,-1.00\r\n"},
        {"", "@cmd", "2024-03-01,,'@cmd,1.00,,,-1.00\r\n"},
        {"", "\tTabbed", "2024-03-01,,'\tTabbed,1.00,,,-1.00\r\n"},
        {"", "\rReturn", "2024-03-01,,\"'\rReturn\",1.00,,,-1.00\r\n"},
        {"", "-2+3, then", "2024-03-01,,\"'-2+3, then\",1.00,,,-1.00\r\n"},
        {"", "=\"x\"", "2024-03-01,,\"'=\"\"x\"\"\",1.00,,,-1.00\r\n"},
        {"", "Two\nlines", "2024-03-01,,\"Two\nlines\",1.00,,,-1.00\r\n"},
        {"", "a=b-c+d@e", "2024-03-01,,a=b-c+d@e,1.00,,,-1.00\r\n"},
        {"", "'Quoted already'", "2024-03-01,,'Quoted already',1.00,,,-1.00\r\n"},
        {"=1", "Check", "2024-03-01,'=1,Check,1.00,,,-1.00\r\n"},
        {"-5", "Check", "2024-03-01,'-5,Check,1.00,,,-1.00\r\n"},
        {"1,2", "Check", "2024-03-01,\"1,2\",Check,1.00,,,-1.00\r\n"},
        {"ATM", "", "2024-03-01,ATM,,1.00,,,-1.00\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.row), OnlyRow(c.number, c.description)) << c.description;
}

TEST(CsvExportTest, AmountsAreRoundedOnceToCentsSoBalancesAddUpExactly)
{
    ACCOUNTDATA header;
    SetAccountName(header, "Home");
    TransactionList list;
    // In doubles 0.1 + 0.2 - 0.3 is not quite zero; in cents 10 + 20 - 30 is exactly 0.
    AddTransaction(list, false, "20240301", "", "a", 0.0, 0.1);
    AddTransaction(list, false, "20240301", "", "b", 0.0, 0.2);
    AddTransaction(list, false, "20240301", "", "c", 0.3, 0.0);
    // 0.004 rounds to no cents, so the payment cell stays empty and the balance does not move.
    AddTransaction(list, false, "20240302", "", "d", 0.004, 0.0);
    AddTransaction(list, false, "20240302", "", "e", 0.0, 999999.99);
    // This rounds to 1234567.90, and the balance adds that rounded amount: 999999.99 + 1234567.90
    // = 2234567.89.
    AddTransaction(list, false, "20240303", "", "f", 0.0, 1234567.895);
    // Stored doubles do not always hold whole cents: 2.675 is 2.67499999...
    AddTransaction(list, false, "20240304", "", "g", 2.675, 0.0);

    const char expected[] =
        "\xEF\xBB\xBF"
        "Date,Num,Description,Payment,Deposit,Reconciled,Balance\r\n"
        "2024-03-01,,a,,0.10,,0.10\r\n"
        "2024-03-01,,b,,0.20,,0.30\r\n"
        "2024-03-01,,c,0.30,,,0.00\r\n"
        "2024-03-02,,d,,,,0.00\r\n"
        "2024-03-02,,e,,999999.99,,999999.99\r\n"
        "2024-03-03,,f,,1234567.90,,2234567.89\r\n"
        "2024-03-04,,g,2.67,,,2234565.22\r\n";
    EXPECT_EQ(std::string(expected), Export(header, list).m_Bytes);
}

TEST(CsvExportTest, TextFieldsWithoutTerminatorAreReadToTheirFieldEnds)
{
    ACCOUNTDATA header;
    SetAccountName(header, "Home");
    TransactionList list;
    TransactionRecord& r = AddTransaction(list, false, "20240301", "", "", 0.0, 1.0);
    // Both fields are filled to the last byte with no NUL, so the export has to stop at the field
    // size: 5 characters for the number and 90 for the description.
    std::memset(r.numberText, '7', sizeof r.numberText);
    std::memset(r.description, 'x', sizeof r.description);
    // The numeric field differs from the text on purpose: the row must show 77777, taken from the
    // text.
    r.number = 7777;
    // Bytes past a field's NUL are leftovers of a longer text and are not exported.
    TransactionRecord& s = AddTransaction(list, false, "20240302", "", "", 0.0, 1.0);
    // 15 bytes are the 5 of Short, its NUL and the 9 of the leftover.
    std::memcpy(s.description, "Short\0left over", 15);

    std::string bytes = Export(header, list).m_Bytes;
    EXPECT_NE(std::string::npos, bytes.find("2024-03-01,77777," + std::string(90, 'x') + ",,1.00,,1.00\r\n"));
    EXPECT_NE(std::string::npos, bytes.find("2024-03-02,,Short,,1.00,,2.00\r\n"));
}

TEST(CsvExportTest, UndatedAndBlankTransactionsAreLeftOutAndOnlyTheUndatedCounted)
{
    ACCOUNTDATA header;
    SetAccountName(header, "Home");
    TransactionList list;
    list.Append();                                           // blank
    AddTransaction(list, false, "", "", "No date yet", 0.0, 0.0);
    // The key has eight digits but names no real day, so it counts as undated.
    AddTransaction(list, false, "20240230", "", "30 February", 1.0, 0.0);
    AddTransaction(list, false, "2024011", "", "Short key", 1.0, 0.0);
    // The reconciled mark alone keeps a transaction from being blank, so this one is counted as
    // left out.
    AddTransaction(list, true, "", "", "", 0.0, 0.0);        // only the R mark
    list.Append();                                           // blank last

    ExportResult result = Export(header, list);
    // With nothing to export the file still has its byte order mark and column names.
    EXPECT_EQ(
        "\xEF\xBB\xBF"
        "Date,Num,Description,Payment,Deposit,Reconciled,Balance\r\n",
        result.m_Bytes);
    EXPECT_EQ(0, result.m_Exported);
    // The four are the ones made by AddTransaction; the two blank ones are in neither count.
    EXPECT_EQ(4, result.m_LeftOut);
}

} // namespace
