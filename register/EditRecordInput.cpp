#include "register/EditWindw.h"

#include "app/AppGlobals.h"
#include "dates/DateMessages.h"
#include "dates/DateValue.h"
#include "diag/Log.h"
#include "register/GridCommand.h"
#include "transactions/AccountState.h"
#include "transactions/Amount.h"
#include "ui/MessageBox.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const char RECONCILE_MESSAGE[] = "You can only type the letter \"R\" in this field.";
const char AMOUNT_MESSAGE[] = "Enter an amount from 0 to 999,999.99\nin the following format 000,000.00.";
const char OPENING_TOO_LARGE_MESSAGE[] =
    "The opening balance will be too large to display correctly. This transaction with this "
    "amount cannot be reconciled (R).";
const char ENDING_TOO_LARGE_MESSAGE[] = "The ending balance will be too large to display correctly.";

// Copies at most width - 1 characters of text into a record field and terminates it.
void StoreField(char* field, size_t width, const char* text)
{
    size_t length = strnlen(text, width - 1);
    memset(field, 0, width);
    memcpy(field, text, length);
}

} // namespace

void EditField::GetInput(char* destination)
{
    m_Text[0] = '\0';
    if (Cell())
        SendMessageA(Cell(), WM_GETTEXT, CELL_READ_SIZE, reinterpret_cast<LPARAM>(m_Text));
    m_Text[CELL_READ_SIZE - 1] = '\0';
    m_AmountError = 0;
    if (m_Kind == FIELD_AMOUNT) {
        int refusedChars = CheckAmountChars(m_Text, AMOUNT_REGISTER);
        int outOfRange = StripAndCheckAmount(m_Text, AMOUNT_REGISTER);
        m_AmountError = refusedChars || outOfRange;
    }
    memcpy(destination, m_Text, FIELD_TEXT_SIZE);
}

int EditRecord::ReadDate()
{
    char text[FIELD_TEXT_SIZE];
    Fields[DATE_FLD].GetInput(text);
    return SharedDate.Parse(text);
}

void EditRecord::CheckDate()
{
    m_DateState = DATE_STATE_INVALID;
    if (ReadDate()) {
        m_DateState = DATE_STATE_VALID;
        return;
    }
    ShowFormatError(g_hWnd, DATE_ERROR_REGISTER);
    SetRecordFocus(-1);
}

void EditRecord::ProbeDate()
{
    m_DateState = DATE_STATE_INVALID;
    if (ReadDate()) {
        m_DateState = DATE_STATE_VALID;
    } else if (Fields[DATE_FLD].m_Text[0] == '\0') {
        m_DateState = DATE_STATE_EMPTY;
        g_AccountState.m_Dirty = false;
    }
}

bool EditRecord::IsRecordEmpty() const
{
    return Fields[RECONCILE_FLD].IsEmpty() && Fields[NUM_FLD].IsEmpty() &&
           Fields[DESCRIPTION_FLD].IsEmpty() && Fields[PAYMENT_FLD].IsEmpty() &&
           Fields[DEPOSIT_FLD].IsEmpty();
}

int EditRecord::RefuseReconcileMark()
{
    ShowMessageBox(g_hWnd, RECONCILE_MESSAGE, "Entry Error");
    m_ErrorFlag = 1;
    Fields[RECONCILE_FLD].ShowText("");
    return 1;
}

int EditRecord::RefuseDate()
{
    ShowFormatError(g_hWnd, DATE_ERROR_REGISTER);
    m_ErrorFlag = 1;
    m_DateState = DATE_STATE_INVALID;
    return 1;
}

int EditRecord::RefuseAmount()
{
    ShowMessageBox(g_hWnd, AMOUNT_MESSAGE, "Amount Error");
    m_DateState = DATE_STATE_INVALID;
    m_ErrorFlag = 1;
    return 1;
}

int EditRecord::RefuseBalances(int balancesResult)
{
    ShowMessageBox(g_hWnd,
                   balancesResult == BALANCES_OPENING_TOO_LARGE ? OPENING_TOO_LARGE_MESSAGE
                                                                : ENDING_TOO_LARGE_MESSAGE,
                   "Data Entry Error");
    m_DateState = DATE_STATE_INVALID;
    m_ErrorFlag = 1;
    return 1;
}

int EditRecord::GetInput(TransactionRecord& record)
{
    m_ErrorFlag = 0;
    m_DateState = DATE_STATE_INVALID;
    char text[FIELD_TEXT_SIZE];

    Fields[RECONCILE_FLD].GetInput(text);
    if (text[0] != '\0' && strcmp(text, "R") != 0)
        return RefuseReconcileMark();
    StoreField(record.reconciled, sizeof record.reconciled, text);

    if (!ReadDate())
        return RefuseDate();
    m_DateState = DATE_STATE_VALID;
    StoreField(record.dateKey, sizeof record.dateKey, SharedDate.m_Key);
    record.year = static_cast<uint16_t>(SharedDate.m_Year);
    record.dayOfYear = static_cast<uint16_t>(SharedDate.m_DayOfYear);

    Fields[NUM_FLD].GetInput(text);
    StoreField(record.numberText, sizeof record.numberText, text);
    record.number = static_cast<uint16_t>(atoi(record.numberText));

    Fields[DESCRIPTION_FLD].GetInput(text);
    StoreField(record.description, sizeof record.description, text);

    Fields[PAYMENT_FLD].GetInput(text);
    if (Fields[PAYMENT_FLD].TakeAmountError())
        return RefuseAmount();
    double payment = atof(text);

    Fields[DEPOSIT_FLD].GetInput(text);
    if (Fields[DEPOSIT_FLD].TakeAmountError()) {
        LogPrintf("2 EditRecord::GetInput");
        return RefuseAmount();
    }
    double deposit = atof(text);

    bool sideByField = (payment == 0.0) == (deposit == 0.0);
    bool keepPayment;
    if (!sideByField) {
        keepPayment = payment != 0.0;
    } else {
        int leftField = g_GridCommand.kind == COMMAND_KEY ? m_PreviousFocusField : m_FocusField;
        keepPayment = leftField == PAYMENT_FLD;
    }
    record.payment = keepPayment ? payment : 0.0;
    record.deposit = keepPayment ? 0.0 : deposit;

    int balances = g_AccountState.ComputeBalances();
    if (balances != BALANCES_OK)
        return RefuseBalances(balances);
    if (sideByField)
        Fields[keepPayment ? DEPOSIT_FLD : PAYMENT_FLD].ShowText("");

    m_Payment = 0.0;
    m_Deposit = 0.0;
    return 0;
}
