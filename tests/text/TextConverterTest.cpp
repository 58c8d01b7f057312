/*
 * Pins down how Windows-1252 bytes, UTF-8 text and single code points turn into one another, with
 * tables of chosen cases and one sweep over the upper half of the bytes. The five values 81, 8D,
 * 8F, 90 and 9D, which the code page leaves undefined, get the closest look: towards UTF-8 they
 * pass as control characters, while a conversion to system bytes gives a question mark. Each test
 * makes its own converter, so their order does not matter.
 */
#include "text/TextConverter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(TextConverterTest, Windows1252BytesBecomeTheirUtf8Characters)
{
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    const Case cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xE2\x82\xAC"},   // euro sign
        {0x81, "\xC2\x81"},       // undefined: the control character of that value
        {0x85, "\xE2\x80\xA6"},   // ellipsis
        {0x8A, "\xC5\xA0"},       // S caron
        {0x8D, "\xC2\x8D"},
        {0x91, "\xE2\x80\x98"},   // left single quotation mark
        {0x99, "\xE2\x84\xA2"},   // trade mark
        {0x9D, "\xC2\x9D"},
        {0x9F, "\xC5\xB8"},       // Y diaeresis
        {0xA0, "\xC2\xA0"},
        {0xA3, "\xC2\xA3"},       // pound sign
        {0xE9, "\xC3\xA9"},       // e acute
        {0xFF, "\xC3\xBF"},
    };
    Windows1252Converter converter;
    for (const Case& c : cases) {
        // Text already in the string shows that AppendUtf8 adds to it and does not overwrite it.
        std::string out = "x";
        char byte = static_cast<char>(c.byte);
        converter.AppendUtf8(&byte, 1, out);
        EXPECT_EQ("x" + std::string(c.utf8), out) << static_cast<int>(c.byte);
    }
}

TEST(TextConverterTest, EveryByteOfTheUpperHalfGivesTwoOrThreeUtf8Bytes)
{
    Windows1252Converter converter;
    // The counter is an int because an unsigned char would wrap from FF to 0 and the loop would
    // never end.
    for (int b = 0x80; b <= 0xFF; ++b) {
        std::string out;
        char byte = static_cast<char>(b);
        converter.AppendUtf8(&byte, 1, out);
        char32_t c = Windows1252ToUnicode(static_cast<unsigned char>(b));
        // UTF-8 needs two bytes up to U+07FF: 8A is U+0160 and takes two, 80 is U+20AC and takes
        // three.
        EXPECT_EQ(c < 0x800 ? 2u : 3u, out.size()) << b;
        // Only the defined bytes from 80 to 9F stand for characters above U+00FF; A3, for one, is
        // U+00A3.
        EXPECT_EQ(c >= 0x100, b >= 0x80 && b <= 0x9F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            << b;
    }
}

TEST(TextConverterTest, Windows1252TextStaysAsItIsForOfx)
{
    Windows1252Converter converter;
    std::string out;
    // The length of 7 takes in the zero byte and stops before the x, so the text must be handled
    // by its length and not end at the zero.
    converter.AppendWindows1252("Caf\xE9 \x80\x00x", 7, out);
    EXPECT_EQ(std::string("Caf\xE9 \x80\x00", 7), out);
    EXPECT_FALSE(converter.IsLeadByte(0x95));
}

TEST(TextConverterTest, Utf8BecomesWindows1252BytesAndWhatTheCodePageLacksAQuestionMark)
{
    struct Case {
        const char* utf8;
        std::string system;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\x805"
    // would be read as one escape, not as 80 and a 5.
    const Case cases[] = {
        {"plain", "plain"},
        {"Caf\xC3\xA9", "Caf\xE9"},
        {"\xE2\x82\xAC"
         "5",
         "\x80"
         "5"},            // euro sign
        {"\xC5\xB8", "\x9F"},                          // Y diaeresis
        {"\xE2\x84\xA2", "\x99"},                      // trade mark
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},
        {"\xC2\x81", "?"},                              // the control character U+0081: no byte of the code page
        {"\xE6\x97\xA5"
         "x",
         "?x"},                     // not in the code page
        {"\xF0\x9F\x98\x80", "?"},                      // nor is anything beyond U+FFFF
        {"", ""},
    };
    Windows1252Converter converter;
    for (const Case& c : cases)
        EXPECT_EQ(c.system, converter.FromUtf8(c.utf8)) << c.utf8;
}

TEST(TextConverterTest, Windows1252TextKeepsItsBytesButTheFiveUndefinedOnes)
{
    Windows1252Converter converter;
    EXPECT_EQ("Caf\xE9 \x80\x9F", converter.FromWindows1252("Caf\xE9 \x80\x9F"));
    // The letters between the undefined bytes show that each is replaced singly and its neighbours
    // stay.
    EXPECT_EQ("?a?b?c?d?", converter.FromWindows1252("\x81"
                                                     "a\x8D"
                                                     "b\x8F"
                                                     "c\x90"
                                                     "d\x9D"));
}

TEST(TextConverterTest, CodePointsOfTheCodePageGiveTheirByte)
{
    struct Case {
        uint32_t codePoint;
        int byte;
    };
    // Being above FF does not decide it: U+0178 has the byte 9F, U+0100 has none. Code point 0
    // also gives -1, although 0 is a byte value.
    const Case cases[] = {
        {0x41, 0x41}, {0x7F, 0x7F}, {0x20AC, 0x80}, {0x2122, 0x99}, {0x0178, 0x9F}, {0xA0, 0xA0}, {0xFF, 0xFF},
        {0x0, -1},    {0x81, -1},   {0x8D, -1},     {0x9D, -1},     {0x100, -1},    {0x3042, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.byte, Windows1252FromCodePoint(c.codePoint)) << std::hex << c.codePoint;
}

} // namespace
