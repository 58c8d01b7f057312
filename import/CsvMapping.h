// Which columns of a bank's CSV file hold what: a small value that the mapping dialog
// shows and the user corrects, that is kept per account and applied to its next import.
// Column numbers count from 0; -1 is no column.
#pragma once

#include "import/CsvRows.h"
#include "import/ImportAmounts.h"
#include "import/ImportDates.h"

#include <string>
#include <vector>

struct StatementText;
class TextConverter;

// How the amounts of one amount column say which way the money went.
enum AmountSign : uint8_t {
    SIGN_MINUS_IS_OUT = 0,      // signed amounts: a minus is money out
    SIGN_POSITIVE_IS_OUT = 1,   // a card statement's charges: a positive amount is money out
    SIGN_FROM_COLUMN = 2,       // a column says debit or credit; a credit is money in
};
constexpr int AMOUNT_SIGN_COUNT = 3;

struct CsvMapping {
    char m_Delimiter = ',';         // ',', ';' or '\t'
    DecimalMark m_DecimalMark = DECIMAL_POINT;
    DateOrder m_DateOrder = DATE_ORDER_MDY;
    bool m_HasHeader = false;       // the first row after the skipped lines names the columns
    int m_SkipLines = 0;            // rows before the table (before its header, if any)
    int m_ColumnCount = 0;          // cells of the table's rows when the mapping was made
    int m_DateColumn = -1;
    int m_DescriptionColumn = -1;
    int m_AmountColumn = -1;        // one amount, signed as m_AmountSign says
    int m_DebitColumn = -1;         // or money paid out ...
    int m_CreditColumn = -1;        // ... and money paid in, in two columns
    int m_NumberColumn = -1;        // check number
    int m_MemoColumn = -1;
    AmountSign m_AmountSign = SIGN_MINUS_IS_OUT;    // the amount column's; a debit or credit column keeps its side
    int m_SignColumn = -1;          // for SIGN_FROM_COLUMN: the column of debit and credit words
};

bool operator==(const CsvMapping& a, const CsvMapping& b);
inline bool operator!=(const CsvMapping& a, const CsvMapping& b)
{
    return !(a == b);
}

constexpr int CSV_MAX_SKIP_LINES = 1000;

// A date column, and either one amount column or both a debit and a credit column, all
// inside the column count, on a known delimiter; an amount signed by a column has that
// column.
bool IsUsableCsvMapping(const CsvMapping& mapping);

// The mapping guessed from the first rows of a file: the delimiter that splits them most
// evenly, leading lines that are not part of the table, a header row, its column names
// (in English and a few other languages) or else what the cells hold, the decimal mark
// the amounts use and the order of the dates, the program's date format deciding when
// the dates leave it open. Not usable (IsUsableCsvMapping) when nothing looks like a table
// of dated amounts.
CsvMapping GuessCsvMapping(const std::string& text, int dateFormat);
CsvMapping GuessCsvMapping(const StatementText& text, int dateFormat);

// Whether a mapping kept from an earlier import fits this file: the row after its skipped
// lines has its number of columns.
bool CsvMappingFits(const CsvMapping& mapping, const StatementText& text);

// "debit", "credit", "DR", "CR", "D" or "C" in any case: what a column of debit and
// credit words holds. IsCreditWord is true for the credit ones.
bool IsDebitCreditWord(const std::string& text);
bool IsCreditWord(const std::string& text);

// True when the text reads as a table of dated amounts.
bool LooksLikeCsv(const std::string& text);

// The first rows of the file split with the delimiter, from its very first line, each cell
// in the system code page and cut to CSV_PREVIEW_CELL_MAX bytes, for the mapping dialog.
constexpr size_t CSV_PREVIEW_CELL_MAX = 64;
std::vector<std::vector<std::string>> CsvPreview(const StatementText& text, char delimiter, size_t maxRows,
                                                 const TextConverter& converter);
