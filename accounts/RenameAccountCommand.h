// File > Rename Open Account: a new name for the open account, in its file's header.
#pragma once

#include <windows.h>

// Runs without storing the row being edited: its typed text stays in its cells and is
// stored when the row is left, as always. The account file is written at once with the
// new name and the transactions as they are in memory; the file name does not change.
void RenameOpenAccount(HWND mainWindow);
