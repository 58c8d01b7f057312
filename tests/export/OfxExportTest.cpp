/*
 * Checks the OFX statement that EncodeOfxExport makes from an account header and a transaction
 * list. Lists come from the shared fixture or are built row by row, Export passes them on with a
 * fixed export time, and the resulting bytes are compared whole or through Values, which picks out
 * one element's values. Much of the checking concerns FITID, which has to stay the same for a
 * transaction from one export to the next while other rows are added or edited.
 */
#include "export/OfxExport.h"

#include "ExportFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const Windows1252Converter g_Converter;

ExportResult Export(const ACCOUNTDATA& header, const TransactionList& list, const char* time = g_FixtureExportTime)
{
    return EncodeOfxExport(ExportInput{header, list, g_Converter, time});
}

// The part that does not depend on the account: the header lines, the empty line that ends them,
// and the sign-on block up to its status. DTSERVER follows directly, so the tests append from
// there.
const char g_Header[] =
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
    "<SIGNONMSGSRSV1>\r\n"
    "<SONRS>\r\n"
    "<STATUS>\r\n"
    "<CODE>0\r\n"
    "<SEVERITY>INFO\r\n"
    "</STATUS>\r\n";

// The values of every element named `tag` (without "<" and ">"), in file order.
std::vector<std::string> Values(const std::string& bytes, const std::string& tag)
{
    std::vector<std::string> values;
    std::string open = "<" + tag + ">";
    // The brackets are part of the search text, so closing tags and longer names with the same
    // beginning do not match.
    for (size_t at = bytes.find(open); at != std::string::npos; at = bytes.find(open, at + 1)) {
        size_t start = at + open.size();
        // A value ends at its line break, as elements have no closing tag here. Entities are left
        // as written, so callers compare with &amp; and not with a bare ampersand.
        values.push_back(bytes.substr(start, bytes.find("\r\n", start) - start));
    }
    return values;
}

// Counts from zero over all nodes, including those the export leaves out. The list must hold more
// than index nodes, because the walk does not test for the end.
TransactionNode* NodeAt(const TransactionList& list, int index)
{
    TransactionNode* node = list.m_Head;
    while (index-- > 0)
        node = node->next;
    return node;
}

