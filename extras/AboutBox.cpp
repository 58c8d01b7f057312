/*
 * Runs the About box as a modal dialog: RunAboutBox hands AboutDlgProc to the dialog runner, and
 * initialisation gives the link control its address.
 */
#include "extras/AboutBox.h"

#include "extras/HotLinkText.h"
#include "resources/ResourceIds.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"
#include "ui/UiContext.h"

namespace {

INT_PTR OnInitDialog(HWND dialog, LPARAM)
{
    // The address travels in wParam, and the control keeps its own copy.
    SendDlgItemMessageA(dialog, IDC_HOT_LINK, HLM_SETLINK, reinterpret_cast<WPARAM>(MAKER_WEB_ADDRESS), 0);
    PlaceDialog(dialog, DLG_ABOUT, DIALOG_FONT_HEADING, 0);
    // TRUE lets the dialog manager give the first control the focus.
    return TRUE;
}

// OK ends the box with 1, Esc with 2.
constexpr DialogCommandHandler OnCommand = EndWithButton<IDOK, IDCANCEL>;

} // namespace

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("AboutDlgProc", HandlePlainDialogMessage<OnInitDialog, OnCommand>, dialog, message, wParam,
                            lParam);
}

int RunAboutBox(HWND owner)
{
    return RunModalDialog(owner, DLG_ABOUT, AboutDlgProc, 0);
}
