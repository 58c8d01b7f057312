/*
 * Works out the dialog's column count and column names from the file's rows, without touching a
 * window.
 */
#include "import/CsvMappingForm.h"

#include "import/CsvRows.h"

int CsvTableColumnCount(const StatementText& text, char delimiter, int skipLines)
{
    // Beyond the limit the file is not split at all, and 0 reads as no table.
    if (skipLines < 0 || skipLines > CSV_MAX_SKIP_LINES)
        return 0;
    std::vector<CsvRow> rows;
    // Splits no further than needed: 3 skipped lines ask for 4 rows, and the table's first is
    // rows[3].
    SplitCsvRows(text.m_Text, delimiter, static_cast<size_t>(skipLines) + 1, rows, nullptr);
    size_t at = static_cast<size_t>(skipLines);
    return at < rows.size() ? static_cast<int>(rows[at].m_Cells.size()) : 0;
}

std::vector<std::string> CsvColumnChoices(const std::vector<std::vector<std::string>>& preview, int skipLines,
                                          int columnCount)
{
    std::vector<std::string> choices{"(none)"};
    const std::vector<std::string>* first = nullptr;
    if (skipLines >= 0 && static_cast<size_t>(skipLines) < preview.size())
        first = &preview[static_cast<size_t>(skipLines)];
    for (int column = 0; column < columnCount; ++column) {
        std::string choice = std::to_string(column + 1);
        // A first row that is missing, too short or empty at this column leaves the bare number.
        if (first && static_cast<size_t>(column) < first->size() && !(*first)[static_cast<size_t>(column)].empty())
            choice += " - " + (*first)[static_cast<size_t>(column)];
        choices.push_back(choice);
    }
    return choices;
}
