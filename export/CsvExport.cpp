/*
 * Writes the transactions as comma-separated UTF-8 with a heading line. ExportWalk supplies one
 * row at a time, and each field goes through an ExportWriter into the result's bytes. The walk
 * also keeps the counts, which are read once it has run to its end.
 */
#include "export/CsvExport.h"

#include "export/ExportRows.h"

namespace {

// Characters that can make a spreadsheet treat a cell as a formula when they come first.
bool StartsFormula(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

enum : unsigned char {
    NOT_ASCII = 1,      // needs the converter
    QUOTED = 2,         // needs quotation marks around the field
};

// What each byte asks of a field, looked up once per byte.
struct ByteKinds {
    unsigned char m_Kind[256] = {};

    ByteKinds()
    {
        for (int b = 0x80; b < 256; ++b)
            m_Kind[b] = NOT_ASCII;
        for (unsigned char c : {',', '"', '\r', '\n'})
            m_Kind[c] = QUOTED;
    }

    unsigned char Of(const char* text, size_t length) const
    {
        unsigned char kinds = 0;
        for (size_t i = 0; i < length; ++i)
            kinds |= m_Kind[static_cast<unsigned char>(text[i])];
        return kinds;
    }
};

const ByteKinds g_ByteKinds;

// One Num or Description field: in UTF-8, guarded against formulas, quoted when RFC 4180
// asks for it. Every Windows code page holds ASCII as it is, so only a text with other
// bytes goes through the converter.
void PutTextField(const char* text, size_t length, const TextConverter& converter, std::string& scratch,
                  ExportWriter& out)
{
    unsigned char kinds = g_ByteKinds.Of(text, length);
    if (kinds & NOT_ASCII) {
        scratch.clear();
        converter.AppendUtf8(text, length, scratch);
        text = scratch.data();
        length = scratch.size();
        // Conversion replaced the bytes, so the kinds are looked up again for the new text, which
        // lives in scratch until the next conversion.
        kinds = g_ByteKinds.Of(text, length);
    }
    bool guard = length > 0 && StartsFormula(text[0]);
    if (!(kinds & QUOTED)) {
        if (guard)
            out.Put('\'');
        out.Put(text, length);
        return;
    }
    out.Put('"');
    // The apostrophe goes inside the quotation marks, as part of the field's value.
    if (guard)
        out.Put('\'');
    for (size_t i = 0; i < length; ++i) {
        // A quotation mark is doubled: the text =A "b" comes out as "'=A ""b""".
        if (text[i] == '"')
            out.Put('"');
        out.Put(text[i]);
    }
    out.Put('"');
}

void PutDate(const char* key, ExportWriter& out)
{
    // Ten characters without a NUL, hence the explicit size; 20240520 becomes 2024-05-20.
    char date[10] = {key[0], key[1], key[2], key[3], '-', key[4], key[5], '-', key[6], key[7]};
    out.Put(date, sizeof date);
}

} // namespace

ExportResult EncodeCsvExport(const ExportInput& input)
{
    ExportResult result;
    result.m_Bytes.reserve(64 + static_cast<size_t>(input.m_List.Count()) * 64);
    ExportWriter out(result.m_Bytes);
    // The byte order mark marks the file as UTF-8. It is a literal of its own because the D of
    // Date is a hex digit and would otherwise join the last escape.
    out.Put(
        "\xEF\xBB\xBF"
        "Date,Num,Description,Payment,Deposit,Reconciled,Balance\r\n");
    ExportWalk walk(input.m_List);
    ExportRow row;
    std::string scratch;
    while (walk.Next(row)) {
        const TransactionRecord& record = *row.m_Record;
        PutDate(row.m_DateKey, out);
        out.Put(',');
        PutTextField(record.numberText, row.m_NumberLength, input.m_Converter, scratch, out);
        out.Put(',');
        PutTextField(record.description, row.m_DescriptionLength, input.m_Converter, scratch, out);
        out.Put(',');
        // A zero amount leaves its field empty, but the comma is still written to keep the columns
        // aligned.
        if (row.m_Payment != 0)
            out.PutCents(row.m_Payment);
        out.Put(',');
        if (row.m_Deposit != 0)
            out.PutCents(row.m_Deposit);
        // The commas here end the Deposit field and the Reconciled field.
        out.Put(IsReconciled(record) ? ",R," : ",,");
        out.PutCents(row.m_Balance);
        out.Put("\r\n");
    }
    // Flushed before returning, so that text still held by the writer reaches m_Bytes.
    out.Flush();
    result.m_Exported = walk.Exported();
    result.m_LeftOut = walk.LeftOut();
    return result;
}
