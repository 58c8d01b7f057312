/*
 * Asks for the program password at start and runs the commands that create, change and remove it,
 * working on g_Options.m_Record. Each command keeps a PasswordDialog on its stack and hands its
 * address to the dialog procedure through RunPasswordDialog. OK copies the edit texts into that
 * state and m_Check decides whether the dialog may end, after which the command goes on with the
 * entries left there. A change is made in the record first and then written to the options file,
 * with a StoredPassword taken beforehand so that a failure can be undone.
 */
#include "accounts/AccountPassword.h"

#include "diag/Log.h"
#include "options/OptionsInit.h"
#include "options/PasswordVerifier.h"
#include "resources/ResourceIds.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"
#include "ui/UiContext.h"

#include <cstring>
#include <string>

namespace {

const char PROTECT_CAPTION[] = "Password Protect";
const char ERROR_CAPTION[] = "Password Error";
const char INCORRECT_CAPTION[] = "Password Incorrect";
const char REMOVE_CAPTION[] = "Remove Password";

const char LENGTH_MESSAGE[] = "Your password needs to be between 1 to 8 characters long.";
const char OLD_LENGTH_MESSAGE[] = "Your old password needs to be between 1 to 8 characters long.";
const char NEW_LENGTH_MESSAGE[] = "Your new password needs to be between 1 to 8 characters long.";
const char NOT_CORRECT_MESSAGE[] = "The password you entered is not correct.";
const char OLD_NOT_CORRECT_MESSAGE[] = "The old password you entered is not correct.";

// The extra byte is for the terminating null that GetWindowTextA writes.
constexpr size_t ENTRY_SIZE = PASSWORD_MAX_LENGTH + 1;
constexpr char MASK_CHARACTER = '*';

// One typed password: its first eight characters and the length of the whole text.
struct PasswordEntry {
    char m_Text[ENTRY_SIZE] = {};
    // May exceed what m_Text holds: twelve typed characters leave eight in m_Text and 12 here,
    // which is how HasValidLength can tell that the text was too long.
    int m_Length = 0;

