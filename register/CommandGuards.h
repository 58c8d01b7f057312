// The checks that run before a menu command: the row being edited must be valid, and a
// modified register is stored and saved. They return 1 when the command may go ahead and
// 0 when the user has been told what is wrong and the focus is back in the cell.
#pragma once

#include <windows.h>

int ValidateFocusedRow(HWND window);
int CheckForErrors(HWND window);
// The same for commands that must keep a blank last transaction (New Transaction, Find).
int CheckForErrorBeforeFind(HWND window);
// Before the open account is closed for another: a save of it or of its information texts
// that failed earlier is tried again; 0 (after the save message) keeps the account open
// with its changes.
int CheckForPendingSave();
