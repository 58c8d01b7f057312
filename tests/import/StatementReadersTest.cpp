// The readers on hand-written files of the shapes banks send, and their messages for
// files they cannot read.
#include "import/CsvMapping.h"
#include "import/CsvReader.h"
#include "import/OfxReader.h"
#include "import/QifReader.h"
#include "import/StatementFile.h"
#include "text/TextConverter.h"

#include "StatementFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One converter shared by the whole suite. Options hands out its address, so it has to outlive
// each read. It also sets the form of the expected texts: they are Windows-1252 bytes, with é as
// \xE9 and the euro sign as \x80, whatever encoding the input file used.
const Windows1252Converter g_Converter;

// The options hold the mapping as a pointer and take no copy here, so a caller that passes one
// must keep it alive until the read is over. A null mapping leaves the CSV layout to be guessed.
// dateFormat settles dates that can be read in more than one way: 0 is month first, 1 day first
// and 2 year first.
ImportOptions Options(int dateFormat = 0, const CsvMapping* mapping = nullptr)
{
    ImportOptions options;
    options.m_Converter = &g_Converter;
    options.m_DateFormat = dateFormat;
    options.m_CsvMapping = mapping;
    return options;
}

// The size is passed beside the pointer, so zero bytes inside the file do not end it early. The
// UTF-16 and binary cases depend on that.
bool Read(const std::string& file, Statement& statement, ImportError& error, const ImportOptions& options = Options())
{
    return ReadStatementFile(reinterpret_cast<const unsigned char*>(file.data()), file.size(), options, statement,
                             error);
}

// The check is an EXPECT because ASSERT macros need a function that returns void. After a failed
// read the caller still gets a statement and carries on with it, so a test that indexes m_Lines
// should first assert the number of lines.
Statement MustRead(const std::string& file, const ImportOptions& options = Options())
{
    Statement statement;
    ImportError error;
    EXPECT_TRUE(Read(file, statement, error, options)) << error.m_Text;
    return statement;
}

// Besides the failure this holds every refused file to one rule: no lines are left in the
// statement, even when good transactions came before the bad one. The quoted start is limited to
// 60 characters because one of the tests passes a file of more than 50 MB.
ImportError MustFail(const std::string& file, const ImportOptions& options = Options())
{
    Statement statement;
    ImportError error;
    EXPECT_FALSE(Read(file, statement, error, options)) << file.substr(0, 60);
    EXPECT_TRUE(statement.m_Lines.empty());
    return error;
}

// One line as its fields: date key, cents, check number, description, memo, source line.
struct Expected {
    const char* dateKey;
    // Signed, with money out negative: an amount of -45.20 is -4520.
    int64_t cents;
    const char* checkNumber;
    const char* description;
    const char* memo;
    // Counted from 1 at the top of the file, header and skipped lines included. It is the line
    // where the transaction begins, so a QIF record has the line of its first field and a CSV row
    // that of its first cell.
    int line;
};

// The sizes are asserted first so that the loop cannot index past the shorter list. That assertion
// leaves only this helper, and the calling test goes on after it. The index in the messages is the
// position in the list, not the line in the file.
void ExpectLines(const Statement& statement, const std::vector<Expected>& expected)
{
    ASSERT_EQ(expected.size(), statement.m_Lines.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const StatementLine& line = statement.m_Lines[i];
        const Expected& e = expected[i];
        EXPECT_STREQ(e.dateKey, line.m_DateKey) << "line " << i;
        EXPECT_EQ(e.cents, line.m_AmountCents) << "line " << i;
        EXPECT_EQ(e.checkNumber, line.m_CheckNumber) << "line " << i;
        EXPECT_EQ(e.description, line.m_Description) << "line " << i;
        EXPECT_EQ(e.memo, line.m_Memo) << "line " << i;
        EXPECT_EQ(e.line, line.m_LineNumber) << "line " << i;
    }
}

std::string OfxWith(const std::string& transactions, const std::string& header = "OFXHEADER:100\nDATA:OFXSGML\n\n")
{
    return header + "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\n" + transactions +
           "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
}

// The fixture's last description arrives as the single byte \xE9 and must leave as the same byte.
// The bank's own id serves as the identity of a line when there is one, which is why m_BankId and
// the identity text are equal. Day 20 of the year belongs to 20 January.
TEST(OfxReaderTest, Ofx102WithUnclosedTagsEntitiesAndWindows1252)
{
    Statement s = MustRead(g_Ofx102);
    EXPECT_EQ(STATEMENT_OFX, s.m_Format);
    EXPECT_EQ(TEXT_WINDOWS_1252, s.m_Encoding);
    ExpectLines(s, {
                       {"20240105", -12500, "101", "CHECK 101", "", 39},
                       {"20240108", -4520, "", "SMITH & SONS HARDWARE", "POS PURCHASE <4411>", 47},
                       {"20240115", 150000, "", "PAYROLL ACME CORP", "", 55},
                       {"20240120", -375, "", "Caf\xE9 Roma", "", 62},
                   });
    EXPECT_EQ("20240105-0001", s.m_Lines[0].m_BankId);
    EXPECT_EQ(IDENTITY_BANK_ID, s.m_Lines[0].m_Identity.m_Kind);
    EXPECT_EQ("20240105-0001", s.m_Lines[0].m_Identity.m_Text);
    EXPECT_EQ(2024, s.m_Lines[3].m_Year);
    EXPECT_EQ(20, s.m_Lines[3].m_DayOfYear);
    EXPECT_TRUE(s.m_HasLedgerBalance);
    EXPECT_EQ(232605, s.m_LedgerBalanceCents);
    EXPECT_STREQ("20240131", s.m_LedgerDateKey);
}

TEST(OfxReaderTest, Ofx211XmlWithPayeeAggregateCdataAndUtf8)
{
    Statement s = MustRead(g_Ofx211);
    EXPECT_EQ(TEXT_UTF8, s.m_Encoding);
    // The first description is split into two literals because a hex escape takes in as many hex
    // digits as follow it: written in one piece, \xE4 would swallow the c of "ckerei". The other
    // escapes are followed by characters that are not hex digits and need no split.
    ExpectLines(s, {
                       {"20240303", -1234, "",
                        "B\xE4"
                        "ckerei M\xFCller",
                        "Br\xF6tchen \x80 2", 15},
                       {"20240305", -80000, "", "Rent <March>", "", 24},
                   });
    EXPECT_EQ("A-1002", s.m_Lines[1].m_BankId);
    EXPECT_TRUE(s.m_HasLedgerBalance);
    EXPECT_EQ(-15010, s.m_LedgerBalanceCents);
    EXPECT_STREQ("20240310", s.m_LedgerDateKey);
}

TEST(OfxReaderTest, QfxExtraElementsAreIgnoredAndADecimalCommaIsAccepted)
{
    Statement s = MustRead(g_Qfx);
    // Two lines equal in date, amount and description both stay. The reader does not merge them,
    // and their bank ids tell them apart.
    ExpectLines(s, {
                       {"20240401", -999, "", "STREAMING", "", 16},
                       {"20240401", -999, "", "STREAMING", "", 17},
                   });
    EXPECT_EQ("Q2", s.m_Lines[1].m_BankId);
    EXPECT_FALSE(s.m_HasLedgerBalance);
}