TEST(OfxExportTest, AwkwardAccountGivesTheExpectedFile)
{
    ACCOUNTDATA header;
    TransactionList list;
    BuildAwkwardAccount(header, list);
    ExportResult result = Export(header, list);

    // The account name is cut to 22 characters and the description in NAME to 32, both counted
    // before escaping, so &amp; counts as one. BALAMT is the sum of the exported amounts: 1500.10
    // in, 1458.30 out, leaving 41.80. The literals are split after \xA3 because the digit 3 that
    // follows would otherwise be read as part of the hex escape.
    std::string expected = std::string(g_Header) +
                           "<DTSERVER>20240115093000\r\n"
                           "<LANGUAGE>ENG\r\n"
                           "</SONRS>\r\n"
                           "</SIGNONMSGSRSV1>\r\n"
                           "<BANKMSGSRSV1>\r\n"
                           "<STMTTRNRS>\r\n"
                           "<TRNUID>1\r\n"
                           "<STATUS>\r\n"
                           "<CODE>0\r\n"
                           "<SEVERITY>INFO\r\n"
                           "</STATUS>\r\n"
                           "<STMTRS>\r\n"
                           "<CURDEF>USD\r\n"
                           "<BANKACCTFROM>\r\n"
                           "<BANKID>000000000\r\n"
                           "<ACCTID>Caf\xE9 &amp; Co &lt;Joint&gt; Chec\r\n"
                           "<ACCTTYPE>CHECKING\r\n"
                           "</BANKACCTFROM>\r\n"
                           "<BANKTRANLIST>\r\n"
                           "<DTSTART>20231231120000\r\n"
                           "<DTEND>20240112120000\r\n"
                           "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>20231231120000\r\n<TRNAMT>-250.00\r\n"
                           "<FITID>20231231.0.-25000.1\r\n<NAME>OPENING BALANCE\r\n</STMTTRN>\r\n"
                           "<STMTTRN>\r\n<TRNTYPE>CHECK\r\n<DTPOSTED>20240102120000\r\n<TRNAMT>-1200.00\r\n"
                           "<FITID>20240102.101.-120000.1\r\n<CHECKNUM>101\r\n<NAME>Rent, January\r\n</STMTTRN>\r\n"
                           "<STMTTRN>\r\n<TRNTYPE>CREDIT\r\n<DTPOSTED>20240105120000\r\n<TRNAMT>1500.00\r\n"
                           "<FITID>20240105.0.150000.1\r\n<NAME>Say \"hi\" to Caf\xE9\r\n</STMTTRN>\r\n"
                           "<STMTTRN>\r\n<TRNTYPE>CREDIT\r\n<DTPOSTED>20240105120000\r\n<TRNAMT>0.10\r\n"
                           "<FITID>20240105.0.10.1\r\n<NAME>-Refund\r\n</STMTTRN>\r\n"
                           "<STMTTRN>\r\n<TRNTYPE>CHECK\r\n<DTPOSTED>20240110120000\r\n<TRNAMT>0.00\r\n"
                           "<FITID>20240110.102.0.1\r\n<CHECKNUM>102\r\n<NAME>Voided\r\n</STMTTRN>\r\n"
                           "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>20240110120000\r\n<TRNAMT>-0.30\r\n"
                           "<FITID>20240110.0.-30.1\r\n<NAME>=SUM(A1)\r\n</STMTTRN>\r\n"
                           "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>20240112120000\r\n<TRNAMT>-3.00\r\n"
                           "<FITID>20240112.0.-300.1\r\n<NAME>Tea \xA3"
                           "3 &amp; &lt;biscuits&gt; at the corne\r\n"
                           "<MEMO>Tea \xA3"
                           "3 &amp; &lt;biscuits&gt; at the corner shop\r\n</STMTTRN>\r\n"
                           "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>20240112120000\r\n<TRNAMT>-2.50\r\n"
                           "<FITID>20240112.0.-250.1\r\n<NAME>Coffee\r\n</STMTTRN>\r\n"
                           "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>20240112120000\r\n<TRNAMT>-2.50\r\n"
                           "<FITID>20240112.0.-250.2\r\n<NAME>Coffee\r\n</STMTTRN>\r\n"
                           "</BANKTRANLIST>\r\n"
                           "<LEDGERBAL>\r\n"
                           "<BALAMT>41.80\r\n"
                           "<DTASOF>20240112120000\r\n"
                           "</LEDGERBAL>\r\n"
                           "</STMTRS>\r\n"
                           "</STMTTRNRS>\r\n"
                           "</BANKMSGSRSV1>\r\n"
                           "</OFX>\r\n";
    EXPECT_EQ(expected, result.m_Bytes);
    EXPECT_EQ(9, result.m_Exported);
    EXPECT_EQ(1, result.m_LeftOut);
}

// A FITID is made of the date, the check number or 0, the signed cents and an ordinal among rows
// that agree in those three. The description takes no part, so renaming the rent changes nothing,
// while a new amount gives the voided check a new id.
TEST(OfxExportTest, FitidsStayTheSameWhenOtherTransactionsAreAddedOrChanged)
{
    ACCOUNTDATA header;
    TransactionList list;
    BuildAwkwardAccount(header, list);
    std::vector<std::string> before = Values(Export(header, list).m_Bytes, "FITID");

    // A new transaction between the two coffees, one more coffee after them, the
    // voided check given an amount and the description of the rent changed.
    TransactionNode* firstCoffee = list.m_Tail->previous->previous;
    TransactionRecord& between = *list.InsertBefore(firstCoffee->next)->record;
    // Copying the whole record gives the new row the coffee's date and empty number. Only its
    // amount of 3.25 sets its id apart, so the second coffee keeps ordinal 2.
    between = *firstCoffee->record;
    std::snprintf(between.description, sizeof between.description, "Bagel");
    between.payment = 3.25;
    AddTransaction(list, false, "20240112", "", "Coffee", 2.5, 0.0);
    // Node 5 is the fifth exported row, expected[4], because a row that is not exported stands
    // before it in the list.
    NodeAt(list, 5)->record->payment = 7.0;
    std::snprintf(NodeAt(list, 2)->record->description, sizeof between.description, "Rent");
    std::vector<std::string> after = Values(Export(header, list).m_Bytes, "FITID");

    std::vector<std::string> expected = before;
    expected[4] = "20240110.102.-700.1";
    // The bagel goes in before the second coffee, which was at index 8. The added coffee is the
    // third of its kind and comes last with ordinal 3.
    expected.insert(expected.begin() + 8, "20240112.0.-325.1");
    expected.push_back("20240112.0.-250.3");
    EXPECT_EQ(expected, after);
}

