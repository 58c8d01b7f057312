#include "import/ImportMatching.h"

#include "import/ImportDates.h"
#include "import/ImportText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// A register transaction as matching sees it.
struct Candidate {
    TransactionNode* m_Node;
    int64_t m_Cents;
    int64_t m_Day;
    std::string m_CheckNumber;
};

// Position of a candidate in the sets: its day, then its place in the register.
using Slot = std::pair<int64_t, size_t>;
using SlotSet = std::set<Slot>;

std::string BoundedText(const char* text, size_t size)
{
    size_t n = 0;
    while (n < size && text[n] != '\0')
        ++n;
    return std::string(text, n);
}

// The untaken slot of the set on exactly this day, the earliest in the register.
bool TakeOnDay(SlotSet& set, int64_t day, size_t& index)
{
    auto it = set.lower_bound(Slot(day, 0));
    if (it == set.end() || it->first != day)
        return false;
    index = it->second;
    return true;
}

class Matcher {
public:
    Matcher(const TransactionList& list);
    // Looks for a candidate exactly `distance` days from the line; the earlier day first.
    bool Find(const StatementLine& line, int distance, bool strong, size_t& index);
    void Take(size_t index);
    TransactionNode* NodeOf(size_t index) const { return m_Candidates[index].m_Node; }

private:
    std::vector<Candidate> m_Candidates;
    std::map<std::pair<int64_t, std::string>, SlotSet> m_ByCheckNumber;   // numbered candidates
    std::unordered_map<int64_t, SlotSet> m_Unnumbered;
    std::unordered_map<int64_t, SlotSet> m_All;
};

Matcher::Matcher(const TransactionList& list)
{
    for (TransactionNode* node = list.m_Head; node; node = node->next) {
        const TransactionRecord& r = *node->record;
        if (IsReconciled(r) || r.dateKey[0] == '\0' || r.year == 0)
            continue;
        Candidate c;
        c.m_Node = node;
        c.m_Cents = RecordAmountCents(r);
        c.m_Day = DayNumber(r.year, r.dayOfYear);
        c.m_CheckNumber = NormalizedCheckNumber(BoundedText(r.numberText, sizeof r.numberText));
        size_t index = m_Candidates.size();
        m_Candidates.push_back(c);
        Slot slot(c.m_Day, index);
        if (c.m_CheckNumber.empty())
            m_Unnumbered[c.m_Cents].insert(slot);
        else
            m_ByCheckNumber[std::make_pair(c.m_Cents, c.m_CheckNumber)].insert(slot);
        m_All[c.m_Cents].insert(slot);
    }
}

bool Matcher::Find(const StatementLine& line, int distance, bool strong, size_t& index)
{
    SlotSet* set = nullptr;
    if (strong) {
        auto it = m_ByCheckNumber.find(std::make_pair(line.m_AmountCents, line.m_CheckNumber));
        set = it == m_ByCheckNumber.end() ? nullptr : &it->second;
    } else if (!line.m_CheckNumber.empty()) {
        // A numbered line may take an unnumbered transaction; a differently numbered one is ruled out.
        auto it = m_Unnumbered.find(line.m_AmountCents);
        set = it == m_Unnumbered.end() ? nullptr : &it->second;
    } else {
        auto it = m_All.find(line.m_AmountCents);
        set = it == m_All.end() ? nullptr : &it->second;
    }
    if (!set || set->empty())
        return false;
    int64_t day = DayNumber(line.m_Year, line.m_DayOfYear);
    if (TakeOnDay(*set, day - distance, index))
        return true;
    return distance > 0 && TakeOnDay(*set, day + distance, index);
}

void Matcher::Take(size_t index)
{
    const Candidate& c = m_Candidates[index];
    Slot slot(c.m_Day, index);
    if (c.m_CheckNumber.empty())
        m_Unnumbered[c.m_Cents].erase(slot);
    else
        m_ByCheckNumber[std::make_pair(c.m_Cents, c.m_CheckNumber)].erase(slot);
    m_All[c.m_Cents].erase(slot);
}

// A line the readers could have made: what BuildImportRecord turns into a valid record.
bool IsRecordableLine(const StatementLine& line)
{
    for (int i = 0; i < 8; ++i) {
        if (line.m_DateKey[i] < '0' || line.m_DateKey[i] > '9')
            return false;
    }
    return line.m_DateKey[8] == '\0' && line.m_Year >= IMPORT_FIRST_YEAR && line.m_DayOfYear >= 1 &&
           line.m_DayOfYear <= 366 && line.m_AmountCents <= IMPORT_AMOUNT_MAX_CENTS &&
           line.m_AmountCents >= -IMPORT_AMOUNT_MAX_CENTS && line.m_Description.size() <= IMPORT_DESCRIPTION_MAX &&
           line.m_Description.find('\0') == std::string::npos;
}

} // namespace

int64_t RecordAmountCents(const TransactionRecord& record)
{
    // Through the two-decimal text the register shows, so that a stored 12.345 is the
    // 12.35 or 12.34 the user sees, never a third value.
    auto cents = [](double amount) -> int64_t {
        if (!(amount > -1e15 && amount < 1e15))
            return 0;
        char text[40];
        std::snprintf(text, sizeof text, "%.2f", amount);
        bool negative = text[0] == '-';
        int64_t value = 0;
        for (const char* p = text; *p; ++p) {
            if (*p >= '0' && *p <= '9')
                value = value * 10 + (*p - '0');
        }
        return negative ? -value : value;
    };
    return cents(record.deposit) - cents(record.payment);
}

