#include "export/OfxExport.h"

#include "export/ExportRows.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr size_t ACCOUNT_ID_LENGTH = 22;
constexpr size_t NAME_LENGTH = 32;
constexpr size_t TIME_LENGTH = 14;
const char g_NoDate[] = "00000000";

// What makes two transactions identical for their FITIDs.
struct FitKey {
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

// The ordinal of each transaction among the earlier ones identical to it. Identical
// transactions share a date, and in register order equal dates are neighbours, so the
// count only looks at the rows of the current date. When the dates go backwards (a file
// not kept in register order) or one date holds very many rows, it counts in a map over
// the whole file instead.
class FitOrdinals {
public:
    int Next(const FitKey& key)
    {
        if (!m_Counts) {
            if (m_Seen.empty() || key.m_Date > m_Seen.back().m_Date)
                m_DateStart = m_Seen.size();
            else if (key.m_Date < m_Seen.back().m_Date || m_Seen.size() - m_DateStart >= ms_ScanLimit)
                CountInMap();
        }
        if (m_Counts)
            return ++(*m_Counts)[key];
        int ordinal = 1 + static_cast<int>(
                              std::count(m_Seen.begin() + static_cast<std::ptrdiff_t>(m_DateStart), m_Seen.end(), key));
        m_Seen.push_back(key);
        return ordinal;
    }

private:
    void CountInMap()
    {
        m_Counts = std::make_unique<std::unordered_map<FitKey, int, FitKeyHash>>();
        for (const FitKey& seen : m_Seen)
            ++(*m_Counts)[seen];
        m_Seen.clear();
    }

    static constexpr size_t ms_ScanLimit = 64;
    std::vector<FitKey> m_Seen;
    size_t m_DateStart = 0;
    std::unique_ptr<std::unordered_map<FitKey, int, FitKeyHash>> m_Counts;
};

uint32_t DateNumber(const char* key)
{
    uint32_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = value * 10 + static_cast<uint32_t>(key[i] - '0');
    return value;
}

// Writes the first `limit` characters of a Windows-1252 text, control characters as
// spaces and the three characters SGML gives a meaning escaped.
void PutEscaped(const char* text, size_t length, size_t limit, ExportWriter& out)
{
    length = std::min(length, limit);
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        switch (c) {
        case '&': out.Put("&amp;"); break;
        case '<': out.Put("&lt;"); break;
        case '>': out.Put("&gt;"); break;
        default:  out.Put(static_cast<unsigned char>(c) < 0x20 ? ' ' : c);
        }
    }
}

// A text of the account file in Windows-1252; the text itself when it is ASCII, else
// the converter's text, in scratch.
const char* ToWindows1252(const char* text, size_t& length, const TextConverter& converter, std::string& scratch)
{
    if (IsAscii(text, length))
        return text;
    scratch.clear();
    converter.AppendWindows1252(text, length, scratch);
    length = scratch.size();
    return scratch.data();
}

void PutDateTime(const char* dateKey, ExportWriter& out)
{
    out.Put(dateKey, 8);
    out.Put("120000");
}

bool IsExportTime(const char* time)
{
    if (!time)
        return false;
    for (size_t i = 0; i < TIME_LENGTH; ++i)
        if (time[i] < '0' || time[i] > '9')
            return false;
    return time[TIME_LENGTH] == '\0';
}

void PutStatementTransaction(const ExportRow& row, int ordinal, const TextConverter& converter, std::string& scratch,
                             ExportWriter& out)
{
    const TransactionRecord& record = *row.m_Record;
    uint16_t number = record.number;
    out.Put("<STMTTRN>\r\n<TRNTYPE>");
    if (number != 0)
        out.Put("CHECK");
    else if (row.m_Amount < 0)
        out.Put("DEBIT");
    else
        out.Put("CREDIT");
    out.Put("\r\n<DTPOSTED>");
    PutDateTime(row.m_DateKey, out);
    out.Put("\r\n<TRNAMT>");
    out.PutCents(row.m_Amount);
    out.Put("\r\n<FITID>");
    out.Put(row.m_DateKey, 8);
    out.Put('.');
    out.PutInteger(number);
    out.Put('.');
    out.PutInteger(row.m_Amount);
    out.Put('.');
    out.PutInteger(ordinal);
    out.Put("\r\n");
    if (number != 0) {
        size_t length = row.m_NumberLength;
        const char* text = ToWindows1252(record.numberText, length, converter, scratch);
        out.Put("<CHECKNUM>");
        PutEscaped(text, length, sizeof record.numberText, out);
        out.Put("\r\n");
    }
    if (row.m_DescriptionLength > 0) {
        size_t length = row.m_DescriptionLength;
        const char* text = ToWindows1252(record.description, length, converter, scratch);
        out.Put("<NAME>");
        PutEscaped(text, length, NAME_LENGTH, out);
        out.Put("\r\n");
        if (length > NAME_LENGTH) {
            out.Put("<MEMO>");
            PutEscaped(text, length, length, out);
            out.Put("\r\n");
        }
    }
    out.Put("</STMTTRN>\r\n");
}

