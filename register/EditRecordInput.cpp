#include "register/EditWindw.h"

#include "dates/DateValue.h"
#include "diag/Log.h"
#include "register/FieldRules.h"
#include "register/RegisterMessages.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const char RECONCILE_MESSAGE[] = "You can only type the letter \"R\" in this field.";
const char AMOUNT_MESSAGE[] = "Enter an amount from 0 to 999,999.99\nin the following format 000,000.00.";
const char DATE_LOCATION_MESSAGE[] = "You must have the cursor in the date field.";

// Copies at most width - 1 characters of text into a record field and terminates it.
void StoreField(char* field, size_t width, const char* text)
{
    // The whole field is zeroed before the copy, so no tail of a longer earlier text survives. For
    // the same reason text must not point into field.
    size_t length = strnlen(text, width - 1);
    memset(field, 0, width);
    memcpy(field, text, length);
}

// Null when the focused row shows no transaction. m_Focus is used as an index unchecked, so it
// must be a valid row.
TransactionRecord* FocusedTransaction()
{
    TransactionNode* node = RowNodes[g_EditWindw.m_Focus];
    return node ? node->record : nullptr;
}

} // namespace

// The destination must hold FIELD_TEXT_SIZE bytes, because the full buffer is copied however short
// the text is. A cell without a window reads as empty. The copy comes after the amount rule, so
// callers get the text as the rule left it, and its result waits in m_AmountError for
// TakeAmountError.
void EditField::GetInput(char* destination)
{
    m_Text[0] = '\0';
    if (Cell())
        SendMessageA(Cell(), WM_GETTEXT, CELL_READ_SIZE, reinterpret_cast<LPARAM>(m_Text));
    m_Text[CELL_READ_SIZE - 1] = '\0';
    m_AmountError = 0;
    if (m_Kind == FIELD_AMOUNT)
        m_AmountError = ApplyRegisterAmountRule(m_Text);
    memcpy(destination, m_Text, FIELD_TEXT_SIZE);
}

// ---- Dates --------------------------------------------------------------------------

int EditRecord::ReadDate()
{
    char text[FIELD_TEXT_SIZE];
    Fields[DATE_FLD].GetInput(text);
    return SharedDate.Parse(text);
}

void EditRecord::CheckDate()
{
    // The state is invalid until the date has been read. On failure the -1 keeps m_FocusField, so
    // the keyboard returns to the field the row already had.
    m_DateState = DATE_STATE_INVALID;
    if (ReadDate()) {
        m_DateState = DATE_STATE_VALID;
        return;
    }
    ShowRegisterDateMessage();
    SetRecordFocus(-1);
}

// An empty date also means that nothing of the row is worth saving yet.
void EditRecord::ProbeDate()
{
    m_DateState = DATE_STATE_INVALID;
    if (ReadDate()) {
        m_DateState = DATE_STATE_VALID;
    } else if (Fields[DATE_FLD].m_Text[0] == '\0') {
        m_DateState = DATE_STATE_EMPTY;
        g_AccountState.ClearDirty();
    }
}

bool EditRecord::IsRecordEmpty() const
{
    return Fields[RECONCILE_FLD].IsEmpty() && Fields[NUM_FLD].IsEmpty() && Fields[DESCRIPTION_FLD].IsEmpty() &&
           Fields[PAYMENT_FLD].IsEmpty() && Fields[DEPOSIT_FLD].IsEmpty();
}

bool EditRecord::HoldsNoTransaction() const
{
    auto blank = [this](int field) {
        char text[FIELD_TEXT_SIZE] = {};
        if (HWND cell = Fields[field].Cell())
            GetWindowTextA(cell, text, CELL_READ_SIZE);
        if (Fields[field].m_Kind == FIELD_AMOUNT)
            return ApplyRegisterAmountRule(text) == 0 && atof(text) == 0.0;
        return text[strspn(text, " ")] == '\0';
    };
    return blank(NUM_FLD) && blank(DESCRIPTION_FLD) && blank(PAYMENT_FLD) && blank(DEPOSIT_FLD);
}

bool EditRecord::ShowsChangedText() const
{
    // The loop stops before the balance, which is computed and not typed.
    for (int field = RECONCILE_FLD; field < BALANCE_FLD; ++field) {
        if (Fields[field].ShowsOtherText())
            return true;
    }
    return false;
}

