#include "printing/PrintCommand.h"

#include "dates/DateValue.h"
#include "diag/Log.h"
#include "printing/PageRenderer.h"
#include "printing/PrintLayout.h"
#include "printing/PrintLoop.h"
#include "printing/PrintRangeDialog.h"
#include "printing/PrintingDialog.h"
#include "storage/AcctInfoCreditCard.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"

#include <cderr.h>
#include <commdlg.h>

#include <cstring>
#include <string>

namespace {

// Where the account-information texts keep the two that the first page shows.
constexpr int INFO_INSTITUTION = 0;
constexpr int INFO_ACCOUNT_NUMBER = 3;

// What PrintDlgA hands back, the printer's DC and two global memory blocks, freed
// together whichever way the command ends.
class PrinterChoice {
public:
    PrinterChoice() { m_Dialog.lStructSize = sizeof m_Dialog; }
    ~PrinterChoice()
    {
        if (m_Dialog.hDC)
            DeleteDC(m_Dialog.hDC);
        if (m_Dialog.hDevMode)
            GlobalFree(m_Dialog.hDevMode);
        if (m_Dialog.hDevNames)
            GlobalFree(m_Dialog.hDevNames);
    }
    PrinterChoice(const PrinterChoice&) = delete;
    PrinterChoice& operator=(const PrinterChoice&) = delete;

    PRINTDLGA m_Dialog = {};
};

std::string AccountName()
{
    const ACCOUNTDATA& header = g_AccountState.m_Header;
    return std::string(header.accountName, strnlen(header.accountName, sizeof header.accountName));
}

PrintRequest MakeRequest(const PrintRange& range)
{
    PrintRequest request;
    request.m_AccountName = AccountName();
    // Texts that could not be read are unknown, not empty: the page goes without them.
    if (g_AcctInfoState != ACCT_INFO_UNREADABLE) {
        request.m_Institution = g_AcctInfoTexts[INFO_INSTITUTION];
        request.m_AccountNumber = g_AcctInfoTexts[INFO_ACCOUNT_NUMBER];
    }
    request.m_Range = range;
    request.m_DateFormat = SharedDate.m_DateFormat;
    SharedDate.TodayKey(request.m_TodayKey);
    request.m_Transactions = &g_AccountState.m_List;
    return request;
}

// Whether there is a printer at all, telling the user when there is none.
bool HavePrinter(HWND owner)
{
    switch (FindDefaultPrinter(nullptr)) {
    case DEFAULT_PRINTER_FOUND: return true;
    case DEFAULT_PRINTER_NONE:  ShowNoPrinterMessage(owner); return false;
    default:                    ShowPrintFailedMessage(owner); return false;
    }
}

// The standard Print dialog for the printer and the copies; false when the user cancelled
// or the dialog failed (and the user has been told).
bool ChoosePrinter(HWND owner, PrinterChoice& choice)
{
    PRINTDLGA& dialog = choice.m_Dialog;
    dialog.hwndOwner = owner;
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
    dialog.nCopies = 1;
    if (PrintDlgA(&dialog)) {
        if (dialog.hDC)
            return true;
        LogPrintf("PrintRegister: PrintDlg returned no printer DC");
        ShowPrintFailedMessage(owner);
        return false;
    }
    const DWORD error = CommDlgExtendedError();
    if (error == 0)
        return false;
    LogPrintf("PrintRegister: PrintDlg failed, error 0x%lx", error);
    if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES)
        ShowNoPrinterMessage(owner);
    else
        ShowPrintFailedMessage(owner);
    return false;
}

// Lays the register out for the chosen printer and sends it; the main window takes no
// input until the last page has gone or the job was stopped.
void PrintOn(HWND owner, const PrinterChoice& choice, const PrintRange& range)
{
    const PRINTDLGA& dialog = choice.m_Dialog;
    HDC dc = dialog.hDC;
    const PageGeometry geometry = ReadPrinterGeometry(dc);
    PrintDocument document;
    {
        PrintFonts fonts(geometry.m_DpiY);
        if (!fonts.IsComplete()) {
            ShowPrintFailedMessage(owner);
            return;
        }
        document = LayOutPages(MakeRequest(range), geometry, DeviceTextMeasure(dc, fonts));
    }
    // A printer that makes copies itself has them in its DEVMODE and leaves nCopies at 1.
    const int copies = dialog.nCopies > 1 ? dialog.nCopies : 1;
    const bool collated = (dialog.Flags & PD_COLLATE) != 0;
    const std::string documentName = "Tillora - " + AccountName();

    HWND printing = ShowPrintingDialog(owner);
    if (!printing)
        EnableWindow(owner, FALSE);
    const int outcome = PrintPages(dc, documentName.c_str(), document, geometry, printing, copies, collated);
    if (printing)
        ClosePrintingDialog(printing);
    else
        EnableWindow(owner, TRUE);
    if (outcome == PRINT_FAILED)
        ShowPrintFailedMessage(owner);
}

} // namespace

void PrintRegister(HWND owner)
{
    if (!g_AccountState.m_IsOpen) {
        ShowMessageBox(owner, "There is no open account.", "Print");
        return;
    }
    char firstKey[DATE_KEY_SIZE];
    char lastKey[DATE_KEY_SIZE];
    FindDateSpan(g_AccountState.m_List, firstKey, lastKey);
    PrintRange range;
    const int chosen = RunPrintRangeDialog(owner, firstKey, lastKey, range);
    if (chosen != IDOK) {
        if (chosen != IDCANCEL)
            LogPrintf("PrintRegister: the Print Range dialog failed, result %i", chosen);
        return;
    }
    if (!HavePrinter(owner))
        return;
    PrinterChoice choice;
    if (ChoosePrinter(owner, choice))
        PrintOn(owner, choice, range);
}
