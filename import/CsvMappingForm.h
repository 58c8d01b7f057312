// What the CSV mapping dialog offers, apart from its window: the columns of the table to
// choose from, named by their first row, and the number of columns a mapping is made for.
#pragma once

#include "import/CsvMapping.h"
#include "import/StatementText.h"

#include <string>
#include <vector>

// The rows of the file the dialog shows.
constexpr size_t CSV_PREVIEW_ROWS = 12;

// The cells of the table's first row (its header, if it has one): the row after the
// skipped lines; 0 when the file has no such row.
int CsvTableColumnCount(const StatementText& text, char delimiter, int skipLines);

// The choices of a column list: "(none)" first, then one per column, its number and the
// text of the table's first row as the preview shows it ("2 - Amount"). The list's index
// less one is the column number, so "(none)" gives -1.
std::vector<std::string> CsvColumnChoices(const std::vector<std::vector<std::string>>& preview, int skipLines,
                                          int columnCount);

// The mapping's column of a list index and the list index of a column.
inline int ColumnOfChoice(int index)
{
    return index - 1;
}
inline int ChoiceOfColumn(int column)
{
    return column + 1;
}
