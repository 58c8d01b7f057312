// Shared set-up for the About box, start-up screen and hot-link tests: the shell globals a
// dialog needs, a stand-in main window, modal dialogs driven from a timer, and pixels.
#pragma once

#include <windows.h>

#include <functional>

// Fills g_hInstance, g_hWnd, RememberedRect, the fonts and the dialog brush, the dialog
// tables and the HotLinkText class (background mode 0), once per process.
void SetUpExtrasGlobals();

// Calls runDialog, which shows a modal dialog, and runs script on that dialog once it is
// visible, from a timer dispatched by the dialog's own message loop. A dialog that the
// script leaves open is ended with DIALOG_LEFT_OPEN after a few seconds.
constexpr int DIALOG_LEFT_OPEN = -77;
int RunDialogWithScript(const std::function<int()>& runDialog, const std::function<void(HWND)>& script);

// What a user does: press a button with the mouse, or a key in the focused control.
void ClickButton(HWND dialog, int id);
void PressKey(HWND dialog, UINT virtualKey);

// The colour of one client pixel of a shown window, after its pending paint.
COLORREF ClientPixel(HWND window, int x, int y);

// Pure blue (the link colour) as read back from the screen.
bool IsLinkBlue(COLORREF colour);

// Text extent of a text in a font, in pixels.
SIZE TextExtent(HFONT font, const char* text);

// A bold "Arial" font of the given pixel height; the caller deletes it.
HFONT CreateTestFont(int height, bool bold);
