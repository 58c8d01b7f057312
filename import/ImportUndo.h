// What applying an import changes in the open account's list, noted before it is applied,
// so that the import can be taken back whole when the account or its identities cannot
// be saved.
#pragma once

#include "import/ImportMatching.h"
#include "transactions/TransactionList.h"

#include <array>
#include <unordered_set>
#include <utility>
#include <vector>

class ImportUndo {
public:
    // Notes the list's transactions and the reconciled marks of the transactions the
    // choices match; call it right before ApplyImport with the same list and choices.
    void Prepare(const TransactionList& list, const std::vector<ImportProposal>& choices);
    // Removes the transactions added since Prepare and gives the matched ones their marks
    // back, byte for byte.
    void Undo(TransactionList& list) const;

private:
    std::unordered_set<const TransactionNode*> m_Before;
    std::vector<std::pair<TransactionNode*, std::array<char, 2>>> m_Marks;
};
