#include "import/OfxReader.h"

#include "import/ImportAmounts.h"
#include "import/ImportDates.h"
#include "import/StatementLines.h"
#include "text/TextConverter.h"

#include <cctype>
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
    for (char c : text)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == ':';
}

// The value after `key` in the header, up to a space or the end of its line.
std::string HeaderValue(const std::string& upperHeader, const char* key)
{
    size_t at = upperHeader.find(key);
    if (at == std::string::npos)
        return std::string();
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
OfxCharset CharsetOf(const std::string& header, bool bodyIsUtf8, std::string& named)
{
    std::string upper = Upper(header);
    std::string xml = XmlEncoding(upper);
    if (!xml.empty()) {
        named = xml;
        if (xml == "UTF-8" || xml == "UTF8")
            return CHARSET_UTF8;
        return IsWindows1252Name(xml) ? CHARSET_WINDOWS_1252 : CHARSET_ASCII_ONLY;
    }
    if (upper.find("<?XML") != std::string::npos)
        return CHARSET_UTF8;
    std::string encoding = HeaderValue(upper, "ENCODING:");
    std::string charset = HeaderValue(upper, "CHARSET:");
    if (encoding == "UTF-8" || encoding == "UTF8" || encoding == "UNICODE")
        return CHARSET_UTF8;
    if (encoding.empty() && charset.empty())
        return bodyIsUtf8 ? CHARSET_UTF8 : CHARSET_WINDOWS_1252;
    if (!encoding.empty() && !IsWindows1252Name(encoding)) {
        named = "ENCODING:" + encoding;
        return CHARSET_ASCII_ONLY;
    }
    if (charset.empty() || IsWindows1252Name(charset))
        return CHARSET_WINDOWS_1252;
    named = "CHARSET:" + charset;
    return CHARSET_ASCII_ONLY;
}

// The fields of one STMTTRN as found, with the line of each.
struct OfxTransaction {
    int m_Line = 0;
    std::string m_Posted, m_User, m_Amount, m_BankId, m_CheckNumber, m_Name, m_PayeeName, m_Memo;
    int m_PostedLine = 0, m_UserLine = 0, m_AmountLine = 0;
};

class OfxParser {
public:
    OfxParser(const StatementText& text, const ImportOptions& options, Statement& statement, ImportError& error)
        : m_Text(text.m_Text), m_Options(options), m_Statement(statement), m_Error(error), m_Lines(text.m_Text)
    {
    }

    bool Parse(bool hasByteOrderMark);

private:
    bool ReadTag(size_t& at, std::string& name, bool& isEnd);
    std::string ReadValue(size_t& at);
    void StartElement(const std::string& name, size_t tagStart, size_t& at, bool hasContent);
    bool EndElement(const std::string& name);
    bool FinishTransaction();
    bool ReadDate(const std::string& value, int line, const char* tag, ImportDate& date);

    const std::string& m_Text;
    const ImportOptions& m_Options;
    Statement& m_Statement;
    ImportError& m_Error;
    LineCounter m_Lines;
    TextEncoding m_Encoding = TEXT_UTF8;

    bool m_SawOfx = false;
    bool m_Done = false;
    bool m_Failed = false;
    bool m_InTransaction = false;
    bool m_InPayee = false;
    bool m_InLedger = false;
    int m_StatementCount = 0;
    OfxTransaction m_Current;
    std::string m_LedgerAmount, m_LedgerDate;
    int m_LedgerLine = 0;
};

// Reads the tag that starts at m_Text[at] == '<'; comments, processing instructions and
// declarations are passed over and give an empty name.
bool OfxParser::ReadTag(size_t& at, std::string& name, bool& isEnd)
{
    name.clear();
    isEnd = false;
    size_t start = at;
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
    at = close + 1;
    size_t i = start + 1;
    if (i < close && (m_Text[i] == '?' || m_Text[i] == '!'))
        return true;
    if (i < close && m_Text[i] == '/') {
        isEnd = true;
        ++i;
    }
    size_t nameStart = i;
    while (i < close && IsNameChar(m_Text[i]))
        ++i;
    name = Upper(m_Text.substr(nameStart, i - nameStart));
    // <NAME/> is an element without content: it starts and ends here.
    if (!isEnd && close > start + 1 && m_Text[close - 1] == '/' && !name.empty()) {
        StartElement(name, start, at, false);
        isEnd = true;
    }
    return true;
}

// The text up to the next tag, with CDATA sections taken as they are; entities decoded.
std::string OfxParser::ReadValue(size_t& at)
{
    std::string value;
    for (;;) {
        size_t next = m_Text.find('<', at);
        if (next == std::string::npos)
            next = m_Text.size();
        value += DecodeOfxEntities(m_Text.substr(at, next - at), m_Encoding);
        at = next;
        if (m_Text.compare(at, 9, "<![CDATA[") != 0)
            break;
        size_t end = m_Text.find("]]>", at + 9);
        if (end == std::string::npos)
            end = m_Text.size();
        value += m_Text.substr(at + 9, end - at - 9);
        at = end == m_Text.size() ? end : end + 3;
    }
    return Trim(value, OFX_BLANKS);
}

void OfxParser::StartElement(const std::string& name, size_t tagStart, size_t& at, bool hasContent)
{
    int line = m_Lines.LineAt(tagStart);
    if (name == "OFX") {
        m_SawOfx = true;
        return;
    }
    if (name == "STMTTRN") {
        if (m_InTransaction) {
            m_Error = LineError(line, "A transaction begins before the one of line " +
                                          std::to_string(m_Current.m_Line) + " has ended.");
            m_Failed = true;
            return;
        }
        m_InTransaction = true;
        m_InPayee = false;
        m_Current = OfxTransaction();
        m_Current.m_Line = line;
        return;
    }
    if (name == "STMTRS" || name == "CCSTMTRS") {
        ++m_StatementCount;
        return;
    }
    if (name == "LEDGERBAL") {
        m_InLedger = true;
        m_LedgerLine = line;
        return;
    }
    if (name == "PAYEE" && m_InTransaction) {
        m_InPayee = true;
        return;
    }
    if (!m_InTransaction && !m_InLedger)
        return;

    std::string value = hasContent ? ReadValue(at) : std::string();
    if (m_InLedger && !m_InTransaction) {
        if (name == "BALAMT" && m_LedgerAmount.empty())
            m_LedgerAmount = value;
        else if (name == "DTASOF" && m_LedgerDate.empty())
            m_LedgerDate = value;
        return;
    }
    OfxTransaction& t = m_Current;
    auto keepFirst = [](std::string& field, const std::string& v) {
        if (field.empty())
            field = v;
    };
    if (name == "DTPOSTED") {
        keepFirst(t.m_Posted, value);
        t.m_PostedLine = t.m_PostedLine ? t.m_PostedLine : line;
    } else if (name == "DTUSER") {
        keepFirst(t.m_User, value);
        t.m_UserLine = t.m_UserLine ? t.m_UserLine : line;
    } else if (name == "TRNAMT") {
        keepFirst(t.m_Amount, value);
        t.m_AmountLine = t.m_AmountLine ? t.m_AmountLine : line;
    } else if (name == "FITID") {
        keepFirst(t.m_BankId, value);
    } else if (name == "CHECKNUM") {
        keepFirst(t.m_CheckNumber, value);
    } else if (name == "NAME") {
        keepFirst(m_InPayee ? t.m_PayeeName : t.m_Name, value);
    } else if (name == "MEMO") {
        keepFirst(t.m_Memo, value);
    }
}

bool OfxParser::EndElement(const std::string& name)
{
    if (name == "STMTTRN" && m_InTransaction) {
        m_InTransaction = false;
        return FinishTransaction();
    }
    if (name == "PAYEE")
        m_InPayee = false;
    else if (name == "LEDGERBAL")
        m_InLedger = false;
    else if (name == "OFX")
        m_Done = true;
    return true;
}

bool OfxParser::ReadDate(const std::string& value, int line, const char* tag, ImportDate& date)
{
    if (ParseOfxDate(value, date))
        return true;
    m_Error = LineError(line, std::string("The date \"") + QuoteForMessage(value) + "\" of " + tag +
                                  " is not a date of the form yyyymmdd.");
    return false;
}

bool OfxParser::FinishTransaction()
{
    const OfxTransaction& t = m_Current;
    ImportDate date;
    if (!t.m_Posted.empty()) {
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
    if (read != AMOUNT_READ_OK) {
        m_Error = LineError(t.m_AmountLine, AmountErrorText(t.m_Amount, read));
        return false;
    }
    if (m_Statement.m_Lines.size() >= IMPORT_MAX_LINES) {
        m_Error = TooManyLinesError(t.m_Line);
        return false;
    }

    const std::string& payee = t.m_Name.empty() ? t.m_PayeeName : t.m_Name;
    m_Statement.m_Lines.push_back(MakeStatementLine(date, cents, t.m_CheckNumber, payee, t.m_Memo, t.m_BankId,
                                                    *m_Options.m_Converter, m_Encoding, t.m_Line));
    return true;
}

bool OfxParser::Parse(bool hasByteOrderMark)
{
    // The header ends where the first element begins.
    size_t bodyStart = 0;
    for (size_t at = 0; (at = m_Text.find('<', at)) != std::string::npos;) {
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
    OfxCharset charset = hasByteOrderMark
                             ? CHARSET_UTF8
                             : CharsetOf(m_Text.substr(0, bodyStart), IsValidUtf8(m_Text.data(), m_Text.size()), named);
    if (charset == CHARSET_ASCII_ONLY) {
        for (size_t i = bodyStart; i < m_Text.size(); ++i) {
            if (static_cast<unsigned char>(m_Text[i]) >= 0x80) {
                m_Error = LineError(m_Lines.LineAt(i), "The file's texts are in the character set " +
                                                           QuoteForMessage(named) + ", which Tillora cannot read.");
                return false;
            }
        }
    }
    m_Encoding = charset == CHARSET_UTF8 ? TEXT_UTF8 : TEXT_WINDOWS_1252;
    m_Statement.m_Encoding = m_Encoding;

    size_t at = 0;
    while (!m_Done && (at = m_Text.find('<', at)) != std::string::npos) {
        size_t tagStart = at;
        std::string name;
        bool isEnd;
        if (!ReadTag(at, name, isEnd))
            return false;
        if (name.empty())
            continue;
        if (isEnd) {
            if (!EndElement(name))
                return false;
        } else {
            StartElement(name, tagStart, at, true);
        }
        if (m_Failed)
            return false;
    }
    if (m_InTransaction) {
        m_Error = LineError(m_Current.m_Line,
                            "The transaction that begins here has no end (</STMTTRN>); the file "
                            "may be incomplete.");
        return false;
    }
    if (!m_SawOfx) {
        m_Error = LineError(0, "The file holds no OFX data (no <OFX> element).");
        return false;
    }
    ImportDate ledgerDate;
    int64_t ledgerCents = 0;
    if (m_StatementCount == 1 && !m_LedgerAmount.empty() &&
        ReadOfxAmountCents(m_LedgerAmount, IMPORT_BALANCE_MAX_CENTS, ledgerCents) == AMOUNT_READ_OK) {
        m_Statement.m_HasLedgerBalance = true;
        m_Statement.m_LedgerBalanceCents = ledgerCents;
        if (ParseOfxDate(m_LedgerDate, ledgerDate))
            WriteDateKey(ledgerDate, m_Statement.m_LedgerDateKey);
    }
    return true;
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
            out += '&';
            continue;
        }
        if (encoding == TEXT_UTF8) {
            out += EncodeUtf8(cp);
        } else {
            int byte = Windows1252FromCodePoint(cp);
            out += byte < 0 ? '?' : static_cast<char>(byte);
        }
        i = semicolon;
    }
    return out;
}

bool ReadOfxStatement(const StatementText& text, const ImportOptions& options, Statement& statement, ImportError& error)
{
    statement.m_Format = STATEMENT_OFX;
    OfxParser parser(text, options, statement, error);
    return parser.Parse(text.m_HasByteOrderMark);
}
