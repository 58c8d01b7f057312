#include "accounts/DeleteVerificationDialog.h"

#include "resources/ResourceIds.h"
#include "storage/AccountCompanions.h"
#include "storage/FileOps.h"
#include "transactions/AccountState.h"
#include "ui/CallbackGuard.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"

#include <string>

namespace {

INT_PTR OnDeleteConfirmed(HWND dialog)
{
    const char* path = g_AccountState.m_SelectedPath;
    if (DeleteAccountFiles(path) != FILE_ERROR_NONE) {
        std::string text = std::string("Unable to delete account ") + path + ".";
        ShowMessageBox(dialog, text.c_str(), "File Error");
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    EndDialog(dialog, IDOK);
    return TRUE;
}

INT_PTR OnInitDialog(HWND dialog)
{
    PlaceDialog(dialog, DLG_DELETE_VERIFICATION, DIALOG_FONT_HEADING, 0);
    SetDlgItemTextA(dialog, IDC_ACCOUNT_LIST, g_AccountState.m_ChosenName);
    SetDlgItemTextA(dialog, IDC_ACCOUNT_FILE_NAME, g_AccountState.m_ChosenFileName);
    return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id)
{
    switch (id) {
    case IDOK:     return OnDeleteConfirmed(dialog);
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default:       return FALSE;
    }
}

INT_PTR HandleDeleteVerificationMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:     return OnInitDialog(dialog);
    case WM_COMMAND:        return OnCommand(dialog, LOWORD(wParam));
    case WM_CTLCOLORDLG:    return DialogColourResult();
    case WM_CTLCOLORSTATIC: return DialogColourResult();
    default:                return FALSE;
    }
}

INT_PTR CALLBACK DeleteVerificationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("DeleteVerificationDlgProc", HandleDeleteVerificationMessage, dialog, message, wParam,
                            lParam);
}

} // namespace

int RunDeleteVerification(HWND owner)
{
    return RunModalDialog(owner, DLG_DELETE_VERIFICATION, DeleteVerificationDlgProc, 0);
}
