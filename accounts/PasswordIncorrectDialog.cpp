#include "accounts/PasswordIncorrectDialog.h"

#include "resources/ResourceIds.h"
#include "ui/CallbackGuard.h"
#include "ui/ModalDialog.h"

namespace {

INT_PTR OnInitDialog(HWND dialog)
{
    PlaceDialog(dialog, DLG_PASSWORD_INCORRECT, DIALOG_FONT_HEADING, 0);
    return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id)
{
    if (id != IDC_RETRY && id != IDCANCEL)
        return FALSE;
    EndDialog(dialog, id);
    return TRUE;
}

INT_PTR HandlePasswordIncorrectMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:     return OnInitDialog(dialog);
    case WM_COMMAND:        return OnCommand(dialog, LOWORD(wParam));
    case WM_CTLCOLORDLG:    return DialogColourResult();
    case WM_CTLCOLORSTATIC: return DialogColourResult();
    default:                return FALSE;
    }
}

INT_PTR CALLBACK PasswordIncorrectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("PasswordIncorrectDlgProc", HandlePasswordIncorrectMessage, dialog, message, wParam,
                            lParam);
}

} // namespace

int RunPasswordIncorrect(HWND owner)
{
    return RunModalDialog(owner, DLG_PASSWORD_INCORRECT, PasswordIncorrectDlgProc, 0);
}
