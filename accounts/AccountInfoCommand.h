// File > Account Info: the open account's information texts, edited in dialog 21 and
// saved at once.
#pragma once

#include <windows.h>

// Runs after the row being edited has been stored. Without an open account, or when the
// account's information file could not be read, it only says so.
void EditAccountInfo(HWND mainWindow);
