#include "import/CsvReader.h"

#include "import/ImportIdentities.h"
#include "import/StatementLines.h"

#include <cstring>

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

// A text the export kept from running as a spreadsheet formula: an apostrophe before a
// first "=", "+", "-", "@", tab or carriage return. The apostrophe is not the bank's.
std::string UnguardedText(const std::string& cell)
{
    size_t first = cell.find_first_not_of(' ');
    if (first != std::string::npos && cell[first] == '\'' && first + 1 < cell.size() &&
        std::strchr("=+-@\t\r", cell[first + 1]) != nullptr)
        return cell.substr(0, first) + cell.substr(first + 1);
    return cell;
}

// The amount cells of a row read: AMOUNT_READ_OK with `present` false for a row whose
// amount cells are all empty; an amount of a part of a cent gives AMOUNT_READ_FRACTION and
// the cell's text, any other failure the error.
struct RowAmount {
    AmountReadResult m_Result = AMOUNT_READ_OK;
    bool m_Present = false;
    int64_t m_Cents = 0;
    std::string m_Text;     // the cell that could not be read
};

bool ReadAmountCell(const CsvRow& row, int column, DecimalMark mark, bool& present, int64_t& cents, RowAmount& amount,
                    ImportError& error)
{
    std::string text = Trim(Cell(row, column));
    present = !text.empty();
    cents = 0;
    if (!present)
        return true;
    AmountReadResult read = ReadAmountCents(text, mark, IMPORT_AMOUNT_MAX_CENTS, cents);
    if (read == AMOUNT_READ_FRACTION) {
        amount.m_Result = read;
        amount.m_Text = text;
        return true;
    }
    if (read != AMOUNT_READ_OK) {
        error = LineError(row.m_Line, AmountErrorText(text, read));
        return false;
    }
    return true;
}

int64_t Magnitude(int64_t cents)
{
    return cents < 0 ? -cents : cents;
}

bool ReadRowAmount(const CsvRow& row, const CsvMapping& mapping, RowAmount& amount, ImportError& error)
{
    amount = RowAmount();
    if (mapping.m_AmountColumn >= 0) {
        int64_t cents = 0;
        if (!ReadAmountCell(row, mapping.m_AmountColumn, mapping.m_DecimalMark, amount.m_Present, cents, amount, error))
            return false;
        switch (mapping.m_AmountSign) {
        case SIGN_MINUS_IS_OUT:    amount.m_Cents = cents; break;
        case SIGN_POSITIVE_IS_OUT: amount.m_Cents = -cents; break;
        case SIGN_FROM_COLUMN:
            amount.m_Cents = IsCreditWord(Trim(Cell(row, mapping.m_SignColumn))) ? Magnitude(cents) : -Magnitude(cents);
            break;
        }
        return true;
    }
    bool debitPresent = false;
    bool creditPresent = false;
    int64_t debit = 0;
    int64_t credit = 0;
    if (!ReadAmountCell(row, mapping.m_DebitColumn, mapping.m_DecimalMark, debitPresent, debit, amount, error) ||
        !ReadAmountCell(row, mapping.m_CreditColumn, mapping.m_DecimalMark, creditPresent, credit, amount, error))
        return false;
    // Some banks sign the debits, some do not: the column says which way the money went.
    amount.m_Cents = Magnitude(credit) - Magnitude(debit);
    amount.m_Present = debitPresent || creditPresent;
    if (amount.m_Cents > IMPORT_AMOUNT_MAX_CENTS || amount.m_Cents < -IMPORT_AMOUNT_MAX_CENTS) {
        error = LineError(row.m_Line, AmountErrorText(CentsText(amount.m_Cents), AMOUNT_READ_TOO_LARGE));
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
        RowAmount amount;
        if (!ReadRowAmount(row, mapping, amount, error))
            return false;
        const std::string description = UnguardedText(Cell(row, mapping.m_DescriptionColumn));
        // A voided check comes as a dated and described row without an amount: a line of
        // zero. A row of neither is no transaction that can be read.
        if (!amount.m_Present && amount.m_Result == AMOUNT_READ_OK && Trim(description).empty()) {
            error = LineError(row.m_Line, "The row has a date but no amount.");
            return false;
        }
        if (statement.m_Lines.size() >= IMPORT_MAX_LINES) {
            error = TooManyLinesError(row.m_Line);
            return false;
        }
        statement.m_Lines.push_back(MakeStatementLine(
            date, amount.m_Cents, UnguardedText(Cell(row, mapping.m_NumberColumn)), description,
            UnguardedText(Cell(row, mapping.m_MemoColumn)), std::string(), converter, text.m_Encoding, row.m_Line));
        StatementLine& line = statement.m_Lines.back();
        SetRowIdentity(line, row.m_Cells);
        if (amount.m_Result == AMOUNT_READ_FRACTION)
            line.m_SkipReason = FractionSkipText(amount.m_Text);
    }
    return !reader.Failed();
}
