/*
 * Takes the raw bytes of a file to a finished statement. The bytes become one text, without a
 * byte-order mark and with UTF-16 turned into UTF-8; that text decides the format, and the format
 * picks the reader. Reading leaves the prepared text unchanged, so it can be read again with other
 * options. Identities are assigned after the reader has delivered its lines, and again when a file
 * of several statements is narrowed to one.
 */
#include "import/StatementFile.h"

#include "import/CsvMapping.h"
#include "import/CsvReader.h"
#include "import/ImportIdentities.h"
#include "import/OfxReader.h"
#include "import/QifReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>
#include <vector>

namespace {

bool StartsWithNoCase(const std::string& text, size_t at, const char* prefix)
{
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (at + i >= text.size())
            return false;
        if (std::toupper(static_cast<unsigned char>(text[at + i])) !=
            std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

size_t SkipBlank(const std::string& text, size_t at)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
        ++at;
    return at;
}

// Drops an odd byte at the end. A surrogate pair is joined into one character: 0xD83D and 0xDE00
// give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
std::string Utf16ToUtf8(const unsigned char* bytes, size_t size, bool bigEndian)
{
    std::string out;
    out.reserve(size);
    auto unit = [&](size_t i) {
        return bigEndian ? static_cast<uint32_t>(bytes[i] << 8 | bytes[i + 1])
                         : static_cast<uint32_t>(bytes[i + 1] << 8 | bytes[i]);
    };
    for (size_t i = 0; i + 1 < size; i += 2) {
        uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < size) {
            uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out += EncodeUtf8(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                // The loop adds two more, which passes all four bytes of the pair.
                i += 2;
                continue;
            }
        }
        // A NUL or a lone surrogate becomes "?", so the text stays free of NULs.
        out += EncodeUtf8(u);
    }
    return out;
}

// UTF-16 without a byte-order mark: text of mostly ASCII characters, whose high bytes
// are zeros. Every other byte of the first ones is zero, and almost none of the rest is.
bool LooksLikeUtf16(const unsigned char* bytes, size_t size, bool& bigEndian)
{
    // Looks at no more than 512 units; a file under four bytes is not taken for UTF-16 here.
    size_t units = std::min<size_t>(size, 1024) / 2;
    if (units < 2)
        return false;
    size_t zeroHigh[2] = {0, 0};    // zero bytes at even and at odd offsets
    for (size_t i = 0; i < units; ++i) {
        zeroHigh[0] += bytes[2 * i] == 0;
        zeroHigh[1] += bytes[2 * i + 1] == 0;
    }
    for (int side = 0; side < 2; ++side) {
        // One side must be at least three quarters zeros, the other less than a twentieth: of 512
        // units, 384 or more against 25 or fewer. So both sides cannot pass.
        if (zeroHigh[side] * 4 >= units * 3 && zeroHigh[1 - side] * 20 < units) {
            // Zeros at even offsets mean the high byte comes first: "<" is then stored as 00 3C.
            bigEndian = side == 0;
            return true;
        }
    }
    return false;
}

} // namespace

// Expects text without a byte-order mark, as only blanks are skipped before the opening words are
// compared. The CSV test gets only what none of them claimed.
StatementFormat DetectStatementFormat(const std::string& text)
{
    size_t start = SkipBlank(text, 0);
    if (StartsWithNoCase(text, start, "OFXHEADER") || StartsWithNoCase(text, start, "<OFX") ||
        StartsWithNoCase(text, start, "<?OFX"))
        return STATEMENT_OFX;
    // XML counts as OFX only if an OFX mark starts within 4096 characters; other XML is unknown
    // and does not reach the CSV test.
    if (StartsWithNoCase(text, start, "<?xml")) {
        size_t head = std::min<size_t>(text.size(), start + 4096);
        for (size_t i = start; i < head; ++i) {
            if (StartsWithNoCase(text, i, "<?OFX") || StartsWithNoCase(text, i, "<OFX>"))
                return STATEMENT_OFX;
        }
        return STATEMENT_UNKNOWN;
    }
    if (StartsWithNoCase(text, start, "!Type:") || StartsWithNoCase(text, start, "!Account") ||
        StartsWithNoCase(text, start, "!Option") || StartsWithNoCase(text, start, "!Clear"))
        return STATEMENT_QIF;
    if (LooksLikeCsv(text))
        return STATEMENT_CSV;
    return STATEMENT_UNKNOWN;
}

