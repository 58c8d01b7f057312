/*
 * Reads an OFX statement, in its older tag form or as XML, into a Statement in one forward pass.
 * Parse settles the character set from the header, then walks from tag to tag; StartElement
 * collects values as texts, and EndElement turns a finished transaction into a statement line. No
 * element tree is built: a few flags say which aggregate the reader is in, so value elements
 * without end tags work too. Accounts and ledger balances are completed in FinishStatements, after
 * the last tag. The first error stops the reading and is left in the ImportError with its line.
 */
#include "import/OfxReader.h"

#include "import/ImportAmounts.h"
#include "import/ImportDates.h"
#include "import/StatementLines.h"
#include "text/TextConverter.h"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace {

// Blanks around a value, the line break after it among them.
constexpr char OFX_BLANKS[] = " \t\n\v\f\r";

// How the texts of the file are to be read.
enum OfxCharset {
    CHARSET_UTF8,
    CHARSET_WINDOWS_1252,
    CHARSET_ASCII_ONLY,     // a character set Tillora does not know: only ASCII is safe to read
};

std::string Upper(const std::string& text)
{
    std::string upper;
    // The cast matters: toupper is undefined for a negative char, which bytes from 0x80 up can be.
    for (char c : text)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool IsNameChar(char c)
{
    // The colon belongs to the name, so a prefixed element such as "x:NAME" is read as one name
    // and matches no known tag.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == ':';
}

// The value after `key` in the header, up to a space or the end of its line.
std::string HeaderValue(const std::string& upperHeader, const char* key)
{
    size_t at = upperHeader.find(key);
    if (at == std::string::npos)
        return std::string();
    // For "CHARSET:1252" followed by a line break this moves past the colon and yields "1252". A
    // missing key and an empty value both give "".
    at += std::strlen(key);
    size_t end = at;
    while (end < upperHeader.size() && !std::isspace(static_cast<unsigned char>(upperHeader[end])) &&
           upperHeader[end] != '<')
        ++end;
    return upperHeader.substr(at, end - at);
}

// encoding="..." of an XML declaration.
std::string XmlEncoding(const std::string& upperHeader)
{
    size_t at = upperHeader.find("ENCODING=");
    if (at == std::string::npos)
        return std::string();
    // 9 is the length of "ENCODING=". The quote must follow directly and must be closed by the
    // same kind of quote; otherwise no encoding counts as named.
    at += 9;
    if (at >= upperHeader.size() || (upperHeader[at] != '"' && upperHeader[at] != '\''))
        return std::string();
    char quote = upperHeader[at];
    size_t end = upperHeader.find(quote, at + 1);
    if (end == std::string::npos)
        return std::string();
    return upperHeader.substr(at + 1, end - at - 1);
}

bool IsWindows1252Name(const std::string& name)
{
    // ASCII names can share this reading because ASCII bytes mean the same in Windows-1252, and
    // ISO-8859-1 agrees with it in every printable character. The names are in upper case, as
    // CharsetOf compares them.
    static const char* const names[] = {"1252",   "WINDOWS-1252", "CP1252", "ISO-8859-1", "8859-1",  "ISO8859-1",
                                        "LATIN1", "LATIN-1",      "NONE",   "US-ASCII",   "USASCII", "ASCII"};
    for (const char* n : names) {
        if (name == n)
            return true;
    }
    return false;
}

// The character set named before the first element: the OFX 1 header (ENCODING and
// CHARSET) or the XML declaration. UTF-8 where the file names none of its own.
OfxCharset CharsetOf(const std::string& header, const std::string& text, std::string& named)
{
    std::string upper = Upper(header);
    std::string xml = XmlEncoding(upper);
    // An XML declaration takes precedence over the older header's keys. `named` is used only for
    // the message about a character set that cannot be read.
    if (!xml.empty()) {
        named = xml;
        if (xml == "UTF-8" || xml == "UTF8")
            return CHARSET_UTF8;
        return IsWindows1252Name(xml) ? CHARSET_WINDOWS_1252 : CHARSET_ASCII_ONLY;
    }
    // An XML declaration without an encoding means UTF-8, the default of XML.
    if (upper.find("<?XML") != std::string::npos)
        return CHARSET_UTF8;
    std::string encoding = HeaderValue(upper, "ENCODING:");
    std::string charset = HeaderValue(upper, "CHARSET:");
    // Decides before CHARSET is looked at, so "ENCODING:UTF-8" with "CHARSET:NONE" is UTF-8 and
    // not Windows-1252.
    if (encoding == "UTF-8" || encoding == "UTF8" || encoding == "UNICODE")
        return CHARSET_UTF8;
    // With neither key the bytes decide: text that is valid UTF-8, plain ASCII included, is read
    // as such, anything else as Windows-1252.
    if (encoding.empty() && charset.empty())
        return IsValidUtf8(text.data(), text.size()) ? CHARSET_UTF8 : CHARSET_WINDOWS_1252;
    // An unknown ENCODING is reported even when CHARSET is a known name; "ENCODING:USASCII" with
    // "CHARSET:1252" passes on and ends as Windows-1252.
    if (!encoding.empty() && !IsWindows1252Name(encoding)) {
        named = "ENCODING:" + encoding;
        return CHARSET_ASCII_ONLY;
    }
    if (charset.empty() || IsWindows1252Name(charset))
        return CHARSET_WINDOWS_1252;
    named = "CHARSET:" + charset;
    return CHARSET_ASCII_ONLY;
}

// The elements the reader looks at; every other one is passed over.
enum OfxTag {
    TAG_OTHER,
    TAG_OFX,
    TAG_STMTRS,
    TAG_CCSTMTRS,
    TAG_INVSTMTRS,
    TAG_BANKACCTFROM,
    TAG_CCACCTFROM,
    TAG_ACCTID,
    TAG_ACCTTYPE,
    TAG_STMTTRN,
    TAG_PAYEE,
    TAG_LEDGERBAL,
    TAG_BALAMT,
    TAG_DTASOF,
    TAG_DTPOSTED,
    TAG_DTUSER,
    TAG_TRNAMT,
    TAG_FITID,
    TAG_CHECKNUM,
    TAG_NAME,
    TAG_MEMO,
};

// The tag of an upper-case element name.
OfxTag TagOf(const char* name, size_t length)
{
    struct Known {
        const char* m_Name;
        size_t m_Length;
        OfxTag m_Tag;
    };
// sizeof of a string literal counts its closing NUL, hence the minus 1. The length is known at
// compile time, so the search below needs no strlen.
#define OFX_TAG(text, tag) {text, sizeof text - 1, tag}
    static const Known known[] = {
        OFX_TAG("OFX", TAG_OFX),
        OFX_TAG("STMTRS", TAG_STMTRS),
        OFX_TAG("CCSTMTRS", TAG_CCSTMTRS),
        OFX_TAG("INVSTMTRS", TAG_INVSTMTRS),
        OFX_TAG("BANKACCTFROM", TAG_BANKACCTFROM),
        OFX_TAG("CCACCTFROM", TAG_CCACCTFROM),
        OFX_TAG("ACCTID", TAG_ACCTID),
        OFX_TAG("ACCTTYPE", TAG_ACCTTYPE),
        OFX_TAG("STMTTRN", TAG_STMTTRN),
        OFX_TAG("PAYEE", TAG_PAYEE),
        OFX_TAG("LEDGERBAL", TAG_LEDGERBAL),
        OFX_TAG("BALAMT", TAG_BALAMT),
        OFX_TAG("DTASOF", TAG_DTASOF),
        OFX_TAG("DTPOSTED", TAG_DTPOSTED),
        OFX_TAG("DTUSER", TAG_DTUSER),
        OFX_TAG("TRNAMT", TAG_TRNAMT),
        OFX_TAG("FITID", TAG_FITID),
        OFX_TAG("CHECKNUM", TAG_CHECKNUM),
        OFX_TAG("NAME", TAG_NAME),
        OFX_TAG("MEMO", TAG_MEMO),
    };
#undef OFX_TAG
    for (const Known& k : known) {
        // Length and first letter rule out most names before memcmp runs. The equal length also
        // keeps "STMTRS" from matching "STMTTRN" or "CCSTMTRS".
        if (k.m_Length == length && k.m_Name[0] == name[0] && std::memcmp(k.m_Name, name, length) == 0)
            return k.m_Tag;
    }
    return TAG_OTHER;
}

StatementAccountType AccountTypeOf(const std::string& value)
{
    std::string type = Upper(value);
    if (type == "CHECKING")
        return ACCOUNT_CHECKING;
    if (type == "SAVINGS")
        return ACCOUNT_SAVINGS;
    if (type == "MONEYMRKT")
        return ACCOUNT_MONEY_MARKET;
    if (type == "CREDITLINE")
        return ACCOUNT_CREDIT_LINE;
    if (type == "CD")
        return ACCOUNT_DEPOSIT_CERTIFICATE;
    // An unknown type stays the general ACCOUNT_BANK, the value StartElement takes to mean that no
    // exact type has been found yet.
    return ACCOUNT_BANK;
}

// The fields of one STMTTRN as found, with the line of each.
struct OfxTransaction {
    int m_Line = 0;
    // An empty text means the element was missing or had no value; the two are not told apart.
    std::string m_Posted, m_User, m_Amount, m_BankId, m_CheckNumber, m_Name, m_PayeeName, m_Memo;
    // Kept apart from m_Line so that an error names the line of the bad value and not the line
    // where the transaction begins.
    int m_PostedLine = 0, m_UserLine = 0, m_AmountLine = 0;

    // Empty again for the next transaction, keeping the room of its texts.
    void Clear()
    {
        for (std::string* field :
             {&m_Posted, &m_User, &m_Amount, &m_BankId, &m_CheckNumber, &m_Name, &m_PayeeName, &m_Memo})
            field->clear();
        m_Line = m_PostedLine = m_UserLine = m_AmountLine = 0;
    }
};

// A statement aggregate as found: its account, and its ledger balance as texts.
struct OfxStatement {
    StatementAccount m_Account;
    // Left as texts while reading; FinishStatements converts them, so a balance that cannot be
    // read does not stop the import.
    std::string m_LedgerAmount, m_LedgerDate;
};

// Serves one file and one call of Parse, as its flags and positions are not reset. It keeps
// references to the text, the options, the statement and the error, which must all outlive it.
class OfxParser {
public:
    OfxParser(const StatementText& text, const ImportOptions& options, Statement& statement, ImportError& error)
        : m_Text(text.m_Text), m_Options(options), m_Statement(statement), m_Error(error), m_Lines(text.m_Text)
    {
    }

    bool Parse(bool hasByteOrderMark);

private:
    bool ReadTag(size_t& at, OfxTag& tag, bool& isEnd);
    void ReadValue(size_t& at, std::string& value);
    void StartElement(OfxTag tag, size_t tagStart, size_t& at, bool hasContent);
    bool EndElement(OfxTag tag);
    bool FinishTransaction();
    bool ReadDate(const std::string& value, int line, const char* tag, ImportDate& date);
    OfxStatement& CurrentStatement();
    bool FinishStatements();

    const std::string& m_Text;
    const ImportOptions& m_Options;
    Statement& m_Statement;
    ImportError& m_Error;
    LineCounter m_Lines;
    // Parse sets this before the first tag is read, because ReadValue already needs it to decode
    // entities.
    TextEncoding m_Encoding = TEXT_UTF8;

    bool m_SawOfx = false;
    bool m_Done = false;
    // Set by StartElement, which returns nothing; Parse checks it after each known tag.
    bool m_Failed = false;
    bool m_InTransaction = false;
    bool m_InPayee = false;
    bool m_InLedger = false;
    bool m_InAccountFrom = false;
    int m_InvestmentDepth = 0;      // inside INVSTMTRS, whose lines are no checkbook lines
    // Unlike the depth, this never goes down, so FinishStatements can still tell an investment
    // file from one without any statement.
    int m_InvestmentCount = 0;
    // The order here becomes the order of the file's accounts, which is what makes m_Current
    // usable as a line's account index.
    std::vector<OfxStatement> m_Statements;
    size_t m_Current = SIZE_MAX;    // the statement being read, SIZE_MAX outside one
    OfxTransaction m_Transaction;
    std::string m_Name;             // the name of the tag just read, upper case
    // One buffer reused for every value, so its content lasts only until the next value is read.
    std::string m_Value;
};

// A transaction outside every statement aggregate belongs to one opened for it.
OfxStatement& OfxParser::CurrentStatement()
{
    // The opened statement stays current, so further transactions outside an aggregate join the
    // same one until a statement element begins or ends.
    if (m_Current == SIZE_MAX) {
        m_Current = m_Statements.size();
        m_Statements.emplace_back();
    }
    return m_Statements[m_Current];
}

// Reads the tag that starts at m_Text[at] == '<'; comments, processing instructions and
// declarations are passed over as TAG_OTHER.
bool OfxParser::ReadTag(size_t& at, OfxTag& tag, bool& isEnd)
{
    tag = TAG_OTHER;
    isEnd = false;
    size_t start = at;
    // A comment may contain ">", so its end is the whole "-->". One that is never closed takes the
    // rest of the file.
    if (m_Text.compare(at, 4, "<!--") == 0) {
        size_t end = m_Text.find("-->", at + 4);
        at = end == std::string::npos ? m_Text.size() : end + 3;
        return true;
    }
    size_t close = m_Text.find('>', at + 1);
    if (close == std::string::npos) {
        m_Error = LineError(m_Lines.LineAt(start), "A tag is not closed with \">\"; the file may be incomplete.");
        return false;
    }
    // From here on the caller continues behind the tag, whichever way this method returns.
    at = close + 1;
    size_t i = start + 1;
    if (i < close && (m_Text[i] == '?' || m_Text[i] == '!'))
        return true;
    if (i < close && m_Text[i] == '/') {
        isEnd = true;
        ++i;
    }
    size_t nameStart = i;
    // The name ends at the first other character, so attributes are ignored: "<OFX a="1">" is read
    // as OFX.
    while (i < close && IsNameChar(m_Text[i]))
        ++i;
    if (i == nameStart)
        return true;
    m_Name.assign(m_Text, nameStart, i - nameStart);
    // Names are compared in upper case, so "<stmttrn>" and "<STMTTRN>" are the same element.
    for (char& c : m_Name) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    tag = TagOf(m_Name.data(), m_Name.size());
    // <NAME/> is an element without content: it starts and ends here.
    if (!isEnd && m_Text[close - 1] == '/') {
        // The start is handled here and the end is left to the caller through isEnd. Without
        // content no value is read, or the text behind the tag would be taken for one.
        StartElement(tag, start, at, false);
        isEnd = true;
    }
    return true;
}

// The text up to the next tag, with CDATA sections taken as they are; entities decoded.
void OfxParser::ReadValue(size_t& at, std::string& value)
{
    value.clear();
    // Each round takes the plain text up to the next "<" and, if a CDATA section starts there, its
    // content; any other tag ends the value. `at` is left on that tag, so Parse reads it next.
    for (;;) {
        size_t next = m_Text.find('<', at);
        if (next == std::string::npos)
            next = m_Text.size();
        // Only the text outside CDATA is decoded: "&amp;" there becomes "&", while inside a
        // section it stays five characters.
        if (std::memchr(m_Text.data() + at, '&', next - at))
            value += DecodeOfxEntities(m_Text.substr(at, next - at), m_Encoding);
        else
            value.append(m_Text, at, next - at);
        at = next;
        if (m_Text.compare(at, 9, "<![CDATA[") != 0)
            break;
        size_t end = m_Text.find("]]>", at + 9);
        if (end == std::string::npos)
            end = m_Text.size();
        value.append(m_Text, at + 9, end - at - 9);
        at = end == m_Text.size() ? end : end + 3;
    }
    // Trimmed only after all pieces are joined, so blanks between text and a CDATA section are
    // kept. A value of blanks alone becomes empty.
    size_t last = value.find_last_not_of(OFX_BLANKS);
    value.erase(last == std::string::npos ? 0 : last + 1);
    value.erase(0, value.find_first_not_of(OFX_BLANKS));
}

void OfxParser::StartElement(OfxTag tag, size_t tagStart, size_t& at, bool hasContent)
{
    // These tags count wherever they stand; nested investment statements in particular must raise
    // the depth so that their end tags balance.
    switch (tag) {
    case TAG_OTHER: return;
    case TAG_OFX:   m_SawOfx = true; return;
    case TAG_INVSTMTRS:
        ++m_InvestmentDepth;
        ++m_InvestmentCount;
        return;
    default: break;
    }
    // Everything else inside an investment statement is skipped, its cash transactions included.
    if (m_InvestmentDepth > 0)
        return;
    int line = m_Lines.LineAt(tagStart);
    switch (tag) {
    case TAG_STMTRS:
    case TAG_CCSTMTRS:
        m_Current = m_Statements.size();
        m_Statements.emplace_back();
        // A card statement has its type from the start; a bank statement gets a closer one if
        // ACCTTYPE names it.
        m_Statements.back().m_Account.m_Type = tag == TAG_CCSTMTRS ? ACCOUNT_CREDIT_CARD : ACCOUNT_BANK;
        return;
    case TAG_BANKACCTFROM:
    // An account named inside a transaction is not the account of the statement, so it must not
    // fill in the statement's id or type.
    case TAG_CCACCTFROM:   m_InAccountFrom = !m_InTransaction; return;
    case TAG_STMTTRN:
        // STMTTRN needs its end tag, unlike a value element. Going on here would mix the fields of
        // two transactions.
        if (m_InTransaction) {
            m_Error = LineError(line, "A transaction begins before the one of line " +
                                          std::to_string(m_Transaction.m_Line) + " has ended.");
            m_Failed = true;
            return;
        }
        m_InTransaction = true;
        m_InPayee = false;
        m_Transaction.Clear();
        m_Transaction.m_Line = line;
        return;
    case TAG_LEDGERBAL: m_InLedger = true; return;
    // PAYEE matters only in a transaction, where it decides which field a NAME goes to.
    case TAG_PAYEE:     m_InPayee = m_InTransaction; return;
    default:            break;
    }
    // Outside these three places a known tag such as NAME has no use here. Its text is not read,
    // and Parse searches on for the next tag.
    if (!m_InTransaction && !m_InLedger && !m_InAccountFrom)
        return;

    if (hasContent)
        ReadValue(at, m_Value);
    else
        m_Value.clear();
    const std::string& value = m_Value;
    if (!m_InTransaction) {
        // An account element outside a statement has nowhere to go and is ignored; unlike a ledger
        // balance, it opens no statement.
        if (m_InAccountFrom && m_Current != SIZE_MAX) {
            StatementAccount& account = m_Statements[m_Current].m_Account;
            // The first id and the first recognized type win. Testing for ACCOUNT_BANK also
            // protects a credit card's type from being overwritten.
            if (tag == TAG_ACCTID && account.m_AccountId.empty())
                account.m_AccountId = QuoteForMessage(value).substr(0, IMPORT_ACCOUNT_ID_MAX);
            else if (tag == TAG_ACCTTYPE && account.m_Type == ACCOUNT_BANK)
                account.m_Type = AccountTypeOf(value);
        } else if (m_InLedger) {
            // The reference is good only until another statement is added to the vector, so it is
            // fetched anew for each value.
            OfxStatement& statement = CurrentStatement();
            if (tag == TAG_BALAMT && statement.m_LedgerAmount.empty())
                statement.m_LedgerAmount = value;
            else if (tag == TAG_DTASOF && statement.m_LedgerDate.empty())
                statement.m_LedgerDate = value;
        }
        return;
    }
    OfxTransaction& t = m_Transaction;
    // A repeated element does not replace the value already found, and the line numbers below stay
    // those of the first occurrence.
    auto keepFirst = [&value](std::string& field) {
        if (field.empty())
            field = value;
    };
    switch (tag) {
    case TAG_DTPOSTED:
        keepFirst(t.m_Posted);
        t.m_PostedLine = t.m_PostedLine ? t.m_PostedLine : line;
        break;
    case TAG_DTUSER:
        keepFirst(t.m_User);
        t.m_UserLine = t.m_UserLine ? t.m_UserLine : line;
        break;
    case TAG_TRNAMT:
        keepFirst(t.m_Amount);
        t.m_AmountLine = t.m_AmountLine ? t.m_AmountLine : line;
        break;
    case TAG_FITID:    keepFirst(t.m_BankId); break;
    case TAG_CHECKNUM: keepFirst(t.m_CheckNumber); break;
    // The two names are kept apart so that FinishTransaction can prefer the transaction's own NAME
    // over the payee's, whichever comes first in the file.
    case TAG_NAME:     keepFirst(m_InPayee ? t.m_PayeeName : t.m_Name); break;
    case TAG_MEMO:     keepFirst(t.m_Memo); break;
    default:           break;
    }
}

bool OfxParser::EndElement(OfxTag tag)
{
    if (tag == TAG_INVSTMTRS) {
        // Stops at 0, so an end tag without a start cannot make the depth negative and upset the
        // count for a later investment statement.
        m_InvestmentDepth = m_InvestmentDepth > 0 ? m_InvestmentDepth - 1 : 0;
        return true;
    }
    if (m_InvestmentDepth > 0)
        return true;
    switch (tag) {
    case TAG_STMTTRN:
        // An end tag without a beginning is passed over, as there is nothing to finish.
        if (!m_InTransaction)
            return true;
        m_InTransaction = false;
        return FinishTransaction();
    case TAG_PAYEE:        m_InPayee = false; break;
    case TAG_LEDGERBAL:    m_InLedger = false; break;
    case TAG_BANKACCTFROM:
    case TAG_CCACCTFROM:   m_InAccountFrom = false; break;
    case TAG_STMTRS:
    // Without this, a transaction after the end of the statement would be added to the account
    // just closed.
    case TAG_CCSTMTRS:     m_Current = SIZE_MAX; break;
    // Parse stops at this point, so whatever follows the closing OFX tag is not read.
    case TAG_OFX:          m_Done = true; break;
    default:               break;
    }
    return true;
}

bool OfxParser::ReadDate(const std::string& value, int line, const char* tag, ImportDate& date)
{
    // Fails with the error already set, so FinishTransaction only has to pass the false on.
    if (ParseOfxDate(value, date))
        return true;
    m_Error = LineError(line, std::string("The date \"") + QuoteForMessage(value) + "\" of " + tag +
                                  " is not a date of the form yyyymmdd.");
    return false;
}

// Checks date, amount and room before adding anything, so a refused transaction leaves no
// half-filled line. A refusal ends the whole import, not just this line.
bool OfxParser::FinishTransaction()
{
    const OfxTransaction& t = m_Transaction;
    ImportDate date;
    // The date the bank booked the line; the user's own date only when it gives none.
    if (!t.m_Posted.empty()) {
        // DTPOSTED that is present but unreadable is an error; DTUSER does not stand in for it.
        if (!ReadDate(t.m_Posted, t.m_PostedLine, "DTPOSTED", date))
            return false;
    } else if (!t.m_User.empty()) {
        if (!ReadDate(t.m_User, t.m_UserLine, "DTUSER", date))
            return false;
    } else {
        m_Error = LineError(t.m_Line, "The transaction has no date (DTPOSTED).");
        return false;
    }
    if (t.m_Amount.empty()) {
        m_Error = LineError(t.m_Line, "The transaction has no amount (TRNAMT).");
        return false;
    }
    int64_t cents = 0;
    AmountReadResult read = ReadOfxAmountCents(t.m_Amount, IMPORT_AMOUNT_MAX_CENTS, cents);
    // A fraction is let through here: the line is added and gets a skip reason below, so the user
    // still sees it in the statement.
    if (read != AMOUNT_READ_OK && read != AMOUNT_READ_FRACTION) {
        m_Error = LineError(t.m_AmountLine, AmountErrorText(t.m_Amount, read));
        return false;
    }
    // Tested before the line is added, so the statement never holds more than IMPORT_MAX_LINES
    // lines from this reader.
    if (m_Statement.m_Lines.size() >= IMPORT_MAX_LINES) {
        m_Error = TooManyLinesError(t.m_Line);
        return false;
    }

    // NAME holds 32 characters; a MEMO that begins with it holds the whole text.
    const std::string& name = t.m_Name.empty() ? t.m_PayeeName : t.m_Name;
    // With name "CITY MARKET 12" and memo "CITY MARKET 123 MAIN ST" the memo becomes the
    // description; a memo equal to the name does not. The test for an empty name is needed because
    // every memo begins with an empty text.
    bool memoIsWhole = !name.empty() && t.m_Memo.size() > name.size() && t.m_Memo.compare(0, name.size(), name) == 0;
    // Called for its effect: afterwards m_Current is a real index, even for a transaction outside
    // every statement. It must come before m_Current is stored in the line.
    CurrentStatement();
    m_Statement.m_Lines.push_back(MakeStatementLine(date, cents, t.m_CheckNumber, memoIsWhole ? t.m_Memo : name,
                                                    t.m_Memo, t.m_BankId, *m_Options.m_Converter, m_Encoding,
                                                    t.m_Line));
    StatementLine& line = m_Statement.m_Lines.back();
    line.m_Account = m_Current;
    if (read == AMOUNT_READ_FRACTION)
        line.m_SkipReason = FractionSkipText(t.m_Amount);
    return true;
}

// The statements into the accounts of the file: each with its lines' count and dates and
// its ledger balance. A file of no bank or card statement is refused, saying what it is.
bool OfxParser::FinishStatements()
{
    // Only the absence of a statement is refused; a statement without transactions passes.
    if (m_Statements.empty()) {
        m_Error = LineError(0, m_InvestmentCount > 0
                                   ? "This is a statement of an investment account. Tillora imports checking, "
                                     "savings and credit-card statements."
                                   : "The file holds no statement.");
        return false;
    }
    for (OfxStatement& statement : m_Statements) {
        StatementAccount& account = statement.m_Account;
        ImportDate ledgerDate;
        int64_t ledgerCents = 0;
        // A balance that is missing, unreadable or has a fraction is left out without an error. A
        // readable one is kept even when its date is not.
        if (!statement.m_LedgerAmount.empty() &&
            ReadOfxAmountCents(statement.m_LedgerAmount, IMPORT_BALANCE_MAX_CENTS, ledgerCents) == AMOUNT_READ_OK) {
            account.m_HasLedgerBalance = true;
            account.m_LedgerBalanceCents = ledgerCents;
            if (ParseOfxDate(statement.m_LedgerDate, ledgerDate))
                WriteDateKey(ledgerDate, account.m_LedgerDateKey);
        }
        m_Statement.m_Accounts.push_back(account);
    }
    for (const StatementLine& line : m_Statement.m_Lines) {
        // Each m_Account was an index into m_Statements, and the loop above added the accounts in
        // that order, so the index fits here too.
        StatementAccount& account = m_Statement.m_Accounts[line.m_Account];
        // The increment stands first in the condition so that every line is counted. The first
        // line of an account sets its first date whatever the key held before; later ones only
        // lower it.
        if (account.m_LineCount++ == 0 || std::strcmp(line.m_DateKey, account.m_FirstDateKey) < 0)
            std::memcpy(account.m_FirstDateKey, line.m_DateKey, sizeof account.m_FirstDateKey);
        if (std::strcmp(line.m_DateKey, account.m_LastDateKey) > 0)
            std::memcpy(account.m_LastDateKey, line.m_DateKey, sizeof account.m_LastDateKey);
    }
    // With several accounts no single balance speaks for the whole file, so the statement's own
    // balance fields are set only when there is exactly one.
    if (m_Statement.m_Accounts.size() == 1) {
        const StatementAccount& only = m_Statement.m_Accounts[0];
        m_Statement.m_HasLedgerBalance = only.m_HasLedgerBalance;
        m_Statement.m_LedgerBalanceCents = only.m_LedgerBalanceCents;
        std::memcpy(m_Statement.m_LedgerDateKey, only.m_LedgerDateKey, sizeof m_Statement.m_LedgerDateKey);
    }
    return true;
}

bool OfxParser::Parse(bool hasByteOrderMark)
{
    // The header ends where the first element begins.
    size_t bodyStart = 0;
    for (size_t at = 0; (at = m_Text.find('<', at)) != std::string::npos;) {
        // Declarations and processing instructions still belong to the header, as the encoding may
        // stand in them. If no element follows, the header ends behind the last of them.
        if (at + 1 < m_Text.size() && (m_Text[at + 1] == '?' || m_Text[at + 1] == '!')) {
            size_t end = m_Text.find('>', at);
            at = end == std::string::npos ? m_Text.size() : end + 1;
            bodyStart = at;
            continue;
        }
        bodyStart = at;
        break;
    }
    std::string named;
    // A byte order mark settles the question as UTF-8, whatever the header says.
    OfxCharset charset = hasByteOrderMark ? CHARSET_UTF8 : CharsetOf(m_Text.substr(0, bodyStart), m_Text, named);
    if (charset == CHARSET_ASCII_ONLY) {
        // A file in an unknown character set is still accepted if everything from the first
        // element on is ASCII. The error points to the first byte that is not.
        for (size_t i = bodyStart; i < m_Text.size(); ++i) {
            if (static_cast<unsigned char>(m_Text[i]) >= 0x80) {
                m_Error = LineError(m_Lines.LineAt(i), "The file's texts are in the character set " +
                                                           QuoteForMessage(named) + ", which Tillora cannot read.");
                return false;
            }
        }
    }
    // A file found to be all ASCII goes on as Windows-1252, which reads those bytes the same way.
    m_Encoding = charset == CHARSET_UTF8 ? TEXT_UTF8 : TEXT_WINDOWS_1252;
    m_Statement.m_Encoding = m_Encoding;

    size_t at = 0;
    // `at` only moves forward: ReadTag puts it behind the tag, and StartElement moves it past a
    // value it reads.
    while (!m_Done && (at = m_Text.find('<', at)) != std::string::npos) {
        // Saved because ReadTag moves `at`, while errors should name the line where the tag
        // begins.
        size_t tagStart = at;
        OfxTag tag;
        bool isEnd;
        if (!ReadTag(at, tag, isEnd))
            return false;
        if (tag == TAG_OTHER)
            continue;
        if (isEnd) {
            if (!EndElement(tag))
                return false;
        } else {
            StartElement(tag, tagStart, at, true);
        }
        if (m_Failed)
            return false;
    }
    // Reached when the text ran out or OFX ended inside a transaction. This is tested first
    // because it points to a line, which the errors below cannot.
    if (m_InTransaction) {
        m_Error = LineError(m_Transaction.m_Line,
                            "The transaction that begins here has no end (</STMTTRN>); the file "
                            "may be incomplete.");
        return false;
    }
    if (!m_SawOfx) {
        m_Error = LineError(0, "The file holds no OFX data (no <OFX> element).");
        return false;
    }
    return FinishStatements();
}

} // namespace

