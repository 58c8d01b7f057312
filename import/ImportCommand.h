// File > Import Bank Statement: the statement file chosen in the Open dialog, read, its
// CSV columns chosen, its lines matched against the open account and previewed; OK marks
// the matched transactions R, adds the others marked R, saves the account once and then
// the identities of the imported lines; a statement that gives its ending balance is
// balanced against.
#pragma once

#include <windows.h>

// The whole command; messages are owned by mainWindow. The caller has passed the guards
// (the row being edited stored, no save pending).
void ImportBankStatement(HWND mainWindow);
