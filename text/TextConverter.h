// Texts in account files are bytes of the system code page. Export and import never guess
// which code page that is: they are handed a converter, which the Win32 side builds on the
// system's own conversion calls (MultiByteToWideChar, WideCharToMultiByte).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TextConverter {
public:
    virtual ~TextConverter() = default;

    // Export: appends `length` bytes of system-code-page text to `out` as UTF-8.
    virtual void AppendUtf8(const char* text, size_t length, std::string& out) const = 0;
    // Export: appends them as Windows-1252; a character that code page lacks becomes '?'.
    virtual void AppendWindows1252(const char* text, size_t length, std::string& out) const = 0;

    // Import: a text of the file in the system code page; a character the code page lacks
    // becomes '?'. `text` is valid UTF-8.
    virtual std::string FromUtf8(const std::string& text) const = 0;
    virtual std::string FromWindows1252(const std::string& text) const = 0;

    // True when `byte` starts a two-byte character of the system code page, whose second
    // byte may then look like a character of its own (a backslash, for one).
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
    std::string FromUtf8(const std::string& text) const override;
    std::string FromWindows1252(const std::string& text) const override;
};

// The Unicode character of one Windows-1252 byte. The five bytes that code page leaves
// undefined (81, 8D, 8F, 90, 9D) stand for the control characters of the same value.
char32_t Windows1252ToUnicode(unsigned char byte);
// The Windows-1252 byte of a code point, or -1 when that code page lacks it (0 and the
// five undefined bytes among them).
int Windows1252FromCodePoint(uint32_t codePoint);

// Appends the UTF-8 bytes of a code point, which the caller has checked is a character.
void AppendUtf8CodePoint(uint32_t codePoint, std::string& out);
