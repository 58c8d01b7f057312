// The descriptions the register proposes while a description is typed: every distinct
// description of the open account with the amount of its newest transaction, newest
// first, built from the transaction list when the account opens and again whenever it is
// saved, so that a keystroke only looks through the index.
#pragma once

#include "transactions/TransactionList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text the opening transaction of an account is described with; it is never proposed.
extern const char OPENING_BALANCE_DESCRIPTION[];

// A description as stored, with the amounts of the newest transaction that has it.
struct Completion {
    std::string description;
    double payment = 0.0;
    double deposit = 0.0;
};

class CompletionIndex {
public:
    // How many distinct descriptions are kept: the newest ones.
    static constexpr size_t ms_MaxDescriptions = 2000;
    // Fewer typed characters than this propose nothing.
    static constexpr size_t ms_MinimumTyped = 2;

    // Indexes the descriptions of the list. A description's newest transaction is the one
    // with the latest date (a transaction without a date counts as earliest), and of those
    // the last in the list. Building again reuses the memory of the last build, so that a
    // save, which builds the index anew, costs one walk and no allocation.
    void Build(const TransactionList& list);
    void Clear();

    // The newest description that begins with typed, compared without case (ASCII
    // letters), or null when none does or fewer than ms_MinimumTyped characters are typed.
    // A description equal to typed counts too.
    const Completion* Propose(const std::string& typed) const;

    size_t Size() const { return m_Size; }

private:
    // The newest transaction of one description found while building.
    struct Newest {
        std::string_view description;       // into the record, for the length of a build
        const TransactionRecord* record;
        uint32_t date;                      // year and day of the year as one number
        uint32_t position;                  // in the list
    };
    // The slot of description in m_Slots: the one that holds it, or the empty one where it
    // belongs.
    size_t SlotOf(std::string_view description) const;

    std::vector<Completion> m_Newest;       // newest first
    std::vector<std::string> m_Folded;      // m_Newest's descriptions in lower case
    // What a build works in: the newest transaction of each description, and an open
    // addressing table of indexes into it, at least twice as large as the list.
    std::vector<Newest> m_Found;
    std::vector<uint32_t> m_Slots;
    size_t m_Size = 0;
};
