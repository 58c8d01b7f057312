#include "extras/AboutBox.h"

#include "extras/HotLinkText.h"
#include "resources/ResourceIds.h"
#include "ui/CallbackGuard.h"
#include "ui/ModalDialog.h"
#include "ui/UiContext.h"

namespace {

INT_PTR OnInitDialog(HWND dialog)
{
    SendDlgItemMessageA(dialog, IDC_HOT_LINK, HLM_SETLINK, reinterpret_cast<WPARAM>(MAKER_WEB_ADDRESS), 0);
    PlaceDialog(dialog, DLG_ABOUT, DIALOG_FONT_HEADING, 0);
    return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id)
{
    if (id != IDOK && id != IDCANCEL)
        return FALSE;
    EndDialog(dialog, id);
    return TRUE;
}

INT_PTR HandleAboutMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:     return OnInitDialog(dialog);
    case WM_COMMAND:        return OnCommand(dialog, LOWORD(wParam));
    case WM_CTLCOLORDLG:    return DialogColourResult();
    case WM_CTLCOLORSTATIC: return DialogColourResult();
    default:                return FALSE;
    }
}

} // namespace

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("AboutDlgProc", HandleAboutMessage, dialog, message, wParam, lParam);
}

int RunAboutBox(HWND owner)
{
    return RunModalDialog(owner, DLG_ABOUT, AboutDlgProc, 0);
}
