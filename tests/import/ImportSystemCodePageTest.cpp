// Statement texts into the Western European code page 1252 through the system's converter,
// under Wine: characters it lacks never become look-alike letters, the bytes Windows-1252
// leaves undefined are no characters, and the readers' texts reach the record in it.
#include "import/StatementFile.h"
#include "text/SystemCodePage.h"

#include "StatementFixtures.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class ImportSystemCodePageTest : public ::testing::Test {
protected:
    SystemCodePageConverter m_Converter{1252};
};

TEST_F(ImportSystemCodePageTest, Utf8BecomesTheBytesOfTheCodePageAndWhatItLacksAQuestionMark)
{
    const struct {
        const char* utf8;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"\xE2\x82\xAC 3 \xE2\x80\x93 ok", "\x80 3 \x96 ok"},                          // €, en dash
        {"\xC5\x92uvre \xC5\xA0", "\x8Cuvre \x8A"},                             // Œ and Š of 1252's 80-9F
        {"\xC4\x81 \xC5\x82", "? ?"},                                          // ā and ł: no best-fit a and l
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},                                     // Japanese
        {"\xF0\x9F\x98\x80", "?"},                                              // beyond the BMP: one character
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, m_Converter.FromUtf8(c.utf8)) << c.utf8;
}

TEST_F(ImportSystemCodePageTest, Windows1252StaysAsItIsAndItsUndefinedBytesAreNoCharacters)
{
    EXPECT_EQ("Caf\xE9 \x80 \x9F\xFF", m_Converter.FromWindows1252("Caf\xE9 \x80 \x9F\xFF"));
    EXPECT_EQ("a?b?c?d?e?", m_Converter.FromWindows1252("a\x81"
                                                        "b\x8D"
                                                        "c\x8F"
                                                        "d\x90"
                                                        "e\x9D"));
}

TEST_F(ImportSystemCodePageTest, StatementTextsReachTheRecordInTheCodePage)
{
    ImportOptions options;
    options.m_Converter = &m_Converter;
    const struct {
        const std::string& file;
        size_t line;
        const char* description;
    } cases[] = {
        {g_Ofx102, 3, "Caf\xE9 Roma"},                  // CHARSET:1252
        {g_Ofx211, 0,
         "B\xE4"
         "ckerei M\xFCller"},      // UTF-8 XML
        {g_CsvByteOrderMark, 0, "Caf\xE9 Central"},     // UTF-8 with a byte-order mark
    };
    for (const auto& c : cases) {
        Statement statement;
        ImportError error;
        ASSERT_TRUE(ReadStatementFile(reinterpret_cast<const unsigned char*>(c.file.data()), c.file.size(), options,
                                      statement, error))
            << error.m_Text;
        ASSERT_LT(c.line, statement.m_Lines.size());
        EXPECT_EQ(c.description, statement.m_Lines[c.line].m_Description);
    }
    Statement statement;
    ImportError error;
    ASSERT_TRUE(ReadStatementFile(reinterpret_cast<const unsigned char*>(g_Ofx211.data()), g_Ofx211.size(), options,
                                  statement, error));
    EXPECT_EQ("Br\xF6tchen \x80 2", statement.m_Lines[0].m_Memo);
}

} // namespace
