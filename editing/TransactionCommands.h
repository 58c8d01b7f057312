// The Edit menu's New Transaction and Delete Transaction commands, on the register's
// focused row. Both do nothing while no account is open.
#pragma once

#include <windows.h>

// Inserts an empty transaction before the focused row's one and puts the focus in its
// date; on a row whose date is invalid or empty it only puts the focus back.
void NewTransaction();

// Removes the focused row's transaction and saves the account at once. The last remaining
// transaction of an account is kept, and the user is told why.
void DeleteTransaction();

// The Delete Transaction command: asks "Are you sure?" first; No puts the focus back.
void OnDeleteTransactionCommand(HWND mainWindow);
