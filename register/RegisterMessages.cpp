/*
 * Puts up the register's message boxes with the main window as owner. Each function that shows a
 * box first runs one shared callback, if installed, so the callback has returned before the box
 * opens.
 */
#include "register/RegisterMessages.h"

#include "transactions/TransactionList.h"
#include "ui/DateMessages.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

namespace {

const char OPENING_TOO_LARGE_MESSAGE[] =
    "The opening balance will be too large to display correctly. This transaction with this "
    "amount cannot be reconciled (R).";
const char ENDING_TOO_LARGE_MESSAGE[] = "The ending balance will be too large to display correctly.";

// While this is null, messages appear with no step before them; a later SetBeforeRegisterMessage
// call replaces the earlier callback.
void (*g_CloseBeforeMessage)() = nullptr;

void CloseBeforeMessage()
{
    if (g_CloseBeforeMessage)
        g_CloseBeforeMessage();
}

} // namespace

void SetBeforeRegisterMessage(void (*close)())
{
    g_CloseBeforeMessage = close;
}

void ShowRegisterMessage(const char* text, const char* caption)
{
    CloseBeforeMessage();
    ShowMessageBox(g_hWnd, text, caption);
}

int AskRegisterQuestion(const char* text, const char* caption, unsigned type)
{
    CloseBeforeMessage();
    return ShowMessageBox(g_hWnd, text, caption, type);
}

void ShowRegisterDateMessage()
{
    CloseBeforeMessage();
    ShowFormatError(g_hWnd, DATE_ERROR_REGISTER);
}

void ShowBalancesMessage(int balancesResult)
{
    if (balancesResult == BALANCES_OK)
        return;
    // Every result other than the two tested gets the ending text, so a new result code needs its
    // own choice here.
    ShowRegisterMessage(balancesResult == BALANCES_OPENING_TOO_LARGE ? OPENING_TOO_LARGE_MESSAGE
                                                                     : ENDING_TOO_LARGE_MESSAGE,
                        "Data Entry Error");
}
