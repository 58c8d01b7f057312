// Under Wine: the system code page converter with bytes of several code pages.
#include "text/SystemCodePage.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

std::string Utf8(const SystemCodePageConverter& converter, const std::string& text)
{
    std::string out = "<";
    converter.AppendUtf8(text.data(), text.size(), out);
    return out;
}

std::string Windows1252(const SystemCodePageConverter& converter, const std::string& text)
{
    std::string out = "<";
    converter.AppendWindows1252(text.data(), text.size(), out);
    return out;
}

TEST(SystemCodePageTest, TextsOfTheCodePageBecomeUtf8AndWindows1252)
{
    struct Case {
        UINT codePage;
        const char* text;           // bytes of that code page
        const char* utf8;
        const char* windows1252;    // "?" for what Windows-1252 lacks, never a look-alike
    };
    const Case cases[] = {
        {1252,
         "Caf\xE9 \xA3"
         "3 \x80",
         "<Caf\xC3\xA9 \xC2\xA3"
         "3 \xE2\x82\xAC",
         "<Caf\xE9 \xA3"
         "3 \x80"},
        {1252, "\x93quoted\x94 \x85", "<\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\xA6", "<\x93quoted\x94 \x85"},
        // Central European: S caron is in both code pages, A ogonek only in 1250.
        {1250,
         "\x8A"
         "koda \xA5",
         "<\xC5\xA0koda \xC4\x84", "<\x8Akoda ?"},
        // Cyrillic: "Мир" (world) and the euro sign, which 1251 has at 88.
        {1251, "\xCC\xE8\xF0 \x88", "<\xD0\x9C\xD0\xB8\xD1\x80 \xE2\x82\xAC", "<??? \x80"},
        // Shift JIS: "あ" (82 A0) and a katakana whose second byte is a backslash (83 5C).
        {932, "\x82\xA0 \x83\\", "<\xE3\x81\x82 \xE3\x82\xBD", "<? ?"},
    };
    for (const Case& c : cases) {
        SystemCodePageConverter converter(c.codePage);
        EXPECT_EQ(c.utf8, Utf8(converter, c.text)) << c.codePage << " " << c.text;
        EXPECT_EQ(c.windows1252, Windows1252(converter, c.text)) << c.codePage << " " << c.text;
    }
}

// The import direction: texts of a statement file become bytes of the system code page.
TEST(SystemCodePageTest, Utf8AndWindows1252TextsBecomeTheCodePage)
{
    struct Case {
        UINT codePage;
        const char* utf8;
        const char* fromUtf8;           // "?" for what the code page lacks
        const char* windows1252;
        const char* fromWindows1252;
    };
    const Case cases[] = {
        // The euro sign and curly quotation marks; 81 is undefined in Windows-1252.
        {1252, "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D", "Caf\xE9 \x80 \x93q\x94", "Caf\xE9 \x80 \x81",
         "Caf\xE9 \x80 ?"},
        // A Chinese character, four bytes in UTF-8 beyond the first plane: one "?" each.
        {1252,
         "a\xE4\xB8\xAD\xF0\x9F\x98\x80"
         "b",
         "a??b", "abc", "abc"},
        // Central European: S caron at 8A in both; a with acute is E1 in both, the pound only in 1252.
        {1250, "\xC5\xA0koda \xC4\x84", "\x8Akoda \xA5", "\x8A\xE1 \xA3", "\x8A\xE1 ?"},
        // Cyrillic "Мир" and the euro sign, which 1251 has at 88.
        {1251, "\xD0\x9C\xD0\xB8\xD1\x80 \xE2\x82\xAC", "\xCC\xE8\xF0 \x88", "\x80 \xE9", "\x88 ?"},
        // Shift JIS: "あ" becomes 82 A0, a katakana whose second byte is a backslash 83 5C.
        {932, "\xE3\x81\x82 \xE3\x82\xBD", "\x82\xA0 \x83\\", "\xE9", "?"},
    };
    for (const Case& c : cases) {
        SystemCodePageConverter converter(c.codePage);
        EXPECT_EQ(c.fromUtf8, converter.FromUtf8(c.utf8)) << c.codePage << " " << c.utf8;
        EXPECT_EQ(c.fromWindows1252, converter.FromWindows1252(c.windows1252)) << c.codePage << " " << c.windows1252;
    }
}

TEST(SystemCodePageTest, LeadBytesAreThoseOfTheCodePage)
{
    SystemCodePageConverter shiftJis(932);
    EXPECT_TRUE(shiftJis.IsLeadByte(0x82));
    EXPECT_TRUE(shiftJis.IsLeadByte(0xE0));
    EXPECT_FALSE(shiftJis.IsLeadByte('\\'));
    EXPECT_FALSE(shiftJis.IsLeadByte(0xA0));
    SystemCodePageConverter western(1252);
    for (int b = 0; b < 256; ++b)
        EXPECT_FALSE(western.IsLeadByte(static_cast<unsigned char>(b))) << b;
    EXPECT_EQ(GetACP(), SystemCodePageConverter().CodePage());
}

} // namespace
