// The focused row as it was when the user entered it: what Esc puts back, what the answer
// No to the reconciled warning puts back, and what tells a new transaction from a stored
// one, so that a row left with nothing but a date in it is not stored.
#include "register/EditWindw.h"

#include "diag/Log.h"
#include "register/CommandProcessor.h"
#include "register/RegisterMessages.h"
#include "transactions/AccountState.h"
#include "transactions/TransactionEdits.h"

namespace {

const char RECONCILED_CHANGE_QUESTION[] =
    "This transaction is reconciled. Changing its date or amount changes your reconciled balance.\n\n"
    "Change it anyway?";

} // namespace

void EditWindw::NoteRowEntered()
{
    TransactionNode* node = RowNodes[m_Focus];
    if (!node || node->record == m_EnteredRecord)
        return;
    m_EnteredRecord = node->record;
    m_EnteredCopy = *node->record;
}

// Wherever the save moved the transaction, it is now as stored.
void EditWindw::NoteRowSaved()
{
    ForgetEnteredRowUnlessShown();
    if (m_EnteredRecord)
        m_EnteredCopy = *m_EnteredRecord;
}

void EditWindw::ForgetEnteredRowUnlessShown()
{
    for (TransactionNode* node : RowNodes) {
        if (node && node->record == m_EnteredRecord)
            return;
    }
    m_EnteredRecord = nullptr;
}

bool EditWindw::FocusedRowIsNew() const
{
    TransactionNode* node = RowNodes[m_Focus];
    return node && node->record == m_EnteredRecord && IsBlankRecord(m_EnteredCopy);
}

bool EditWindw::FocusedRowIsNewWithoutTransaction() const
{
    return FocusedRowIsNew() && editR[m_Focus].HoldsNoTransaction();
}

bool EditWindw::PutBackFocusedRow()
{
    TransactionNode* node = RowNodes[m_Focus];
    if (!node || node->record != m_EnteredRecord)
        return false;
    const TransactionRecord before = *node->record;
    *node->record = m_EnteredCopy;
    g_AccountState.NoteRecordWritten(*node->record, before);
    editR[m_Focus].ShowRecord(*node->record);
    RefreshBalances(g_AccountState.m_List.m_TopNode);
    g_AccountState.ClearDirty();
    return true;
}

bool EditWindw::EmptyNewRowWithoutTransaction()
{
    EditRecord& row = editR[m_Focus];
    if (!FocusedRowIsNewWithoutTransaction() || (row.IsRecordEmpty() && row.Fields[DATE_FLD].IsEmpty()))
        return false;
    LogPrintf("EditWindw::EmptyNewRowWithoutTransaction");
    PutBackFocusedRow();
    row.m_DateState = DATE_STATE_EMPTY;
    return true;
}

bool EditWindw::SettleRowBeforeLeaving(int fieldLeft)
{
    TransactionNode* node = RowNodes[m_Focus];
    if (!node || node->record != m_EnteredRecord || IsBlankRecord(m_EnteredCopy))
        return true;
    if (HoldsNoTransaction(*node->record)) {
        LogPrintf("EditWindw::SettleRowBeforeLeaving: a row emptied of its transaction keeps it");
        PutBackFocusedRow();
        return true;
    }
    if (!ChangesReconciledBalance(m_EnteredCopy, *node->record))
        return true;
    if (AskRegisterQuestion(RECONCILED_CHANGE_QUESTION, "Reconciled Transaction",
                            MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
        return true;
    PutBackFocusedRow();
    FocusCell(-1, fieldLeft);
    return false;
}

void EditWindw::RestoreFocusedRow()
{
    if (!g_AccountState.m_IsOpen || !PutBackFocusedRow())
        return;
    FocusCell(-1, -1);
}
