#include "text/SystemCodePage.h"

#include "diag/Log.h"

#include <climits>

namespace {

constexpr UINT WINDOWS_1252 = 1252;

// What a text becomes when the system cannot convert it: its ASCII kept, every other byte
// "?", which is valid in every encoding the exports write.
void AppendAsciiOnly(const char* text, size_t length, std::string& out)
{
    for (size_t i = 0; i < length; ++i)
        out += static_cast<unsigned char>(text[i]) < 0x80 ? text[i] : '?';
}

// The same for a UTF-8 text: one "?" for each character that is not ASCII.
std::string AsciiOnlyOfUtf8(const std::string& text)
{
    std::string out;
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out += c;
        else if ((byte & 0xC0) != 0x80)
            out += '?';
    }
    return out;
}

// No code page but UTF-8 holds a character beyond the first plane, which UTF-16 writes as
// two surrogates; the system would turn each into "?", so the pair becomes one "?" first.
bool HasSurrogates(const std::wstring& text)
{
    for (wchar_t c : text) {
        if (c >= 0xD800 && c <= 0xDFFF)
            return true;
    }
    return false;
}

std::wstring WithOneMarkPerOuterCharacter(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out += L'?';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

SystemCodePageConverter::SystemCodePageConverter(UINT codePage) : m_CodePage(codePage == CP_ACP ? GetACP() : codePage)
{
}

bool SystemCodePageConverter::ToWide(UINT codePage, const char* text, size_t length, std::wstring& wide)
{
    wide.clear();
    if (length == 0)
        return true;
    if (length > INT_MAX)
        return false;
    int size = static_cast<int>(length);
    int needed = MultiByteToWideChar(codePage, 0, text, size, nullptr, 0);
    if (needed <= 0)
        return false;
    wide.resize(static_cast<size_t>(needed));
    return MultiByteToWideChar(codePage, 0, text, size, &wide[0], needed) == needed;
}

bool SystemCodePageConverter::AppendFromWide(UINT codePage, const std::wstring& text, std::string& out)
{
    if (text.empty())
        return true;
    if (text.size() > INT_MAX)
        return false;
    std::wstring folded;
    bool fold = codePage != CP_UTF8 && HasSurrogates(text);
    if (fold)
        folded = WithOneMarkPerOuterCharacter(text);
    const std::wstring& wide = fold ? folded : text;
    int size = static_cast<int>(wide.size());
    // UTF-8 takes neither flags nor a default character; in another code page a character
    // it lacks becomes "?" instead of a look-alike letter.
    DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* fallback = codePage == CP_UTF8 ? nullptr : "?";
    int needed = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, fallback, nullptr);
    if (needed <= 0)
        return false;
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(needed));
    if (WideCharToMultiByte(codePage, flags, wide.data(), size, &out[at], needed, fallback, nullptr) != needed) {
        out.resize(at);
        return false;
    }
    return true;
}

void SystemCodePageConverter::AppendUtf8(const char* text, size_t length, std::string& out) const
{
    std::wstring wide;
    if (ToWide(m_CodePage, text, length, wide) && AppendFromWide(CP_UTF8, wide, out))
        return;
    LogPrintf("SystemCodePageConverter::AppendUtf8: code page %u, error %lu", m_CodePage, GetLastError());
    AppendAsciiOnly(text, length, out);
}

void SystemCodePageConverter::AppendWindows1252(const char* text, size_t length, std::string& out) const
{
    if (m_CodePage == WINDOWS_1252) {
        out.append(text, length);
        return;
    }
    std::wstring wide;
    if (ToWide(m_CodePage, text, length, wide) && AppendFromWide(WINDOWS_1252, wide, out))
        return;
    LogPrintf("SystemCodePageConverter::AppendWindows1252: code page %u, error %lu", m_CodePage, GetLastError());
    AppendAsciiOnly(text, length, out);
}

std::string SystemCodePageConverter::FromUtf8(const std::string& text) const
{
    std::wstring wide;
    std::string out;
    if (ToWide(CP_UTF8, text.data(), text.size(), wide) && AppendFromWide(m_CodePage, wide, out))
        return out;
    LogPrintf("SystemCodePageConverter::FromUtf8: code page %u, error %lu", m_CodePage, GetLastError());
    return AsciiOnlyOfUtf8(text);
}

// The five bytes Windows-1252 leaves undefined are no characters of a statement's text:
// they become "?" as the portable converter makes them.
std::string SystemCodePageConverter::FromWindows1252(const std::string& text) const
{
    std::string defined = Windows1252Converter().FromWindows1252(text);
    if (m_CodePage == WINDOWS_1252)
        return defined;
    std::wstring wide;
    std::string out;
    if (ToWide(WINDOWS_1252, defined.data(), defined.size(), wide) && AppendFromWide(m_CodePage, wide, out))
        return out;
    LogPrintf("SystemCodePageConverter::FromWindows1252: code page %u, error %lu", m_CodePage, GetLastError());
    std::string ascii;
    AppendAsciiOnly(defined.data(), defined.size(), ascii);
    return ascii;
}

bool SystemCodePageConverter::IsLeadByte(unsigned char byte) const
{
    return IsDBCSLeadByteEx(m_CodePage, byte) != 0;
}
