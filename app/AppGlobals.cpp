/*
 * Defines the state shared across the shell; its handles start null.
 */
#include "app/AppGlobals.h"

HWND g_hWnd = nullptr;
HINSTANCE g_hInstance = nullptr;
RECT RememberedRect = {};
FontSet g_FontSet;
HBRUSH DialogBackgroundBrush = nullptr;
