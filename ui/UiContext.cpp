#include "ui/UiContext.h"

HWND g_hWnd = nullptr;
HINSTANCE g_hInstance = nullptr;
RECT RememberedRect = {};
FontSet g_FontSet;
HBRUSH DialogBackgroundBrush = nullptr;

namespace {

// Only the character height (given negative) and the face; every other attribute is the
// platform's default.
HFONT CreateSharedFont(int characterHeight, const char* face)
{
    return CreateFontA(-characterHeight, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, face);
}

void DeleteSharedFont(HFONT& font)
{
    if (font)
        DeleteObject(font);
    font = nullptr;
}

} // namespace

void CreateSharedFonts()
{
    g_FontSet.m_HeadingFont = CreateSharedFont(13, "Arial Bold");
    g_FontSet.m_DialogFont = CreateSharedFont(12, "MS Sans Serif");
    g_FontSet.m_RegisterFont = CreateSharedFont(13, "Arial");
}

void DeleteSharedFonts()
{
    DeleteSharedFont(g_FontSet.m_HeadingFont);
    DeleteSharedFont(g_FontSet.m_DialogFont);
    DeleteSharedFont(g_FontSet.m_RegisterFont);
}
