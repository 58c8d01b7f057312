// The accounts of the account folder as the list dialogs offer them (dialog 1 "Open
// Existing Account" and dialog 3 "Delete Existing Account"), and the number of accounts.
#pragma once

#include "transactions/PathBuffer.h"

#include <cstddef>
#include <vector>

constexpr size_t ACCOUNT_NAME_SIZE = 89;
constexpr size_t ACCOUNT_FILE_NAME_SIZE = 256;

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