std::string DecodeOfxEntities(const std::string& text, TextEncoding encoding)
{
    if (text.find('&') == std::string::npos)
        return text;
    static const struct {
        const char* name;
        uint32_t codePoint;
    } named[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        size_t semicolon = text.find(';', i + 1);
        // Allows at most nine characters between "&" and ";", enough for "#x10FFFF". The limit
        // also keeps a numeric entity within 32 bits: seven hex or eight decimal digits at most. A
        // lone "&", as in "A & B", stays as it is.
        if (semicolon == std::string::npos || semicolon - i > 10) {
            out += '&';
            continue;
        }
        std::string entity = text.substr(i + 1, semicolon - i - 1);
        bool known = false;
        uint32_t cp = 0;
        if (entity.size() >= 2 && entity[0] == '#') {
            bool hex = entity[1] == 'x' || entity[1] == 'X';
            size_t k = hex ? 2 : 1;
            // "#x" without a digit is not a number, so it is left in the text as written.
            known = k < entity.size();
            for (; k < entity.size() && known; ++k) {
                char c = entity[k];
                int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                            : (hex && std::isxdigit(static_cast<unsigned char>(c)))
                                ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                : -1;
                if (digit < 0)
                    known = false;
                else
                    cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
            }
        } else {
            for (const auto& n : named) {
                if (entity == n.name) {
                    known = true;
                    cp = n.codePoint;
                }
            }
        }
        if (!known) {
            // Only the "&" is copied; the loop then copies the rest as ordinary text, so an
            // unknown entity such as "&foo;" comes out unchanged.
            out += '&';
            continue;
        }
        // The character is written in the file's own encoding because the whole text is converted
        // later as one piece. For "&#233;" that is C3 A9 in UTF-8 and the single byte E9 in
        // Windows-1252.
        if (encoding == TEXT_UTF8) {
            out += EncodeUtf8(cp);
        } else {
            int byte = Windows1252FromCodePoint(cp);
            out += byte < 0 ? '?' : static_cast<char>(byte);
        }
        // Continues behind the entity and does not look at the output again, so "&amp;lt;" becomes
        // "&lt;" and not "<".
        i = semicolon;
    }
    return out;
}

// After false, the statement may already hold lines read before the error, so it should not be
// used.
bool ReadOfxStatement(const StatementText& text, const ImportOptions& options, Statement& statement, ImportError& error)
{
    statement.m_Format = STATEMENT_OFX;
    OfxParser parser(text, options, statement, error);
    return parser.Parse(text.m_HasByteOrderMark);
}
