/*
 * Writes the account as a QIF bank register, one block of tagged lines per row of
 * CollectExportRows, each closed by ^. Texts keep the bytes of the account file, without
 * conversion, and only control characters are replaced. The first row described as an opening
 * balance gets a form of its own, naming the account in brackets; after that, openingWritten sends
 * such rows down the ordinary path.
 */
#include "interchange/QifExport.h"

#include "interchange/ExportRows.h"

#include <cstring>

namespace {

const char g_OpeningDescription[] = "OPENING BALANCE";

// A QIF field ends at the line break, so control characters inside a text become spaces.
void AppendLineText(const char* text, size_t length, std::string& out)
{
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 ? ' ' : static_cast<char>(c);
    }
}

bool IsOpeningBalance(const ExportRow& row)
{
    // sizeof counts the closing NUL, hence the 1. The lengths are compared first, so memcmp stays
    // within both texts; case and spaces must match exactly.
    return row.m_DescriptionLength == sizeof g_OpeningDescription - 1 &&
           std::memcmp(row.m_Record->description, g_OpeningDescription, row.m_DescriptionLength) == 0;
}

}  // namespace

ExportResult EncodeQifExport(const ExportInput& input)
{
    ExportRows rows = CollectExportRows(input.m_List);
    ExportResult result;
    result.m_Exported = static_cast<int>(rows.m_Rows.size());
    result.m_LeftOut = rows.m_LeftOut;

    const ACCOUNTDATA& header = input.m_Header;
    size_t nameLength = FieldLength(header.accountName, sizeof header.accountName);
    std::string& out = result.m_Bytes;
    out.reserve(16 + rows.m_Rows.size() * 64);
    out += "!Type:Bank\r\n";
    bool openingWritten = false;
    for (const ExportRow& row : rows.m_Rows) {
        const TransactionRecord& record = *row.m_Record;
        out += 'D';
        // The key is yyyymmdd and the field month first: 20240315 becomes 03/15/2024.
        out.append(row.m_DateKey + 4, 2);
        out += '/';
        out.append(row.m_DateKey + 6, 2);
        out += '/';
        out.append(row.m_DateKey, 4);
        out += "\r\nT";
        AppendCents(row.m_Amount, out);
        out += "\r\n";
        if (row.m_NumberLength > 0) {
            out += 'N';
            AppendLineText(record.numberText, row.m_NumberLength, out);
            out += "\r\n";
        }
        if (!openingWritten && IsOpeningBalance(row)) {
            openingWritten = true;
            out += "POpening Balance\r\nL[";
            AppendLineText(header.accountName, nameLength, out);
            out += "]\r\n";
        } else if (row.m_DescriptionLength > 0) {
            out += 'P';
            AppendLineText(record.description, row.m_DescriptionLength, out);
            out += "\r\n";
        }
        if (IsReconciled(record))
            out += "CX\r\n";
        out += "^\r\n";
    }
    return result;
}
