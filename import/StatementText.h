// What the statement readers share: the options they read with, the file's text once its
// byte-order mark has been read, line numbers of positions in it, and the errors of size.
#pragma once

#include "import/ImportText.h"
#include "import/Statement.h"

#include <cstddef>
#include <string>

struct CsvMapping;

struct ImportOptions {
    const TextConverter* m_Converter = nullptr;   // required
    int m_DateFormat = 0;                       // the program's date format, 0 to 3
    const CsvMapping* m_CsvMapping = nullptr;   // the columns of a CSV file; null to guess them
};

// The file's text once a byte-order mark has been read: a UTF-16 file is turned into
// UTF-8 here, so the readers see bytes of UTF-8 or of a single-byte character set.
struct StatementText {
    StatementFormat m_Format = STATEMENT_UNKNOWN;
    bool m_HasByteOrderMark = false;    // the texts are UTF-8, whatever a header says
    TextEncoding m_Encoding = TEXT_UTF8;// for QIF and CSV: from the mark, else from the bytes
    std::string m_Text;
};

// Line numbers of positions in a text, asked for in ascending order. "\r\n", "\n" and a
// lone "\r" each end a line.
class LineCounter {
public:
    explicit LineCounter(const std::string& text) : m_Text(text) {}
    int LineAt(size_t position);

private:
    const std::string& m_Text;
    size_t m_Position = 0;
    int m_Line = 1;
};

// The message for a file beyond IMPORT_MAX_FILE_BYTES.
ImportError FileTooLargeError();
// The message for a statement that would pass IMPORT_MAX_LINES transactions.
ImportError TooManyLinesError(int line);
