/*
 * Writes the account as an OFX statement in Windows-1252. A first pass over the rows of
 * CollectExportRows finds the date range, from which the server and balance times are settled
 * where needed, and a second writes the transactions. During the second pass a map counts the
 * transactions of equal date, number and amount, and that count ends the FITID, so equal ones stay
 * apart. Free text passes through AppendEscaped, which keeps markup characters and line breaks out
 * of the tags. One scratch string is shared, and each text overwrites the last.
 */
#include "interchange/OfxExport.h"

#include "interchange/ExportRows.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

constexpr size_t ACCOUNT_ID_LENGTH = 22;
constexpr size_t NAME_LENGTH = 32;
constexpr size_t TIME_LENGTH = 14;

// What makes two transactions identical for their FITIDs.
struct FitKey {
    // The same three values AppendStatementTransaction writes into the FITID before the ordinal.
    // The two must change together, or ids could repeat within a file.
    uint32_t m_Date;
    uint16_t m_Number;
    int64_t m_Amount;

    bool operator==(const FitKey& other) const
    {
        return m_Date == other.m_Date && m_Number == other.m_Number && m_Amount == other.m_Amount;
    }
};

struct FitKeyHash {
    size_t operator()(const FitKey& key) const
    {
        uint64_t h = key.m_Date * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(key.m_Amount) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h ^= key.m_Number + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

uint32_t DateNumber(const char* key)
{
    uint32_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = value * 10 + static_cast<uint32_t>(key[i] - '0');
    return value;
}

// Appends the first `limit` characters of a Windows-1252 text, control characters as
// spaces and the three characters SGML gives a meaning escaped.
void AppendEscaped(const std::string& text, size_t limit, std::string& out)
{
    // The limit counts characters before escaping: an & uses up one of them though it writes five,
    // and no entity is cut in half.
    size_t length = std::min(text.size(), limit);
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            // Where char is signed, letters above 0x7F would be negative without the cast and turn
            // into spaces.
            out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
}

// A text field of the account file in Windows-1252, cut to `limit` characters.
void AppendText(const char* text, size_t length, size_t limit, const TextConverter& converter,
                std::string& scratch, std::string& out)
{
    scratch.clear();
    converter.AppendWindows1252(text, length, scratch);
    AppendEscaped(scratch, limit, out);
}

void AppendDateTime(const char* dateKey, std::string& out)
{
    out.append(dateKey, 8);
    // The key holds only a day, so each date gets noon as its time.
    out += "120000";
}

bool IsExportTime(const char* time)
{
    if (!time)
        return false;
    // Stops at the first character that is no digit, a NUL included, so a short string is not read
    // past its end.
    for (size_t i = 0; i < TIME_LENGTH; ++i)
        if (time[i] < '0' || time[i] > '9')
            return false;
    return time[TIME_LENGTH] == '\0';
}

void AppendStatementTransaction(const ExportRow& row, int ordinal, const TextConverter& converter,
                                std::string& scratch, std::string& out)
{
    const TransactionRecord& record = *row.m_Record;
    uint16_t number = record.number;
    out += "<STMTTRN>\r\n<TRNTYPE>";
    // Any number makes it a check, whatever the sign; without one, an amount of zero counts as a
    // credit.
    out += number != 0 ? "CHECK" : row.m_Amount < 0 ? "DEBIT" : "CREDIT";
    out += "\r\n<DTPOSTED>";
    AppendDateTime(row.m_DateKey, out);
    out += "\r\n<TRNAMT>";
    AppendCents(row.m_Amount, out);
    // For example, 20240315.0.-1250.2 is the second unnumbered 12.50 payment of that day.
    out += "\r\n<FITID>";
    out.append(row.m_DateKey, 8);
    out += '.';
    AppendInteger(number, out);
    out += '.';
    AppendInteger(row.m_Amount, out);
    out += '.';
    AppendInteger(ordinal, out);
    out += "\r\n";
    if (number != 0) {
        out += "<CHECKNUM>";
        AppendText(record.numberText, row.m_NumberLength, sizeof record.numberText, converter, scratch, out);
        out += "\r\n";
    }
    if (row.m_DescriptionLength > 0) {
        // Converted here rather than through AppendText because the length after conversion
        // decides on the memo: 33 characters give a NAME cut to 32 and a MEMO with all 33.
        scratch.clear();
        converter.AppendWindows1252(record.description, row.m_DescriptionLength, scratch);
        out += "<NAME>";
        AppendEscaped(scratch, NAME_LENGTH, out);
        out += "\r\n";
        if (scratch.size() > NAME_LENGTH) {
            out += "<MEMO>";
            AppendEscaped(scratch, scratch.size(), out);
            out += "\r\n";
        }
    }
    out += "</STMTTRN>\r\n";
}

}  // namespace

ExportResult EncodeOfxExport(const ExportInput& input)
{
    ExportRows rows = CollectExportRows(input.m_List);
    ExportResult result;
    result.m_Exported = static_cast<int>(rows.m_Rows.size());
    result.m_LeftOut = rows.m_LeftOut;

    const char* firstDate = nullptr;
    const char* lastDate = nullptr;
    for (const ExportRow& row : rows.m_Rows) {
        // List order is not relied on, so both ends are searched for; yyyymmdd compares as text.
        // The pointers lead into rows.m_Rows, which must not change while they are in use.
        if (!firstDate || std::memcmp(row.m_DateKey, firstDate, 8) < 0)
            firstDate = row.m_DateKey;
        if (!lastDate || std::memcmp(row.m_DateKey, lastDate, 8) >= 0)
            lastDate = row.m_DateKey;
    }
    std::string asOf;
    if (lastDate)
        AppendDateTime(lastDate, asOf);
    // A well-formed export time wins, then the last transaction's date, then a fixed time. With no
    // rows the balance date is copied from the server time, so that has to be settled first.
    std::string serverTime = IsExportTime(input.m_ExportTime) ? std::string(input.m_ExportTime, TIME_LENGTH) : asOf;
    if (serverTime.empty())
        serverTime = "19700101000000";
    if (asOf.empty())
        asOf = serverTime;

    const TextConverter& converter = input.m_Converter;
    const ACCOUNTDATA& header = input.m_Header;
    std::string scratch;
    std::string& out = result.m_Bytes;
    out.reserve(1024 + rows.m_Rows.size() * 200);
    out += "OFXHEADER:100\r\n"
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
           "<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n"
           "<DTSERVER>";
    out += serverTime;
    out += "\r\n<LANGUAGE>ENG\r\n"
           "</SONRS>\r\n"
           "</SIGNONMSGSRSV1>\r\n"
           "<BANKMSGSRSV1>\r\n"
           "<STMTTRNRS>\r\n"
           "<TRNUID>1\r\n"
           "<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n"
           "<STMTRS>\r\n"
           "<CURDEF>USD\r\n"
           "<BANKACCTFROM>\r\n"
           "<BANKID>000000000\r\n"
           "<ACCTID>";
    AppendText(header.accountName, FieldLength(header.accountName, sizeof header.accountName), ACCOUNT_ID_LENGTH,
               converter, scratch, out);
    out += "\r\n<ACCTTYPE>CHECKING\r\n"
           "</BANKACCTFROM>\r\n";
    // Without rows both dates are null, so the whole list is left out.
    if (!rows.m_Rows.empty()) {
        out += "<BANKTRANLIST>\r\n<DTSTART>";
        AppendDateTime(firstDate, out);
        out += "\r\n<DTEND>";
        AppendDateTime(lastDate, out);
        out += "\r\n";
        std::unordered_map<FitKey, int, FitKeyHash> seen;
        seen.reserve(rows.m_Rows.size());
        for (const ExportRow& row : rows.m_Rows) {
            // A new key starts at 0, so the first of its kind gets 1 and the rest follow in list
            // order.
            int ordinal = ++seen[FitKey{DateNumber(row.m_DateKey), row.m_Record->number, row.m_Amount}];
            AppendStatementTransaction(row, ordinal, converter, scratch, out);
        }
        out += "</BANKTRANLIST>\r\n";
    }
    out += "<LEDGERBAL>\r\n<BALAMT>";
    AppendCents(rows.m_Ending, out);
    out += "\r\n<DTASOF>";
    out += asOf;
    out += "\r\n</LEDGERBAL>\r\n"
           "</STMTRS>\r\n"
           "</STMTTRNRS>\r\n"
           "</BANKMSGSRSV1>\r\n"
           "</OFX>\r\n";
    return result;
}
