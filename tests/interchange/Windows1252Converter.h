// A system code page of Windows-1252 for the tests, written out here rather than taken
// from the code under test: UTF-8 is decoded and each character mapped to its byte, "?"
// for those the code page lacks.
#pragma once

#include "interchange/ImportText.h"

#include <cstdint>
#include <string>

class Windows1252Converter : public ImportTextConverter {
public:
    std::string FromUtf8(const std::string& text) const override
    {
        std::string out;
        for (size_t i = 0; i < text.size();) {
            unsigned char b = static_cast<unsigned char>(text[i]);
            uint32_t cp;
            size_t length;
            if (b < 0x80) {
                cp = b;
                length = 1;
            } else if (b < 0xE0) {
                cp = b & 0x1F;
                length = 2;
            } else if (b < 0xF0) {
                cp = b & 0x0F;
                length = 3;
            } else {
                cp = b & 0x07;
                length = 4;
            }
            for (size_t k = 1; k < length && i + k < text.size(); ++k)
                cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            i += length;
            out += ByteOf(cp);
        }
        return out;
    }

    std::string FromWindows1252(const std::string& text) const override
    {
        std::string out;
        for (char c : text) {
            unsigned char b = static_cast<unsigned char>(c);
            bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
            out += undefined ? '?' : c;
        }
        return out;
    }

private:
    static char ByteOf(uint32_t cp)
    {
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
            return static_cast<char>(cp);
        static const struct {
            uint32_t cp;
            unsigned char byte;
        } high[] = {
            {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
            {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
            {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
            {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
            {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
        };
        for (const auto& h : high) {
            if (h.cp == cp)
                return static_cast<char>(h.byte);
        }
        return '?';
    }
};

// A double-byte code page for the cutting rules: every byte from 0x81 starts a character
// of two bytes. Texts pass unchanged.
class DoubleByteConverter : public ImportTextConverter {
public:
    std::string FromUtf8(const std::string& text) const override { return text; }
    std::string FromWindows1252(const std::string& text) const override { return text; }
    bool IsLeadByte(unsigned char b) const override { return b >= 0x81; }
};
