/*
 * Runs the modal account choice and passes the identifier that ended it back to the caller; the
 * dialog keeps no state of its own, so its initialization parameter is 0.
 */
#include "accounts/AccountChoiceDialog.h"

#include "resources/ResourceIds.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"

namespace {

INT_PTR OnInitDialog(HWND dialog, LPARAM)
{
    PlaceDialog(dialog, DLG_ACCOUNT, DIALOG_FONT_HEADING, 0);
    SetFocus(GetDlgItem(dialog, IDC_START_OPEN));
    // FALSE keeps the focus set here; TRUE would let the dialog manager move it to its own default
    // control.
    return FALSE;
}

// Create and Open end the dialog with their identifiers, Quit and Esc with IDCANCEL.
constexpr DialogCommandHandler OnCommand = EndWithButton<IDC_START_CREATE, IDC_START_OPEN, IDCANCEL>;

INT_PTR CALLBACK AccountChoiceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("AccountChoiceDlgProc", HandlePlainDialogMessage<OnInitDialog, OnCommand>, dialog, message,
                            wParam, lParam);
}

} // namespace

int RunAccountChoiceDialog(HWND owner)
{
    return RunModalDialog(owner, DLG_ACCOUNT, AccountChoiceDlgProc, 0);
}
