// What the dialogs, the message boxes and the register need of the application shell: the
// main window that owns them, the program's instance, the shared fonts, the white dialog
// brush and the main window's rectangle. The main window fills them in as it is created
// (and keeps the rectangle as it moves), so that nothing below the shell includes it.
#pragma once

#include <windows.h>

// The main window: owner of the register's message boxes. Null until it is created.
extern HWND g_hWnd;
extern HINSTANCE g_hInstance;

// The main window's outer rectangle in screen coordinates, kept as it moves and is sized;
// dialogs are centred over it.
extern RECT RememberedRect;

// The three shared fonts, created at start and deleted at the end.
struct FontSet {
    HFONT m_HeadingFont = nullptr;     // "Arial Bold", 13 pixels: dialog font kind 0
    HFONT m_DialogFont = nullptr;      // "MS Sans Serif", 12 pixels: dialog font kind 2
    HFONT m_RegisterFont = nullptr;    // "Arial", 13 pixels: cells, headings, font kind 1
};
extern FontSet g_FontSet;

// Creates the three fonts before the main window exists; deletes them at the end.
void CreateSharedFonts();
void DeleteSharedFonts();

// White stock brush that every dialog returns for WM_CTLCOLORDLG and WM_CTLCOLORSTATIC.
extern HBRUSH DialogBackgroundBrush;
