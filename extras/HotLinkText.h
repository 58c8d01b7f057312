// HotLinkText: a window class that shows its window text as an underlined blue link and
// opens an address with the shell when it is pressed.
#pragma once

#include <windows.h>

constexpr char HOT_LINK_CLASS_NAME[] = "HotLinkText";

// wParam: the address that a press opens (copied; null forgets the address); lParam unused.
constexpr UINT HLM_SETLINK = WM_USER + 1;

// Background mode 0 draws the text on white over a white class background; any other
// mode draws it on COLOR_BTNFACE with no class background.
constexpr int HOT_LINK_WHITE_BACKGROUND = 0;

// Stores the background mode and registers the class with the cursor resource named
// cursorName (the system hand when the resource is missing). Returns false when the
// class could not be registered.
bool RegisterHotLinkClass(HINSTANCE instance, const char* cursorName, int backgroundMode);

LRESULT CALLBACK HotLinkWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Test-only: with an opener set, a press hands the address to it instead of the shell;
// null restores the shell.
using HotLinkOpener = void (*)(HWND owner, const char* address);
void SetHotLinkOpener(HotLinkOpener opener);
