// Sending a laid-out printout to the spooler, page by page, while the Printing dialog
// answers; and finding out whether there is a printer at all.
#pragma once

#include <windows.h>

#include "printing/PrintLayout.h"

enum PrintOutcome {
    PRINT_DONE = 0,
    PRINT_CANCELLED = 1,    // the user pressed Cancel; the job was aborted
    PRINT_FAILED = 2,       // the spooler refused a step; the job was aborted
};

// Prints the pages on printerDc (from PrintDlgA): StartDoc, then for each sheet
// StartPage, the page, EndPage, then EndDoc. Before each sheet and before EndDoc it lets
// pending messages through (printingDialog, or null, gets its keys) and stops with AbortDoc
// when the dialog's Cancel was pressed, so that nothing further is printed. Shows sheet n of
// m in the dialog. A failed step is logged and aborts the job; the caller tells the user.
// copies above 1 are for a printer that does not make copies itself (see SheetOrder).
int PrintPages(HDC printerDc, const char* documentName, const PrintDocument& document, const PageGeometry& geometry,
               HWND printingDialog, int copies = 1, bool collated = true);

enum DefaultPrinterResult {
    DEFAULT_PRINTER_FOUND = 0,
    DEFAULT_PRINTER_NONE = 1,       // no printer is installed
    DEFAULT_PRINTER_ERROR = 2,      // the print dialog failed for another reason
};

// Asks the print dialog, without showing it, for the default printer. With printerDc
// non-null and a printer found, *printerDc receives a DC of it, which the caller deletes.
int FindDefaultPrinter(HDC* printerDc);

// "No printer is installed. Add a printer and try again." (caption "Print").
void ShowNoPrinterMessage(HWND owner);
// "The register could not be printed." (caption "Print").
void ShowPrintFailedMessage(HWND owner);

// Test-only: with hooks set, the spooler calls go to them instead of GDI.
struct SpoolerHooks {
    int (*startDoc)(HDC dc, const DOCINFOA* info) = nullptr;
    int (*startPage)(HDC dc) = nullptr;
    int (*endPage)(HDC dc) = nullptr;
    int (*endDoc)(HDC dc) = nullptr;
    int (*abortDoc)(HDC dc) = nullptr;
};
void SetSpoolerHooks(const SpoolerHooks& hooks);
