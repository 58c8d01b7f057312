// The Windows converter between the system code page and the files' texts, under Wine with
// the Western European code page 1252: bytes of that code page, characters it lacks, the
// readers' texts through it, and account texts on their way out to UTF-8 and Windows-1252.
#include "interchange/SystemTextConverter.h"
#include "interchange/StatementFile.h"

#include "StatementFixtures.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class SystemTextConverterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(1252u, GetACP()) << "the expected bytes are those of code page 1252"; }
    SystemTextConverter m_Converter;
};

TEST_F(SystemTextConverterTest, Utf8BecomesTheBytesOfTheCodePageAndWhatItLacksAQuestionMark)
{
    const struct {
        const char* utf8;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"plain ASCII 0-9", "plain ASCII 0-9"},
        {"Caf\xC3\xA9 \xC2\xA3" "5", "Caf\xE9 \xA3" "5"},                      // é and £, in Latin-1's range
        {"\xE2\x82\xAC 3 \xE2\x80\x93 \xE2\x80\x9Cok\xE2\x80\x9D", "\x80 3 \x96 \x93ok\x94"},  // €, en dash, quotes
        {"\xC5\x92uvre \xC5\xA0", "\x8Cuvre \x8A"},                             // Œ and Š of 1252's 80-9F
        {"\xC4\x81 \xC5\x82", "? ?"},                                          // ā and ł: no best-fit a and l
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},                                     // Japanese
        {"\xF0\x9F\x98\x80", "?"},                                              // beyond the BMP: one character
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, m_Converter.FromUtf8(c.utf8)) << c.utf8;
}

TEST_F(SystemTextConverterTest, Windows1252StaysAsItIsAndItsUndefinedBytesAreNoCharacters)
{
    EXPECT_EQ("Caf\xE9 \x80 \x9F\xFF", m_Converter.FromWindows1252("Caf\xE9 \x80 \x9F\xFF"));
    EXPECT_EQ("a?b?c?d?e?", m_Converter.FromWindows1252("a\x81" "b\x8D" "c\x8F" "d\x90" "e\x9D"));
    for (int b = 0; b < 256; ++b)
        EXPECT_FALSE(m_Converter.IsLeadByte(static_cast<unsigned char>(b))) << b;
}

TEST_F(SystemTextConverterTest, AccountTextsLeaveAsUtf8AndAsWindows1252)
{
    const struct {
        std::string system;
        const char* utf8;
    } cases[] = {
        {"", ""},
        {"Rent 12/03", "Rent 12/03"},
        {"Caf\xE9 \xA3" "5", "Caf\xC3\xA9 \xC2\xA3" "5"},
        {"\x80 \x96 \x93ok\x94 \x8C\x8A\x9F\xFF", "\xE2\x82\xAC \xE2\x80\x93 \xE2\x80\x9Cok\xE2\x80\x9D \xC5\x92\xC5\xA0\xC5\xB8\xC3\xBF"},
    };
    for (const auto& c : cases) {
        std::string utf8 = "<";
        m_Converter.AppendUtf8(c.system.data(), c.system.size(), utf8);
        EXPECT_EQ(std::string("<") + c.utf8, utf8) << c.system;
        std::string windows1252 = "<";
        m_Converter.AppendWindows1252(c.system.data(), c.system.size(), windows1252);
        EXPECT_EQ("<" + c.system, windows1252) << c.system;
    }
}

TEST_F(SystemTextConverterTest, StatementTextsReachTheRecordInTheCodePage)
{
    ImportOptions options;
    options.m_Converter = &m_Converter;
    const struct {
        const std::string& file;
        size_t line;
        const char* description;
    } cases[] = {
        {g_Ofx102, 3, "Caf\xE9 Roma"},                  // CHARSET:1252
        {g_Ofx211, 0, "B\xE4" "ckerei M\xFCller"},      // UTF-8 XML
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
