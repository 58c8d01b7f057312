// Feeds arbitrary bytes to the CSV reader with the guessed columns, to the preview, and to
// the reader with columns taken from the bytes themselves.
#include "import/CsvMapping.h"
#include "import/CsvReader.h"

#include "FuzzStatementSupport.h"

// The first run lets the reader guess its columns, since FuzzStatement passes no mapping; the
// second builds a mapping from the leading bytes, which also stay part of the text being read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Windows1252Converter converter;
    FuzzStatement(data, size, STATEMENT_CSV);

    StatementText text;
    ImportError error;
    PrepareStatementText(data, size, text, error);
    std::vector<std::vector<std::string>> preview = CsvPreview(text, ';', 20, converter);
    if (preview.size() > 20)
        std::abort();
    // The mapping takes bytes 0 to 7.
    if (size < 8)
        return 0;
    CsvMapping m;
    const char delimiters[] = {',', ';', '\t'};
    m.m_Delimiter = delimiters[data[0] % 3];
    m.m_DecimalMark = static_cast<DecimalMark>(data[1] % 2);
    // One byte fills three fields: bit 0 the decimal mark, bits 1 and 2 the date order, bit 4 the
    // header.
    m.m_DateOrder = static_cast<DateOrder>(data[1] / 2 % 4);
    m.m_HasHeader = data[1] & 0x10;
    m.m_SkipLines = data[2] % 4;
    m.m_ColumnCount = 1 + data[3] % 6;
    // The columns run from -1, meaning none, to 5 while the count may be as low as 1, so unusable
    // mappings come up too.
    m.m_DateColumn = data[4] % 7 - 1;
    m.m_AmountColumn = data[5] % 7 - 1;
    m.m_DebitColumn = data[6] % 7 - 1;
    m.m_CreditColumn = data[7] % 7 - 1;
    m.m_DescriptionColumn = data[4] / 16 % 7 - 1;
    ImportOptions options;
    options.m_Converter = &converter;
    options.m_CsvMapping = &m;
    text.m_Format = STATEMENT_CSV;
    Statement statement;
    bool read = ReadStatement(text, options, statement, error);
    CheckStatement(statement, read, error);
    // The reader must refuse a mapping that IsUsableCsvMapping rejects.
    if (read && !IsUsableCsvMapping(m))
        std::abort();
    return 0;
}