bool PrepareStatementText(const unsigned char* bytes, size_t size, StatementText& text, ImportError& error)
{
    text = StatementText();
    if (size > IMPORT_MAX_FILE_BYTES) {
        error = FileTooLargeError();
        return false;
    }
    // The size is tested before the bytes, so short and empty files are not read past their end.
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        text.m_HasByteOrderMark = true;
        text.m_Text.assign(reinterpret_cast<const char*>(bytes) + 3, size - 3);
    } else if (size >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        text.m_HasByteOrderMark = true;
        text.m_Text = Utf16ToUtf8(bytes + 2, size - 2, bytes[0] == 0xFE);
    } else if (bool bigEndian = false; LooksLikeUtf16(bytes, size, bigEndian)) {
        // Read as the UTF-8 it becomes, as if it had its mark.
        text.m_HasByteOrderMark = true;
        text.m_Text = Utf16ToUtf8(bytes, size, bigEndian);
    } else {
        text.m_Text.assign(reinterpret_cast<const char*>(bytes), size);
    }
    const std::string& t = text.m_Text;
    // Must be set before the encoding, which depends on it. Plain ASCII is valid UTF-8; a 0xE9
    // between ASCII letters is not, so a CSV file without a mark that holds one is read as
    // Windows-1252.
    text.m_Format = DetectStatementFormat(t);
    // An OFX file names its own character set; the others are told by their bytes.
    text.m_Encoding = (text.m_HasByteOrderMark || text.m_Format == STATEMENT_OFX || IsValidUtf8(t.data(), t.size()))
                          ? TEXT_UTF8
                          : TEXT_WINDOWS_1252;
    if (text.m_Format == STATEMENT_UNKNOWN) {
        error = LineError(0, t.find_first_not_of(" \t\r\n") == std::string::npos
                                 ? "The file is empty."
                                 : "The file is not a bank statement that Tillora can read. Tillora imports "
                                   "OFX and QFX, QIF and CSV files.");
        return false;
    }
    return true;
}

// The statement is cleared at the start and again on failure, so a reader that stops halfway
// leaves no lines behind.
bool ReadStatement(const StatementText& text, const ImportOptions& options, Statement& statement, ImportError& error)
{
    statement = Statement();
    bool read = false;
    switch (text.m_Format) {
    case STATEMENT_OFX: read = ReadOfxStatement(text, options, statement, error); break;
    case STATEMENT_QIF: read = ReadQifStatement(text, options, statement, error); break;
    case STATEMENT_CSV: {
        CsvMapping mapping = options.m_CsvMapping ? *options.m_CsvMapping : GuessCsvMapping(text, options.m_DateFormat);
        read = ReadCsvStatement(text, mapping, options, statement, error);
        break;
    }
    case STATEMENT_UNKNOWN: error = LineError(0, "The file is not a bank statement that Tillora can read."); break;
    }
    if (!read) {
        statement = Statement();
        return false;
    }
    // Needs the complete list of lines, since an ordinal counts the equal ones among them.
    AssignIdentities(statement);
    return true;
}

// With three statements and index 2, the lines whose m_Account is 2 stay, in file order, and get
// 0, the only index left. An index out of range changes nothing, which covers QIF statements,
// whose m_Accounts stays empty.
void KeepStatement(Statement& statement, size_t account)
{
    if (account >= statement.m_Accounts.size())
        return;
    std::vector<StatementLine> kept;
    for (StatementLine& line : statement.m_Lines) {
        if (line.m_Account == account) {
            line.m_Account = 0;
            kept.push_back(std::move(line));
        }
    }
    statement.m_Lines = std::move(kept);
    // A copy, not a reference, because assign replaces the element it comes from.
    StatementAccount chosen = statement.m_Accounts[account];
    statement.m_Accounts.assign(1, chosen);
    statement.m_HasLedgerBalance = chosen.m_HasLedgerBalance;
    statement.m_LedgerBalanceCents = chosen.m_LedgerBalanceCents;
    std::memcpy(statement.m_LedgerDateKey, chosen.m_LedgerDateKey, sizeof statement.m_LedgerDateKey);
    AssignIdentities(statement);
}

const char* StatementAccountTypeText(StatementAccountType type)
{
    switch (type) {
    case ACCOUNT_CHECKING:            return "Checking";
    case ACCOUNT_SAVINGS:             return "Savings";
    case ACCOUNT_MONEY_MARKET:        return "Money market";
    case ACCOUNT_CREDIT_LINE:         return "Line of credit";
    case ACCOUNT_DEPOSIT_CERTIFICATE: return "Certificate of deposit";
    case ACCOUNT_CREDIT_CARD:         return "Credit card";
    case ACCOUNT_BANK:                break;
    }
    return "Bank account";
}

// "12345678" gives "...5678" and "123" gives "...123"; an empty id gives an empty text, without
// the dots.
std::string StatementAccountNumberText(const std::string& accountId)
{
    if (accountId.empty())
        return std::string();
    return "..." + (accountId.size() > 4 ? accountId.substr(accountId.size() - 4) : accountId);
}

// If the bytes cannot be prepared, statement keeps what it held before. The result has its own
// copies of the texts, so the bytes may be released after the call.
bool ReadStatementFile(const unsigned char* bytes, size_t size, const ImportOptions& options, Statement& statement,
                       ImportError& error)
{
    StatementText text;
    if (!PrepareStatementText(bytes, size, text, error))
        return false;
    return ReadStatement(text, options, statement, error);
}
