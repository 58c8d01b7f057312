/*
 * Writes the rows that an ExportWalk yields as QIF text, each record closed by a caret line.
 * ExportRow supplies the date key, the amount and the measured text lengths; the encoder adds
 * field letters, line ends and the choice of payee. The writer is flushed after the last record,
 * and the walk's two counts are read once the walk has ended.
 */
#include "export/QifExport.h"

#include "export/ExportRows.h"

#include <cstring>

namespace {

const char g_OpeningDescription[] = "OPENING BALANCE";

// A QIF field ends at the line break, so control characters inside a text become spaces.
void PutLineText(const char* text, size_t length, ExportWriter& out)
{
    for (size_t i = 0; i < length; ++i) {
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed,
        // and accented letters would turn into spaces.
        unsigned char c = static_cast<unsigned char>(text[i]);
        out.Put(c < 0x20 ? ' ' : static_cast<char>(c));
    }
}

// The length test runs first, so memcmp reads 15 bytes only from a description of exactly 15. Case
// and spacing must match too.
bool IsOpeningBalance(const ExportRow& row)
{
    return row.m_DescriptionLength == sizeof g_OpeningDescription - 1 &&
           std::memcmp(row.m_Record->description, g_OpeningDescription, row.m_DescriptionLength) == 0;
}

} // namespace

ExportResult EncodeQifExport(const ExportInput& input)
{
    const ACCOUNTDATA& header = input.m_Header;
    ExportResult result;
    result.m_Bytes.reserve(16 + static_cast<size_t>(input.m_List.Count()) * 64);
    ExportWriter out(result.m_Bytes);
    out.Put("!Type:Bank\r\n");
    ExportWalk walk(input.m_List);
    ExportRow row;
    bool openingWritten = false;
    while (walk.Next(row)) {
        const TransactionRecord& record = *row.m_Record;
        const char* key = row.m_DateKey;
        // The key is laid out yyyymmdd: 20240307 becomes D03/07/2024, CRLF and the T that starts
        // the amount. The array has no terminator, so its size is passed.
        char date[14] = {'D',    key[4], key[5], '/',    key[6], key[7], '/',
                         key[0], key[1], key[2], key[3], '\r',   '\n',   'T'};
        out.Put(date, sizeof date);
        out.PutCents(row.m_Amount);
        out.Put("\r\n");
        if (row.m_NumberLength > 0) {
            out.Put('N');
            PutLineText(record.numberText, row.m_NumberLength, out);
            out.Put("\r\n");
        }
        // Only the first matching row gets this form; a later one with the same description is
        // written as an ordinary payee.
        if (!openingWritten && IsOpeningBalance(row)) {
            openingWritten = true;
            out.Put("POpening Balance\r\nL[");
            PutLineText(header.accountName, FieldLength(header.accountName, sizeof header.accountName), out);
            out.Put("]\r\n");
        } else if (row.m_DescriptionLength > 0) {
            out.Put('P');
            PutLineText(record.description, row.m_DescriptionLength, out);
            out.Put("\r\n");
        }
        if (IsReconciled(record))
            out.Put("CX\r\n");
        out.Put("^\r\n");
    }
    out.Flush();
    result.m_Exported = walk.Exported();
    result.m_LeftOut = walk.LeftOut();
    return result;
}
