#include "register/EditWindw.h"

#include "diag/Log.h"
#include "register/GridCommand.h"
#include "storage/AccountFile.h"
#include "transactions/AccountState.h"

GridCommand g_GridCommand = {};

bool EditWindw::FocusedRowIsLastTransaction() const
{
    return RowNodes[m_Focus] && RowNodes[m_Focus] == g_AccountState.m_List.m_Tail;
}

void EditWindw::RemoveBlankLastTransaction()
{
    TransactionList& list = g_AccountState.m_List;
    TransactionNode* tail = list.m_Tail;
    if (!tail || !tail->previous)
        return;
    bool wasTop = list.m_TopNode == tail;
    for (TransactionNode*& node : RowNodes) {
        if (node == tail)
            node = nullptr;
    }
    list.Remove(tail);
    if (wasTop)
        g_AccountState.SetTop(g_AccountState.m_TopRowIndex);
}

int EditWindw::DiscardBlankLastRow()
{
    if (!g_AccountState.m_IsOpen)
        return 1;
    if (!FocusedRowIsLastTransaction())
        return 1;
    if (ProbeRowDate(m_Focus) != DATE_STATE_EMPTY)
        return 1;
    EditRecord& focused = editR[m_Focus];
    if (!focused.IsRecordEmpty()) {
        focused.GetInput(*RowNodes[m_Focus]->record);
        return 0;
    }
    LogPrintf("1 if (editR[m_Focus]->IsRecordEmpty())");
    RemoveBlankLastTransaction();
    focused.ClearRow();
    if (m_Focus > 0)
        --m_Focus;
    LastFilledRow = m_Focus;
    editR[m_Focus].m_FocusField = DATE_FLD;
    m_FocusField = DATE_FLD;
    SaveAccountFile();
    return 1;
}

int EditWindw::VerifyBlankLastRow()
{
    if (!g_AccountState.m_IsOpen)
        return 0;
    if (!FocusedRowIsLastTransaction() || ProbeRowDate(m_Focus) != DATE_STATE_EMPTY ||
        editR[m_Focus].IsRecordEmpty())
        return 1;
    ValidateRowDate(m_Focus);
    return 0;
}
