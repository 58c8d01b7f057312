// The programs that commands start beside Tillora: the system calculator and the viewer of
// the help page installed next to Tillora.exe.
#pragma once

#include <windows.h>

// Starts the system calculator; tells the user, owned by owner, when it cannot start.
void LaunchCalculator(HWND owner);
// Opens the help page in the program registered for it; tells the user when none opens it.
void OpenHelpPage(HWND owner);