void EditRecord::setDateField()
{
    if (m_FocusField != DATE_FLD) {
        ShowMessageBox(g_hWnd, DATE_LOCATION_MESSAGE, "Incorrect Location");
        LogPrintf("EditRecord::setDateField: SetRecordFocus");
        SetRecordFocus(-1);
        return;
    }
    char today[DATE_KEY_SIZE];
    SharedDate.TodayKey(today);
    Fields[DATE_FLD].ShowText("");
    Fields[DATE_FLD].ShowText(SharedDate.KeyToText(today));
    g_AccountState.MarkDirty();
}

// ---- Reading a row ------------------------------------------------------------------

int EditRecord::RefuseReconcileMark()
{
    ShowRegisterMessage(RECONCILE_MESSAGE, "Entry Error");
    m_ErrorFlag = 1;
    Fields[RECONCILE_FLD].ShowText("");
    return 1;
}

// Moves no focus, unlike CheckDate; CommitAllRows places it after the refusal.
int EditRecord::RefuseDate()
{
    ShowRegisterDateMessage();
    m_ErrorFlag = 1;
    m_DateState = DATE_STATE_INVALID;
    return 1;
}

// The date was already found valid at this point, so the state is set back for callers that look
// only at m_DateState.
int EditRecord::RefuseAmount()
{
    ShowRegisterMessage(AMOUNT_MESSAGE, "Amount Error");
    m_DateState = DATE_STATE_INVALID;
    m_ErrorFlag = 1;
    return 1;
}

int EditRecord::RefuseBalances(int balancesResult)
{
    ShowBalancesMessage(balancesResult);
    m_DateState = DATE_STATE_INVALID;
    m_ErrorFlag = 1;
    return 1;
}

// What the row writes into its transaction is told to the history, so that Undo can take
// it back.
int EditRecord::GetInput(TransactionRecord& record)
{
    const TransactionRecord before = record;
    int result = ReadRowInto(record);
    g_AccountState.NoteRecordWritten(record, before);
    return result;
}

// Every check that fails leaves the transaction as far as it was written.
int EditRecord::ReadRowInto(TransactionRecord& record)
{
    m_ErrorFlag = 0;
    m_DateState = DATE_STATE_INVALID;
    char text[FIELD_TEXT_SIZE];

    Fields[RECONCILE_FLD].GetInput(text);
    if (!IsAcceptedReconcileMark(text))
        return RefuseReconcileMark();
    StoreField(record.reconciled, sizeof record.reconciled, text);
    g_AccountState.HoldWhenReconciled(record);

    if (!ReadDate())
        return RefuseDate();
    m_DateState = DATE_STATE_VALID;
    StoreField(record.dateKey, sizeof record.dateKey, SharedDate.m_Key);
    record.year = static_cast<uint16_t>(SharedDate.m_Year);
    record.dayOfYear = static_cast<uint16_t>(SharedDate.m_DayOfYear);

    Fields[NUM_FLD].GetInput(text);
    StoreField(record.numberText, sizeof record.numberText, text);
    record.number = CheckNumberValue(record.numberText);

    Fields[DESCRIPTION_FLD].GetInput(text);
    StoreField(record.description, sizeof record.description, text);

    Fields[PAYMENT_FLD].GetInput(text);
    if (Fields[PAYMENT_FLD].TakeAmountError())
        return RefuseAmount();
    m_Payment = atof(text);

    Fields[DEPOSIT_FLD].GetInput(text);
    if (Fields[DEPOSIT_FLD].TakeAmountError()) {
        LogPrintf("2 EditRecord::GetInput");
        return RefuseAmount();
    }
    m_Deposit = atof(text);

    // A key leaves the field that had the focus before it; a click or a menu command
    // leaves the field that has it now.
    int fieldLeft = g_GridCommand.kind == COMMAND_KEY ? m_PreviousFocusField : m_FocusField;
    AmountSides sides = DecideAmountSides(m_Payment, m_Deposit, fieldLeft);
    record.payment = sides.payment;
    record.deposit = sides.deposit;

    int balances = g_AccountState.ComputeBalances();
    if (balances != BALANCES_OK)
        return RefuseBalances(balances);
    if (sides.emptiedField != -1)
        Fields[sides.emptiedField].ShowText("");

    m_Payment = 0.0;
    m_Deposit = 0.0;
    return 0;
}

