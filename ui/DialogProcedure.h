// The one shape of the program's plain dialog procedures, modal or modeless. A dialog file
// writes its OnInitDialog and its OnCommand; HandlePlainDialogMessage routes WM_INITDIALOG
// and WM_COMMAND to them, makes the dialog and its labels white, and hands any other
// message to the dialog's OnMessage when it has one. The procedure itself is one line:
//
//   return HandleAtBoundary("AboutDlgProc", HandlePlainDialogMessage<OnInitDialog, EndWithButton<IDOK, IDCANCEL>>,
//                           dialog, message, wParam, lParam);
#pragma once

#include <windows.h>

using DialogInitHandler = INT_PTR (*)(HWND dialog, LPARAM initialValue);
using DialogCommandHandler = INT_PTR (*)(HWND dialog, int id, int notification);
using DialogMessageHandler = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// What a dialog procedure returns for WM_CTLCOLORDLG and WM_CTLCOLORSTATIC: every dialog
// of the program but Find is white.
INT_PTR DialogColourResult();

template <DialogInitHandler OnInit, DialogCommandHandler OnCommand, DialogMessageHandler OnMessage = nullptr>
INT_PTR HandlePlainDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:     return OnInit(dialog, lParam);
    case WM_COMMAND:        return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_CTLCOLORDLG:    return DialogColourResult();
    case WM_CTLCOLORSTATIC: return DialogColourResult();
    default:                break;
    }
    if constexpr (OnMessage != nullptr)
        return OnMessage(dialog, message, wParam, lParam);
    return FALSE;
}

// The commands of a dialog that ends with the button pressed: each of Buttons (and Esc,
// when IDCANCEL is among them) ends it with its own identifier.
template <int... Buttons> INT_PTR EndWithButton(HWND dialog, int id, int)
{
    if (((id != Buttons) && ...))
        return FALSE;
    EndDialog(dialog, id);
    return TRUE;
}

// The commands of a dialog of fields with OK and Cancel: OK goes to Ok, which ends the
// dialog once what was typed is accepted; Cancel and Esc end it with IDCANCEL.
template <INT_PTR (*Ok)(HWND dialog)> INT_PTR OkCancelCommand(HWND dialog, int id, int)
{
    switch (id) {
    case IDOK:     return Ok(dialog);
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default:       return FALSE;
    }
}