    // Wipes the typed password on every way out of a command, early returns included.
    ~PasswordEntry() { Clear(); }
    void Clear()
    {
        // Unlike memset, SecureZeroMemory is not dropped by the optimizer when the buffer is about
        // to go out of scope.
        SecureZeroMemory(m_Text, sizeof m_Text);
        m_Length = 0;
    }
    bool HasValidLength() const { return m_Length >= 1 && m_Length <= static_cast<int>(PASSWORD_MAX_LENGTH); }
    bool Matches(const PasswordEntry& other) const
    {
        // The lengths tell apart entries whose kept characters agree: "abcdefgh" and "abcdefghi"
        // both leave "abcdefgh" in m_Text, but their lengths are 8 and 9.
        return m_Length == other.m_Length && std::strcmp(m_Text, other.m_Text) == 0;
    }
};

// Declared ahead because EntryCheck takes a PasswordDialog and PasswordDialog holds an EntryCheck.
struct PasswordDialog;
// Checks the entries when OK is pressed; true ends the dialog with OK, false keeps it open
// after the user has been told why.
using EntryCheck = bool (*)(HWND dialog, PasswordDialog& state);

// What one password dialog works on: its number, the entries of its one or two edit
// controls (2300, and 2301 in dialog 18) and the check of its OK button.
struct PasswordDialog {
    DialogId m_Id;
    EntryCheck m_Check;
    PasswordEntry m_Entry;
    PasswordEntry m_NewEntry;
};

// Null until OnInitDialog has stored the pointer, so a handler that can run earlier must test it.
PasswordDialog* StateOf(HWND dialog)
{
    return reinterpret_cast<PasswordDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Clearing first means that a control the dialog does not have gives an empty entry of length 0,
// and that nothing of an earlier, refused entry remains.
void ReadEntry(HWND dialog, int control, PasswordEntry& entry)
{
    entry.Clear();
    HWND edit = GetDlgItem(dialog, control);
    if (!edit)
        return;
    // The length is that of the whole text, while the next call copies only what fits in m_Text
    // and terminates it.
    entry.m_Length = GetWindowTextLengthA(edit);
    GetWindowTextA(edit, entry.m_Text, sizeof entry.m_Text);
}

// Shows the refusal owned by the dialog and puts the focus back on the entry, selected.
bool Refuse(HWND dialog, int control, const char* text, const char* caption)
{
    // The box comes before the focus change, because closing it activates the dialog again and
    // could move the focus.
    ShowMessageBox(dialog, text, caption);
    HWND edit = GetDlgItem(dialog, control);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // The constant result lets a check refuse and keep the dialog open in one return statement.
    return false;
}

// For the start-up prompt and the confirmations, whose entry the caller judges after the dialog
// has closed; even an empty one ends the dialog.
bool AcceptAnyEntry(HWND, PasswordDialog&)
{
    return true;
}

bool CheckEntryLength(HWND dialog, PasswordDialog& state)
{
    if (!state.m_Entry.HasValidLength())
        return Refuse(dialog, IDC_PASSWORD_EDIT, LENGTH_MESSAGE, ERROR_CAPTION);
    return true;
}

// Verifying takes a noticeable moment; the wait cursor shows it.
bool IsThePassword(const PasswordEntry& entry)
{
    // A null instance loads the system's own cursor; the former one is kept so it can be put back
    // after the check.
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
    bool matches = VerifyPassword(g_Options.m_Record, entry.m_Text);
    SetCursor(previous);
    return matches;
}

// The length is judged first, so an empty or overlong entry gets the length message and the slow
// verification is not run for it.
bool CheckCurrentPassword(HWND dialog, PasswordDialog& state)
{
    if (!CheckEntryLength(dialog, state))
        return false;
    if (!IsThePassword(state.m_Entry))
        return Refuse(dialog, IDC_PASSWORD_EDIT, NOT_CORRECT_MESSAGE, INCORRECT_CAPTION);
    return true;
}

// Both lengths are judged before the old password is verified, so the slow step runs only when the
// new entry could be used. A wrong old password together with an empty new one therefore reports
// the new one's length first.
bool CheckOldAndNewPasswords(HWND dialog, PasswordDialog& state)
{
    if (!state.m_Entry.HasValidLength())
        return Refuse(dialog, IDC_PASSWORD_EDIT, OLD_LENGTH_MESSAGE, ERROR_CAPTION);
    if (!state.m_NewEntry.HasValidLength())
        return Refuse(dialog, IDC_NEW_PASSWORD_EDIT, NEW_LENGTH_MESSAGE, ERROR_CAPTION);
    if (!IsThePassword(state.m_Entry))
        return Refuse(dialog, IDC_PASSWORD_EDIT, OLD_NOT_CORRECT_MESSAGE, INCORRECT_CAPTION);
    return true;
}

// The dialogs' own entries are masked only in dialog 15; the others are masked here.
void MaskEntry(HWND dialog, int control)
{
    // The edit is null for the second control in a dialog with one entry, and a mask the dialog
    // template has already set is kept.
    HWND edit = GetDlgItem(dialog, control);
    if (edit && SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0) == 0)
        SendMessageA(edit, EM_SETPASSWORDCHAR, MASK_CHARACTER, 0);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM initialValue)
{
    // Must come first: StateOf in the next line reads the pointer stored here.
    SetWindowLongPtrA(dialog, DWLP_USER, initialValue);
    PlaceDialog(dialog, StateOf(dialog)->m_Id, DIALOG_FONT_HEADING, 0);
    MaskEntry(dialog, IDC_PASSWORD_EDIT);
    MaskEntry(dialog, IDC_NEW_PASSWORD_EDIT);
    SetFocus(GetDlgItem(dialog, IDC_PASSWORD_EDIT));
    // FALSE makes the dialog manager leave the focus where SetFocus put it; TRUE would let it
    // choose the control.
    return FALSE;
}

// Both entries are read afresh at each press of OK, then judged; a refusal leaves the dialog open
// and the press still counts as handled.
INT_PTR OnOk(HWND dialog)
{
    // A command can arrive before WM_INITDIALOG has stored the state.
    if (!StateOf(dialog))
        return FALSE;
    PasswordDialog& state = *StateOf(dialog);
    ReadEntry(dialog, IDC_PASSWORD_EDIT, state.m_Entry);
    ReadEntry(dialog, IDC_NEW_PASSWORD_EDIT, state.m_NewEntry);
    if (state.m_Check(dialog, state))
        EndDialog(dialog, IDOK);
    return TRUE;
}

// Cancel ends the dialog without reading or checking the entries, so an invalid text never stops
// the user from leaving.
INT_PTR OnCommand(HWND dialog, int id)
{
    switch (id) {
    case IDOK:      return OnOk(dialog);
    case IDCANCEL:  EndDialog(dialog, IDCANCEL); return TRUE;
    default:        return FALSE;
    }
}

INT_PTR OnIncorrectInit(HWND dialog)
{
    PlaceDialog(dialog, DLG_PASSWORD_INCORRECT, DIALOG_FONT_HEADING, 0);
    return TRUE;
}

// The pressed button's id becomes the dialog's result, which CheckPassword compares with
// IDC_RETRY.
INT_PTR OnIncorrectCommand(HWND dialog, int id)
{
    if (id != IDC_RETRY && id != IDCANCEL)
        return FALSE;
    EndDialog(dialog, id);
    return TRUE;
}

// The dialog is modal, so a state on the caller's stack outlives it. Any result other than IDOK
// counts as cancelled.
bool RunPasswordDialog(HWND owner, PasswordDialog& state)
{
    return RunModalDialog(owner, state.m_Id, PasswordDlgProc, reinterpret_cast<LPARAM>(&state)) == IDOK;
}

// The password fields of the options record, to put back when a change was not saved.
struct StoredPassword {
    unsigned char m_Salt[PASSWORD_SALT_SIZE];
    unsigned char m_Field[PASSWORD_FIELD_SIZE];

