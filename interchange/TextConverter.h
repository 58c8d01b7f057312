// Texts in account files are bytes of the system code page. The exporters never guess
// which code page that is: they are handed a converter, which the Win32 side builds on
// the system's own conversion calls.
#pragma once

#include <cstddef>
#include <string>

class TextConverter {
public:
    virtual ~TextConverter() = default;

    // Appends `length` bytes of system-code-page text to `out` as UTF-8.
    virtual void AppendUtf8(const char* text, size_t length, std::string& out) const = 0;
    // Appends them as Windows-1252; a character that code page lacks becomes '?'.
    virtual void AppendWindows1252(const char* text, size_t length, std::string& out) const = 0;
    // True when `byte` starts a two-byte character, whose second byte may then look like
    // a character of its own (a backslash, for one).
    virtual bool IsLeadByte(unsigned char byte) const
    {
        (void)byte;
        return false;
    }
};

// The converter for a system code page of Windows-1252 (Western European).
class Windows1252Converter : public TextConverter {
public:
    void AppendUtf8(const char* text, size_t length, std::string& out) const override;
    void AppendWindows1252(const char* text, size_t length, std::string& out) const override;
};

// The Unicode character of one Windows-1252 byte. The five bytes that code page leaves
// undefined (81, 8D, 8F, 90, 9D) stand for the control characters of the same value.
char32_t Windows1252ToUnicode(unsigned char byte);
