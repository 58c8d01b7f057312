/*
 * Runs the password prompts one after another and changes the password fields of
 * g_Options.m_Record. Every command first tests IsPasswordSet and turns away a user for whom it
 * makes no sense. A change follows a fixed order: copy the old fields, alter the record in memory,
 * save the options, and put the copy back if storing or saving fails. Success is reported only
 * after the save, so memory and message agree on which password is in force.
 */
#include "accounts/PasswordCommands.h"

#include "accounts/PasswordDialog.h"
#include "accounts/PasswordIncorrectDialog.h"
#include "diag/Log.h"
#include "options/OptionsInit.h"
#include "options/PasswordVerifier.h"
#include "resources/ResourceIds.h"
#include "ui/MessageBox.h"

#include <cstring>
#include <string>

namespace {

const char PROTECT_CAPTION[] = "Password Protect";
const char ERROR_CAPTION[] = "Password Error";
const char REMOVE_CAPTION[] = "Remove Password";

// The password fields of the options record, to put back when a change was not saved.
struct StoredPassword {
    unsigned char m_Salt[PASSWORD_SALT_SIZE];
    unsigned char m_Field[PASSWORD_FIELD_SIZE];

    // Must be built before SetPassword or ClearPassword touches the record, since it copies
    // whatever is there at that moment. Salt and field are kept and restored as a pair; putting
    // back only one would mix the old password's data with the new one's.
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
    // The caller has already changed the record in memory, so a failed save must undo that here.
    // Otherwise this session would ask for a password the user was told had not been saved.
    before.PutBack(g_Options.m_Record);
    std::string text = std::string("The password could not be saved to ") + g_Options.Path() + ".";
    ShowMessageBox(mainWindow, text.c_str(), "Password");
    return false;
}

bool StoreNewPassword(HWND mainWindow, const PasswordEntry& entry)
{
    StoredPassword before(g_Options.m_Record);
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
    SetPasswordResult result = SetPassword(g_Options.m_Record, entry.m_Text);
    // The earlier cursor returns before the result is looked at, so neither the error box nor the
    // save that follows runs under the wait cursor.
    SetCursor(previous);
    if (result != PASSWORD_STORED) {
        LogPrintf("The new password was not stored: SetPassword result %i", static_cast<int>(result));
        // Whatever SetPassword left in the fields is overwritten, so the previous password, or the
        // state of having none, stays in force.
        before.PutBack(g_Options.m_Record);
        ShowMessageBox(mainWindow, "The password could not be set.", ERROR_CAPTION);
        return false;
    }
    return SavePasswordChange(mainWindow, before);
}

} // namespace

int CheckPassword(HWND mainWindow)
{
    if (!IsPasswordSet(g_Options.m_Record))
        return PASSWORD_GO_ON;
    for (;;) {
        // Built anew on each round, so a retry starts with empty entries and the wrong text is
        // wiped by the PasswordEntry destructor when the round ends.
        PasswordDialog prompt = {DLG_PASSWORD, {}, {}};
        if (!RunPasswordDialog(mainWindow, prompt))
            return PASSWORD_GO_BACK;
        if (IsThePassword(prompt.m_Entry))
            return PASSWORD_GO_ON;
        int choice = RunPasswordIncorrect(mainWindow);
        // Only an explicit Retry loops; every other result, Esc included, counts as Quit.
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
    // A mismatch starts again at the first dialog rather than at the confirmation, because the
    // typing error may be in either entry. Cancelling either dialog leaves the record untouched.
    for (;;) {
        PasswordDialog first = {DLG_CREATE_PASSWORD, {}, {}};
        if (!RunPasswordDialog(mainWindow, first))
            return;
        PasswordDialog again = {DLG_CONFIRM_PASSWORD, {}, {}};
        if (!RunPasswordDialog(mainWindow, again))
            return;
        if (again.m_Entry.Matches(first.m_Entry)) {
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
        ShowMessageBox(mainWindow, "You do not have a password.\nSelect \"Create Password\" instead.", PROTECT_CAPTION);
        return;
    }
    // OK in this dialog has already verified the old password and checked both lengths, so only
    // the new entry is still to be confirmed. Unlike CreatePassword, a mismatch here ends the
    // command, and the user has to choose it again.
    PasswordDialog change = {DLG_CHANGE_PASSWORD, {}, {}};
    if (!RunPasswordDialog(mainWindow, change))
        return;
    PasswordDialog again = {DLG_CONFIRM_NEW_PASSWORD, {}, {}};
    if (!RunPasswordDialog(mainWindow, again))
        return;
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
    PasswordDialog current = {DLG_REMOVE_PASSWORD, {}, {}};
    if (!RunPasswordDialog(mainWindow, current))
        return;
    int answer = ShowMessageBox(mainWindow, "Are you sure you want to remove password protection?", REMOVE_CAPTION,
                                MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES)
        return;
    // Taken only after the password was verified by the dialog and the user answered Yes, directly
    // before ClearPassword empties what it copies.
    StoredPassword before(g_Options.m_Record);
    ClearPassword(g_Options.m_Record);
    if (SavePasswordChange(mainWindow, before))
        ShowMessageBox(mainWindow, "Password protection has been removed.", REMOVE_CAPTION);
}
