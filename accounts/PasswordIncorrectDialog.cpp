/*
 * Offers Retry or Quit and hands the pressed button's identifier back to the caller; the dialog
 * keeps no state.
 */
#include "accounts/PasswordIncorrectDialog.h"

#include "resources/ResourceIds.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"

namespace {

INT_PTR OnInitDialog(HWND dialog, LPARAM)
{
    PlaceDialog(dialog, DLG_PASSWORD_INCORRECT, DIALOG_FONT_HEADING, 0);
    return TRUE;
}

// Retry and Quit (or Esc) end the dialog with their identifiers.
constexpr DialogCommandHandler OnCommand = EndWithButton<IDC_RETRY, IDCANCEL>;

INT_PTR CALLBACK PasswordIncorrectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("PasswordIncorrectDlgProc", HandlePlainDialogMessage<OnInitDialog, OnCommand>, dialog,
                            message, wParam, lParam);
}

} // namespace

// The result of RunModalDialog is passed on unchanged, so callers should compare it with IDC_RETRY
// rather than look for one particular Quit value.
int RunPasswordIncorrect(HWND owner)
{
    return RunModalDialog(owner, DLG_PASSWORD_INCORRECT, PasswordIncorrectDlgProc, 0);
}
