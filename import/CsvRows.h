// The rows of a CSV file: fields per RFC 4180 (quotes around fields that hold the
// delimiter, a quote or a line break; quotes doubled inside).
#pragma once

#include "import/Statement.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr int CSV_MAX_COLUMNS = 1000;

struct CsvRow {
    int m_Line = 0;                     // line of the file where the row starts
    std::vector<std::string> m_Cells;   // a blank line is one empty cell
};

// Reads the rows of a text one after the other.
class CsvRowReader {
public:
    CsvRowReader(const std::string& text, char delimiter) : m_Text(text), m_Delimiter(delimiter) {}
    // The next row; false at the end of the text, or with the error set for a quoted field
    // that is never closed or a row of more than CSV_MAX_COLUMNS cells.
    bool Next(CsvRow& row, ImportError& error);
    bool Failed() const { return m_Failed; }

private:
    const std::string& m_Text;
    char m_Delimiter;
    size_t m_At = 0;
    int m_Line = 1;
    bool m_Failed = false;
};

// Splits the text into rows, at most maxRows of them (0 for all). A quoted field that is
// never closed is an error naming its line, unless maxRows stopped the split first.
bool SplitCsvRows(const std::string& text, char delimiter, size_t maxRows, std::vector<CsvRow>& rows,
                  ImportError* error);

bool IsBlankCsvRow(const CsvRow& row);
