/*
 * Finds the newest transaction for each distinct description and proposes one whose description
 * starts with the typed text. Build walks the list through a hash table of indexes into m_Found,
 * ranks the entries by date and copies the best into m_Newest, with lowercase twins in m_Folded.
 * Propose reads only those copies, so list changes show up after the next Build.
 */
#include "transactions/CompletionIndex.h"

#include <algorithm>
#include <cstring>

const char OPENING_BALANCE_DESCRIPTION[] = "OPENING BALANCE";

namespace {

// The size leaves out the NUL, so the view can equal a description cut at its own NUL.
constexpr std::string_view OPENING_BALANCE(OPENING_BALANCE_DESCRIPTION, sizeof OPENING_BALANCE_DESCRIPTION - 1);

constexpr uint32_t EMPTY_SLOT = 0xFFFFFFFFu;

// FNV-1a over eight bytes at a time (the last ones padded with zeros) and the length.
size_t HashOf(std::string_view text)
{
    uint64_t hash = 14695981039346656037u ^ text.size();
    for (size_t at = 0; at < text.size(); at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + at, std::min<size_t>(8, text.size() - at));
        hash = (hash ^ word) * 1099511628211u;
    }
    // The low bits of a product depend on low bits alone: mix the high ones down.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdu;
    hash ^= hash >> 33;
    return static_cast<size_t>(hash);
}

// Only ASCII letters are folded; bytes of the upper half are compared as they are.
char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void Fold(std::string_view text, std::string& folded)
{
    folded.assign(text.data(), text.size());
    for (char& c : folded)
        c = FoldCase(c);
}

size_t SlotCountFor(size_t transactions)
{
    // The count stays a power of two, because SlotOf masks with count - 1, and at least twice the
    // transactions: 100 of them get 256 slots.
    size_t count = 16;
    while (count < 2 * transactions)
        count *= 2;
    return count;
}

} // namespace

size_t CompletionIndex::SlotOf(std::string_view description) const
{
    size_t mask = m_Slots.size() - 1;
    // Linear probing, wrapping at the end. The table is at most half full, so an empty slot ends
    // the search for a new description; m_Slots must have been sized by Build first.
    for (size_t slot = HashOf(description) & mask;; slot = (slot + 1) & mask) {
        uint32_t at = m_Slots[slot];
        if (at == EMPTY_SLOT || m_Found[at].description == description)
            return slot;
    }
}

void CompletionIndex::Build(const TransactionList& list)
{
    size_t slots = SlotCountFor(static_cast<size_t>(list.Count()));
    if (m_Slots.size() != slots)
        m_Slots.assign(slots, EMPTY_SLOT);
    else
        std::fill(m_Slots.begin(), m_Slots.end(), EMPTY_SLOT);
    m_Found.clear();
    m_Found.reserve(static_cast<size_t>(list.Count()));

    uint32_t position = 0;
    for (const TransactionNode* node = list.m_Head; node; node = node->next, ++position) {
        const TransactionRecord& record = *node->record;
        std::string_view description(record.description, strnlen(record.description, sizeof record.description));
        // This comparison is case-sensitive, and so is the table: "Rent" and "RENT" are separate
        // entries.
        if (description.empty() || description == OPENING_BALANCE)
            continue;
        // The year in the upper half makes dates compare as one number: day 1 of 2025 beats day
        // 366 of 2024. A record without a date has 0 and ranks oldest. The view points into the
        // record, not to a copy.
        Newest candidate{description, &record, static_cast<uint32_t>(record.year) << 16 | record.dayOfYear, position};
        uint32_t& at = m_Slots[SlotOf(description)];
        if (at == EMPTY_SLOT) {
            at = static_cast<uint32_t>(m_Found.size());
            m_Found.push_back(candidate);
        } else if (candidate.date >= m_Found[at].date) {
            // A later position on the same date is newer too.
            m_Found[at] = candidate;
        }
    }

    auto newer = [](const Newest& a, const Newest& b) {
        return a.date != b.date ? a.date > b.date : a.position > b.position;
    };
    m_Size = std::min(m_Found.size(), ms_MaxDescriptions);
    auto kept = m_Found.begin() + static_cast<std::ptrdiff_t>(m_Size);
    // Only the kept part needs sorting, so the newest m_Size entries are first moved to the front.
    // This reorders m_Found, after which the indexes in m_Slots no longer fit.
    std::nth_element(m_Found.begin(), kept, m_Found.end(), newer);
    std::sort(m_Found.begin(), kept, newer);
    // Assigning into the strings of the last build keeps their memory.
    if (m_Newest.size() < m_Size) {
        m_Newest.resize(m_Size);
        m_Folded.resize(m_Size);
    }
    // m_Newest may hold more entries than this build fills; m_Size marks where the valid ones end.
    for (size_t i = 0; i < m_Size; ++i) {
        const Newest& newest = m_Found[i];
        m_Newest[i].description.assign(newest.description.data(), newest.description.size());
        m_Newest[i].payment = newest.record->payment;
        m_Newest[i].deposit = newest.record->deposit;
        Fold(newest.description, m_Folded[i]);
    }
}

void CompletionIndex::Clear()
{
    m_Newest.clear();
    m_Folded.clear();
    m_Found.clear();
    m_Slots.clear();
    m_Size = 0;
}

const Completion* CompletionIndex::Propose(const std::string& typed) const
{
    if (typed.size() < ms_MinimumTyped)
        return nullptr;
    std::string prefix;
    Fold(typed, prefix);
    // The entries run from newest to oldest, so the first match is the newest. The returned
    // pointer leads into m_Newest, whose entries the next Build overwrites.
    for (size_t i = 0; i < m_Size; ++i) {
        const std::string& folded = m_Folded[i];
        if (folded.size() >= prefix.size() && std::memcmp(folded.data(), prefix.data(), prefix.size()) == 0)
            return &m_Newest[i];
    }
    return nullptr;
}
