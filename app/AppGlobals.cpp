#include "app/AppGlobals.h"

HWND g_hWnd = nullptr;
HINSTANCE g_hInstance = nullptr;
