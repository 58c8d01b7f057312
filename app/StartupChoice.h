// The choice of an account when the main window first paints: the start-up screen comes
// back until an account is open or the user quits.
#pragma once

#include <windows.h>

void StartupChoice(HWND mainWindow);
