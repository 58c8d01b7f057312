/*
 * Cuts the text of a CSV file into rows of cells in one pass. SplitCsvRows asks CsvRowReader::Next
 * for row after row, and the reader carries its position and line count from call to call, so a
 * quoted field may run over several lines. A failure is final: Next then keeps returning false,
 * and Failed tells this apart from the end of the text.
 */
#include "import/CsvRows.h"

#include "import/ImportText.h"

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
    if (m_Failed || at >= size)
        return false;
    auto atLineEnd = [&](size_t i) { return text[i] == '\n' || text[i] == '\r'; };
    auto passLineEnd = [&](size_t& i) {
        if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        ++i;
        ++m_Line;
    };
    row.m_Line = m_Line;
    row.m_Cells.clear();
    for (;;) {
        if (row.m_Cells.size() >= static_cast<size_t>(CSV_MAX_COLUMNS)) {
            error = LineError(row.m_Line, "The row has more than 1,000 columns.");
            m_Failed = true;
            return false;
        }
        std::string cell;
        // Looks ahead without moving `at`: spaces are dropped only before a quote, and otherwise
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
                // A line break inside quotes is copied as it stands but still counted, so later
                // rows report the right line.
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
        // Takes a whole unquoted cell, or what stands between a closing quote and the delimiter:
        // "ab"c gives abc.
        size_t plain = at;
        while (at < size && text[at] != m_Delimiter && !atLineEnd(at))
            ++at;
        cell.append(text, plain, at - plain);
        row.m_Cells.push_back(std::move(cell));
        // A delimiter is followed by one more cell even at the end of the text: a, gives two
        // cells, the second empty.
        if (at < size && text[at] == m_Delimiter) {
            ++at;
            continue;
        }
        if (at < size)
            passLineEnd(at);
        return true;
    }
}

// Rows read before a failure stay in `rows`.
bool SplitCsvRows(const std::string& text, char delimiter, size_t maxRows, std::vector<CsvRow>& rows,
                  ImportError* error)
{
    rows.clear();
    CsvRowReader reader(text, delimiter);
    ImportError failure;
    CsvRow row;
    while ((maxRows == 0 || rows.size() < maxRows) && reader.Next(row, failure))
        rows.push_back(row);
    if (reader.Failed() && error)
        *error = failure;
    return !reader.Failed();
}
