// Balancing the open account against a bank statement: the Balance command asks whether
// the statement's transactions are marked "R", asks for the statement's ending balance
// (dialog 10) and compares it with the total of the reconciled transactions.
#pragma once

#include <windows.h>

// Runs the whole exchange with the user; messages are owned by mainWindow. Changes nothing
// in the account.
void BalanceAccount(HWND mainWindow);

// Dialog 10. The initial value points to a text of STATEMENT_TEXT_LIMIT + 1 bytes, shown
// when the dialog starts; OK checks the typed balance and, when it is accepted, leaves it
// there cleaned of commas and ends with 1. Cancel ends with 2.
INT_PTR CALLBACK BalanceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Balancing against a statement whose ending balance is known (an imported one): the
// reconciled total is compared with it and the answer shown, as BalanceAccount shows it.
void BalanceAgainstStatement(HWND mainWindow, double statementBalance);

// The Balance command of the main window: BalanceAccount, then the register is shown again
// with the focus back in its cell.
void OnBalanceCommand(HWND mainWindow);
