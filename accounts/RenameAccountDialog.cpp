/*
 * Edits a name in a modal dialog, working on the caller's strings through a RenameEntry whose
 * address is kept in DWLP_USER. The new name is written only when OK accepts it, so a cancelled
 * dialog leaves the caller's string as it was.
 */
#include "accounts/RenameAccountDialog.h"

#include "resources/ResourceIds.h"
#include "storage/AccountRename.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"
#include "ui/MessageBox.h"

namespace {

struct RenameEntry {
    const std::string* m_CurrentName;
    std::string* m_NewName;
};

RenameEntry* EntryOf(HWND dialog)
{
    return reinterpret_cast<RenameEntry*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

INT_PTR OnInitDialog(HWND dialog, LPARAM entry)
{
    SetWindowLongPtrA(dialog, DWLP_USER, entry);
    PlaceDialog(dialog, DLG_RENAME_ACCOUNT, DIALOG_FONT_HEADING, 0);
    const char* name = EntryOf(dialog)->m_CurrentName->c_str();
    // A name is shown as it is, an ampersand included, not as a mnemonic.
    HWND shown = GetDlgItem(dialog, IDC_OLD_NAME);
    // The new bit is added to the style already there, so the control's other settings survive.
    // Without it "R&D" would appear as "RD" with the D underlined.
    SetWindowLongPtrA(shown, GWL_STYLE, GetWindowLongPtrA(shown, GWL_STYLE) | SS_NOPREFIX);
    SetWindowTextA(shown, name);
    HWND edit = GetDlgItem(dialog, IDC_NEW_NAME);
    // The limit applies to typing, not to text set by the program; GetWindowTextA in OnOk cuts to
    // the same length through its buffer.
    SendMessageA(edit, EM_LIMITTEXT, ACCOUNT_NAME_MAX_LENGTH, 0);
    SetWindowTextA(edit, name);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    return FALSE;
}

INT_PTR OnOk(HWND dialog)
{
    RenameEntry* entry = EntryOf(dialog);
    if (!entry)
        return FALSE;
    HWND edit = GetDlgItem(dialog, IDC_NEW_NAME);
    char typed[ACCOUNT_NAME_MAX_LENGTH + 1] = {};
    GetWindowTextA(edit, typed, sizeof typed);
    // Returning without EndDialog keeps the dialog open for another try, and newName is still
    // untouched.
    if (typed[0] == '\0') {
        SetFocus(edit);
        ShowMessageBox(dialog, "Account must have a name.", "Name Error");
        return TRUE;
    }
    *entry->m_NewName = typed;
    EndDialog(dialog, IDOK);
    return TRUE;
}

INT_PTR CALLBACK RenameAccountDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("RenameAccountDlgProc", HandlePlainDialogMessage<OnInitDialog, OkCancelCommand<OnOk>>,
                            dialog, message, wParam, lParam);
}

} // namespace

int RunRenameAccountDialog(HWND owner, const std::string& currentName, std::string& newName)
{
    // Lives on this stack frame, which is enough because the modal call does not return before the
    // dialog has ended.
    RenameEntry entry = {&currentName, &newName};
    return RunModalDialog(owner, DLG_RENAME_ACCOUNT, RenameAccountDlgProc, reinterpret_cast<LPARAM>(&entry));
}
