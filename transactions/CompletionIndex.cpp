#include "transactions/CompletionIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

const char OPENING_BALANCE_DESCRIPTION[] = "OPENING BALANCE";

namespace {

// The newest transaction of one description found so far.
struct Newest {
    std::string_view description;
    const TransactionRecord* record;
    uint32_t date;          // year and day of the year, comparable as one number
    size_t position;        // in the list
};

bool IsNewer(const Newest& a, const Newest& b)
{
    return a.date != b.date ? a.date > b.date : a.position > b.position;
}

char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Folded(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        c = FoldCase(c);
    return folded;
}

} // namespace

void CompletionIndex::Build(const TransactionList& list)
{
    Clear();
    std::vector<Newest> found;
    std::unordered_map<std::string_view, size_t> byDescription;
    size_t position = 0;
    for (const TransactionNode* node = list.m_Head; node; node = node->next, ++position) {
        const TransactionRecord& record = *node->record;
        std::string_view description(record.description, strnlen(record.description, sizeof record.description));
        if (description.empty() || description == OPENING_BALANCE_DESCRIPTION)
            continue;
        Newest candidate{description, &record, static_cast<uint32_t>(record.year) << 16 | record.dayOfYear, position};
        auto [at, added] = byDescription.emplace(description, found.size());
        if (added)
            found.push_back(candidate);
        else if (IsNewer(candidate, found[at->second]))
            found[at->second] = candidate;
    }

    size_t kept = std::min(found.size(), ms_MaxDescriptions);
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(), IsNewer);
    m_Newest.reserve(kept);
    m_Folded.reserve(kept);
    for (size_t i = 0; i < kept; ++i) {
        const Newest& newest = found[i];
        m_Newest.push_back({std::string(newest.description), newest.record->payment, newest.record->deposit});
        m_Folded.push_back(Folded(newest.description));
    }
}

void CompletionIndex::Clear()
{
    m_Newest.clear();
    m_Folded.clear();
}

const Completion* CompletionIndex::Propose(const std::string& typed) const
{
    if (typed.size() < ms_MinimumTyped)
        return nullptr;
    std::string prefix = Folded(typed);
    for (size_t i = 0; i < m_Folded.size(); ++i) {
        const std::string& folded = m_Folded[i];
        if (folded.size() >= prefix.size() && std::memcmp(folded.data(), prefix.data(), prefix.size()) == 0)
            return &m_Newest[i];
    }
    return nullptr;
}
