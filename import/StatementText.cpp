/*
 * Counts line ends up to a position, resuming from the previous call, and words the two size
 * errors.
 */
#include "import/StatementText.h"

int LineCounter::LineAt(size_t position)
{
    if (position > m_Text.size())
        position = m_Text.size();
    // An earlier position starts the count over, at the cost of a rescan.
    if (position < m_Position) {
        m_Position = 0;
        m_Line = 1;
    }
    for (; m_Position < position; ++m_Position) {
        char c = m_Text[m_Position];
        // Of "\r\n" only the '\n' counts, so the pair is one line end.
        if (c == '\n' || (c == '\r' && (m_Position + 1 >= m_Text.size() || m_Text[m_Position + 1] != '\n')))
            ++m_Line;
    }
    return m_Line;
}

ImportError FileTooLargeError()
{
    return LineError(0, "The file is larger than 50 MB. Tillora imports statements of up to 50 MB.");
}

ImportError TooManyLinesError(int line)
{
    return LineError(line,
                     "The statement holds more than 100,000 transactions. Tillora imports at most "
                     "100,000 at a time.");
}
