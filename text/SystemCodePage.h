// The converter between the system code page, in which account files hold their texts,
// and the encodings of exported and imported files, built on the system's own conversions
// (MultiByteToWideChar, WideCharToMultiByte).
#pragma once

#include "text/TextConverter.h"

#include <windows.h>

class SystemCodePageConverter : public TextConverter {
public:
    // CP_ACP stands for the system code page in use; tests name others.
    explicit SystemCodePageConverter(UINT codePage = CP_ACP);

    void AppendUtf8(const char* text, size_t length, std::string& out) const override;
    void AppendWindows1252(const char* text, size_t length, std::string& out) const override;
    std::string FromUtf8(const std::string& text) const override;
    std::string FromWindows1252(const std::string& text) const override;
    bool IsLeadByte(unsigned char byte) const override;

    UINT CodePage() const { return m_CodePage; }

private:
    // The text of the code page as UTF-16; false when the system could not convert it.
    static bool ToWide(UINT codePage, const char* text, size_t length, std::wstring& wide);
    // Appends the UTF-16 text in the code page; false when the system could not convert it.
    static bool AppendFromWide(UINT codePage, const std::wstring& wide, std::string& out);

    UINT m_CodePage;
};
