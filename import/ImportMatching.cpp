#include "import/ImportMatching.h"

#include "import/ImportDates.h"
#include "import/ImportText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <unordered_set>
#include <utility>

namespace {

std::string BoundedText(const char* text, size_t size)
{
    size_t n = 0;
    while (n < size && text[n] != '\0')
        ++n;
    return std::string(text, n);
}

// A register transaction as matching sees it.
struct Candidate {
    TransactionNode* m_Node;
    int64_t m_Cents;
    int64_t m_Day;
    std::string m_CheckNumber;
    bool m_Taken = false;
};

// A statement line or a candidate of one group, on its day.
struct Member {
    int64_t m_Day;
    bool m_Numbered;
    size_t m_Index;     // into the statement's lines, or into the candidates
};

// The most matches between the lines and the candidates of one group (one amount on one
// side, and in the first round one check number), and among those the smallest total
// distance in days: a minimum-cost maximum flow, in which the lines of one day and kind
// are one node and so are the candidates. Each match costs its distance times a factor
// larger than the number of lines, plus one when the transaction is dated after its line:
// of two assignments equally far in total, the one whose lines take the earlier
// transactions wins.
class GroupMatcher {
public:
    // Fills `pairs` with (line, candidate) indices of the members. In the second round a
    // numbered line takes no numbered candidate: different check numbers rule it out.
    void Solve(const std::vector<Member>& lines, const std::vector<Member>& candidates, bool numberedPairs,
               std::vector<std::pair<size_t, size_t>>& pairs);

private:
    struct Edge {
        int m_To;
        int64_t m_Capacity;
        int64_t m_Cost;
    };
    struct Node {
        int64_t m_Day;
        bool m_Numbered;
        std::vector<size_t> m_Members;     // indices of members, in statement or register order
    };

    static std::vector<Node> NodesOf(const std::vector<Member>& members);
    void AddEdge(int from, int to, int64_t capacity, int64_t cost);
    bool Admissible(const Edge& edge, int from) const;
    bool ShortestPaths();
    bool Levels();
    void BlockingFlow();