TEST(OfxExportTest, IdenticalTransactionsAreNumberedWhereverTheyStand)
{
    ACCOUNTDATA header;
    SetAccountName(header, "Home");
    // Dates out of order, as in a file this program did not keep: the third coffee of
    // March 1st comes after one of March 2nd and still gets ordinal 3.
    TransactionList unsorted;
    AddTransaction(unsorted, false, "20240301", "", "Coffee", 2.5, 0.0);
    AddTransaction(unsorted, false, "20240301", "", "Coffee", 2.5, 0.0);
    AddTransaction(unsorted, false, "20240302", "", "Coffee", 2.5, 0.0);
    AddTransaction(unsorted, false, "20240301", "", "Coffee", 2.5, 0.0);
    AddTransaction(unsorted, false, "20240302", "", "Coffee", 2.5, 0.0);
    // The check number is part of what makes rows identical, so this coffee starts again at
    // ordinal 1.
    AddTransaction(unsorted, false, "20240301", "7", "Coffee", 2.5, 0.0);
    EXPECT_EQ((std::vector<std::string>{"20240301.0.-250.1", "20240301.0.-250.2", "20240302.0.-250.1",
                                        "20240301.0.-250.3", "20240302.0.-250.2", "20240301.7.-250.1"}),
              Values(Export(header, unsorted).m_Bytes, "FITID"));

    // Very many transactions on one date, a few of them different.
    TransactionList busy;
    std::vector<std::string> expected;
    int coffees = 0;
    for (int i = 0; i < 300; ++i) {
        // Tea falls on i = 7, 57, 107 and so on up to 257. At i = 57 the expected ordinal is 57 /
        // 50 + 1 = 2, while the coffees are counted separately.
        bool tea = i % 50 == 7;
        AddTransaction(busy, false, "20240301", "", tea ? "Tea" : "Coffee", tea ? 2.0 : 2.5, 0.0);
        expected.push_back(tea ? "20240301.0.-200." + std::to_string(i / 50 + 1)
                               : "20240301.0.-250." + std::to_string(++coffees));
    }
    EXPECT_EQ(expected, Values(Export(header, busy).m_Bytes, "FITID"));
}

