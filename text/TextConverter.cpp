/*
 * Turns text from Windows-1252 into UTF-8 and back, one code point at a time. Export maps a byte
 * through the table and encodes the result; import decodes a sequence and searches the same table
 * backwards, putting '?' where no byte fits. The converter keeps no state, and decoding relies on
 * well-formed input.
 */
#include "text/TextConverter.h"

namespace {

// Bytes 80 to 9F of Windows-1252; the rest of the upper half equals Latin-1.
const char16_t g_Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,   // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,   // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,   // 98-9F
};

// The table holds these five as control characters of the same value, so a table lookup alone
// cannot tell that they are undefined.
bool IsUndefinedWindows1252Byte(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// The code point of the well-formed UTF-8 sequence at text[i]; i moves past it.
uint32_t NextCodePoint(const std::string& text, size_t& i)
{
    unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    size_t continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes. E2 82 AC starts with 2, then gives 0x82 and finally 0x20AC.
    uint32_t codePoint = lead & (0x3F >> continuation);
    // The size check ends a sequence cut off by the end of the text without reading past it.
    for (size_t k = 0; k < continuation && i < text.size(); ++k)
        codePoint = codePoint << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return codePoint;
}

} // namespace

char32_t Windows1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return g_Windows1252High[byte - 0x80];
    return byte;
}

int Windows1252FromCodePoint(uint32_t codePoint)
{
    // A zero byte would end a NUL-terminated text early, so FromUtf8 writes '?' for it.
    if (codePoint == 0)
        return -1;
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (int i = 0; i < 32; ++i) {
        // The index gives the byte: 0x20AC stands at 0, hence 0x80. 0x0081 matches at 1 but is
        // refused.
        if (g_Windows1252High[i] == codePoint && !IsUndefinedWindows1252Byte(static_cast<unsigned char>(0x80 + i)))
            return 0x80 + i;
    }
    return -1;
}

void AppendUtf8CodePoint(uint32_t codePoint, std::string& out)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // 0xE9 becomes C3 A9: the upper bits give 3, the lower six 0x29.
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

void Windows1252Converter::AppendUtf8(const char* text, size_t length, std::string& out) const
{
    size_t i = 0;
    while (i < length) {
        size_t plain = i;
        // Bytes below 0x80 are the same in UTF-8, so a whole run is copied with one append.
        while (plain < length && static_cast<unsigned char>(text[plain]) < 0x80)
            ++plain;
        out.append(text + i, plain - i);
        if (plain == length)
            break;
        AppendUtf8CodePoint(Windows1252ToUnicode(static_cast<unsigned char>(text[plain])), out);
        i = plain + 1;
    }
}

void Windows1252Converter::AppendWindows1252(const char* text, size_t length, std::string& out) const
{
    out.append(text, length);
}

std::string Windows1252Converter::FromUtf8(const std::string& text) const
{
    std::string out;
    // Each sequence yields one byte, so the result is never longer than the input.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        int byte = Windows1252FromCodePoint(NextCodePoint(text, i));
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

std::string Windows1252Converter::FromWindows1252(const std::string& text) const
{
    std::string out = text;
    for (char& c : out) {
        if (IsUndefinedWindows1252Byte(static_cast<unsigned char>(c)))
            c = '?';
    }
    return out;
}