    std::vector<Edge> m_Edges;     // each edge followed by its reverse
    std::vector<std::vector<int>> m_Out;
    using QueueEntry = std::pair<int64_t, int>;
    std::vector<int64_t> m_Potential;
    std::vector<int64_t> m_Distance;
    std::vector<char> m_Settled;
    std::vector<QueueEntry> m_Queue;
    std::vector<int> m_Level;
    std::vector<size_t> m_Next;
    static constexpr int SOURCE = 0;
    static constexpr int SINK = 1;
};

// The members, sorted by day and kind, one node per day and kind.
std::vector<GroupMatcher::Node> GroupMatcher::NodesOf(const std::vector<Member>& members)
{
    std::vector<Node> nodes;
    for (size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        if (nodes.empty() || nodes.back().m_Day != m.m_Day || nodes.back().m_Numbered != m.m_Numbered)
            nodes.push_back(Node{m.m_Day, m.m_Numbered, {}});
        nodes.back().m_Members.push_back(i);
    }
    return nodes;
}

void GroupMatcher::AddEdge(int from, int to, int64_t capacity, int64_t cost)
{
    m_Out[static_cast<size_t>(from)].push_back(static_cast<int>(m_Edges.size()));
    m_Edges.push_back(Edge{to, capacity, cost});
    m_Out[static_cast<size_t>(to)].push_back(static_cast<int>(m_Edges.size()));
    m_Edges.push_back(Edge{from, 0, -cost});
}

bool GroupMatcher::Admissible(const Edge& edge, int from) const
{
    return edge.m_Capacity > 0 &&
           edge.m_Cost + m_Potential[static_cast<size_t>(from)] - m_Potential[static_cast<size_t>(edge.m_To)] == 0;
}

// Dijkstra over the reduced costs, up to the sink. The potentials take the distances
// (those not settled the sink's), so that every edge of a shortest path then costs
// nothing and none costs less; false when the sink cannot be reached.
bool GroupMatcher::ShortestPaths()
{
    constexpr int64_t UNREACHED = INT64_MAX;
    m_Distance.assign(m_Out.size(), UNREACHED);
    m_Settled.assign(m_Out.size(), 0);
    m_Queue.clear();
    auto later = std::greater<QueueEntry>();
    m_Distance[SOURCE] = 0;
    m_Queue.push_back(QueueEntry(0, SOURCE));
    while (!m_Queue.empty()) {
        std::pop_heap(m_Queue.begin(), m_Queue.end(), later);
        QueueEntry top = m_Queue.back();
        m_Queue.pop_back();
        size_t u = static_cast<size_t>(top.second);
        if (m_Settled[u])
            continue;
        m_Settled[u] = 1;
        if (top.second == SINK)
            break;
        for (int e : m_Out[u]) {
            const Edge& edge = m_Edges[static_cast<size_t>(e)];
            size_t v = static_cast<size_t>(edge.m_To);
            if (edge.m_Capacity <= 0 || m_Settled[v])
                continue;
            int64_t through = top.first + edge.m_Cost + m_Potential[u] - m_Potential[v];
            if (through < m_Distance[v]) {
                m_Distance[v] = through;
                m_Queue.push_back(QueueEntry(through, edge.m_To));
                std::push_heap(m_Queue.begin(), m_Queue.end(), later);
            }
        }
    }
    if (!m_Settled[SINK])
        return false;
    int64_t sink = m_Distance[SINK];
    for (size_t v = 0; v < m_Out.size(); ++v)
        m_Potential[v] += m_Settled[v] ? m_Distance[v] : sink;
    return true;
}

// Breadth-first levels over the edges that cost nothing.
bool GroupMatcher::Levels()
{
    m_Level.assign(m_Out.size(), -1);
    std::vector<int> queue{SOURCE};
    m_Level[SOURCE] = 0;
    for (size_t head = 0; head < queue.size(); ++head) {
        int u = queue[head];
        for (int e : m_Out[static_cast<size_t>(u)]) {
            const Edge& edge = m_Edges[static_cast<size_t>(e)];
            if (m_Level[static_cast<size_t>(edge.m_To)] < 0 && Admissible(edge, u)) {
                m_Level[static_cast<size_t>(edge.m_To)] = m_Level[static_cast<size_t>(u)] + 1;
                queue.push_back(edge.m_To);
            }
        }
    }
    return m_Level[SINK] >= 0;
}

// Sends flow along the paths that cost nothing until none is left, walking them without
// recursion: a path can be as long as the group has days.
void GroupMatcher::BlockingFlow()
{
    while (Levels()) {
        m_Next.assign(m_Out.size(), 0);
        std::vector<int> path;
        int u = SOURCE;
        for (;;) {
            if (u == SINK) {
                int64_t push = INT64_MAX;
                for (int e : path)
                    push = std::min(push, m_Edges[static_cast<size_t>(e)].m_Capacity);
                for (int e : path) {
                    m_Edges[static_cast<size_t>(e)].m_Capacity -= push;
                    m_Edges[static_cast<size_t>(e ^ 1)].m_Capacity += push;
                }
                path.clear();
                u = SOURCE;
                continue;
            }
            const std::vector<int>& out = m_Out[static_cast<size_t>(u)];
            size_t& next = m_Next[static_cast<size_t>(u)];
            while (next < out.size()) {
                const Edge& edge = m_Edges[static_cast<size_t>(out[next])];
                if (Admissible(edge, u) &&
                    m_Level[static_cast<size_t>(edge.m_To)] == m_Level[static_cast<size_t>(u)] + 1)
                    break;
                ++next;
            }
            if (next < out.size()) {
                path.push_back(out[next]);
                u = m_Edges[static_cast<size_t>(out[next])].m_To;
                continue;
            }
            if (path.empty())
                break;
            m_Level[static_cast<size_t>(u)] = -1;
            u = m_Edges[static_cast<size_t>(path.back() ^ 1)].m_To;
            path.pop_back();
            ++m_Next[static_cast<size_t>(u)];
        }
    }
}

void GroupMatcher::Solve(const std::vector<Member>& lines, const std::vector<Member>& candidates, bool numberedPairs,
                         std::vector<std::pair<size_t, size_t>>& pairs)
{
    pairs.clear();
    std::vector<Node> lineNodes = NodesOf(lines);
    std::vector<Node> candidateNodes = NodesOf(candidates);
    if (lineNodes.size() == 1 && candidateNodes.size() == 1) {
        // One day and kind on each side (the common case): as many as both have, in order.
        if (numberedPairs || !lineNodes[0].m_Numbered || !candidateNodes[0].m_Numbered) {
            for (size_t i = 0; i < lines.size() && i < candidates.size(); ++i)
                pairs.emplace_back(i, i);
        }
        return;
    }
    const int firstCandidate = 2 + static_cast<int>(lineNodes.size());
    m_Edges.clear();
    m_Out.assign(static_cast<size_t>(firstCandidate) + candidateNodes.size(), std::vector<int>());
    const int64_t factor = static_cast<int64_t>(lines.size()) + 1;
    for (size_t l = 0; l < lineNodes.size(); ++l) {
        const Node& line = lineNodes[l];
        int lineNode = 2 + static_cast<int>(l);
        AddEdge(SOURCE, lineNode, static_cast<int64_t>(line.m_Members.size()), 0);
        auto first = std::lower_bound(candidateNodes.begin(), candidateNodes.end(), line.m_Day - IMPORT_MATCH_DAYS,
                                      [](const Node& node, int64_t day) { return node.m_Day < day; });
        for (auto c = first; c != candidateNodes.end() && c->m_Day <= line.m_Day + IMPORT_MATCH_DAYS; ++c) {
            if (!numberedPairs && line.m_Numbered && c->m_Numbered)
                continue;
            int64_t days = c->m_Day - line.m_Day;
            int64_t capacity = static_cast<int64_t>(std::min(line.m_Members.size(), c->m_Members.size()));
            AddEdge(lineNode, firstCandidate + static_cast<int>(c - candidateNodes.begin()), capacity,
                    (days < 0 ? -days : days) * factor + (days > 0 ? 1 : 0));
        }
    }
    for (size_t c = 0; c < candidateNodes.size(); ++c)
        AddEdge(firstCandidate + static_cast<int>(c), SINK, static_cast<int64_t>(candidateNodes[c].m_Members.size()),
                0);

    m_Potential.assign(m_Out.size(), 0);
    while (ShortestPaths())
        BlockingFlow();

    // The flow of each line node to each candidate node, handed out in statement and
    // register order.
    std::vector<size_t> taken(candidateNodes.size(), 0);
    for (size_t l = 0; l < lineNodes.size(); ++l) {
        size_t given = 0;
        for (int e : m_Out[2 + l]) {
            const Edge& edge = m_Edges[static_cast<size_t>(e)];
            if ((e & 1) || edge.m_To < firstCandidate)
                continue;
            size_t c = static_cast<size_t>(edge.m_To - firstCandidate);
            for (int64_t f = m_Edges[static_cast<size_t>(e ^ 1)].m_Capacity; f > 0; --f)
                pairs.emplace_back(lineNodes[l].m_Members[given++], candidateNodes[c].m_Members[taken[c]++]);
        }
    }
}

// Matches the open lines of one round to the untaken candidates: first the lines and the
// candidates of one amount and one check number, then of one amount.
void MatchRound(bool byNumber, const std::vector<StatementLine>& lines, const std::vector<size_t>& open,
                std::vector<Candidate>& candidates, ImportPlan& plan)
{
    struct Group {
        std::vector<Member> m_Lines;
        std::vector<Member> m_Candidates;
    };
    std::map<std::pair<int64_t, std::string>, Group> groups;
    for (size_t i : open) {
        const StatementLine& line = lines[i];
        std::string number = MatchedCheckNumber(line.m_CheckNumber);
        if (plan.m_Lines[i].m_Action == IMPORT_MATCH || (byNumber && number.empty()))
            continue;
        Group& group = groups[std::make_pair(line.m_AmountCents, byNumber ? number : std::string())];
        group.m_Lines.push_back(Member{DayNumber(line.m_Year, line.m_DayOfYear), !number.empty(), i});
    }
    for (size_t c = 0; c < candidates.size(); ++c) {
        const Candidate& candidate = candidates[c];
        if (candidate.m_Taken || (byNumber && candidate.m_CheckNumber.empty()))
            continue;
        auto group = groups.find(std::make_pair(candidate.m_Cents, byNumber ? candidate.m_CheckNumber : std::string()));
        if (group != groups.end())
            group->second.m_Candidates.push_back(Member{candidate.m_Day, !candidate.m_CheckNumber.empty(), c});
    }
    GroupMatcher matcher;
    std::vector<Member> chunkLines;
    std::vector<Member> chunkCandidates;
    std::vector<std::pair<size_t, size_t>> pairs;
    auto byDay = [](const Member& a, const Member& b) {
        return a.m_Day != b.m_Day ? a.m_Day < b.m_Day : a.m_Numbered < b.m_Numbered;
    };
    for (auto& entry : groups) {
        Group& group = entry.second;
        if (group.m_Candidates.empty())
            continue;
        std::stable_sort(group.m_Lines.begin(), group.m_Lines.end(), byDay);
        std::stable_sort(group.m_Candidates.begin(), group.m_Candidates.end(), byDay);
        // Members more than IMPORT_MATCH_DAYS apart from all before them start a chunk of
        // their own, which no match crosses.
        size_t l = 0;
        size_t c = 0;
        while (l < group.m_Lines.size() && c < group.m_Candidates.size()) {
            chunkLines.clear();
            chunkCandidates.clear();
            int64_t last = std::min(group.m_Lines[l].m_Day, group.m_Candidates[c].m_Day);
            for (;;) {
                bool takeLine = l < group.m_Lines.size() && (c == group.m_Candidates.size() ||
                                                             group.m_Lines[l].m_Day <= group.m_Candidates[c].m_Day);
                const Member* next = takeLine ? (l < group.m_Lines.size() ? &group.m_Lines[l] : nullptr)
                                              : (c < group.m_Candidates.size() ? &group.m_Candidates[c] : nullptr);
                if (!next || next->m_Day - last > IMPORT_MATCH_DAYS)
                    break;
                last = next->m_Day;
                if (takeLine)
                    chunkLines.push_back(group.m_Lines[l++]);
                else
                    chunkCandidates.push_back(group.m_Candidates[c++]);
            }
            if (chunkLines.empty() || chunkCandidates.empty())
                continue;
            matcher.Solve(chunkLines, chunkCandidates, byNumber, pairs);
            for (const auto& pair : pairs) {
                Candidate& candidate = candidates[chunkCandidates[pair.second].m_Index];
                ImportProposal& proposal = plan.m_Lines[chunkLines[pair.first].m_Index];
                candidate.m_Taken = true;
                proposal.m_Action = IMPORT_MATCH;
                proposal.m_Match = candidate.m_Node;
                proposal.m_StrongMatch = byNumber;
            }
        }
    }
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
    // As the register shows it with two decimals, so that a stored 12.345 is the 12.35 or
    // 12.34 the user sees, never a third value. An amount that is the double nearest to a
    // whole number of cents, as typed and imported amounts are, is that number; only the
    // others go through the text.
    auto cents = [](double amount) -> int64_t {
        if (!(amount > -1e15 && amount < 1e15))
            return 0;
        if (amount > -1e12 && amount < 1e12) {
            int64_t nearest = std::llround(amount * 100.0);
            if (static_cast<double>(nearest) / 100.0 == amount)
                return nearest;
        }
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
        ImportProposal& proposal = plan.m_Lines[i];
        if (!lines[i].m_SkipReason.empty()) {
            proposal.m_Action = IMPORT_SKIP;
            proposal.m_Refused = true;
        } else if (store.HoldsLine(lines[i])) {
            proposal.m_Action = IMPORT_SKIP;
            proposal.m_AlreadyImported = true;
        } else {
            open.push_back(i);
        }
    }

    std::vector<Candidate> candidates;
    for (TransactionNode* node = list.m_Head; node; node = node->next) {
        const TransactionRecord& r = *node->record;
        if (IsReconciled(r) || r.dateKey[0] == '\0' || r.year == 0)
            continue;
        candidates.push_back(Candidate{node, RecordAmountCents(r), DayNumber(r.year, r.dayOfYear),
                                       NormalizedCheckNumber(BoundedText(r.numberText, sizeof r.numberText))});
    }
    MatchRound(true, lines, open, candidates, plan);
    MatchRound(false, lines, open, candidates, plan);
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
    std::string number = RegisterCheckNumber(line.m_CheckNumber);
    if (!number.empty()) {
        std::memcpy(r.numberText, number.data(), number.size());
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
        if (choice.m_Action != IMPORT_SKIP && !lines[i].m_SkipReason.empty())
            return false;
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
