// The Print Range dialog (dialog 0): print every transaction, or those from one date to
// another, typed in the current date format.
#pragma once

#include <windows.h>

#include "printing/PrintLayout.h"

INT_PTR CALLBACK PrintRangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the dialog modally with "All" checked and the From and To fields prefilled with
// firstKey and lastKey (yyyymmdd or empty) in the current date format of SharedDate.
// Returns IDOK with range filled, IDCANCEL, or RunModalDialog's failure value.
int RunPrintRangeDialog(HWND owner, const char* firstKey, const char* lastKey, PrintRange& range);
