// The Printing dialog (dialog 8): modeless while the pages go to the spooler, "page n of m"
// in its middle line, and a Cancel button that the print loop asks about between pages.
#pragma once

#include <windows.h>

INT_PTR CALLBACK PrintingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Disables owner, then shows the dialog over it; owner stays disabled until
// ClosePrintingDialog. Returns the dialog, or null (and owner is enabled again) when it
// could not be created.
HWND ShowPrintingDialog(HWND owner);

// "page n of m".
void SetPrintingPage(HWND dialog, int page, int pageCount);

// Whether the user has pressed Cancel (or Esc) since the dialog was shown.
bool IsPrintingCancelled(HWND dialog);

// Enables the owner again and destroys the dialog.
void ClosePrintingDialog(HWND dialog);
