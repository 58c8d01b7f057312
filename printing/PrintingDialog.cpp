#include "printing/PrintingDialog.h"

#include "diag/Log.h"
#include "resources/ResourceIds.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"

#include <cstdio>

namespace {

// The cancel flag lives in the dialog's user data.
constexpr LONG_PTR CANCEL_PRESSED = 1;

INT_PTR OnInitDialog(HWND dialog, LPARAM)
{
    SetWindowLongPtrA(dialog, DWLP_USER, 0);
    PlaceDialog(dialog, DLG_PRINTING, DIALOG_FONT_HEADING, 0);
    return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id, int)
{
    if (id != IDCANCEL)
        return FALSE;
    SetWindowLongPtrA(dialog, DWLP_USER, CANCEL_PRESSED);
    EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
    return TRUE;
}

} // namespace

INT_PTR CALLBACK PrintingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("PrintingDlgProc", HandlePlainDialogMessage<OnInitDialog, OnCommand>, dialog, message,
                            wParam, lParam);
}

HWND ShowPrintingDialog(HWND owner)
{
    // The owner is disabled before the dialog shows: showing and activating it can answer
    // messages that other threads send, and nobody may find the dialog up over a register
    // that still takes input.
    if (owner)
        EnableWindow(owner, FALSE);
    HWND dialog = CreateModelessDialog(owner, DLG_PRINTING, PrintingDlgProc, 0);
    if (!dialog) {
        LogPrintf("ShowPrintingDialog: CreateModelessDialog failed, error %lu", GetLastError());
        if (owner)
            EnableWindow(owner, TRUE);
        return nullptr;
    }
    return dialog;
}

void SetPrintingPage(HWND dialog, int page, int pageCount)
{
    // Two ten-digit numbers make 29 characters, so the text fits.
    char text[48];
    std::snprintf(text, sizeof text, "page %d of %d", page, pageCount);
    SetDlgItemTextA(dialog, IDC_PRINTING_DOCUMENT, text);
    UpdateWindow(dialog);
}

bool IsPrintingCancelled(HWND dialog)
{
    // Without a dialog nothing can be cancelled, so null answers false.
    return dialog && GetWindowLongPtrA(dialog, DWLP_USER) == CANCEL_PRESSED;
}

void ClosePrintingDialog(HWND dialog)
{
    if (!dialog)
        return;
    // The owner is enabled before the dialog goes, so that it, not another program's window,
    // becomes active.
    if (HWND owner = GetWindow(dialog, GW_OWNER))
        EnableWindow(owner, TRUE);
    DestroyWindow(dialog);
}
