#include "accounts/NewAccountStepDialog.h"

#include "dates/DateValue.h"
#include "resources/ResourceIds.h"
#include "transactions/Amount.h"
#include "ui/CallbackGuard.h"
#include "ui/DateMessages.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"
#include "ui/MessageBox.h"

#include <cstring>
#include <vector>

namespace {

constexpr size_t ACCOUNT_NAME_LENGTH = 88;
constexpr size_t BALANCE_TEXT_LENGTH = 11;

// Zero-fills destination and copies at most size - 1 bytes of source into it.
void CopyText(char* destination, size_t size, const char* source)
{
    std::memset(destination, 0, size);
    size_t length = strnlen(source, size - 1);
    std::memcpy(destination, source, length);
}

NewAccountStep* StepOf(HWND dialog)
{
    return reinterpret_cast<NewAccountStep*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

bool RefuseEntry(HWND dialog, const char* text, const char* caption)
{
    SetFocus(GetDlgItem(dialog, IDC_ENTRY_EDIT));
    ShowMessageBox(dialog, text, caption);
    return false;
}

// Each rule judges the whole typed text when OK is pressed: true keeps it in the step's
// text, false has told the user.
bool CheckName(HWND dialog, NewAccountStep& step, char* typed)
{
    if (typed[0] == '\0')
        return RefuseEntry(dialog, "Account must have a name.", "Name Error");
    CopyText(step.m_Text, ACCOUNT_NAME_LENGTH + 1, typed);
    return true;
}

// A text longer than the entry holds is refused rather than cut, so a digit the user
// typed is never dropped from the balance.
bool CheckBalance(HWND dialog, NewAccountStep& step, char* typed)
{
    bool tooLong = std::strlen(typed) > BALANCE_TEXT_LENGTH;
    int refusedChars = CheckAmountChars(typed, AMOUNT_OPENING_BALANCE);
    int outOfRange = StripAndCheckAmount(typed, AMOUNT_OPENING_BALANCE);
    if (tooLong || refusedChars || outOfRange)
        return RefuseEntry(dialog, "Enter a valid amount in the following\nformat 000,000.00.", "Amount Error");
    CopyText(step.m_Text, sizeof step.m_Text, typed);
    return true;
}

// Parse refuses a text longer than a date, so "12/31/2008" is never read as 12/31/20.
bool CheckStatementDate(HWND dialog, NewAccountStep& step, char* typed)
{
    if (!SharedDate.Parse(typed)) {
        SetFocus(GetDlgItem(dialog, IDC_ENTRY_EDIT));
        ShowFormatError(dialog, DATE_ERROR_STATEMENT);
        return false;
    }
    CopyText(step.m_Text, sizeof step.m_Text, typed);
    return true;
}

bool CheckStep(HWND dialog, NewAccountStep& step, char* typed)
{
    switch (step.m_Id) {
    case DLG_CREATE_NAME:    return CheckName(dialog, step, typed);
    case DLG_CREATE_BALANCE: return CheckBalance(dialog, step, typed);
    default:                 return CheckStatementDate(dialog, step, typed);
    }
}

INT_PTR OnInitDialog(HWND dialog, LPARAM initialValue)
{
    SetWindowLongPtrA(dialog, DWLP_USER, initialValue);
    NewAccountStep& step = *StepOf(dialog);
    PlaceDialog(dialog, step.m_Id, DIALOG_FONT_HEADING, 0);
    SetDlgItemTextA(dialog, IDC_ENTRY_EDIT, step.m_Text);
    if (step.m_Id == DLG_CREATE_NAME)
        SendDlgItemMessageA(dialog, IDC_ENTRY_EDIT, EM_LIMITTEXT, ACCOUNT_NAME_LENGTH, 0);
    if (step.m_Id == DLG_CREATE_DATE)
        SetStatementPrompt(dialog);
    return TRUE;
}

INT_PTR OnOk(HWND dialog)
{
    if (!StepOf(dialog))
        return FALSE;
    NewAccountStep& step = *StepOf(dialog);
    HWND edit = GetDlgItem(dialog, IDC_ENTRY_EDIT);
    std::vector<char> typed(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    GetWindowTextA(edit, typed.data(), static_cast<int>(typed.size()));
    if (CheckStep(dialog, step, typed.data()))
        EndDialog(dialog, IDOK);
    return TRUE;
}

INT_PTR CALLBACK NewAccountStepDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("NewAccountStepDlgProc", HandlePlainDialogMessage<OnInitDialog, OkCancelCommand<OnOk>>,
                            dialog, message, wParam, lParam);
}

} // namespace

bool RunNewAccountStep(HWND owner, NewAccountStep& step)
{
    return RunModalDialog(owner, step.m_Id, NewAccountStepDlgProc, reinterpret_cast<LPARAM>(&step)) == IDOK;
}
