// A 32-bit picture selected into a memory DC, for the tests that paint into memory and
// read the pixels back.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>

// A 32-bit picture selected into a memory DC.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill) : m_Width(width), m_Height(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height makes the rows run from the top down, so row 0 comes first in m_Bits.
        // With 32 bits a pixel, rows need no padding, which is why Pixel can index by y * m_Width
        // + x.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_Dc = CreateCompatibleDC(nullptr);
        m_Bitmap = CreateDIBSection(m_Dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_Bits), nullptr, 0);
        // The DC's own bitmap is kept because the destructor has to put it back.
        m_Previous = SelectObject(m_Dc, m_Bitmap);
        HBRUSH brush = CreateSolidBrush(fill);
        RECT all = {0, 0, width, height};
        FillRect(m_Dc, &all, brush);
        DeleteObject(brush);
    }
    ~Canvas()
    {
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back in
        // first.
        SelectObject(m_Dc, m_Previous);
        DeleteObject(m_Bitmap);
        DeleteDC(m_Dc);
    }
    HDC Dc() const { return m_Dc; }
    COLORREF Pixel(int x, int y) const
    {
        // GDI may batch drawing calls; without the flush, the memory could still lack the latest
        // painting.
        GdiFlush();
        uint32_t p = m_Bits[y * m_Width + x];
        // The picture holds blue in the low byte, a COLORREF red: 0x00FF8000 becomes RGB(255, 128,
        // 0).
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The bounds of the pixels in area that are not `background`; empty when none are.
    RECT Ink(const RECT& area, COLORREF background) const
    {
        // Starts inside out, so the first differing pixel sets all four sides.
        RECT bounds = {area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (Pixel(x, y) == background)
                    continue;
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                // Right and bottom are exclusive: a lone pixel at (3, 5) gives {3, 5, 4, 6}.
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
        }
        // Still inside out means that no pixel differed or that the area was empty.
        if (bounds.left >= bounds.right)
            return RECT{0, 0, 0, 0};
        return bounds;
    }
    int Count(const RECT& area, COLORREF colour) const
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += Pixel(x, y) == colour;
        return count;
    }

private:
    int m_Width;
    int m_Height;
    HDC m_Dc = nullptr;
    HBITMAP m_Bitmap = nullptr;
    HGDIOBJ m_Previous = nullptr;
    // Memory of the bitmap, gone once m_Bitmap is deleted.
    uint32_t* m_Bits = nullptr;
};
