// Dialog 2 "Delete Account Verification": the chosen account's name and file name
// (g_AccountState.m_ChosenName and m_ChosenFileName), and OK, which deletes it.
#pragma once

#include <windows.h>

// Runs the dialog owned by owner. OK deletes the account at g_AccountState.m_SelectedPath,
// read-only or not, with its companion files, and returns IDOK. When the account file
// stays, its companions stay with it and the dialog ends as cancelled, so that an account
// that is still there is never treated as gone.
int RunDeleteVerification(HWND owner);
