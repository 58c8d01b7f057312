// The password dialogs, one or two masked entries each: Create Password (13) and its
// confirmation (14), the password asked at start (15), Remove Password (17), Change
// Password (18) and its confirmation (19).
#pragma once

#include <windows.h>

#include "options/PasswordVerifier.h"
#include "ui/DialogTables.h"

#include <cstring>

// One typed password: its first eight characters and the length of the whole text.
struct PasswordEntry {
    char m_Text[PASSWORD_MAX_LENGTH + 1] = {};
    int m_Length = 0;

    ~PasswordEntry() { Clear(); }
    void Clear()
    {
        SecureZeroMemory(m_Text, sizeof m_Text);
        m_Length = 0;
    }
    bool HasValidLength() const { return m_Length >= 1 && m_Length <= static_cast<int>(PASSWORD_MAX_LENGTH); }
    bool Matches(const PasswordEntry& other) const
    {
        return m_Length == other.m_Length && std::strcmp(m_Text, other.m_Text) == 0;
    }
};

// What one password dialog works on: its number, and the entries of its edit controls
// (2300, and 2301 in dialog 18) as the user left them.
struct PasswordDialog {
    DialogId m_Id;
    PasswordEntry m_Entry;
    PasswordEntry m_NewEntry;
};

// Runs the dialog owned by owner. OK checks the entries by the dialog's rule (the length
// in 13, the set password in 17, both in 18; nothing in the others) and ends the dialog
// with true; a refused entry keeps it open after the user has been told why.
bool RunPasswordDialog(HWND owner, PasswordDialog& dialog);

// Whether the entry is the password the options record holds; verifying takes a
// noticeable moment, which the wait cursor shows.
bool IsThePassword(const PasswordEntry& entry);
