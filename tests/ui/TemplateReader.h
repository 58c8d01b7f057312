// Reads back an in-memory dialog template (DLGTEMPLATE, then DWORD-aligned DLGITEMTEMPLATEs)
// byte by byte, with every read bounds-checked, so tests can compare it field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct ReadItem {
    size_t offset = 0;          // where the item starts
    size_t end = 0;             // just after its creation-data word
    size_t paddingBefore = 0;   // zero bytes between the previous end and the item
    uint32_t style = 0;
    uint32_t exStyle = 0;
    uint16_t x = 0, y = 0, cx = 0, cy = 0;
    uint16_t id = 0;
    std::string className;
    std::string text;
    uint16_t creationData = 0;
};

struct ReadTemplate {
    uint32_t style = 0;
    uint32_t exStyle = 0;
    uint16_t count = 0;
    uint16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string menu;
    std::string className;
    std::string title;
    uint16_t pointSize = 0;
    std::string face;
    size_t headerEnd = 0;
    std::vector<ReadItem> items;
    size_t end = 0;
};

class TemplateReader {
public:
    explicit TemplateReader(const std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}

    // Reads the header and `count` items; a read past the end throws std::out_of_range,
    // a padding byte that is not zero or a character beyond ASCII throws std::runtime_error.
    ReadTemplate Read(bool hasFont)
    {
        ReadTemplate t;
        t.style = Dword();
        t.exStyle = Dword();
        t.count = Word();
        t.x = Word();
        t.y = Word();
        t.cx = Word();
        t.cy = Word();
        t.menu = Text();
        t.className = Text();
        t.title = Text();
        if (hasFont) {
            t.pointSize = Word();
            t.face = Text();
        }
        t.headerEnd = m_Position;
        for (uint16_t i = 0; i < t.count; ++i)
            t.items.push_back(Item());
        t.end = m_Position;
        return t;
    }

private:
    uint8_t Byte()
    {
        if (m_Position >= m_Bytes.size())
            throw std::out_of_range("read past the end of the template");
        return m_Bytes[m_Position++];
    }
    uint16_t Word()
    {
        const uint16_t low = Byte();
        return static_cast<uint16_t>(low | (Byte() << 8));
    }
    uint32_t Dword()
    {
        const uint32_t low = Word();
        return low | (static_cast<uint32_t>(Word()) << 16);
    }
    std::string Text()
    {
        std::string s;
        for (uint16_t c = Word(); c != 0; c = Word()) {
            if (c > 0x7F)
                throw std::runtime_error("character beyond ASCII");
            s.push_back(static_cast<char>(c));
        }
        return s;
    }
    ReadItem Item()
    {
        ReadItem item;
        const size_t previousEnd = m_Position;
        while (m_Position % 4 != 0) {
            if (Byte() != 0)
                throw std::runtime_error("padding byte not zero");
        }
        item.paddingBefore = m_Position - previousEnd;
        item.offset = m_Position;
        item.style = Dword();
        item.exStyle = Dword();
        item.x = Word();
        item.y = Word();
        item.cx = Word();
        item.cy = Word();
        item.id = Word();
        item.className = Text();
        item.text = Text();
        item.creationData = Word();
        item.end = m_Position;
        return item;
    }

    const std::vector<uint8_t>& m_Bytes;
    size_t m_Position = 0;
};
