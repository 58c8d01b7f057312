// Dialog 12 "Account": after the open account was deleted, create a new one, open an
// existing one, or quit.
#pragma once

#include <windows.h>

// Runs the dialog owned by owner, with the focus on "Open Existing Account"; returns
// IDC_START_CREATE, IDC_START_OPEN, or anything else for Quit.
int RunAccountChoiceDialog(HWND owner);
