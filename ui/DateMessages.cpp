/*
 * Builds the message box that lists accepted date forms, and sets the label of the statement-date
 * dialog.
 */
#include "ui/DateMessages.h"

#include "dates/DateValue.h"
#include "diag/Log.h"
#include "resources/ResourceIds.h"
#include "ui/MessageBox.h"

#include <string>

void ShowFormatError(HWND owner, int kind)
{
    char today[DATE_KEY_SIZE];
    SharedDate.TodayKey(today);
    std::string text = SharedDate.BuildFormatErrorText(kind, today);
    ShowMessageBox(owner, text.c_str(), "Incorrect Date Format", MB_OK | MB_ICONINFORMATION);
}

void SetStatementPrompt(HWND dialog)
{
    // A failure is only logged and the caller is not told, so the dialog continues with its old
    // label.
    if (!SetDlgItemTextA(dialog, IDC_STATEMENT_PROMPT,
                         "Enter the date from your last statement for this checking account."))
        LogPrintf("The statement date's prompt was not set: error %lu", GetLastError());
}
