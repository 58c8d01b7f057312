// Process-wide handles of the application shell.
#pragma once

#include <windows.h>

// The main window: owner of the register's message boxes. Null until it is created.
extern HWND g_hWnd;
extern HINSTANCE g_hInstance;
