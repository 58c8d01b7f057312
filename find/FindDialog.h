// The modeless Find dialog (dialog 20): the text to find and the two check boxes; "&Find
// Next" sends the find message (find/FindMessage.h) to the main window.
#pragma once

#include <windows.h>

#include <string>

#include "ui/DialogBaseClass.h"

class FindDialog : public DialogBaseClass {
public:
    FindDialog() = default;
    ~FindDialog() override;

    // Registers the find message if that has not succeeded yet, then opens a new dialog
    // window owned by owner.
    void Show(HWND owner);
    // Destroys the dialog window if it exists.
    void Close();
    void SetFindText(const std::string& text) { m_FindText = text; }
    std::string GetFindText() const { return m_FindText; }
    bool WholeWordChecked() const { return m_WholeWord; }
    bool MatchCaseChecked() const { return m_MatchCase; }
    // The dialog window while it is shown, else null.
    HWND DialogWindow() const;

protected:
    DialogId GetDialogId() override { return DLG_FIND; }
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnDlgCommand(int id, HWND control, UINT notification) override;

private:
    void ReadControls();
    void EnableFindNext();
    void DisableFindNext();

    std::string m_FindText;
    bool m_WholeWord = false;
    bool m_MatchCase = false;
    HWND m_Owner = nullptr;
    HWND m_DialogWindow = nullptr;
};

// The one Find dialog of the process, created on first use.
FindDialog& TheFindDialog();

// Closes the Find dialog if it is open; the register and the account code call it before
// they show a message.
void CloseFindDialog();

// The Find dialog's window for the message loop, or null while it is not shown.
HWND FindDialogWindow();
