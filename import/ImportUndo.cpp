/*
 * Takes back an import by comparing the list with the nodes noted before it: Prepare records node
 * addresses and the marks of matched transactions, and Undo restores those marks and removes every
 * node that was not there.
 */
#include "import/ImportUndo.h"

#include <cstring>

void ImportUndo::Prepare(const TransactionList& list, const std::vector<ImportProposal>& choices)
{
    m_Before.clear();
    m_Marks.clear();
    for (const TransactionNode* node = list.m_Head; node; node = node->next)
        m_Before.insert(node);
    for (const ImportProposal& choice : choices) {
        if (choice.m_Action != IMPORT_MATCH || !choice.m_Match)
            continue;
        // The mark is two raw bytes, not a C string, so it is copied by size.
        std::array<char, 2> mark;
        std::memcpy(mark.data(), choice.m_Match->record->reconciled, mark.size());
        m_Marks.emplace_back(choice.m_Match, mark);
    }
}

void ImportUndo::Undo(TransactionList& list) const
{
    for (const auto& [node, mark] : m_Marks) {
        if (m_Before.count(node))
            std::memcpy(node->record->reconciled, mark.data(), mark.size());
    }
    for (TransactionNode* node = list.m_Head; node;) {
        // The next node is read first, since the current one may be gone after Remove.
        TransactionNode* next = node->next;
        if (!m_Before.count(node))
            list.Remove(node);
        node = next;
    }
}
