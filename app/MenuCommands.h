// The main window's menu and accelerator commands (WM_COMMAND), each after the guard that
// checks and stores the row being edited.
#pragma once

#include <windows.h>

LRESULT RunMenuCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
