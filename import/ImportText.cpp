/*
 * Checks, repairs, cleans and shortens the texts of an imported file so that they fit account
 * records and messages. ToSystemText is the main path: it cleans the text, repairs UTF-8 where
 * needed, converts it, cleans it again and cuts it to the field's bytes. Validation and repair
 * share one decoder step, Utf8SequenceLength, so they agree on what is well formed. The check
 * number functions build on the same cleaning.
 */
#include "import/ImportText.h"

namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 when there is none.
size_t Utf8SequenceLength(const unsigned char* text, size_t size, size_t i)
{
    // The caller guarantees i < size, so this read and the subtraction size - i below are in
    // range.
    unsigned char b = text[i];
    if (b < 0x80)
        return 1;
    size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        // The second byte has a narrower range after some first bytes: below 0xA0 after 0xE0, or
        // below 0x90 after 0xF0, the form would be overlong, and above 0x8F after 0xF4 it would
        // pass U+10FFFF.
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;   // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is not well formed; this check also keeps the
    // reads below inside the text.
    if (size - i < length)
        return 0;
    if (text[i + 1] < low || text[i + 1] > high)
        return 0;
    for (size_t k = 2; k < length; ++k) {
        if (text[i + k] < 0x80 || text[i + k] > 0xBF)
            return 0;
    }
    return length;
}

bool IsControl(unsigned char c)
{
    // Bytes from 0x80 up are not counted, so multi-byte characters pass through cleaning whole.
    return c < 0x20 || c == 0x7F;
}

} // namespace

bool IsValidUtf8(const char* text, size_t size)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; i < size;) {
        size_t length = Utf8SequenceLength(p, size, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

bool HasNonAscii(const char* text, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return true;
    }
    return false;
}

std::string RepairUtf8(const std::string& text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    std::string repaired;
    repaired.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t length = Utf8SequenceLength(p, text.size(), i);
        if (length == 0) {
            repaired += '?';
            ++i;
        } else {
            repaired.append(text, i, length);
            i += length;
        }
    }
    return repaired;
}

std::string EncodeUtf8(uint32_t cp)
{
    std::string out;
    // Code point 0 is replaced too, as a NUL would end the text early for C string functions.
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        out += '?';
    else
        AppendUtf8CodePoint(cp, out);
    return out;
}

std::string Trim(const std::string& text, const char* blanks)
{
    size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(blanks);
    return text.substr(begin, end - begin + 1);
}

std::string CleanImportText(const std::string& text)
{
    // Most texts are clean already: no control character, no blank at an end, no two
    // spaces together.
    size_t size = text.size();
    // The loop below may read text[i + 1] at the last character: a std::string has a NUL there.
    bool clean = size == 0 || (text[0] != ' ' && text[size - 1] != ' ');
    for (size_t i = 0; clean && i < size; ++i) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        clean = !IsControl(b) && !(b == ' ' && text[i + 1] == ' ');
    }
    if (clean)
        return text;
    std::string cleaned;
    cleaned.reserve(size);
    // A space is owed, not written, until more text follows. That drops blanks at the end, and the
    // test for an empty result drops those at the start: "  A \t B " becomes "A B".
    bool pendingSpace = false;
    for (size_t i = 0; i < size;) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (IsControl(b) || b == ' ') {
            pendingSpace = !cleaned.empty();
            ++i;
            continue;
        }
        if (pendingSpace)
            cleaned += ' ';
        pendingSpace = false;
        size_t run = i;
        while (run < size && !IsControl(static_cast<unsigned char>(text[run])) && text[run] != ' ')
            ++run;
        cleaned.append(text, i, run - i);
        i = run;
    }
    return cleaned;
}

std::string CutSystemText(const TextConverter& converter, const std::string& text, size_t maxBytes)
{
    size_t end = 0;
    while (end < text.size()) {
        // Steps by whole characters: with maxBytes 4, three single bytes and then a two-byte
        // character give 3 bytes. A lead byte without its second byte at the end is dropped as
        // well.
        size_t length = converter.IsLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (end + length > maxBytes || end + length > text.size())
            break;
        end += length;
    }
    while (end > 0 && text[end - 1] == ' ')
        --end;
    std::string cut = text.substr(0, end);
    // A converter must not hand back NULs, which would end the record's text early.
    for (char& c : cut) {
        if (c == '\0')
            c = '?';
    }
    return cut;
}

std::string ToSystemText(const TextConverter& converter, TextEncoding encoding, const std::string& text,
                         size_t maxBytes)
{
    std::string clean = CleanImportText(text);
    if (clean.empty())
        return clean;
    // ASCII is the same bytes in every system code page.
    if (!HasNonAscii(clean.data(), clean.size()))
        return clean.size() <= maxBytes ? clean : CutSystemText(converter, clean, maxBytes);
    // The UTF-8 converter is given only well-formed input. The result is cleaned once more because
    // the first cleaning saw the bytes before conversion.
    std::string converted =
        encoding == TEXT_UTF8 ? converter.FromUtf8(RepairUtf8(clean)) : converter.FromWindows1252(clean);
    return CutSystemText(converter, CleanImportText(converted), maxBytes);
}

std::string NormalizedCheckNumber(const std::string& text)
{
    std::string clean = CleanImportText(text);
    if (clean.empty())
        return clean;
    for (char c : clean) {
        if (c < '0' || c > '9')
            return std::string();
    }
    // "0012" gives "12"; a number of zeros only, such as "000", gives "" and so counts as no check
    // number.
    size_t first = clean.find_first_not_of('0');
    return first == std::string::npos ? std::string() : clean.substr(first);
}

std::string RegisterCheckNumber(const std::string& number)
{
    return number.size() > IMPORT_NUMBER_TEXT_MAX ? number.substr(number.size() - IMPORT_NUMBER_TEXT_MAX) : number;
}

std::string MatchedCheckNumber(const std::string& number)
{
    // The cut must come before the zeros go: "10002" is cut to "0002" and then becomes "2".
    // Stripped first, it would stay "0002".
    return NormalizedCheckNumber(RegisterCheckNumber(number));
}

std::string QuoteForMessage(const std::string& text)
{
    static const size_t maxCharacters = 40;
    std::string quoted;
    for (size_t i = 0; i < text.size() && quoted.size() < maxCharacters; ++i) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        quoted += (b >= 0x20 && b < 0x7F) ? static_cast<char>(b) : '?';
    }
    if (text.size() > maxCharacters)
        quoted += "...";
    return quoted;
}

ImportError LineError(int line, const std::string& text)
{
    ImportError error;
    error.m_Line = line;
    error.m_Text = line > 0 ? "Line " + std::to_string(line) + ": " + text : text;
    return error;
}
