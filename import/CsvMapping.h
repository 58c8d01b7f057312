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

struct CsvMapping {
    char m_Delimiter = ',';         // ',', ';' or '\t'
    DecimalMark m_DecimalMark = DECIMAL_POINT;
    DateOrder m_DateOrder = DATE_ORDER_MDY;
    bool m_HasHeader = false;       // the first row after the skipped lines names the columns
    int m_SkipLines = 0;            // rows before the table (before its header, if any)
    int m_ColumnCount = 0;          // cells of the table's rows when the mapping was made
    int m_DateColumn = -1;
    int m_DescriptionColumn = -1;
    int m_AmountColumn = -1;        // one signed amount, negative for money paid out
    int m_DebitColumn = -1;         // or money paid out ...
    int m_CreditColumn = -1;        // ... and money paid in, in two columns
    int m_NumberColumn = -1;        // check number
    int m_MemoColumn = -1;
};

bool operator==(const CsvMapping& a, const CsvMapping& b);
inline bool operator!=(const CsvMapping& a, const CsvMapping& b)
{
    return !(a == b);
}

constexpr int CSV_MAX_SKIP_LINES = 1000;

// A date column, and either one amount column or both a debit and a credit column, all
// inside the column count, on a known delimiter.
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

// True when the text reads as a table of dated amounts.
bool LooksLikeCsv(const std::string& text);

// The first rows of the file split with the delimiter, from its very first line, each cell
// in the system code page and cut to CSV_PREVIEW_CELL_MAX bytes, for the mapping dialog.
constexpr size_t CSV_PREVIEW_CELL_MAX = 64;
std::vector<std::vector<std::string>> CsvPreview(const StatementText& text, char delimiter, size_t maxRows,
                                                 const TextConverter& converter);
