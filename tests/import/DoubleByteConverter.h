// A double-byte code page for the cutting rules: every byte from 0x81 starts a character
// of two bytes. Texts pass unchanged.
#pragma once

#include "text/TextConverter.h"

#include <string>

class DoubleByteConverter : public TextConverter {
public:
    void AppendUtf8(const char* text, size_t length, std::string& out) const override { out.append(text, length); }
    void AppendWindows1252(const char* text, size_t length, std::string& out) const override
    {
        out.append(text, length);
    }
    std::string FromUtf8(const std::string& text) const override { return text; }
    std::string FromWindows1252(const std::string& text) const override { return text; }
    bool IsLeadByte(unsigned char b) const override { return b >= 0x81; }
};
