/*
 * Shows the account chosen earlier and deletes its files when OK is pressed. The dialog is given
 * no parameter: name, file name and path all come from g_AccountState, which must be filled before
 * RunDeleteVerification is called.
 */
#include "accounts/DeleteVerificationDialog.h"

#include "resources/ResourceIds.h"
#include "storage/AccountCompanions.h"
#include "storage/FileOps.h"
#include "transactions/AccountState.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"
#include "ui/MessageBox.h"

#include <string>

namespace {

INT_PTR OnDeleteConfirmed(HWND dialog)
{
    const char* path = g_AccountState.m_SelectedPath;
    // Failure also closes the dialog, but with IDCANCEL, so a caller that gets IDOK knows
    // DeleteAccountFiles reported no error. The message comes before EndDialog because the dialog
    // is its owner.
    if (DeleteAccountFiles(path) != FILE_ERROR_NONE) {
        std::string text = std::string("Unable to delete account ") + path + ".";
        ShowMessageBox(dialog, text.c_str(), "File Error");
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    EndDialog(dialog, IDOK);
    return TRUE;
}

INT_PTR OnInitDialog(HWND dialog, LPARAM)
{
    PlaceDialog(dialog, DLG_DELETE_VERIFICATION, DIALOG_FONT_HEADING, 0);
    SetDlgItemTextA(dialog, IDC_ACCOUNT_LIST, g_AccountState.m_ChosenName);
    SetDlgItemTextA(dialog, IDC_ACCOUNT_FILE_NAME, g_AccountState.m_ChosenFileName);
    return TRUE;
}

INT_PTR CALLBACK DeleteVerificationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("DeleteVerificationDlgProc",
                            HandlePlainDialogMessage<OnInitDialog, OkCancelCommand<OnDeleteConfirmed>>, dialog, message,
                            wParam, lParam);
}

} // namespace

int RunDeleteVerification(HWND owner)
{
    return RunModalDialog(owner, DLG_DELETE_VERIFICATION, DeleteVerificationDlgProc, 0);
}
