#include "balancing/Balancing.h"

#include "register/RegisterView.h"
#include "resources/ResourceIds.h"
#include "transactions/AccountState.h"
#include "transactions/BalanceArithmetic.h"
#include "transactions/TransactionFields.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

#include <cstdlib>
#include <cstring>

namespace {

const char BALANCE_CAPTION[] = "Balance Tillora";
const char MARKING_QUESTION[] =
    "Have you typed the letter \"R\" beside each transaction that is listed on your bank statement?";
const char HELP_HINT[] = "Select HELP for details on balancing your checking account.";
const char STATEMENT_AMOUNT_MESSAGE[] = "Enter a valid amount in the following\nformat 0,000,000.00.";

constexpr size_t STATEMENT_TEXT_SIZE = STATEMENT_TEXT_LIMIT + 1;

// Returns the caller's buffer, whose address OnInitDialog keeps in the dialog's user data. It is
// valid only after that and while the caller's buffer lives.
char* StatementText(HWND dialog)
{
    return reinterpret_cast<char*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

INT_PTR OnInitDialog(HWND dialog, LPARAM initialValue)
{
    // The pointer has to be stored before StatementText reads it back a few lines below.
    SetWindowLongPtrA(dialog, DWLP_USER, initialValue);
    PlaceDialog(dialog, DLG_BALANCE, DIALOG_FONT_HEADING, 0);
    SendDlgItemMessageA(dialog, IDC_ENTRY_EDIT, EM_LIMITTEXT, STATEMENT_TEXT_LIMIT, 0);
    SetDlgItemTextA(dialog, IDC_ENTRY_EDIT, StatementText(dialog));
    return TRUE;
}

// One character more than the limit is read, so that a longer text is seen and refused.
INT_PTR OnOk(HWND dialog)
{
    // Room for the limit, one excess character and the NUL. With a buffer of the normal size an
    // overlong text would be cut to fit and could pass the check.
    char typed[STATEMENT_TEXT_SIZE + 1] = {};
    GetDlgItemTextA(dialog, IDC_ENTRY_EDIT, typed, sizeof typed);
    // A result other than 0 means the text was refused. The dialog stays open, with the focus
    // already back in the edit field when the message closes.
    if (CheckStatementBalance(typed)) {
        SetFocus(GetDlgItem(dialog, IDC_ENTRY_EDIT));
        ShowMessageBox(dialog, STATEMENT_AMOUNT_MESSAGE, "Amount Error");
        return TRUE;
    }
    memcpy(StatementText(dialog), typed, STATEMENT_TEXT_SIZE);
    EndDialog(dialog, IDOK);
    return TRUE;
}

// The statement step: the difference, or false when the user cancelled.
bool AskStatementDifference(HWND mainWindow, double& difference)
{
    // The caller passes the account's own m_Difference, so the previous difference is cleared even
    // when the user then cancels.
    difference = 0.0;
    // Serves both as the text first shown and as the place where OnOk leaves the accepted one. It
    // can live on the stack because the dialog is modal.
    char text[STATEMENT_TEXT_SIZE] = "0.00";
    int result = RunModalDialog(mainWindow, DLG_BALANCE, BalanceDlgProc, reinterpret_cast<LPARAM>(text));
    if (result != IDOK)
        return false;
    // atof stops at a comma and would read "1,234.00" as 1, so the text must arrive here without
    // commas.
    difference = StatementDifference(atof(text), g_AccountState.m_OpeningBalance);
    return true;
}

void ShowBalancingAnswer(HWND mainWindow)
{
    AccountState& account = g_AccountState;
    account.m_BalancingState = BalancingResult(account.m_Difference);
    ShowMessageBox(mainWindow, BalancingResultText(account.m_Difference).c_str(), BALANCE_CAPTION);
}

} // namespace

INT_PTR CALLBACK BalanceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("BalanceDlgProc", HandlePlainDialogMessage<OnInitDialog, OkCancelCommand<OnOk>>, dialog,
                            message, wParam, lParam);
}

void BalanceAccount(HWND mainWindow)
{
    AccountState& account = g_AccountState;
    // The state follows the exchange: asking, then statement, then the result. Both ways of giving
    // up set it to stopped, and only the "no" answer also shows the help hint.
    account.m_BalancingState = BALANCING_ASKING;
    if (ShowMessageBox(mainWindow, MARKING_QUESTION, BALANCE_CAPTION, MB_YESNO | MB_ICONINFORMATION) != IDYES) {
        account.m_BalancingState = BALANCING_STOPPED;
        ShowMessageBox(mainWindow, HELP_HINT, BALANCE_CAPTION);
        return;
    }
    account.m_BalancingState = BALANCING_STATEMENT;
    if (!AskStatementDifference(mainWindow, account.m_Difference)) {
        account.m_BalancingState = BALANCING_STOPPED;
        return;
    }
    ShowBalancingAnswer(mainWindow);
}

void BalanceAgainstStatement(HWND mainWindow, double statementBalance)
{
    AccountState& account = g_AccountState;
    account.m_Difference = StatementDifference(statementBalance, account.m_OpeningBalance);
    ShowBalancingAnswer(mainWindow);
}

// The transactions marked R and still shown in the Current view leave it first, so that the
// opening balance is the total of every reconciled transaction.
void OnBalanceCommand(HWND mainWindow)
{
    if (g_AccountState.ReleaseHeld())
        ShowRegisterFromTop(DATE_FLD);
    BalanceAccount(mainWindow);
    RefreshRegister(1);
}