TEST(OfxReaderTest, CharacterSetsAndEntities)
{
    // The transaction is left open after NAME, so each case supplies the text of that element and
    // the closing STMTTRN tag ends it. NAME itself has no end tag, as SGML-style OFX allows.
    const std::string trn = "<STMTTRN><DTPOSTED>20240101<TRNAMT>1<FITID>1<NAME>";
    struct Case {
        std::string header;
        std::string name;
        // Numeric entities name Unicode characters and are converted like other text: &#x20AC;
        // becomes \x80, and &#0; becomes a question mark. Whatever is not a complete, known entity
        // stays as written, such as "&amp" without its semicolon or "&bogus;". A character set
        // that cannot be read, such as 8859-15, does no harm while the text is plain ASCII.
        std::string expected;
    } cases[] = {
        {"OFXHEADER:100\nENCODING:UTF-8\nCHARSET:NONE\n\n", "Caf\xC3\xA9", "Caf\xE9"},
        {"OFXHEADER:100\nENCODING:USASCII\nCHARSET:ISO-8859-1\n\n", "Caf\xE9", "Caf\xE9"},
        {"OFXHEADER:100\nENCODING:USASCII CHARSET:1252\n\n", "&#233;&#x20AC;&nbsp;x", "\xE9\x80\xA0x"},
        {"OFXHEADER:100\nENCODING:UTF-8\n\n", "&#233;&#x20AC;&#0;", "\xE9\x80?"},
        {"OFXHEADER:100\nCHARSET:1252\n\n", "AT&T &amp &bogus; &#xZZ;", "AT&T &amp &bogus; &#xZZ;"},
        {"OFXHEADER:100\nCHARSET:8859-15\n\n", "plain ASCII", "plain ASCII"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><?OFX OFXHEADER=\"200\"?>", "Caf\xE9", "Caf\xE9"},
        {"<?xml version=\"1.0\"?><?OFX OFXHEADER=\"200\"?>", "Caf\xC3\xA9", "Caf\xE9"},
        {"", "Caf\xC3\xA9", "Caf\xE9"},                      // no header: UTF-8 when the bytes are
        {"", "Caf\xE9", "Caf\xE9"},
    };
    for (const Case& c : cases) {
        Statement s = MustRead(OfxWith(trn + c.name + "</STMTTRN>\n", c.header));
        ASSERT_EQ(1u, s.m_Lines.size()) << c.header;
        EXPECT_EQ(c.expected, s.m_Lines[0].m_Description) << c.header << c.name;
    }
    // A byte-order mark says UTF-8 whatever the header names.
    Statement marked =
        MustRead("\xEF\xBB\xBF" + OfxWith(trn + "Caf\xC3\xA9</STMTTRN>", "OFXHEADER:100\nCHARSET:1252\n\n"));
    // Had the header's 1252 been followed, the two bytes \xC3\xA9 would have come through as two
    // characters. The single \xE9 shows that they were decoded as UTF-8.
    EXPECT_EQ("Caf\xE9", marked.m_Lines[0].m_Description);
}

// Four transactions, each without something the others have: no NAME, no DTPOSTED, neither NAME
// nor MEMO, and an empty NAME element with loose text behind it. That loose text is dropped and
// the memo takes its place.
TEST(OfxReaderTest, DescriptionFallsBackToTheMemoAndIsCutToTheRecord)
{
    std::string longName(120, 'N');
    Statement s =
        MustRead(OfxWith("<STMTTRN><DTPOSTED>20240101<TRNAMT>-1<FITID>1<MEMO>only memo</STMTTRN>"
                         "<STMTTRN><DTUSER>20240102<TRNAMT>2<NAME>" +
                         longName +
                         "<MEMO>m</STMTTRN>"
                         "<STMTTRN><DTPOSTED>20240103<TRNAMT>3<CHECKNUM>12345</STMTTRN>"
                         "<STMTTRN><DTPOSTED>20240104<TRNAMT>4<NAME/>stray<MEMO>m</STMTTRN>"));
    ASSERT_EQ(4u, s.m_Lines.size());
    EXPECT_EQ("m", s.m_Lines[3].m_Description);     // an empty element has no value
    EXPECT_EQ("only memo", s.m_Lines[0].m_Description);
    // The description is cut to its first 89 characters, while m_Payee keeps all 120, so the full
    // name is not lost.
    EXPECT_EQ(std::string(89, 'N'), s.m_Lines[1].m_Description);
    EXPECT_EQ(longName, s.m_Lines[1].m_Payee);
    EXPECT_STREQ("20240102", s.m_Lines[1].m_DateKey);     // DTUSER when DTPOSTED is missing
    EXPECT_EQ("12345", s.m_Lines[2].m_CheckNumber);
    // Without a FITID the line is known by its date, amount and text.
    EXPECT_EQ(IDENTITY_LINE, s.m_Lines[2].m_Identity.m_Kind);
    EXPECT_EQ(300, s.m_Lines[2].m_Identity.m_AmountCents);
}

