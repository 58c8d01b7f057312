/*
 * Offers the choice between creating an account, opening one and quitting as a modal dialog that
 * ends with the ID of the pressed button, so RunAccountChoiceDialog needs no other channel for the
 * result. Messages pass from AccountChoiceDlgProc through HandleAtBoundary to a switch on the
 * message.
 */
#include "accounts/AccountChoiceDialog.h"

#include "resources/ResourceIds.h"
#include "ui/CallbackGuard.h"
#include "ui/ModalDialog.h"

namespace {

INT_PTR OnInitDialog(HWND dialog)
{
    PlaceDialog(dialog, DLG_ACCOUNT, DIALOG_FONT_HEADING, 0);
    SetFocus(GetDlgItem(dialog, IDC_START_OPEN));
    // FALSE keeps the focus set above; TRUE would let Windows give it to its own default control.
    return FALSE;
}

INT_PTR OnCommand(HWND dialog, int id)
{
    if (id != IDC_START_CREATE && id != IDC_START_OPEN && id != IDCANCEL)
        return FALSE;
    EndDialog(dialog, id);
    return TRUE;
}

INT_PTR HandleAccountChoiceMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:     return OnInitDialog(dialog);
    case WM_COMMAND:        return OnCommand(dialog, LOWORD(wParam));
    case WM_CTLCOLORDLG:    return DialogColourResult();
    case WM_CTLCOLORSTATIC: return DialogColourResult();
    default:                return FALSE;
    }
}

INT_PTR CALLBACK AccountChoiceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("AccountChoiceDlgProc", HandleAccountChoiceMessage, dialog, message, wParam, lParam);
}

} // namespace

int RunAccountChoiceDialog(HWND owner)
{
    return RunModalDialog(owner, DLG_ACCOUNT, AccountChoiceDlgProc, 0);
}