const char g_StatusInfo[] = "<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n";

} // namespace

ExportResult EncodeOfxExport(const ExportInput& input)
{
    const TextConverter& converter = input.m_Converter;
    const ACCOUNTDATA& header = input.m_Header;
    ExportResult result;
    result.m_Bytes.reserve(1024 + static_cast<size_t>(input.m_List.Count()) * 160);
    ExportWriter out(result.m_Bytes);
    std::string scratch;

    out.Put(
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
        "<SONRS>\r\n");
    out.Put(g_StatusInfo);
    out.Put("<DTSERVER>");
    // The server time is written once the last date is known, should the export time
    // be missing.
    size_t serverTimeAt = out.Size();
    out.Put(g_NoDate);
    out.Put("000000");
    out.Put(
        "\r\n<LANGUAGE>ENG\r\n"
        "</SONRS>\r\n"
        "</SIGNONMSGSRSV1>\r\n"
        "<BANKMSGSRSV1>\r\n"
        "<STMTTRNRS>\r\n"
        "<TRNUID>1\r\n");
    out.Put(g_StatusInfo);
    out.Put(
        "<STMTRS>\r\n"
        "<CURDEF>USD\r\n"
        "<BANKACCTFROM>\r\n"
        "<BANKID>000000000\r\n"
        "<ACCTID>");
    // The account number ties the file to the bank's account in other programs; without
    // one, the account's name stands in.
    std::string number = input.m_AccountNumber;
    number.erase(0, number.find_first_not_of(" \t"));
    number.erase(number.find_last_not_of(" \t") + 1);
    const char* id = number.empty() ? header.accountName : number.c_str();
    size_t idLength = number.empty() ? FieldLength(header.accountName, sizeof header.accountName) : number.size();
    const char* text = ToWindows1252(id, idLength, converter, scratch);
    PutEscaped(text, idLength, ACCOUNT_ID_LENGTH, out);
    out.Put(
        "\r\n<ACCTTYPE>CHECKING\r\n"
        "</BANKACCTFROM>\r\n");

    // DTSTART and DTEND are filled in after the walk, which finds the first and last date.
    size_t listAt = out.Size();
    out.Put("<BANKTRANLIST>\r\n<DTSTART>");
    size_t startAt = out.Size();
    PutDateTime(g_NoDate, out);
    out.Put("\r\n<DTEND>");
    size_t endAt = out.Size();
    PutDateTime(g_NoDate, out);
    out.Put("\r\n");

    ExportWalk walk(input.m_List);
    ExportRow row;
    FitOrdinals ordinals;
    char firstDate[9] = "99999999";
    char lastDate[9] = "00000000";
    while (walk.Next(row)) {
        if (std::memcmp(row.m_DateKey, firstDate, 8) < 0)
            std::memcpy(firstDate, row.m_DateKey, 8);
        if (std::memcmp(row.m_DateKey, lastDate, 8) > 0)
            std::memcpy(lastDate, row.m_DateKey, 8);
        int ordinal = ordinals.Next(FitKey{DateNumber(row.m_DateKey), row.m_Record->number, row.m_Amount});
        PutStatementTransaction(row, ordinal, converter, scratch, out);
    }
    bool any = walk.Exported() > 0;
    if (any) {
        out.PutAt(startAt, firstDate, 8);
        out.PutAt(endAt, lastDate, 8);
        out.Put("</BANKTRANLIST>\r\n");
    } else {
        // A statement without transactions has no transaction list at all.
        out.Truncate(listAt);
    }

    std::string asOf = any ? std::string(lastDate, 8) + "120000" : std::string();
    const char* serverTime = IsExportTime(input.m_ExportTime) ? input.m_ExportTime
                             : any                            ? asOf.c_str()
                                                              : "19700101000000";
    out.PutAt(serverTimeAt, serverTime, TIME_LENGTH);
    if (!any)
        asOf = serverTime;

    out.Put("<LEDGERBAL>\r\n<BALAMT>");
    out.PutCents(walk.Balance());
    out.Put("\r\n<DTASOF>");
    out.Put(asOf);
    out.Put(
        "\r\n</LEDGERBAL>\r\n"
        "</STMTRS>\r\n"
        "</STMTTRNRS>\r\n"
        "</BANKMSGSRSV1>\r\n"
        "</OFX>\r\n");
    out.Flush();
    result.m_Exported = walk.Exported();
    result.m_LeftOut = walk.LeftOut();
    return result;
}