ImportPlan ProposeImport(const Statement& statement, const TransactionList& list, const ImportIdentityStore& store)
{
    ImportPlan plan;
    const std::vector<StatementLine>& lines = statement.m_Lines;
    plan.m_Lines.resize(lines.size());
    std::vector<size_t> open;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (store.Contains(lines[i].m_Identity)) {
            plan.m_Lines[i].m_Action = IMPORT_SKIP;
            plan.m_Lines[i].m_AlreadyImported = true;
        } else {
            open.push_back(i);
        }
    }

    Matcher matcher(list);
    for (bool strong : {true, false}) {
        for (int distance = 0; distance <= IMPORT_MATCH_DAYS; ++distance) {
            for (size_t i : open) {
                ImportProposal& proposal = plan.m_Lines[i];
                if (proposal.m_Action == IMPORT_MATCH || (strong && lines[i].m_CheckNumber.empty()))
                    continue;
                size_t index;
                if (!matcher.Find(lines[i], distance, strong, index))
                    continue;
                matcher.Take(index);
                proposal.m_Action = IMPORT_MATCH;
                proposal.m_Match = matcher.NodeOf(index);
                proposal.m_StrongMatch = strong;
            }
        }
    }
    plan.m_Counts = CountActions(plan.m_Lines);
    return plan;
}

ImportCounts CountActions(const std::vector<ImportProposal>& proposals)
{
    ImportCounts counts;
    for (const ImportProposal& p : proposals) {
        switch (p.m_Action) {
        case IMPORT_MATCH: ++counts.m_Matched; break;
        case IMPORT_ADD:   ++counts.m_Added; break;
        case IMPORT_SKIP:
            ++counts.m_Skipped;
            counts.m_AlreadyImported += p.m_AlreadyImported ? 1 : 0;
            break;
        }
    }
    return counts;
}

const char* ImportActionText(const ImportProposal& proposal)
{
    switch (proposal.m_Action) {
    case IMPORT_MATCH: return "Match";
    case IMPORT_ADD:   return "Add";
    case IMPORT_SKIP:  return proposal.m_AlreadyImported ? "Already imported" : "Skip";
    }
    return "";
}

TransactionRecord BuildImportRecord(const StatementLine& line)
{
    TransactionRecord r;
    std::memset(&r, 0, sizeof r);
    r.reconciled[0] = 'R';
    std::memcpy(r.dateKey, line.m_DateKey, 8);
    r.year = line.m_Year;
    r.dayOfYear = line.m_DayOfYear;
    if (!line.m_CheckNumber.empty() && line.m_CheckNumber.size() <= IMPORT_NUMBER_TEXT_MAX) {
        std::memcpy(r.numberText, line.m_CheckNumber.data(), line.m_CheckNumber.size());
        r.number = static_cast<uint16_t>(std::atoi(r.numberText) % 65536);
    }
    size_t length = std::min(line.m_Description.size(), IMPORT_DESCRIPTION_MAX);
    std::memcpy(r.description, line.m_Description.data(), length);
    double amount = static_cast<double>(line.m_AmountCents < 0 ? -line.m_AmountCents : line.m_AmountCents) / 100.0;
    if (line.m_AmountCents < 0)
        r.payment = amount;
    else if (line.m_AmountCents > 0)
        r.deposit = amount;
    return r;
}

bool ApplyImport(const Statement& statement, const std::vector<ImportProposal>& choices, TransactionList& list,
                 ImportIdentityStore& store, ImportOutcome& outcome)
{
    outcome = ImportOutcome();
    const std::vector<StatementLine>& lines = statement.m_Lines;
    if (choices.size() != lines.size())
        return false;
    std::unordered_set<const TransactionNode*> members;
    for (const TransactionNode* node = list.m_Head; node; node = node->next)
        members.insert(node);
    std::unordered_set<const TransactionNode*> matched;
    for (size_t i = 0; i < choices.size(); ++i) {
        const ImportProposal& choice = choices[i];
        if (choice.m_Action == IMPORT_ADD && !IsRecordableLine(lines[i]))
            return false;
        if (choice.m_Action != IMPORT_MATCH)
            continue;
        if (!choice.m_Match || !members.count(choice.m_Match) || IsReconciled(*choice.m_Match->record) ||
            !matched.insert(choice.m_Match).second)
            return false;
    }

    std::vector<TransactionRecord> added;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ImportProposal& choice = choices[i];
        if (choice.m_Action == IMPORT_MATCH) {
            std::memcpy(choice.m_Match->record->reconciled, "R", 2);
            ++outcome.m_Marked;
        } else if (choice.m_Action == IMPORT_ADD) {
            added.push_back(BuildImportRecord(lines[i]));
        } else {
            continue;
        }
        store.Add(lines[i].m_Identity);
    }

    // One walk through the list: the new records in register order, each before the first
    // transaction it sorts before, and never after the undated transactions at the end.
    std::stable_sort(added.begin(), added.end(),
                     [](const TransactionRecord& a, const TransactionRecord& b) { return SortsBefore(a, b); });
    TransactionNode* undatedTail = nullptr;
    for (TransactionNode* node = list.m_Tail; node && node->record->dateKey[0] == '\0'; node = node->previous)
        undatedTail = node;
    TransactionNode* cursor = list.m_Head;
    for (const TransactionRecord& record : added) {
        while (cursor && cursor != undatedTail && !SortsBefore(record, *cursor->record))
            cursor = cursor->next;
        *list.InsertBefore(cursor)->record = record;
        ++outcome.m_Added;
    }
    return true;
}
