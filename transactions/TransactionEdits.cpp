#include "transactions/TransactionEdits.h"

#include <cstring>

namespace {

// A fixed-width text field holds nothing but spaces up to its end or its terminator.
bool IsBlankText(const char* text, size_t width)
{
    for (size_t i = 0; i < width && text[i] != '\0'; ++i) {
        if (text[i] != ' ')
            return false;
    }
    return true;
}

// The nearest node before `node` that the view displays; the node right before it when
// none is displayed, so that the register then offers a new empty transaction.
TransactionNode* PreviousDisplayed(const TransactionList& list, TransactionNode* node, ViewMode view)
{
    TransactionNode* previous = node->previous;
    for (TransactionNode* p = previous; p; p = p->previous) {
        if (list.IsDisplayed(p, view))
            return p;
    }
    return previous;
}

// Without a row below, the deleted transaction was the last one displayed (in the All view,
// the tail).
TransactionNode* TopAfterDeletingTopRow(const TransactionList& list, TransactionNode* shown, TransactionNode* rowOne,
                                        ViewMode view)
{
    if (shown == list.m_Head)
        return shown->next;
    if (rowOne)
        return rowOne;
    return PreviousDisplayed(list, shown, view);
}

} // namespace

TransactionNode* InsertBeforeShown(TransactionList& list, TransactionNode* shown, bool inTopRow)
{
    TransactionNode* node = list.InsertBefore(shown);
    if (inTopRow)
        list.m_TopNode = node;
    return node;
}

DeleteResult DeleteShownTransaction(TransactionList& list, TransactionNode* shown, bool inTopRow,
                                    TransactionNode* rowOne, ViewMode view)
{
    if (list.m_Head == list.m_Tail)
        return DELETE_REFUSED_LAST;
    TransactionNode* top = inTopRow ? TopAfterDeletingTopRow(list, shown, rowOne, view) : nullptr;
    list.Remove(shown);
    if (inTopRow)
        list.m_TopNode = top;
    return DELETE_DONE;
}

bool IsBlankRecord(const TransactionRecord& record)
{
    return record.dateKey[0] == '\0' && HoldsNoTransaction(record);
}

bool HoldsNoTransaction(const TransactionRecord& record)
{
    return IsBlankText(record.numberText, sizeof record.numberText) &&
           IsBlankText(record.description, sizeof record.description) && record.payment == 0.0 &&
           record.deposit == 0.0;
}

bool ChangesReconciledBalance(const TransactionRecord& before, const TransactionRecord& after)
{
    if (!IsReconciled(before))
        return false;
    return strncmp(before.dateKey, after.dateKey, sizeof before.dateKey) != 0 || before.payment != after.payment ||
           before.deposit != after.deposit;
}
