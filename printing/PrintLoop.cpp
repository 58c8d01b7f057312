/*
 * Sends a laid-out document to the spooler as one job and looks up the default printer. PrintPages
 * takes the sheets in SheetOrder's sequence and lets window messages through before each one, so
 * that a click on the Printing dialog can be noticed. Once StartDoc has succeeded, every way out
 * goes through EndDoc or AbortJob. The spooler calls go through g_SpoolerHooks, where an unset
 * entry means the GDI function.
 */
#include "printing/PrintLoop.h"

#include "diag/Log.h"
#include "printing/PageRenderer.h"
#include "printing/PrintingDialog.h"
#include "ui/MessageBox.h"

#include <cderr.h>
#include <commdlg.h>

#include <vector>

namespace {

// Shared by all jobs. Set it between jobs: a change in the middle would start a job in one place
// and end it in another.
SpoolerHooks g_SpoolerHooks;

int CallStartDoc(HDC dc, const DOCINFOA* info)
{
    return g_SpoolerHooks.startDoc ? g_SpoolerHooks.startDoc(dc, info) : StartDocA(dc, info);
}

int CallStartPage(HDC dc)
{
    return g_SpoolerHooks.startPage ? g_SpoolerHooks.startPage(dc) : StartPage(dc);
}

int CallEndPage(HDC dc)
{
    return g_SpoolerHooks.endPage ? g_SpoolerHooks.endPage(dc) : EndPage(dc);
}

int CallEndDoc(HDC dc)
{
    return g_SpoolerHooks.endDoc ? g_SpoolerHooks.endDoc(dc) : EndDoc(dc);
}

void AbortJob(HDC dc)
{
    // AbortDoc's result says nothing useful under every spooler; the job is gone either way.
    if (g_SpoolerHooks.abortDoc)
        g_SpoolerHooks.abortDoc(dc);
    else
        AbortDoc(dc);
}

// Lets pending messages through so that the Printing dialog answers; returns false when
// the program is asked to quit, which is put back for the main loop.
bool PumpMessages(HWND printingDialog)
{
    MSG message;
    // No window filter, so the program's other windows on this thread keep repainting during the
    // job.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // PM_REMOVE has taken the quit message off the queue, so the main loop would never see
            // it unless it is posted again.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        // IsDialogMessage has already dispatched a message it accepts; dispatching it again would
        // handle it twice.
        if (printingDialog && IsDialogMessageA(printingDialog, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

bool ShouldStop(HWND printingDialog)
{
    // The pump must run first, because a click on Cancel is handled inside it.
    return !PumpMessages(printingDialog) || IsPrintingCancelled(printingDialog);
}

} // namespace

void SetSpoolerHooks(const SpoolerHooks& hooks)
{
    g_SpoolerHooks = hooks;
}

int PrintPages(HDC printerDc, const char* documentName, const PrintDocument& document, const PageGeometry& geometry,
               HWND printingDialog, int copies, bool collated)
{
    const std::vector<int> sheets = SheetOrder(static_cast<int>(document.m_Pages.size()), copies, collated);
    DOCINFOA info = {};
    info.cbSize = sizeof info;
    info.lpszDocName = documentName;
    // No job exists yet, so there is nothing to abort.
    if (CallStartDoc(printerDc, &info) <= 0) {
        LogPrintf("PrintPages: StartDoc failed, error %lu", GetLastError());
        return PRINT_FAILED;
    }
    const int sheetCount = static_cast<int>(sheets.size());
    for (int s = 0; s < sheetCount; ++s) {
        if (ShouldStop(printingDialog)) {
            AbortJob(printerDc);
            return PRINT_CANCELLED;
        }
        // Progress counts sheets, not pages: 3 pages in 2 copies run from 1 to 6.
        if (printingDialog)
            SetPrintingPage(printingDialog, s + 1, sheetCount);
        if (CallStartPage(printerDc) <= 0) {
            LogPrintf("PrintPages: StartPage %i failed, error %lu", s + 1, GetLastError());
            AbortJob(printerDc);
            return PRINT_FAILED;
        }
        const bool rendered = RenderPage(printerDc, document.m_Pages[sheets[s]], geometry);
        // EndPage is called even when drawing failed, so the page is closed before the job is
        // aborted.
        if (CallEndPage(printerDc) <= 0 || !rendered) {
            LogPrintf("PrintPages: sheet %i failed, drawn %i, error %lu", s + 1, rendered ? 1 : 0, GetLastError());
            AbortJob(printerDc);
            return PRINT_FAILED;
        }
    }
    // Catches a cancel made during the last sheet, before EndDoc completes the job.
    if (ShouldStop(printingDialog)) {
        AbortJob(printerDc);
        return PRINT_CANCELLED;
    }
    if (CallEndDoc(printerDc) <= 0) {
        LogPrintf("PrintPages: EndDoc failed, error %lu", GetLastError());
        AbortJob(printerDc);
        return PRINT_FAILED;
    }
    return PRINT_DONE;
}

int FindDefaultPrinter(HDC* printerDc)
{
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    // With PD_RETURNDEFAULT no dialog appears. It requires both memory handles to be null on
    // entry, which the zeroed structure ensures.
    dialog.Flags = PD_RETURNDEFAULT | (printerDc ? PD_RETURNDC : 0);
    const BOOL found = PrintDlgA(&dialog);
    if (dialog.hDevMode)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        GlobalFree(dialog.hDevNames);
    if (found) {
        // The caller now owns the DC and must delete it. On the other results the caller's
        // variable stays untouched.
        if (printerDc)
            *printerDc = dialog.hDC;
        return DEFAULT_PRINTER_FOUND;
    }
    const DWORD error = CommDlgExtendedError();
    if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES)
        return DEFAULT_PRINTER_NONE;
    LogPrintf("FindDefaultPrinter: PrintDlg failed, error 0x%lx", error);
    return DEFAULT_PRINTER_ERROR;
}

void ShowNoPrinterMessage(HWND owner)
{
    ShowMessageBox(owner, "No printer is installed. Add a printer and try again.", "Print", MB_OK | MB_ICONINFORMATION);
}

void ShowPrintFailedMessage(HWND owner)
{
    ShowMessageBox(owner, "The register could not be printed.", "Print", MB_OK | MB_ICONINFORMATION);
}
