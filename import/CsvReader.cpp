#include "import/CsvReader.h"

#include "import/StatementLines.h"

namespace {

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
    std::string text = Trim(Cell(row, column));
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
    if (mapping.m_AmountColumn >= 0) {
        if (!ReadAmountCell(row, mapping.m_AmountColumn, mapping.m_DecimalMark, present, cents, error))
            return false;
    } else {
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
    size_t first = static_cast<size_t>(mapping.m_SkipLines) + (mapping.m_HasHeader ? 1 : 0);
    CsvRowReader reader(text.m_Text, mapping.m_Delimiter);
    CsvRow row;
    for (size_t r = 0; reader.Next(row, error); ++r) {
        if (r < first)
            continue;
        std::string dateText = Trim(Cell(row, mapping.m_DateColumn));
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
        if (statement.m_Lines.size() >= IMPORT_MAX_LINES) {
            error = TooManyLinesError(row.m_Line);
            return false;
        }
        statement.m_Lines.push_back(
            MakeStatementLine(date, cents, Cell(row, mapping.m_NumberColumn), Cell(row, mapping.m_DescriptionColumn),
                              Cell(row, mapping.m_MemoColumn), std::string(), converter, text.m_Encoding, row.m_Line));
    }
    return !reader.Failed();
}
