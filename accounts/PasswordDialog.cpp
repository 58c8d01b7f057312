/*
 * Runs all the password dialogs through one dialog procedure, with the dialog number in the
 * caller's PasswordDialog deciding which rule applies. RunPasswordDialog passes that object's
 * address to OnInitDialog, which keeps it in DWLP_USER for the later messages. OK reads both
 * entries into the object, CheckEntries picks the rule, and the dialog closes only if the rule
 * accepts. The caller therefore finds the typed text in its own object and must keep that object
 * alive during the call.
 */
#include "accounts/PasswordDialog.h"

#include "options/OptionsInit.h"
#include "resources/ResourceIds.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"
#include "ui/MessageBox.h"

namespace {

const char ERROR_CAPTION[] = "Password Error";
const char INCORRECT_CAPTION[] = "Password Incorrect";

const char LENGTH_MESSAGE[] = "Your password needs to be between 1 to 8 characters long.";
const char OLD_LENGTH_MESSAGE[] = "Your old password needs to be between 1 to 8 characters long.";
const char NEW_LENGTH_MESSAGE[] = "Your new password needs to be between 1 to 8 characters long.";
const char NOT_CORRECT_MESSAGE[] = "The password you entered is not correct.";
const char OLD_NOT_CORRECT_MESSAGE[] = "The old password you entered is not correct.";

constexpr char MASK_CHARACTER = '*';

PasswordDialog* StateOf(HWND dialog)
{
    return reinterpret_cast<PasswordDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void ReadEntry(HWND dialog, int control, PasswordEntry& entry)
{
    // Clearing first wipes the text of an earlier refused attempt. It also leaves an entry whose
    // control is missing from this dialog empty, with length 0.
    entry.Clear();
    HWND edit = GetDlgItem(dialog, control);
    if (!edit)
        return;
    // The length is that of the whole text, while m_Text is cut to its buffer. Twelve typed
    // characters give m_Length 12 but only eight in m_Text, which is how HasValidLength and
    // Matches can still tell them from an eight-character password.
    entry.m_Length = GetWindowTextLengthA(edit);
    GetWindowTextA(edit, entry.m_Text, sizeof entry.m_Text);
}

// Shows the refusal owned by the dialog and puts the focus back on the entry, selected.
bool Refuse(HWND dialog, int control, const char* text, const char* caption)
{
    ShowMessageBox(dialog, text, caption);
    HWND edit = GetDlgItem(dialog, control);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    return false;
}

bool CheckEntryLength(HWND dialog, PasswordDialog& state)
{
    if (!state.m_Entry.HasValidLength())
        return Refuse(dialog, IDC_PASSWORD_EDIT, LENGTH_MESSAGE, ERROR_CAPTION);
    return true;
}

bool CheckCurrentPassword(HWND dialog, PasswordDialog& state)
{
    // The length test has to come first: verification sees only the cut text, so a longer entry
    // that merely begins with the password must be stopped here.
    if (!CheckEntryLength(dialog, state))
        return false;
    if (!IsThePassword(state.m_Entry))
        return Refuse(dialog, IDC_PASSWORD_EDIT, NOT_CORRECT_MESSAGE, INCORRECT_CAPTION);
    return true;
}

bool CheckOldAndNewPasswords(HWND dialog, PasswordDialog& state)
{
    // Both lengths are tested before the slow verification. With an old entry of 5 characters and
    // a new one of 9, the user is sent to the new field at once and the old password is not
    // verified in that attempt.
    if (!state.m_Entry.HasValidLength())
        return Refuse(dialog, IDC_PASSWORD_EDIT, OLD_LENGTH_MESSAGE, ERROR_CAPTION);
    if (!state.m_NewEntry.HasValidLength())
        return Refuse(dialog, IDC_NEW_PASSWORD_EDIT, NEW_LENGTH_MESSAGE, ERROR_CAPTION);
    if (!IsThePassword(state.m_Entry))
        return Refuse(dialog, IDC_PASSWORD_EDIT, OLD_NOT_CORRECT_MESSAGE, INCORRECT_CAPTION);
    return true;
}

// The confirmations and the start-up prompt take any entry: the caller compares them.
bool CheckEntries(HWND dialog, PasswordDialog& state)
{
    switch (state.m_Id) {
    case DLG_CREATE_PASSWORD: return CheckEntryLength(dialog, state);
    case DLG_REMOVE_PASSWORD: return CheckCurrentPassword(dialog, state);
    case DLG_CHANGE_PASSWORD: return CheckOldAndNewPasswords(dialog, state);
    default:                  return true;
    }
}

// The dialogs' own entries are masked only in dialog 15; the others are masked here.
void MaskEntry(HWND dialog, int control)
{
    HWND edit = GetDlgItem(dialog, control);
    // A control that already has a mask character keeps it, and a dialog without the second entry
    // is skipped through the null handle.
    if (edit && SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0) == 0)
        SendMessageA(edit, EM_SETPASSWORDCHAR, MASK_CHARACTER, 0);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM initialValue)
{
    // Must precede StateOf, which would return null until the pointer is stored.
    SetWindowLongPtrA(dialog, DWLP_USER, initialValue);
    PlaceDialog(dialog, StateOf(dialog)->m_Id, DIALOG_FONT_HEADING, 0);
    MaskEntry(dialog, IDC_PASSWORD_EDIT);
    MaskEntry(dialog, IDC_NEW_PASSWORD_EDIT);
    SetFocus(GetDlgItem(dialog, IDC_PASSWORD_EDIT));
    // FALSE tells Windows that the focus has been set here; TRUE would let it choose the control
    // itself.
    return FALSE;
}

INT_PTR OnOk(HWND dialog)
{
    // Null until OnInitDialog has stored the pointer, so a command arriving earlier is left
    // unhandled.
    if (!StateOf(dialog))
        return FALSE;
    PasswordDialog& state = *StateOf(dialog);
    ReadEntry(dialog, IDC_PASSWORD_EDIT, state.m_Entry);
    ReadEntry(dialog, IDC_NEW_PASSWORD_EDIT, state.m_NewEntry);
    if (CheckEntries(dialog, state))
        EndDialog(dialog, IDOK);
    return TRUE;
}

INT_PTR CALLBACK PasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("PasswordDlgProc", HandlePlainDialogMessage<OnInitDialog, OkCancelCommand<OnOk>>, dialog,
                            message, wParam, lParam);
}

} // namespace

bool RunPasswordDialog(HWND owner, PasswordDialog& dialog)
{
    return RunModalDialog(owner, dialog.m_Id, PasswordDlgProc, reinterpret_cast<LPARAM>(&dialog)) == IDOK;
}

bool IsThePassword(const PasswordEntry& entry)
{
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
    bool matches = VerifyPassword(g_Options.m_Record, entry.m_Text);
    SetCursor(previous);
    return matches;
}
