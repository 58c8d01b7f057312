#include "interchange/SystemCodePage.h"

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

}  // namespace

SystemCodePageConverter::SystemCodePageConverter(UINT codePage)
    : m_CodePage(codePage == CP_ACP ? GetACP() : codePage)
{
}

bool SystemCodePageConverter::ToWide(const char* text, size_t length, std::wstring& wide) const
{
    wide.clear();
    if (length == 0)
        return true;
    if (length > INT_MAX)
        return false;
    int size = static_cast<int>(length);
    int needed = MultiByteToWideChar(m_CodePage, 0, text, size, nullptr, 0);
    if (needed <= 0)
        return false;
    wide.resize(static_cast<size_t>(needed));
    return MultiByteToWideChar(m_CodePage, 0, text, size, &wide[0], needed) == needed;
}

bool SystemCodePageConverter::AppendFromWide(UINT codePage, const std::wstring& wide, std::string& out)
{
    if (wide.empty())
        return true;
    if (wide.size() > INT_MAX)
        return false;
    int size = static_cast<int>(wide.size());
    // UTF-8 takes neither flags nor a default character; for 1252 a character it lacks
    // becomes "?" instead of a look-alike letter.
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
    if (ToWide(text, length, wide) && AppendFromWide(CP_UTF8, wide, out))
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
    if (ToWide(text, length, wide) && AppendFromWide(WINDOWS_1252, wide, out))
        return;
    LogPrintf("SystemCodePageConverter::AppendWindows1252: code page %u, error %lu", m_CodePage, GetLastError());
    AppendAsciiOnly(text, length, out);
}

bool SystemCodePageConverter::IsLeadByte(unsigned char byte) const
{
    return IsDBCSLeadByteEx(m_CodePage, byte) != 0;
}
