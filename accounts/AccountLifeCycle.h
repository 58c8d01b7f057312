// How an account comes into being and goes away: the three new-account steps, opening a
// chosen or the most recently used account, closing and deleting, and the two choice
// loops that keep the user from working without an account.
#pragma once

#include <windows.h>

#include "transactions/AccountRecords.h"

// The three steps of dialogs 4, 5 and 6 (name, statement balance, statement date), then
// a new account file of the first free name CHECK1.TLR, CHECK2.TLR, ... that holds the
// reconciled opening-balance transaction. Cancel in any step leaves everything as it was.
void CreateAccount(ACCOUNTDATA& header);

// Opens the account at the selected path, or, when it is empty, the one the user chooses
// from dialog 1. Does nothing for the selected path "new".
void OpenAccount();
// File > Open Existing Account: OpenAccount with the list.
void OpenExistingAccount();

// Empties the register and the list and clears the open flag; saves nothing.
void CloseAccount(HWND mainWindow);

// The user chooses an account from dialog 3 and confirms in dialog 2; when the open
// account was deleted, AccountChoice follows.
void DeleteAccount();

// The start-up screen (dialog 7) until an account is open or the user quits; asks for the
// password before every choice but Quit.
void StartupChoice(HWND mainWindow);
// Dialog 12 "Account" until an account is open or the user quits.
void AccountChoice(HWND mainWindow);

// "Tillora - [account name]" while an account is open (withAccount nonzero), else "Tillora".
void SetMainTitle(HWND window, int withAccount);
