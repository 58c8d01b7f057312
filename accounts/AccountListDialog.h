// The account lists: dialog 1 "Open Existing Account" and dialog 3 "Delete Existing
// Account", each the accounts of the account folder with the chosen one's file name.
#pragma once

#include <windows.h>

#include "transactions/PathBuffer.h"

extern const char OPEN_ACCOUNT_LIST_TITLE[];      // "OPEN EXISTING ACCOUNT"
extern const char DELETE_ACCOUNT_LIST_TITLE[];    // "DELETE EXISTING ACCOUNT"

// Shows dialog 1 for OPEN_ACCOUNT_LIST_TITLE, dialog 3 otherwise. Returns 1 with the
// chosen entry's path in path and its name and file name in g_AccountState, or 0 when
// nothing was chosen (the user has been told when there was nothing to choose).
int ChooseFromAccountList(const char* title, char (&path)[PATH_BUFFER_SIZE]);