    // Salt and password field are copied as a pair, so that PutBack never leaves one old and the
    // other new.
    explicit StoredPassword(const OptionsRecord& record)
    {
        std::memcpy(m_Salt, record.passwordSalt, sizeof m_Salt);
        std::memcpy(m_Field, record.password, sizeof m_Field);
    }
    void PutBack(OptionsRecord& record) const
    {
        std::memcpy(record.passwordSalt, m_Salt, sizeof m_Salt);
        std::memcpy(record.password, m_Field, sizeof m_Field);
    }
};

// Writes the options with the changed password at once, so that a password reported as set
// (or removed) is so at the next start. When the file cannot be written the user is told,
// and the password stays as it was before the command.
bool SavePasswordChange(HWND mainWindow, const StoredPassword& before)
{
    if (g_Options.SaveOptions())
        return true;
    // The record is restored before the box opens, so it already holds the former password while
    // the message is on screen.
    before.PutBack(g_Options.m_Record);
    std::string text = std::string("The password could not be saved to ") + g_Options.Path() + ".";
    ShowMessageBox(mainWindow, text.c_str(), "Password");
    return false;
}

// True only when both the record and the options file hold the new password; every failure has
// been reported to the user by then, so callers add only the success message.
bool StoreNewPassword(HWND mainWindow, const PasswordEntry& entry)
{
    // Has to be taken before SetPassword writes to the record.
    StoredPassword before(g_Options.m_Record);
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
    SetPasswordResult result = SetPassword(g_Options.m_Record, entry.m_Text);
    SetCursor(previous);
    if (result != PASSWORD_STORED) {
        LogPrintf("AccountPassword::StoreNewPassword: SetPassword result %i", static_cast<int>(result));
        // Undoes whatever SetPassword may have written before it failed; the file has not been
        // touched yet.
        before.PutBack(g_Options.m_Record);
        ShowMessageBox(mainWindow, "The password could not be set.", ERROR_CAPTION);
        return false;
    }
    return SavePasswordChange(mainWindow, before);
}

} // namespace

// Serves every password dialog except the incorrect-password one; what differs between them lies
// in the state passed with WM_INITDIALOG. For the colour messages a dialog procedure returns the
// brush directly as its result.
INT_PTR CALLBACK PasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:     return OnInitDialog(dialog, lParam);
    case WM_COMMAND:        return OnCommand(dialog, LOWORD(wParam));
    case WM_CTLCOLORDLG:    return DialogColourResult();
    case WM_CTLCOLORSTATIC: return DialogColourResult();
    default:                return FALSE;
    }
}

// Needs no state: the lParam is unused and the answer is carried by the dialog's result alone.
INT_PTR CALLBACK PasswordIncorrectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:     return OnIncorrectInit(dialog);
    case WM_COMMAND:        return OnIncorrectCommand(dialog, LOWORD(wParam));
    case WM_CTLCOLORDLG:    return DialogColourResult();
    case WM_CTLCOLORSTATIC: return DialogColourResult();
    default:                return FALSE;
    }
}

