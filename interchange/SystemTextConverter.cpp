/*
 * Converts by way of UTF-16 in both directions: ToWide decodes the source code page, FromWide
 * encodes the target, and the public methods only choose the two code pages. The system side is
 * CP_ACP throughout, so results depend on the machine's setting. A conversion the system refuses
 * is logged and yields an empty string, which the append methods then add as nothing.
 */
#include "interchange/SystemTextConverter.h"

#include "diag/Log.h"

#include <windows.h>

#include <climits>
#include <string>

namespace {

constexpr UINT WINDOWS_1252 = 1252;

// The first call only measures, the second fills a string of exactly that size. The length goes in
// explicitly, so the text needs no terminator and none is counted in the result.
std::wstring ToWide(UINT codePage, const char* text, size_t length)
{
    if (length == 0 || length > INT_MAX)
        return std::wstring();
    int size = static_cast<int>(length);
    int units = MultiByteToWideChar(codePage, 0, text, size, nullptr, 0);
    if (units <= 0) {
        LogPrintf("SystemTextConverter: MultiByteToWideChar %u: error %i", codePage, static_cast<int>(GetLastError()));
        return std::wstring();
    }
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(codePage, 0, text, size, &wide[0], units);
    return wide;
}

std::wstring ToWide(UINT codePage, const std::string& text)
{
    return ToWide(codePage, text.data(), text.size());
}

// A character beyond the Basic Multilingual Plane takes two UTF-16 units, which the
// conversion would turn into two question marks; no single-byte or double-byte code page
// holds such a character, so it becomes one.
std::wstring OneUnitPerCharacter(const std::wstring& wide)
{
    std::wstring units;
    units.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        bool pair = wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
                    wide[i + 1] <= 0xDFFF;
        // The units D83D DE00 become a single "?", and the extra step passes the second of them. A
        // surrogate without its partner is copied as it is.
        units += pair ? L'?' : wide[i];
        i += pair ? 1 : 0;
    }
    return units;
}

// A target of UTF-8 holds every character and takes neither flags nor a default character.
std::string FromWide(UINT codePage, const std::wstring& original)
{
    if (original.empty())
        return std::string();
    // CP_ACP may itself be UTF-8 on a system set up so. It has to be recognised here, since the
    // call fails for UTF-8 when given the no-best-fit flag or a default character.
    bool utf8 = codePage == CP_UTF8 || (codePage == CP_ACP && GetACP() == CP_UTF8);
    const std::wstring wide = utf8 ? original : OneUnitPerCharacter(original);
    DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* unknown = utf8 ? nullptr : "?";
    int size = static_cast<int>(wide.size());
    int length = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, unknown, nullptr);
    if (length <= 0) {
        LogPrintf("SystemTextConverter: WideCharToMultiByte %u: error %i", codePage, static_cast<int>(GetLastError()));
        return std::string();
    }
    std::string text(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, &text[0], length, unknown, nullptr);
    return text;
}

std::string ToSystemCodePage(const std::wstring& wide)
{
    return FromWide(CP_ACP, wide);
}

// The five bytes Windows-1252 leaves undefined are no characters of the file.
bool IsUndefinedIn1252(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

} // namespace

void SystemTextConverter::AppendUtf8(const char* text, size_t length, std::string& out) const
{
    out += FromWide(CP_UTF8, ToWide(CP_ACP, text, length));
}

void SystemTextConverter::AppendWindows1252(const char* text, size_t length, std::string& out) const
{
    out += FromWide(WINDOWS_1252, ToWide(CP_ACP, text, length));
}

std::string SystemTextConverter::FromUtf8(const std::string& text) const
{
    return ToSystemCodePage(ToWide(CP_UTF8, text));
}

std::string SystemTextConverter::FromWindows1252(const std::string& text) const
{
    // Replaced before the conversion, because the system would turn these bytes into control
    // characters instead of reporting them.
    std::string defined = text;
    for (char& c : defined) {
        if (IsUndefinedIn1252(static_cast<unsigned char>(c)))
            c = '?';
    }
    return ToSystemCodePage(ToWide(WINDOWS_1252, defined));
}

// IsDBCSLeadByte asks about the same active code page that CP_ACP names in the conversions, so
// both agree on where a character starts.
bool SystemTextConverter::IsLeadByte(unsigned char byte) const
{
    return IsDBCSLeadByte(byte) != 0;
}
