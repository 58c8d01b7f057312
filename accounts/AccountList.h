// The accounts of the account folder as the list dialogs offer them (dialog 1 "Open
// Existing Account" and dialog 3 "Delete Existing Account"), and the number of accounts.
#pragma once

#include <windows.h>

#include "transactions/AccountState.h"

#include <vector>

constexpr size_t ACCOUNT_NAME_SIZE = 89;
constexpr size_t ACCOUNT_FILE_NAME_SIZE = 256;

extern const char OPEN_ACCOUNT_LIST_TITLE[];      // "OPEN EXISTING ACCOUNT"
extern const char DELETE_ACCOUNT_LIST_TITLE[];    // "DELETE EXISTING ACCOUNT"

struct AccountListEntry {
    char m_Name[ACCOUNT_NAME_SIZE];
    char m_Path[PATH_BUFFER_SIZE];
    char m_FileName[ACCOUNT_FILE_NAME_SIZE];
};

// Built afresh for each showing of a list dialog and dropped afterwards.
struct AccountList {
    std::vector<AccountListEntry> m_Entries;
    // 1-based index of the entry selected in the list box.
    int m_Selection = 1;

    // Reads the header of every account file of the account folder, in list order; a file
    // that cannot be opened is left out after its message has been shown.
    void Build();
};

// How many account files the account folder holds, counted silently.
int CountAccounts();

// Shows dialog 1 for OPEN_ACCOUNT_LIST_TITLE, dialog 3 otherwise. Returns 1 with the
// chosen entry's path in path and its name and file name in g_AccountState, or 0 when
// nothing was chosen (the user has been told when there was nothing to choose).
int ChooseFromAccountList(const char* title, char (&path)[PATH_BUFFER_SIZE]);

INT_PTR CALLBACK AccountListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