int CheckPassword(HWND mainWindow)
{
    if (!IsPasswordSet(g_Options.m_Record))
        return PASSWORD_GO_ON;
    for (;;) {
        // A new state each round, so a retry starts with an empty entry and the wrong one is wiped
        // when the round ends.
        PasswordDialog prompt = {DLG_PASSWORD, AcceptAnyEntry, {}, {}};
        if (!RunPasswordDialog(mainWindow, prompt))
            return PASSWORD_GO_BACK;
        if (IsThePassword(prompt.m_Entry))
            return PASSWORD_GO_ON;
        int choice = RunModalDialog(mainWindow, DLG_PASSWORD_INCORRECT, PasswordIncorrectDlgProc, 0);
        // Closing the dialog gives IDCANCEL, which counts as quitting just as the button does.
        if (choice != IDC_RETRY)
            return PASSWORD_QUIT;
    }
}

void CreatePassword(HWND mainWindow)
{
    if (IsPasswordSet(g_Options.m_Record)) {
        ShowMessageBox(mainWindow, "You already have a password.\nSelect \"Change Password\" instead.",
                       PROTECT_CAPTION);
        return;
    }
    // Entries that differ start the whole sequence again from the first dialog; cancelling either
    // dialog leaves the record unchanged.
    for (;;) {
        PasswordDialog first = {DLG_CREATE_PASSWORD, CheckEntryLength, {}, {}};
        if (!RunPasswordDialog(mainWindow, first))
            return;
        // Needs no length check of its own: it must match the first entry, whose length has been
        // judged.
        PasswordDialog again = {DLG_CONFIRM_PASSWORD, AcceptAnyEntry, {}, {}};
        if (!RunPasswordDialog(mainWindow, again))
            return;
        if (again.m_Entry.Matches(first.m_Entry)) {
            // On failure StoreNewPassword has already told the user, and the command ends either
            // way.
            if (StoreNewPassword(mainWindow, first.m_Entry))
                ShowMessageBox(mainWindow,
                               "Your password has been set. If you forget your password,\n"
                               "you can reset it by reinstalling Tillora.",
                               "Password Set");
            return;
        }
        ShowMessageBox(mainWindow, "The two passwords you entered do not match.\nTry again.", ERROR_CAPTION);
    }
}

void ChangePassword(HWND mainWindow)
{
    if (!IsPasswordSet(g_Options.m_Record)) {
        ShowMessageBox(mainWindow, "You do not have a password.\nSelect \"Create Password\" instead.",
                       PROTECT_CAPTION);
        return;
    }
    // Once this dialog ends with OK, the old password has been verified and m_NewEntry has a valid
    // length.
    PasswordDialog change = {DLG_CHANGE_PASSWORD, CheckOldAndNewPasswords, {}, {}};
    if (!RunPasswordDialog(mainWindow, change))
        return;
    PasswordDialog again = {DLG_CONFIRM_NEW_PASSWORD, AcceptAnyEntry, {}, {}};
    if (!RunPasswordDialog(mainWindow, again))
        return;
    // Unlike CreatePassword, a mismatch ends the command, so the user has to choose it again.
    if (!again.m_Entry.Matches(change.m_NewEntry)) {
        ShowMessageBox(mainWindow, "The two passwords you entered do not match.", ERROR_CAPTION);
        return;
    }
    if (StoreNewPassword(mainWindow, change.m_NewEntry))
        ShowMessageBox(mainWindow,
                       "Your new password has been set. If you forget your password,\n"
                       "you can reset it by reinstalling Tillora.",
                       "New Password Set");
}

void RemovePassword(HWND mainWindow)
{
    if (!IsPasswordSet(g_Options.m_Record)) {
        ShowMessageBox(mainWindow, "You have not created a password.", PROTECT_CAPTION);
        return;
    }
    // The current password is verified inside the dialog, before the user is asked to confirm the
    // removal.
    PasswordDialog current = {DLG_REMOVE_PASSWORD, CheckCurrentPassword, {}, {}};
    if (!RunPasswordDialog(mainWindow, current))
        return;
    int answer = ShowMessageBox(mainWindow, "Are you sure you want to remove password protection?",
                                REMOVE_CAPTION, MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES)
        return;
    // Taken before ClearPassword, so a failed save brings the password back and protection stays
    // on.
    StoredPassword before(g_Options.m_Record);
    ClearPassword(g_Options.m_Record);
    if (SavePasswordChange(mainWindow, before))
        ShowMessageBox(mainWindow, "Password protection has been removed.", REMOVE_CAPTION);
}