TEST(OfxReaderTest, FilesThatCannotBeReadNameTheLine)
{
    struct Case {
        std::string file;
        // The amount limit is tested one cent above 999,999.99. The last case is the counterpart
        // of the readable 8859-15 file above: the unsupported character set is refused here
        // because the name holds a byte beyond ASCII.
        const char* message;
    } cases[] = {
        {OfxWith("<STMTTRN>\n<DTPOSTED>20240101\n<FITID>1\n</STMTTRN>"),
         "Line 5: The transaction has no amount (TRNAMT)."},
        {OfxWith("<STMTTRN>\n<TRNAMT>1\n</STMTTRN>"), "Line 5: The transaction has no date (DTPOSTED)."},
        {OfxWith("<STMTTRN>\n<DTPOSTED>2024-01-01\n<TRNAMT>1\n</STMTTRN>"),
         "Line 6: The date \"2024-01-01\" of DTPOSTED is not a date of the form yyyymmdd."},
        {OfxWith("<STMTTRN><DTPOSTED>20240101\n<TRNAMT>1,000.00</STMTTRN>"),
         "Line 6: The amount \"1,000.00\" is not a number."},
        {OfxWith("<STMTTRN><DTPOSTED>20240101\n<TRNAMT>-1000000.00</STMTTRN>"),
         "Line 6: The amount \"-1000000.00\" is larger than 999,999.99, the most a transaction can hold."},
        {OfxWith("<STMTTRN><DTPOSTED>20240101<TRNAMT>1\n<STMTTRN>"),
         "Line 6: A transaction begins before the one of line 5 has ended."},
        {"OFXHEADER:100\n\n<OFX><STMTTRN><DTPOSTED>20240101\n<TRNAMT>1\n",
         "Line 3: The transaction that begins here has no end (</STMTTRN>); the file may be incomplete."},
        {"OFXHEADER:100\n\n<OFX>\n<STMTTRN\n", "Line 4: A tag is not closed with \">\"; the file may be incomplete."},
        {"OFXHEADER:100\n\n<BANK>", "The file holds no OFX data (no <OFX> element)."},
        {OfxWith("<STMTTRN><DTPOSTED>20240101<TRNAMT>1<NAME>Caf\xE9</STMTTRN>", "OFXHEADER:100\nCHARSET:437\n\n"),
         "Line 5: The file's texts are in the character set CHARSET:437, which Tillora cannot read."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, MustFail(c.file).m_Text) << c.file;
}

TEST(OfxReaderTest, LedgerBalanceOnlyForASingleStatement)
{
    // A statement with a balance but no transactions. It is enough for a successful read with an
    // empty list of lines, so an empty m_Lines does not by itself mean failure.
    std::string one =
        "<STMTRS><BANKTRANLIST></BANKTRANLIST><LEDGERBAL><BALAMT>10.00<DTASOF>20240101</LEDGERBAL></STMTRS>";
    // Two statements have two balances and neither can speak for the file, so the statement's own
    // balance stays unset even though the two happen to agree.
    Statement twice = MustRead("OFXHEADER:100\n\n<OFX>" + one + one + "</OFX>");
    EXPECT_FALSE(twice.m_HasLedgerBalance);
    Statement empty = MustRead("OFXHEADER:100\n\n<OFX>" + one + "</OFX>");
    EXPECT_TRUE(empty.m_HasLedgerBalance);
    EXPECT_EQ(1000, empty.m_LedgerBalanceCents);
    EXPECT_TRUE(empty.m_Lines.empty());
}

TEST(OfxReaderTest, SeveralStatementsAreKeptApartAndOneIsChosen)
{
    Statement s = MustRead(g_OfxThreeStatements);
    ASSERT_EQ(3u, s.m_Accounts.size());
    EXPECT_FALSE(s.m_HasLedgerBalance);     // until one statement is chosen
    // This local struct hides the Expected of the namespace inside this test. The brace lists
    // given to ExpectLines further down still build the outer one, because they take their type
    // from that function's parameter.
    struct Expected {
        StatementAccountType type;
        const char* id;
        size_t lines;
        const char* first;
        const char* last;
        // The credit card has a balance of 0, which differs from having none. That is why
        // m_HasLedgerBalance is checked for each account beside the amount.
        int64_t ledger;
    } expected[] = {
        {ACCOUNT_CHECKING, "000111228027", 3, "20240205", "20240215", 326000},
        {ACCOUNT_SAVINGS, "55510004417", 1, "20240210", "20240210", 1020000},
        {ACCOUNT_CREDIT_CARD, "4000123412349911", 2, "20240203", "20240226", 0},
    };
    for (size_t i = 0; i < 3; ++i) {
        // Each account counts its own lines and knows its own first and last date. The counts 3, 1
        // and 2 add up to the 6 lines of the common list.
        const StatementAccount& a = s.m_Accounts[i];
        EXPECT_EQ(expected[i].type, a.m_Type) << i;
        EXPECT_EQ(expected[i].id, a.m_AccountId) << i;
        EXPECT_EQ(expected[i].lines, a.m_LineCount) << i;
        EXPECT_STREQ(expected[i].first, a.m_FirstDateKey) << i;
        EXPECT_STREQ(expected[i].last, a.m_LastDateKey) << i;
        EXPECT_TRUE(a.m_HasLedgerBalance) << i;
        EXPECT_EQ(expected[i].ledger, a.m_LedgerBalanceCents) << i;
    }
    // The dividend of the investment statement is no line of any of them.
    ASSERT_EQ(6u, s.m_Lines.size());
    for (const StatementLine& line : s.m_Lines)
        EXPECT_NE("DIVIDEND", line.m_Description);
    EXPECT_EQ("Checking", std::string(StatementAccountTypeText(s.m_Accounts[0].m_Type)));
    EXPECT_EQ("Credit card", std::string(StatementAccountTypeText(s.m_Accounts[2].m_Type)));
    // At most the last four characters of the number are shown: "000111228027" gives "...8027". A
    // shorter number is shown whole after the dots, and an empty one gives an empty text without
    // dots.
    EXPECT_EQ("...8027", StatementAccountNumberText(s.m_Accounts[0].m_AccountId));
    EXPECT_EQ("...55", StatementAccountNumberText("55"));
    EXPECT_EQ("", StatementAccountNumberText(""));

    // The savings statement alone, with its own balance; C2 is its own line there too.
    KeepStatement(s, 1);
    ExpectLines(s, {{"20240210", 20000, "", "FROM CHECKING", "", 20}});
    EXPECT_EQ("C2", s.m_Lines[0].m_Identity.m_Text);
    EXPECT_EQ(1u, s.m_Lines[0].m_Identity.m_Ordinal);
    EXPECT_TRUE(s.m_HasLedgerBalance);
    EXPECT_EQ(1020000, s.m_LedgerBalanceCents);
    EXPECT_STREQ("20240229", s.m_LedgerDateKey);
    ASSERT_EQ(1u, s.m_Accounts.size());
    EXPECT_EQ(0u, s.m_Lines[0].m_Account);

    // The file is read afresh because the card's lines are already gone from s.
    Statement card = MustRead(g_OfxThreeStatements);
    KeepStatement(card, 2);
    ExpectLines(card, {{"20240203", -2599, "", "BOOKSHOP", "", 31}, {"20240226", 2599, "", "BOOKSHOP REFUND", "", 32}});
    EXPECT_EQ(0, card.m_LedgerBalanceCents);
}

// An investment statement and a file without any statement fail with different messages, so the
// user learns whether the wrong kind of account was exported or nothing useful at all. Once a bank
// statement is present, the investment part no longer fails the file.
TEST(OfxReaderTest, FilesOfNoBankStatementSayWhatTheyAre)
{
    EXPECT_EQ(
        "This is a statement of an investment account. Tillora imports checking, savings and credit-card "
        "statements.",
        MustFail(g_OfxInvestment).m_Text);
    EXPECT_EQ("The file holds no statement.", MustFail(g_OfxAccountList).m_Text);
    // One statement of a file with an investment statement beside it is just that one.
    std::string mixed = g_OfxInvestment;
    // The bank statement goes in just before the closing tag, which keeps it inside the OFX
    // element. The fixture must contain that exact tag: without it find returns npos and insert
    // throws. mixed is a copy, so the fixture itself stays as it was.
    mixed.insert(mixed.find("</OFX>"),
                 "<BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><ACCTID>1</BANKACCTFROM>"
                 "<BANKTRANLIST><STMTTRN><DTPOSTED>20240201<TRNAMT>-1.00<FITID>B1<NAME>BANK"
                 "</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>");
    Statement s = MustRead(mixed);
    ASSERT_EQ(1u, s.m_Accounts.size());
    // The account block gives a number but no account type, so the account is of the general bank
    // kind instead of checking or savings.
    EXPECT_EQ(ACCOUNT_BANK, s.m_Accounts[0].m_Type);
    ASSERT_EQ(1u, s.m_Lines.size());
    EXPECT_EQ("BANK", s.m_Lines[0].m_Description);
}

TEST(OfxReaderTest, DatesAreTheBanksOwn)
{
    // DTPOSTED wins over DTUSER in whichever order they come, and DTUSER counts only when it
    // stands alone. Time and zone are not used to move the date: 23:00 at -8 is already 1 February
    // in UTC, yet the date stays 31 January, and 00:30 at +13 stays 1 February although UTC is
    // still at 31 January.
    struct Case {
        const char* fields;
        const char* dateKey;
    } cases[] = {
        {"<DTUSER>20240130<DTPOSTED>20240201", "20240201"},           // booked, not typed
        {"<DTPOSTED>20240201<DTUSER>20240130", "20240201"},   {"<DTUSER>20240130", "20240130"},
        {"<DTPOSTED>20240131230000.000[-8:PST]", "20240131"},         // the file's calendar date
        {"<DTPOSTED>20240201003000[+13:NZDT]", "20240201"},   {"<DTPOSTED>20000229", "20000229"},
    };
    for (const Case& c : cases) {
        Statement s = MustRead(OfxWith(std::string("<STMTTRN>") + c.fields + "<TRNAMT>1<FITID>1</STMTTRN>"));
        ASSERT_EQ(1u, s.m_Lines.size()) << c.fields;
        EXPECT_STREQ(c.dateKey, s.m_Lines[0].m_DateKey) << c.fields;
    }
    // Century years are leap years only when 400 divides them, so 29 February exists in 2000 but
    // not in 1900 or 2100. A test of division by four alone would let both of these through.
    for (const char* date : {"19000229", "21000229"}) {
        EXPECT_EQ("Line 6: The date \"" + std::string(date) + "\" of DTPOSTED is not a date of the form yyyymmdd.",
                  MustFail(OfxWith(std::string("<STMTTRN>\n<DTPOSTED>") + date + "<TRNAMT>1</STMTTRN>")).m_Text);
    }
}

// The first NAME has 32 characters, the most OFX gives that element, and the MEMO begins with the
// same words, so the longer memo becomes the description. "POS 4411" does not continue "GROCER",
// so there the two stay apart. An empty NAME falls back to the memo. In each case the memo field
// keeps its own text.
TEST(OfxReaderTest, TheMemoHoldsTheWholeDescriptionThatNameCuts)
{
    Statement s =
        MustRead(OfxWith("<STMTTRN><DTPOSTED>20240101<TRNAMT>-1<FITID>1<NAME>MONTHLY SERVICE CHARGE FOR THE A"
                         "<MEMO>MONTHLY SERVICE CHARGE FOR THE ACCOUNT ENDING 8027</STMTTRN>"
                         "<STMTTRN><DTPOSTED>20240102<TRNAMT>-2<FITID>2<NAME>GROCER<MEMO>POS 4411</STMTTRN>"
                         "<STMTTRN><DTPOSTED>20240103<TRNAMT>-3<FITID>3<NAME><MEMO>ONLY A MEMO</STMTTRN>"));
    ExpectLines(s, {
                       {"20240101", -100, "", "MONTHLY SERVICE CHARGE FOR THE ACCOUNT ENDING 8027",
                        "MONTHLY SERVICE CHARGE FOR THE ACCOUNT ENDING 8027", 5},
                       {"20240102", -200, "", "GROCER", "POS 4411", 5},
                       {"20240103", -300, "", "ONLY A MEMO", "ONLY A MEMO", 5},
                   });
}

// An amount of a part of a cent refuses its line alone, with the reason, in every format.
TEST(StatementFileTest, AnAmountOfMoreThanTwoDecimalsSkipsItsLineOnly)
{
    struct Case {
        std::string file;
        // The position of the refused one of the two lines, so that 1 - refused is the good one.
        size_t refused;
        // The reason quotes the amount as the file writes it, with its plus sign and leading
        // zeros, so that the user can find it there.
        const char* reason;
    } cases[] = {
        {OfxWith("<STMTTRN><DTPOSTED>20240101<TRNAMT>-1.00<FITID>1</STMTTRN>"
                 "<STMTTRN><DTPOSTED>20240102<TRNAMT>+00000000000115.8331<FITID>2<NAME>FUND</STMTTRN>"),
         1, "The amount +00000000000115.8331 has more than two decimals."},
        {"Date,Description,Amount\n01/02/2024,Interest,-12.345\n01/03/2024,Shop,-2.00\n", 0,
         "The amount -12.345 has more than two decimals."},
        {"Date,Description,Paid out,Paid in\n01/02/2024,Shop,2.00,\n01/03/2024,Odd,,0.125\n", 1,
         "The amount 0.125 has more than two decimals."},
        {"!Type:Bank\nD1/2/24\nT-12.345\nPOdd\n^\nD1/3/24\nT-2.00\nPShop\n^\n", 0,
         "The amount -12.345 has more than two decimals."},
    };
    for (const Case& c : cases) {
        Statement s = MustRead(c.file);
        // The refused transaction stays in the list with a reason instead of being dropped. This
        // differs from an amount that is no number at all, which fails the whole file.
        ASSERT_EQ(2u, s.m_Lines.size()) << c.file;
        EXPECT_EQ(c.reason, s.m_Lines[c.refused].m_SkipReason) << c.file;
        EXPECT_EQ("", s.m_Lines[1 - c.refused].m_SkipReason) << c.file;
        // An empty reason alone would not show that the neighbour was parsed. An amount other than
        // zero does.
        EXPECT_NE(0, s.m_Lines[1 - c.refused].m_AmountCents) << c.file;
    }
}

TEST(QifReaderTest, MonthDayYearWithAnAccountBlock)
{
    Statement s = MustRead(g_QifMonthDayYear);
    EXPECT_EQ(STATEMENT_QIF, s.m_Format);
    ExpectLines(s, {
                       {"20240105", -12500, "101", "Check 101", "", 6},
                       {"20240108", -4520, "", "Smith & Sons", "POS purchase", 11},
                       {"20240115", 150000, "", "Payroll", "", 17},
                   });
    // Known by the whole record, and as earlier versions knew it by its date, amount and texts.
    EXPECT_EQ(IDENTITY_ROW, s.m_Lines[1].m_Identity.m_Kind);
    // The identity is made of the record's fields as they stand in the file, each with its letter
    // in front and joined by the byte \x1F. It therefore includes the L field, which appears in
    // none of the fields checked above, and keeps the date and amount unparsed. Changing how this
    // text is built would make known transactions look new.
    EXPECT_EQ("D1/8/24\x1FT-45.20\x1FPSmith & Sons\x1FMPOS purchase\x1FLHome:Hardware", s.m_Lines[1].m_Identity.m_Text);
    ASSERT_TRUE(s.m_Lines[1].m_HasFormerIdentity);
    EXPECT_EQ(IDENTITY_LINE, s.m_Lines[1].m_FormerIdentity.m_Kind);
    // The former identity uses only the description and the memo as its text, joined by the same
    // byte, and holds the amount as a number beside them.
    EXPECT_EQ("Smith & Sons\x1FPOS purchase", s.m_Lines[1].m_FormerIdentity.m_Text);
    EXPECT_EQ(-4520, s.m_Lines[1].m_FormerIdentity.m_AmountCents);
}

// Options(0) asks for month first, but 20 cannot be a month, so the file's own evidence overrides
// the option. The option is left for files in which no date decides.
TEST(QifReaderTest, DayMonthYearToldByADayPastTwelveWhateverTheProgramsFormat)
{
    Statement s = MustRead(g_QifDayMonthYear, Options(0));
    EXPECT_EQ(TEXT_WINDOWS_1252, s.m_Encoding);
    ExpectLines(s, {
                       {"20240105", -1250, "", "Bakery", "", 2},
                       {"20240120", -300, "", "Caf\xE9", "", 6},
                   });
}

TEST(QifReaderTest, ApostropheYearsAndAmbiguousDatesInTheProgramsOrder)
{
    Statement s = MustRead(g_QifApostropheYear);
    ExpectLines(s, {
                       {"20090105", -2000, "", "Gas", "", 2},
                       {"20090106", -725, "", "Newsstand", "", 6},
                       {"20091231", 10000, "", "Deposit", "", 11},
                   });
    // Each part of 03/04/24 could be a day or a month, so only the option decides: 0 gives 4 March
    // 2024, 1 gives 3 April 2024, and 2 takes 03 as the year and gives 24 April 2003.
    std::string open = "!Type:Bank\nD03/04/24\nT1\n^\n";
    EXPECT_STREQ("20240304", MustRead(open, Options(0)).m_Lines[0].m_DateKey);
    EXPECT_STREQ("20240403", MustRead(open, Options(1)).m_Lines[0].m_DateKey);
    EXPECT_STREQ("20030424", MustRead(open, Options(2)).m_Lines[0].m_DateKey);
}

// The option, category and investment sections around the bank section are passed over without an
// error. Field letters count in either case. In -1.234,50 the comma is the decimal mark and the
// full stop groups, which gives -123450 cents. "ATM" in the N field is not a number, so the check
// number stays empty.
TEST(QifReaderTest, DecimalCommaOtherSectionsAndFieldVariants)
{
    Statement s = MustRead(
        "!Option:AutoSwitch\n!Type:Cat\nNFood\n^\n!Type:Bank\nD1.2.2024\nT-1.234,50\nPMiete\n^\n"
        "d2.2.2024\nt-3,20\nnATM\n^\n!Type:Invst\nD1/1/24\nT5\n^\n",
        Options(1));
    ExpectLines(s, {
                       {"20240201", -123450, "", "Miete", "", 6},
                       {"20240202", -320, "", "", "", 10},
                   });
}

// Read with a decimal comma, -1,250 would have three decimals. As a grouped number it is -1250.00,
// or -125000 cents. The second record has a memo and no payee, so the memo also serves as the
// description.
TEST(QifReaderTest, GroupedWholeAmountsAndARecordOfOnlyAMemo)
{
    // No amount votes for either mark, and a tie is a full stop: the commas group.
    ExpectLines(MustRead("!Type:Bank\nD1/2/24\nT-1,250\nPRent\n^\nD1/3/24\nT1,000\nMInterest\n^\n"),
                {{"20240102", -125000, "", "Rent", "", 2}, {"20240103", 100000, "", "Interest", "Interest", 6}});
}

TEST(QifReaderTest, FilesThatCannotBeReadNameTheLine)
{
    struct Case {
        std::string file;
        const char* message;
    } cases[] = {
        {"!Type:Bank\nD1/1/24\nT1\n^\nT5\nPNo date\n^\n", "Line 5: The transaction has no date (D)."},
        {"!Type:Bank\n\nD1/1/24\nPNo amount\n^\n", "Line 3: The transaction has no amount (T)."},
        {"!Type:Bank\nD1/1/24\nT1\n^\nD2/30/24\nT2\n^\n", "Line 5: The date \"2/30/24\" is not a valid date."},
        {"!Type:Bank\nD1/1/24\nT1\n^\nD1/2/24\nT1.2.3\n^\n", "Line 6: The amount \"1.2.3\" is not a number."},
        {"!Type:Invst\nD1/1/24\nT1\n^\n",
         "Line 1: The file holds transactions of the type \"Invst\". Tillora imports bank transactions (!Type:Bank)."},
        {"!Account\nNChecking\n^\n", "The file holds no bank transactions (!Type:Bank)."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, MustFail(c.file).m_Text) << c.file;
}

TEST(CsvReaderTest, RowsAreSplitAsRfc4180Says)
{
    std::vector<CsvRow> rows;
    ImportError error;
    ASSERT_TRUE(
        SplitCsvRows("a,\"b,c\",\"say \"\"hi\"\"\"\r\n\"two\r\nlines\",x\r\n\r\nlast,\"\" ,", ',', 0, rows, &error));
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ((std::vector<std::string>{"a", "b,c", "say \"hi\""}), rows[0].m_Cells);
    EXPECT_EQ((std::vector<std::string>{"two\r\nlines", "x"}), rows[1].m_Cells);
    EXPECT_EQ(2, rows[1].m_Line);
    EXPECT_TRUE(IsBlankCsvRow(rows[2]));
    EXPECT_EQ(4, rows[2].m_Line);
    EXPECT_EQ((std::vector<std::string>{"last", " ", ""}), rows[3].m_Cells);
    EXPECT_EQ(5, rows[3].m_Line);

    EXPECT_FALSE(SplitCsvRows("a,b\nc,\"open\nd,e\n", ',', 0, rows, &error));
    EXPECT_EQ("Line 2: A quoted field that begins here is not closed.", error.m_Text);
    // A thousand commas make 1,001 cells, one more than a row may have.
    EXPECT_FALSE(SplitCsvRows(std::string(1000, ',') + "\n", ',', 0, rows, &error));
    EXPECT_EQ("Line 1: The row has more than 1,000 columns.", error.m_Text);
}

TEST(CsvReaderTest, SemicolonsDecimalCommasAndLeadingLines)
{
    StatementText text;
    ImportError error;
    const std::string& file = g_CsvSemicolonDecimalComma;
    ASSERT_TRUE(PrepareStatementText(reinterpret_cast<const unsigned char*>(file.data()), file.size(), text, error));
    EXPECT_EQ(STATEMENT_CSV, text.m_Format);
    // The bytes have to go through PrepareStatementText first, as the guess works on the text it
    // delivers. The 0 asks for month first, yet the dates of the file settle on day first.
    CsvMapping m = GuessCsvMapping(text, 0);
    EXPECT_EQ(';', m.m_Delimiter);
    EXPECT_EQ(3, m.m_SkipLines);
    EXPECT_TRUE(m.m_HasHeader);
    EXPECT_EQ(4, m.m_ColumnCount);
    EXPECT_EQ(0, m.m_DateColumn);
    EXPECT_EQ(1, m.m_DescriptionColumn);
    // Columns count from 0 and -1 means none. The fourth column also holds amounts, such as
    // 1.150,00 in the first row of data, and must not be taken for this one.
    EXPECT_EQ(2, m.m_AmountColumn);
    EXPECT_EQ(-1, m.m_DebitColumn);
    EXPECT_EQ(DECIMAL_COMMA, m.m_DecimalMark);
    EXPECT_EQ(DATE_ORDER_DMY, m.m_DateOrder);

    ExpectLines(MustRead(file), {
                                    {"20240105", -85000, "", "Miete Januar", "", 5},
                                    {"20240108", -4520, "", "Supermarkt; Filiale 12", "", 6},
                                    {"20240115", 250000, "", "Gehalt", "", 7},
                                });
}

TEST(CsvReaderTest, DebitAndCreditColumns)
{
    Statement s = MustRead(g_CsvDebitCredit);
    ExpectLines(s, {
                       {"20240102", -12000, "", "DIRECT DEBIT COUNCIL TAX", "", 2},
                       {"20240103", -5432, "", "TESCO STORES 2231, LONDON", "", 3},
                       {"20240105", 210000, "", "SALARY", "", 4},
                       {"20240128", -4000, "", "CHEQUE \"104\"", "", 5},
                   });
    StatementText text;
    ImportError error;
    PrepareStatementText(reinterpret_cast<const unsigned char*>(g_CsvDebitCredit.data()), g_CsvDebitCredit.size(), text,
                         error);
    CsvMapping m = GuessCsvMapping(text, 0);
    // A mapping has either one amount column or the debit and credit pair. IsUsableCsvMapping
    // refuses a mix, so a guess that finds the pair has to leave this one at -1.
    EXPECT_EQ(-1, m.m_AmountColumn);
    EXPECT_EQ(2, m.m_DebitColumn);
    EXPECT_EQ(3, m.m_CreditColumn);
}

TEST(CsvReaderTest, ByteOrderMarkHeaderAndCheckNumbers)
{
    // The mark at the start must be gone before the header is matched, or it would stick to the
    // name of the first column. \x93 and \x94 are the curly quotes of Windows-1252.
    Statement s = MustRead(g_CsvByteOrderMark);
    EXPECT_EQ(TEXT_UTF8, s.m_Encoding);
    ExpectLines(s, {
                       {"20240201", -450, "", "Caf\xE9 Central", "", 2},
                       {"20240202", -95000, "1043", "Landlord", "", 3},
                       {"20240203", 1200, "", "Refund \x93Store\x94", "", 4},
                   });
}

TEST(CsvReaderTest, GuessesWithoutAHeader)
{
    struct Case {
        std::string file;
        CsvMapping expected;
    };
    // The mappings are compared whole, so the fields not set here are checked as well, against the
    // defaults of CsvMapping. A new field with another default would show up in this test.
    CsvMapping tabs;
    tabs.m_Delimiter = '\t';
    tabs.m_ColumnCount = 3;
    tabs.m_DateColumn = 1;
    tabs.m_DescriptionColumn = 0;
    tabs.m_AmountColumn = 2;
    // In these rows the last column is the balance: 88.00 plus 100.00 in gives 188.00. It must
    // stay unassigned although it looks like an amount. The day 13 proves day first, against the
    // month-first option of the call.
    CsvMapping pair;
    pair.m_ColumnCount = 5;
    pair.m_DateColumn = 0;
    pair.m_DescriptionColumn = 1;
    pair.m_DebitColumn = 2;
    pair.m_CreditColumn = 3;
    pair.m_DateOrder = DATE_ORDER_DMY;
    Case cases[] = {
        {"Coffee\t01/02/2024\t-3.50\nRent\t01/03/2024\t-900.00\n", tabs},
        // Running balance last, money out and in before it, each row filling one of the two.
        {"13/01/2024,Shop,12.00,0.00,88.00\n14/01/2024,Pay,0.00,100.00,188.00\n", pair},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, GuessCsvMapping(c.file, 0)) << c.file;
}

CsvMapping GuessOf(const std::string& file)
{
    StatementText text;
    ImportError error;
    EXPECT_TRUE(PrepareStatementText(reinterpret_cast<const unsigned char*>(file.data()), file.size(), text, error));
    return GuessCsvMapping(text, 0);
}

TEST(CsvReaderTest, LayoutsOfRealBanksAreGuessed)
{
    struct Case {
        const char* what;
        const std::string& file;
        // Zero-based column numbers, with -1 for a role that no column has. A layout has either
        // the amount or both debit and credit.
        int skip, date, description, amount, debit, credit;
        // The sign is a choice of its own beside the columns. For SIGN_FROM_COLUMN signColumn
        // names the column with the words, and for the other layouts it is -1. In the layout with
        // a minus in the paid-out column the money still comes out negative, so the minus does not
        // turn it into income.
        AmountSign sign;
        int signColumn;
        std::vector<Expected> lines;
    } cases[] = {
        {"a header ending in a separator",
         g_CsvTrailingSeparatorHeader,
         0,
         0,
         1,
         2,
         -1,
         -1,
         SIGN_MINUS_IS_OUT,
         -1,
         {{"20240102", -450, "", "COFFEE SHOP", "", 2},
          {"20240103", 120000, "", "PAYROLL", "", 3},
          {"20240105", -150000, "", "RENT", "", 4}}},
        {"gross, fee and net",
         g_CsvGrossFeeNet,
         0,
         0,
         2,
         5,
         -1,
         -1,
         SIGN_MINUS_IS_OUT,
         -1,
         {{"20240201", 5000, "", "Jane Roe", "", 2},
          {"20240203", -1999, "", "Record Store", "", 3},
          {"20240204", 1000, "", "John Doe", "", 4}}},
        {"a column of DR and CR",
         g_CsvDebitCreditWords,
         0,
         0,
         1,
         2,
         -1,
         -1,
         SIGN_FROM_COLUMN,
         3,
         {{"20240315", -8510, "", "WOOLWORTHS", "", 2},
          {"20240316", 240000, "", "SALARY", "", 3},
          {"20240318", -6000, "", "PETROL", "", 4}}},
        {"card refunds marked CR",
         g_CsvCardRefundsMarkedCr,
         0,
         0,
         1,
         2,
         -1,
         -1,
         SIGN_FROM_COLUMN,
         3,
         {{"20240402", -41200, "", "AIRLINE TICKET", "", 2},
          {"20240409", 41200, "", "AIRLINE REFUND", "", 3},
          {"20240410", -2345, "", "GROCER", "", 4}}},
        {"currency signs",
         g_CsvCurrencySigns,
         0,
         0,
         1,
         2,
         -1,
         -1,
         SIGN_MINUS_IS_OUT,
         -1,
         {{"20240301", 125000, "", "Deposit", "", 2},
          {"20240302", 9999, "", "Shop UK", "", 3},
          {"20240303", 7301, "", "Refund", "", 4},
          {"20240304", -1201, "", "Fee", "", 5},
          {"20240305", -1234, "", "Parking", "", 6}}},
        {"money out with a minus",
         g_CsvSignedPaidOut,
         0,
         0,
         1,
         -1,
         2,
         3,
         SIGN_MINUS_IS_OUT,
         -1,
         {{"20240201", -12000, "", "COUNCIL TAX", "", 2},
          {"20240501", 210000, "", "SALARY", "", 3},
          {"20240601", 500, "", "CASHBACK", "", 4}}},
    };
    for (const Case& c : cases) {
        CsvMapping m = GuessOf(c.file);
        EXPECT_EQ(c.skip, m.m_SkipLines) << c.what;
        EXPECT_TRUE(m.m_HasHeader) << c.what;
        EXPECT_EQ(c.date, m.m_DateColumn) << c.what;
        EXPECT_EQ(c.description, m.m_DescriptionColumn) << c.what;
        EXPECT_EQ(c.amount, m.m_AmountColumn) << c.what;
        EXPECT_EQ(c.debit, m.m_DebitColumn) << c.what;
        EXPECT_EQ(c.credit, m.m_CreditColumn) << c.what;
        EXPECT_EQ(c.sign, m.m_AmountSign) << c.what;
        EXPECT_EQ(c.signColumn, m.m_SignColumn) << c.what;
        // ExpectLines reports only the position of a line. The trace adds the name of the layout
        // to its failures and lasts to the end of the loop body, so it has to stand before the
        // call.
        SCOPED_TRACE(c.what);
        ExpectLines(MustRead(c.file), c.lines);
    }
    // The header with its extra cell names the table: a kept mapping fits the next file.
    StatementText text;
    ImportError error;
    const std::string& file = g_CsvTrailingSeparatorHeader;
    PrepareStatementText(reinterpret_cast<const unsigned char*>(file.data()), file.size(), text, error);
    EXPECT_TRUE(CsvMappingFits(GuessCsvMapping(text, 0), text));
    // The extra cell counts as a column. CsvMappingFits looks at the number of columns, so leaving
    // the cell out could make a saved mapping miss the bank's next file.
    EXPECT_EQ(6, GuessCsvMapping(text, 0).m_ColumnCount);
}

TEST(CsvReaderTest, TheSignChoiceSaysWhichWayTheMoneyWent)
{
    const std::string file =
        "Date,Description,Amount,Kind\n01/02/2024,Charge,12.00,debit\n"
        "01/03/2024,Refund,-3.00,Credit\n01/04/2024,Odd,-1.00,D\n";
    CsvMapping m = GuessOf(file);
    // The guess may have picked the Kind column for the sign. Setting both fields back gives each
    // case below the same starting point, and each then works on a copy of its own.
    m.m_AmountSign = SIGN_MINUS_IS_OUT;
    m.m_SignColumn = -1;
    std::vector<int64_t> signedAmounts{1200, -300, -100};
    struct Case {
        AmountSign sign;
        int column;
        std::vector<int64_t> cents;
    } cases[] = {
        {SIGN_MINUS_IS_OUT, -1, {1200, -300, -100}},
        {SIGN_POSITIVE_IS_OUT, -1, {-1200, 300, 100}},
        {SIGN_FROM_COLUMN, 3, {-1200, 300, -100}},
    };
    for (const Case& c : cases) {
        CsvMapping chosen = m;
        chosen.m_AmountSign = c.sign;
        chosen.m_SignColumn = c.column;
        ASSERT_TRUE(IsUsableCsvMapping(chosen)) << c.sign;
        Statement s = MustRead(file, Options(0, &chosen));
        ASSERT_EQ(3u, s.m_Lines.size());
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(c.cents[i], s.m_Lines[i].m_AmountCents) << c.sign << " " << i;
    }
    CsvMapping noColumn = m;
    // Taking the sign from a column needs a column to take it from, and the amount column cannot
    // play both parts.
    noColumn.m_AmountSign = SIGN_FROM_COLUMN;
    EXPECT_FALSE(IsUsableCsvMapping(noColumn));
    noColumn.m_SignColumn = m.m_AmountColumn;
    EXPECT_FALSE(IsUsableCsvMapping(noColumn));
    for (const char* word : {"debit", "CREDIT", "Dr", "cr", "D", "c"})
        EXPECT_TRUE(IsDebitCreditWord(word)) << word;
    // The whole cell has to be one of the known words, in any case. A text that merely contains
    // one, such as "Credit card", says nothing about the direction, and neither does an empty
    // cell.
    for (const char* word : {"", "DEBIT_CARD", "Credit card", "x"})
        EXPECT_FALSE(IsDebitCreditWord(word)) << word;
}

TEST(CsvReaderTest, RowsWithoutADateAreNoTransactionsButABadRowIsAnError)
{
    Statement s = MustRead(
        "Date,Description,Amount\n01/02/2024,A,-1.00\n,,\nDate,Description,Amount\n"
        "01/03/2024,B,2.00\nTotal,,1.00\n");
    ASSERT_EQ(2u, s.m_Lines.size());
    EXPECT_EQ(5, s.m_Lines[1].m_LineNumber);

    struct Case {
        std::string file;
        const char* message;
    } cases[] = {
        {"01/32/2024,B,1.00\n", "Line 4: The date \"01/32/2024\" is not a valid date."},
        {"01/03/2024,,\n", "Line 4: The row has a date but no amount."},
        {"01/03/2024,B,x1\n", "Line 4: The amount \"x1\" is not a number."},
        {"01/03/2024,\"B,1.00\n", "Line 4: A quoted field that begins here is not closed."},
    };
    for (const Case& c : cases) {
        std::string file = "Date,Description,Amount\n01/02/2024,A,-1.00\n01/02/2024,A2,-2.00\n" + c.file;
        EXPECT_EQ(c.message, MustFail(file).m_Text) << c.file;
    }
    // Without a header, a first row whose date cannot be read is still a row of data.
    EXPECT_EQ("Line 1: The date \"13/13/2024\" is not a valid date.",
              MustFail("13/13/2024,A,-1.00\n01/02/2024,B,-2.00\n01/03/2024,C,-3.00\n").m_Text);
}

TEST(CsvReaderTest, AMappingChosenByTheUserIsReadAsItIs)
{
    CsvMapping m;
    m.m_Delimiter = ';';
    m.m_DecimalMark = DECIMAL_COMMA;
    m.m_DateOrder = DATE_ORDER_MDY;   // the user says month first although the guess says day first
    m.m_SkipLines = 4;                // and skips the header as a line
    m.m_ColumnCount = 4;
    m.m_DateColumn = 0;
    m.m_DescriptionColumn = 3;
    m.m_AmountColumn = 2;
    m.m_MemoColumn = 1;
    Statement s = MustRead("x\n\n\nheader\n05.01.2024;memo;-1,50;text\n", Options(1, &m));
    ExpectLines(s, {{"20240501", -150, "", "text", "memo", 5}});

    StatementText text;
    ImportError error;
    std::string file = "x\n\n\nheader\n05.01.2024;memo;-1,50;text\n";
    PrepareStatementText(reinterpret_cast<const unsigned char*>(file.data()), file.size(), text, error);
    EXPECT_TRUE(CsvMappingFits(m, text));
    // The rows have four cells, so a mapping made for five belongs to another table and must not
    // be offered for this file.
    m.m_ColumnCount = 5;
    m.m_SkipLines = 4;
    EXPECT_FALSE(CsvMappingFits(m, text));

    // Without an amount column and without a debit and credit pair the mapping cannot be used. The
    // reader then says so and does not fall back to a guess of its own.
    CsvMapping unusable = m;
    unusable.m_AmountColumn = -1;
    EXPECT_EQ("Choose the columns that hold the date and the amount.", MustFail(file, Options(0, &unusable)).m_Text);
}

TEST(CsvReaderTest, UsableMappings)
{
    // The smallest mapping that works: a date and an amount. No description column is set, so that
    // one is optional. Each case below spoils a fresh copy of it, and the refusal can then come
    // only from that change.
    CsvMapping good;
    good.m_ColumnCount = 3;
    good.m_DateColumn = 0;
    good.m_AmountColumn = 2;
    EXPECT_TRUE(IsUsableCsvMapping(good));
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. One that
        // captures would not convert.
        void (*change)(CsvMapping&);
    } cases[] = {
        {"no date", [](CsvMapping& m) { m.m_DateColumn = -1; }},
        {"no amount", [](CsvMapping& m) { m.m_AmountColumn = -1; }},
        {"amount and debit", [](CsvMapping& m) { m.m_DebitColumn = 1; }},
        {"debit without credit",
         [](CsvMapping& m) {
             m.m_AmountColumn = -1;
             m.m_DebitColumn = 1;
         }},
        {"date is amount", [](CsvMapping& m) { m.m_AmountColumn = 0; }},
        {"beyond the columns", [](CsvMapping& m) { m.m_DescriptionColumn = 3; }},
        {"delimiter", [](CsvMapping& m) { m.m_Delimiter = '|'; }},
        {"skip", [](CsvMapping& m) { m.m_SkipLines = -1; }},
    };
    for (const Case& c : cases) {
        CsvMapping m = good;
        c.change(m);
        EXPECT_FALSE(IsUsableCsvMapping(m)) << c.what;
    }
}

TEST(CsvReaderTest, PreviewShowsTheFirstRowsAsCells)
{
    StatementText text;
    ImportError error;
    const std::string& file = g_CsvSemicolonDecimalComma;
    PrepareStatementText(reinterpret_cast<const unsigned char*>(file.data()), file.size(), text, error);
    // The preview shows the file from its very first line, before anything is skipped. A blank
    // line stays as a row of one empty cell, so the row index plus one is the line number as long
    // as no cell spans lines, and the user can count the lines to skip.
    std::vector<std::vector<std::string>> preview = CsvPreview(text, ';', 5, g_Converter);
    ASSERT_EQ(5u, preview.size());
    EXPECT_EQ((std::vector<std::string>{"Kontonummer:", "12345678"}), preview[0]);
    EXPECT_EQ((std::vector<std::string>{""}), preview[2]);
    EXPECT_EQ((std::vector<std::string>{"05.01.2024", "Miete Januar", "-850,00", "1.150,00"}), preview[4]);
    // The first cell is cut from 100 to 64 characters, and the byte-order mark is not part of it.
    // One row comes back although five were asked for, so the count is only an upper limit.
    std::string wide = "\xEF\xBB\xBF" + std::string(100, 'x') + ",\xC3\xA9\n";
    PrepareStatementText(reinterpret_cast<const unsigned char*>(wide.data()), wide.size(), text, error);
    preview = CsvPreview(text, ',', 5, g_Converter);
    ASSERT_EQ(1u, preview.size());
    EXPECT_EQ(std::string(64, 'x'), preview[0][0]);
    EXPECT_EQ("\xE9", preview[0][1]);
}

TEST(StatementFileTest, FormatIsToldFromTheContent)
{
    // An XML declaration is not enough for OFX, as the html case shows, and a table is not enough
    // for CSV without dates and amounts. The binary case is built with an explicit length because
    // its first byte is zero and would end a C string.
    struct Case {
        std::string text;
        StatementFormat format;
    } cases[] = {
        {g_Ofx102, STATEMENT_OFX},
        {g_Ofx211, STATEMENT_OFX},
        {"\r\n\r\n<OFX><STMTTRN>", STATEMENT_OFX},
        {"<?xml version=\"1.0\"?>\n<OFX>", STATEMENT_OFX},
        {"<?xml version=\"1.0\"?>\n<html>", STATEMENT_UNKNOWN},
        {g_QifMonthDayYear, STATEMENT_QIF},
        {"!type:bank\nD1/1/24\n", STATEMENT_QIF},
        {g_CsvDebitCredit, STATEMENT_CSV},
        {"just some text\nwithout a table\n", STATEMENT_UNKNOWN},
        {"a,b\nc,d\n", STATEMENT_UNKNOWN},       // a table, but of no dates and amounts
        {std::string("\x00\x01\x02\xFF", 4), STATEMENT_UNKNOWN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format, DetectStatementFormat(c.text)) << c.text.substr(0, 30);

    // A file of nothing but blanks and line breaks counts as empty and gets its own message, not
    // the one for an unknown format.
    EXPECT_EQ("The file is empty.", MustFail("  \r\n").m_Text);
    EXPECT_EQ("The file is not a bank statement that Tillora can read. Tillora imports OFX and QFX, QIF and CSV files.",
              MustFail("hello").m_Text);
}

TEST(StatementFileTest, Utf16WithAByteOrderMarkIsRead)
{
    std::string utf8 = "Date,Payee,Amount\r\n01/02/2024,Caf\xC3\xA9,-1.00\r\n";
    std::string le = "\xFF\xFE";
    std::string be = "\xFE\xFF";
    for (size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        if (static_cast<unsigned char>(c) == 0xC3) {   // é is U+00E9
            // The length is given because the literal holds a zero byte, at which a string built
            // from the pointer alone would stop. The same goes for the next line, where the zero
            // comes first.
            le += std::string("\xE9\x00", 2);
            be += std::string("\x00\xE9", 2);
            // Steps over \xA9, the second UTF-8 byte of é, which the pair just written already
            // covers.
            ++i;
            continue;
        }
        // An ASCII character has the same value in UTF-16, so it needs only a zero byte after it
        // in little-endian order or before it in big-endian order. This works because é is the one
        // character of the text beyond ASCII.
        le += std::string(1, c) + '\0';
        be += std::string(1, '\0') + c;
    }
    for (const std::string& file : {le, be}) {
        Statement s = MustRead(file);
        ASSERT_EQ(1u, s.m_Lines.size());
        EXPECT_EQ("Caf\xE9", s.m_Lines[0].m_Description);
    }
}

// Without a mark, the zero bytes give UTF-16 away: in mostly ASCII text nearly every second byte
// is zero, on the same side of each pair. The counter-example at the end has two zeros in 28
// bytes, one at an even and one at an odd position, and must not be decoded.
TEST(StatementFileTest, Utf16WithoutAMarkIsToldByItsZeros)
{
    std::string utf8 = "!Type:Bank\r\nD01/02/2024\r\nT-1.00\r\nPCaf\xC3\xA9\r\n^\r\n";
    std::string le;
    std::string be;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        char low = static_cast<char>(c == 0xC3 ? 0xE9 : c);
        if (c == 0xC3)
            ++i;
        le += std::string(1, low) + '\0';
        be += std::string(1, '\0') + low;
    }
    for (const std::string& file : {le, be}) {
        Statement s = MustRead(file);
        ASSERT_EQ(1u, s.m_Lines.size());
        EXPECT_EQ(STATEMENT_QIF, s.m_Format);
        EXPECT_EQ("Caf\xE9", s.m_Lines[0].m_Description);
    }
    // Bytes that only have a few zeros are no UTF-16.
    EXPECT_EQ("The file is not a bank statement that Tillora can read. Tillora imports OFX and QFX, QIF and CSV files.",
              MustFail(std::string("ab\0cdefghijkl\0mnopqrstuvwxyz", 28)).m_Text);
}

TEST(StatementFileTest, LimitsOfSizeAndLines)
{
    // One byte over the limit, and all of it blanks. The size has to be checked first, or this
    // file would be reported as empty.
    std::string big(IMPORT_MAX_FILE_BYTES + 1, ' ');
    EXPECT_EQ("The file is larger than 50 MB. Tillora imports statements of up to 50 MB.", MustFail(big).m_Text);

    std::string csv = "Date,Payee,Amount\n";
    for (size_t i = 0; i < IMPORT_MAX_LINES; ++i)
        csv += "01/02/2024,x,1.00\n";
    EXPECT_EQ(IMPORT_MAX_LINES, MustRead(csv).m_Lines.size());
    csv += "01/02/2024,x,1.00\n";
    EXPECT_EQ(
        "Line 100002: The statement holds more than 100,000 transactions. Tillora imports at most 100,000 at a "
        "time.",
        MustFail(csv).m_Text);

    std::string qif = "!Type:Bank\n";
    for (size_t i = 0; i <= IMPORT_MAX_LINES; ++i)
        qif += "D1/2/24\nT1\n^\n";
    // A find result of 0 means that the message begins with this text. The rest of the wording is
    // checked in the CSV case.
    EXPECT_EQ(0u, MustFail(qif).m_Text.find("Line 300002: The statement holds more than 100,000"));
}

} // namespace
