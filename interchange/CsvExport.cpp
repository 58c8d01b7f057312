/*
 * Writes the account as UTF-8 CSV in one pass over the rows of CollectExportRows, whose cents,
 * balance and field lengths are already worked out. The two free texts go through AppendTextField,
 * which converts, guards and quotes them in that order; the other fields cannot hold a comma or a
 * quote. One scratch string serves both texts, so its contents last only until the next one.
 */
#include "interchange/CsvExport.h"

#include "interchange/ExportRows.h"

namespace {

bool StartsFormula(const std::string& text)
{
    if (text.empty())
        return false;
    char c = text[0];
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

bool NeedsQuotes(const std::string& text)
{
    return text.find_first_of(",\"\r\n") != std::string::npos;
}

// One Num or Description field: converted to UTF-8, guarded against formulas, quoted
// when RFC 4180 asks for it.
void AppendTextField(const char* text, size_t length, const TextConverter& converter, std::string& scratch,
                     std::string& out)
{
    scratch.clear();
    converter.AppendUtf8(text, length, scratch);
    // The guard goes in before the quoting test, so the apostrophe lands inside the quotes: =A1,B1
    // becomes "'=A1,B1".
    if (StartsFormula(scratch))
        scratch.insert(scratch.begin(), '\'');
    if (!NeedsQuotes(scratch)) {
        out += scratch;
        return;
    }
    out += '"';
    for (char c : scratch) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void AppendAmountField(int64_t cents, std::string& out)
{
    // Zero leaves the field empty; the balance does not come through here and shows 0.00.
    if (cents != 0)
        AppendCents(cents, out);
}

}  // namespace

ExportResult EncodeCsvExport(const ExportInput& input)
{
    ExportRows rows = CollectExportRows(input.m_List);
    ExportResult result;
    result.m_Exported = static_cast<int>(rows.m_Rows.size());
    result.m_LeftOut = rows.m_LeftOut;

    std::string& out = result.m_Bytes;
    out.reserve(64 + rows.m_Rows.size() * 80);
    // The literal is split after the byte-order mark because a hex escape runs on through hex
    // digits and would take in the D and a of Date.
    out += "\xEF\xBB\xBF" "Date,Num,Description,Payment,Deposit,Reconciled,Balance\r\n";
    std::string scratch;
    for (const ExportRow& row : rows.m_Rows) {
        const TransactionRecord& record = *row.m_Record;
        out.append(row.m_DateKey, 4);
        out += '-';
        out.append(row.m_DateKey + 4, 2);
        out += '-';
        out.append(row.m_DateKey + 6, 2);
        out += ',';
        AppendTextField(record.numberText, row.m_NumberLength, input.m_Converter, scratch, out);
        out += ',';
        AppendTextField(record.description, row.m_DescriptionLength, input.m_Converter, scratch, out);
        out += ',';
        AppendAmountField(row.m_Payment, out);
        out += ',';
        AppendAmountField(row.m_Deposit, out);
        out += ',';
        if (IsReconciled(record))
            out += 'R';
        out += ',';
        AppendCents(row.m_Balance, out);
        out += "\r\n";
    }
    return result;
}
