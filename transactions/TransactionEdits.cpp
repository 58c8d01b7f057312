#include "transactions/TransactionEdits.h"

namespace {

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