// MEMO appears only when NAME had to be cut, and then repeats the description from its start. The
// limit applies to characters before escaping: 31 letters and an ampersand still fit, although
// they take 36 bytes in the file. A tab becomes a space, so that it cannot disturb the line.
TEST(OfxExportTest, NameHoldsThirtyTwoCharactersAndMemoTheWholeOfALongerDescription)
{
    struct Case {
        std::string description;
        const char* name;
        const char* memo;   // null: no MEMO
    };
    const Case cases[] = {
        {std::string(32, 'a'), "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", nullptr},
        {std::string(33, 'b'), "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
        {std::string(31, 'c') + "&", "ccccccccccccccccccccccccccccccc&amp;", nullptr},
        {std::string(32, 'd') + "<", "dddddddddddddddddddddddddddddddd", "dddddddddddddddddddddddddddddddd&lt;"},
        {"Tab\there", "Tab here", nullptr},
    };
    for (const Case& c : cases) {
        ACCOUNTDATA header;
        SetAccountName(header, "Home");
        TransactionList list;
        AddTransaction(list, false, "20240301", "", c.description.c_str(), 1.0, 0.0);
        std::string bytes = Export(header, list).m_Bytes;
        EXPECT_EQ(std::vector<std::string>{c.name}, Values(bytes, "NAME")) << c.description;
        EXPECT_EQ(c.memo ? std::vector<std::string>{c.memo} : std::vector<std::string>{}, Values(bytes, "MEMO"))
            << c.description;
    }
}

// A number with digits in it, such as 12A, makes the row a CHECK whichever way the money goes, and
// is written unchanged. ATM is not taken as a check number: that row goes by its sign and gets no
// CHECKNUM. An empty description leaves NAME out altogether.
TEST(OfxExportTest, ChecksAreNumberedTransactionsAndOthersGoByTheirSign)
{
    ACCOUNTDATA header;
    SetAccountName(header, "Home");
    TransactionList list;
    AddTransaction(list, false, "20240301", "", "", 1.0, 0.0);
    AddTransaction(list, false, "20240301", "", "", 0.0, 1.0);
    AddTransaction(list, false, "20240301", "ATM", "", 1.0, 0.0);
    AddTransaction(list, false, "20240301", "12A", "", 0.0, 1.0);
    std::string bytes = Export(header, list).m_Bytes;
    EXPECT_EQ((std::vector<std::string>{"DEBIT", "CREDIT", "DEBIT", "CHECK"}), Values(bytes, "TRNTYPE"));
    EXPECT_EQ(std::vector<std::string>{"12A"}, Values(bytes, "CHECKNUM"));
    EXPECT_TRUE(Values(bytes, "NAME").empty());
}

// The undated payment of 1.00 counts as left out and does not enter the balance, which stays 0.00.
// The blank row from Append is in neither count. With no last transaction date to use, DTASOF
// takes the export time itself, 09:30, instead of noon.
TEST(OfxExportTest, StatementWithoutTransactionsHasNoTransactionListAndIsDatedByTheExport)
{
    ACCOUNTDATA header;
    SetAccountName(header, "Home");
    TransactionList list;
    AddTransaction(list, false, "", "", "Undated", 1.0, 0.0);
    list.Append();
    ExportResult result = Export(header, list);

    std::string expected =
        std::string(g_Header) +
        "<DTSERVER>20240115093000\r\n<LANGUAGE>ENG\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n"
        "<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n"
        "<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n"
        "<STMTRS>\r\n<CURDEF>USD\r\n"
        "<BANKACCTFROM>\r\n<BANKID>000000000\r\n<ACCTID>Home\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n"
        "<LEDGERBAL>\r\n<BALAMT>0.00\r\n<DTASOF>20240115093000\r\n</LEDGERBAL>\r\n"
        "</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
    EXPECT_EQ(expected, result.m_Bytes);
    EXPECT_EQ(0, result.m_Exported);
    EXPECT_EQ(1, result.m_LeftOut);
}

TEST(OfxExportTest, ServerTimeThatIsNotFourteenDigitsFallsBackToTheLastDate)
{
    ACCOUNTDATA header;
    SetAccountName(header, "Home");
    TransactionList list;
    AddTransaction(list, false, "20240301", "", "", 1.0, 0.0);
    // In order: no time, an empty one, 13 digits, 15 digits, and the right length with a letter at
    // the end. Each must give noon of the last transaction's date.
    const char* const times[] = {nullptr, "", "2024011509300", "202401150930001", "2024011509300x"};
    for (const char* time : times)
        EXPECT_EQ(std::vector<std::string>{"20240301120000"}, Values(Export(header, list, time).m_Bytes, "DTSERVER"))
            << (time ? time : "null");
}

} // namespace

// The fifth member of ExportInput is the account number, which the Export helper leaves out; that
// is why the other tests see the account name as ACCTID. A number is trimmed first, and if nothing
// remains the name is used. It is cut to 22 characters before escaping.
TEST(OfxExportTest, TheAccountIdIsTheAccountNumberOfTheAccountInfo)
{
    ACCOUNTDATA header;
    SetAccountName(header, "Home");
    TransactionList list;
    struct Case {
        std::string number;
        const char* id;
    } cases[] = {
        {"", "Home"},
        {"   ", "Home"},
        {" 000111228027 ", "000111228027"},
        {"1234-5678-9012-3456-7890-12", "1234-5678-9012-3456-78"},     // cut to 22
        {"A&B", "A&amp;B"},
    };
    for (const Case& c : cases) {
        ExportResult result = EncodeOfxExport(ExportInput{header, list, g_Converter, g_FixtureExportTime, c.number});
        EXPECT_EQ(std::vector<std::string>{c.id}, Values(result.m_Bytes, "ACCTID")) << c.number;
    }
}
