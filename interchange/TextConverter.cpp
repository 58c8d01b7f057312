#include "interchange/TextConverter.h"

namespace {

// Bytes 80 to 9F of Windows-1252; the rest of the upper half equals Latin-1.
const char16_t g_Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,   // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,   // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,   // 98-9F
};

// Appends the UTF-8 form of a character below U+10000.
void AppendUtf8Char(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

char32_t Windows1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return g_Windows1252High[byte - 0x80];
    return byte;
}

void Windows1252Converter::AppendUtf8(const char* text, size_t length, std::string& out) const
{
    size_t i = 0;
    while (i < length) {
        size_t plain = i;
        while (plain < length && static_cast<unsigned char>(text[plain]) < 0x80)
            ++plain;
        out.append(text + i, plain - i);
        if (plain == length)
            break;
        AppendUtf8Char(Windows1252ToUnicode(static_cast<unsigned char>(text[plain])), out);
        i = plain + 1;
    }
}

// Source and target are the same code page, so the bytes pass unchanged, the undefined ones
// included.
void Windows1252Converter::AppendWindows1252(const char* text, size_t length, std::string& out) const
{
    out.append(text, length);
}
