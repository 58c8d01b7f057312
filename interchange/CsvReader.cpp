/*
 * Turns CSV text into statement lines. CsvRowReader::Next cuts one record at a time out of the
 * text, keeping its place and line number between calls; SplitCsvRows collects such records, while
 * ReadCsvStatement turns each into a date, an amount and texts as it comes. Next returns false
 * both at the end and on a malformed row, so callers ask Failed() to tell the two apart. The first
 * row that cannot be read stops the import with an error that names a line.
 */
#include "interchange/CsvReader.h"

#include "interchange/ImportIdentities.h"

namespace {

std::string Trimmed(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// A negative column means the mapping has none, and a short row may lack the cell; both read as
// empty. The result refers into the row or to the static string, so it holds only until the row is
// read anew.
const std::string& Cell(const CsvRow& row, int column)
{
    static const std::string empty;
    if (column < 0 || static_cast<size_t>(column) >= row.m_Cells.size())
        return empty;
    return row.m_Cells[static_cast<size_t>(column)];
}

bool HasDigit(const std::string& text)
{
    for (char c : text) {
        if (c >= '0' && c <= '9')
            return true;
    }
    return false;
}

// Reads one amount cell; an empty cell is reported by `present` false.
bool ReadAmountCell(const CsvRow& row, int column, DecimalMark mark, bool& present, int64_t& cents, ImportError& error)
{
    std::string text = Trimmed(Cell(row, column));
    present = !text.empty();
    cents = 0;
    if (!present)
        return true;
    AmountReadResult read = ReadAmountCents(text, mark, IMPORT_AMOUNT_MAX_CENTS, cents);
    if (read != AMOUNT_READ_OK) {
        error = LineError(row.m_Line, AmountErrorText(text, read));
        return false;
    }
    return true;
}

bool ReadRowAmount(const CsvRow& row, const CsvMapping& mapping, int64_t& cents, ImportError& error)
{
    bool present = false;
    // A mapped amount column wins and keeps its own sign; the debit and credit columns are then
    // not looked at.
    if (mapping.m_AmountColumn >= 0) {
        if (!ReadAmountCell(row, mapping.m_AmountColumn, mapping.m_DecimalMark, present, cents, error))
            return false;
    } else {
        // A debit of 12.50 or of -12.50 beside an empty credit gives -1250 either way; one filled
        // column is enough.
        bool debitPresent = false;
        bool creditPresent = false;
        int64_t debit = 0;
        int64_t credit = 0;
        if (!ReadAmountCell(row, mapping.m_DebitColumn, mapping.m_DecimalMark, debitPresent, debit, error) ||
            !ReadAmountCell(row, mapping.m_CreditColumn, mapping.m_DecimalMark, creditPresent, credit, error))
            return false;
        // Some banks sign the debits, some do not: the column says which way the money went.
        cents = (credit < 0 ? -credit : credit) - (debit < 0 ? -debit : debit);
        present = debitPresent || creditPresent;
        if (cents > IMPORT_AMOUNT_MAX_CENTS || cents < -IMPORT_AMOUNT_MAX_CENTS) {
            error = LineError(row.m_Line, AmountErrorText(CentsText(cents), AMOUNT_READ_TOO_LARGE));
            return false;
        }
    }
    if (!present) {
        error = LineError(row.m_Line, "The row has a date but no amount.");
        return false;
    }
    return true;
}

} // namespace

bool IsBlankCsvRow(const CsvRow& row)
{
    for (const std::string& cell : row.m_Cells) {
        if (cell.find_first_not_of(" \t") != std::string::npos)
            return false;
    }
    return true;
}

bool CsvRowReader::Next(CsvRow& row, ImportError& error)
{
    const std::string& text = m_Text;
    const size_t size = text.size();
    size_t& at = m_At;
    // A failure is final: later calls return false and leave the error as it is.
    if (m_Failed || at >= size)
        return false;
    auto atLineEnd = [&](size_t i) { return text[i] == '\n' || text[i] == '\r'; };
    auto passLineEnd = [&](size_t& i) {
        if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        ++i;
        ++m_Line;
    };
    // Taken before any cell is read, since line breaks inside quotes move m_Line on while the row
    // is still open.
    row.m_Line = m_Line;
    row.m_Cells.clear();
    for (;;) {
        // Tested before each cell, so a delimiter after the last allowed cell fails the row even
        // with nothing behind it.
        if (row.m_Cells.size() >= static_cast<size_t>(CSV_MAX_COLUMNS)) {
            error = LineError(row.m_Line, "The row has more than 1,000 columns.");
            m_Failed = true;
            return false;
        }
        std::string cell;
        // Spaces are skipped only to look for a quote. Without one, `at` has not moved and they
        // stay in the cell.
        size_t quote = at;
        while (quote < size && text[quote] == ' ')
            ++quote;
        if (quote < size && text[quote] == '"') {
            int quoteLine = m_Line;
            at = quote + 1;
            for (;;) {
                if (at >= size) {
                    error = LineError(quoteLine, "A quoted field that begins here is not closed.");
                    m_Failed = true;
                    return false;
                }
                char c = text[at];
                if (c == '"') {
                    if (at + 1 < size && text[at + 1] == '"') {
                        cell += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                // A line break inside quotes belongs to the cell, byte for byte, yet must still be
                // counted.
                if (atLineEnd(at)) {
                    size_t before = at;
                    passLineEnd(at);
                    cell.append(text, before, at - before);
                    continue;
                }
                cell += c;
                ++at;
            }
        }
        // Takes the whole of an unquoted cell, or whatever follows a closing quote: "ab"cd gives
        // abcd.
        size_t plain = at;
        while (at < size && text[at] != m_Delimiter && !atLineEnd(at))
            ++at;
        cell.append(text, plain, at - plain);
        row.m_Cells.push_back(std::move(cell));
        if (at < size && text[at] == m_Delimiter) {
            // The loop runs again even at the end of the text, so "a," gives two cells, the second
            // empty.
            ++at;
            continue;
        }
        if (at < size)
            passLineEnd(at);
        return true;
    }
}

bool SplitCsvRows(const std::string& text, char delimiter, size_t maxRows, std::vector<CsvRow>& rows,
                  ImportError* error)
{
    rows.clear();
    CsvRowReader reader(text, delimiter);
    ImportError failure;
    CsvRow row;
    // A maxRows of 0 reads everything. Otherwise reading stops at the limit and a malformed row
    // beyond it is not reported. Rows read before a failure stay in `rows`.
    while ((maxRows == 0 || rows.size() < maxRows) && reader.Next(row, failure))
        rows.push_back(row);
    if (reader.Failed() && error)
        *error = failure;
    return !reader.Failed();
}

bool ReadCsvStatement(const StatementText& text, const CsvMapping& mapping, const ImportOptions& options,
                      Statement& statement, ImportError& error)
{
    statement.m_Format = STATEMENT_CSV;
    statement.m_Encoding = text.m_Encoding;
    if (!IsUsableCsvMapping(mapping)) {
        error = LineError(0, "Choose the columns that hold the date and the amount.");
        return false;
    }
    const TextConverter& converter = *options.m_Converter;
    // Counted in records as Next returns them: a blank line is one, and so is a row whose quoted
    // field runs over three lines.
    size_t first = static_cast<size_t>(mapping.m_SkipLines) + (mapping.m_HasHeader ? 1 : 0);
    CsvRowReader reader(text.m_Text, mapping.m_Delimiter);
    CsvRow row;
    for (size_t r = 0; reader.Next(row, error); ++r) {
        if (r < first)
            continue;
        std::string dateText = Trimmed(Cell(row, mapping.m_DateColumn));
        // Headings, blank rows and totals with no digit in the date cell are passed over; a cell
        // with a digit must be a valid date or the import fails.
        if (!HasDigit(dateText))
            continue;
        ImportDate date;
        if (!ParseImportDate(dateText, mapping.m_DateOrder, date)) {
            error = LineError(row.m_Line, "The date \"" + QuoteForMessage(dateText) + "\" is not a valid date.");
            return false;
        }
        int64_t cents = 0;
        if (!ReadRowAmount(row, mapping, cents, error))
            return false;
        // Tested before the line is added, so exactly IMPORT_MAX_LINES transactions still pass.
        if (statement.m_Lines.size() >= IMPORT_MAX_LINES) {
            error = TooManyLinesError(row.m_Line);
            return false;
        }
        StatementLine line;
        WriteDateKey(date, line.m_DateKey);
        line.m_Year = static_cast<uint16_t>(date.m_Year);
        line.m_DayOfYear = static_cast<uint16_t>(DayOfYear(date));
        line.m_AmountCents = cents;
        line.m_CheckNumber = NormalizedCheckNumber(Cell(row, mapping.m_NumberColumn));
        const std::string& payee = Cell(row, mapping.m_DescriptionColumn);
        const std::string& memo = Cell(row, mapping.m_MemoColumn);
        line.m_Payee = ToSystemText(converter, text.m_Encoding, payee, IMPORT_TEXT_MAX);
        line.m_Memo = ToSystemText(converter, text.m_Encoding, memo, IMPORT_TEXT_MAX);
        line.m_Description =
            CutSystemText(converter, line.m_Payee.empty() ? line.m_Memo : line.m_Payee, IMPORT_DESCRIPTION_MAX);
        line.m_LineNumber = row.m_Line;
        // Needs the date and amount already in the line, and is given the raw cells rather than
        // the cut texts.
        SetLineIdentity(line, payee, memo);
        statement.m_Lines.push_back(std::move(line));
    }
    return !reader.Failed();
}