// ---- Leaving a field ----------------------------------------------------------------

void EditRecord::ReadLeftDate()
{
    if (!g_EditWindw.m_OnLastTransaction && !g_EditWindw.FocusedRowIsNew()) {
        CheckDate();
        return;
    }
    // A blank last or new transaction can be left upward, and so can a new one that holds
    // nothing but a date, whatever the date; every other way reports an empty date.
    int keyAction = Fields[DATE_FLD].m_KeyAction;
    bool leavesUpward = keyAction == KEY_ACTION_UP || keyAction == KEY_ACTION_PAGE_UP ||
                        keyAction == KEY_ACTION_FIRST || keyAction == KEY_ACTION_LAST;
    if (leavesUpward && g_EditWindw.FocusedRowIsNewWithoutTransaction()) {
        m_DateState = DATE_STATE_EMPTY;
        return;
    }
    ProbeDate();
    if (m_DateState == DATE_STATE_INVALID) {
        CheckDate();
    } else if (m_DateState == DATE_STATE_EMPTY) {
        if (!IsRecordEmpty() || !leavesUpward)
            CheckDate();
    }
}

bool EditRecord::CheckLeftAmount(int field)
{
    char text[FIELD_TEXT_SIZE];
    Fields[field].GetInput(text);
    if (field == PAYMENT_FLD)
        LogPrintf("3 ERROR EditRecord::RunWindow Fields[m_FocusField]->GetInput(strInput) = %s", text);
    if (Fields[field].TakeAmountError()) {
        if (field == PAYMENT_FLD)
            LogPrintf("3 EditRecord::RunWindow");
        ShowRegisterMessage(AMOUNT_MESSAGE, "Amount Error");
        return false;
    }
    double value = LeadingAmountValue(text);
    if (TransactionRecord* record = FocusedTransaction()) {
        const TransactionRecord before = *record;
        if (field == PAYMENT_FLD)
            record->payment = value;
        else
            record->deposit = value;
        g_AccountState.NoteRecordWritten(*record, before);
    }
    int balances = g_AccountState.ComputeBalances();
    if (balances != BALANCES_OK) {
        ShowBalancesMessage(balances);
        return false;
    }
    FieldMove move = MoveFromField(field, Fields[field].m_KeyAction, value);
    m_FocusField = move.focusField;
    m_RowAction = move.rowAction;
    return true;
}

void EditRecord::RunWindow(const GridCommand& command)
{
    m_PreviousFocusField = m_FocusField;
    m_RowAction = ROW_NOTHING;
    int field = m_FocusField;
    if (field < RECONCILE_FLD || field > BALANCE_FLD)
        return;
    int keyAction = KeyActionFor(command.key);
    Fields[field].m_KeyAction = keyAction;

    switch (field) {
    case RECONCILE_FLD: {
        char text[FIELD_TEXT_SIZE];
        Fields[RECONCILE_FLD].GetInput(text);
        if (!IsAcceptedReconcileMark(text)) {
            ShowRegisterMessage(RECONCILE_MESSAGE, "Entry Error");
            Fields[RECONCILE_FLD].ShowText("");
            LogPrintf("EditRecord::RunWindow: SetRecordFocus");
            SetRecordFocus(-1);
            return;
        }
        break;
    }
    case DATE_FLD:
        if (keyAction == KEY_ACTION_NONE)
            return;
        ReadLeftDate();
        if (m_DateState == DATE_STATE_INVALID)
            return;
        break;
    case PAYMENT_FLD:
    case DEPOSIT_FLD:
        if (field == PAYMENT_FLD)
            LogPrintf("1 EditRecord::RunWindow m_FocusField == PAYMENT_FLD");
        if (keyAction == KEY_ACTION_NONE)
            return;
        if (!CheckLeftAmount(field))
            m_RowAction = ROW_AMOUNT_ERROR;
        return;
    default: break;
    }
    FieldMove move = MoveFromField(field, keyAction, 0.0);
    m_FocusField = move.focusField;
    m_RowAction = move.rowAction;
}
