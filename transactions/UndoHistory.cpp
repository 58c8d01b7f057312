/*
 * Between saves, the list's notifications and the callers' reports of writes collect which records
 * were touched, removed or added, with the saved indexes of the first two. A commit compares that
 * collection with the list as it now stands, packs the difference into one Change and empties the
 * collection, so that the next interval starts from the state just saved. Undo and Redo pass a
 * Change to Apply, which checks the list against it before editing, and then move it to the other
 * stack. Start has to run for each newly opened account, because the collection is keyed by record
 * addresses.
 */
#include "transactions/UndoHistory.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Equality means that every byte matches, padding included.
bool SameBytes(const TransactionRecord& a, const TransactionRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The records differ in nothing but their R mark.
bool OnlyMarkDiffers(const TransactionRecord& a, const TransactionRecord& b)
{
    // Skipping the leading bytes works only while reconciled is the first member of
    // TransactionRecord; with another member in front, the wrong bytes would be left out.
    constexpr size_t mark = sizeof a.reconciled;
    return std::memcmp(reinterpret_cast<const char*>(&a) + mark, reinterpret_cast<const char*>(&b) + mark,
                       sizeof a - mark) == 0;
}

bool IsAllZero(const TransactionRecord& record)
{
    static const TransactionRecord zero = {};
    return SameBytes(record, zero);
}

// How many of the ascending indexes are below index.
uint32_t CountBelow(const std::vector<uint32_t>& ascending, uint32_t index)
{
    // An equal index is not counted: for {1, 2, 5} and index 2 the result is 1.
    return static_cast<uint32_t>(std::lower_bound(ascending.begin(), ascending.end(), index) - ascending.begin());
}

// A record the save found written, moved or both: where it was saved and where it is now.
struct Touched {
    uint32_t savedIndex;
    uint32_t index;
    // Points into the value stored in m_Touched, so it is valid only until ClearOpenChange.
    const TransactionRecord* saved;
    const TransactionRecord* now;
};

} // namespace

const char* ChangeName(ChangeKind kind)
{
    switch (kind) {
    case CHANGE_TYPING:             return "Typing";
    case CHANGE_DELETE_TRANSACTION: return "Delete Transaction";
    case CHANGE_NEW_TRANSACTION:    return "New Transaction";
    case CHANGE_RECONCILE:          return "Reconcile";
    case CHANGE_IMPORT:             return "Import";
    case CHANGE_RENAME:             return "Rename";
    }
    return "";
}

void UndoHistory::Start(const ACCOUNTDATA& header)
{
    m_Undo.clear();
    m_Redo.clear();
    ClearOpenChange();
    m_SavedHeader = header;
}

// These containers describe one interval and are emptied together; a saved index left behind
// without its record would shift the places computed later.
void UndoHistory::ClearOpenChange()
{
    m_Touched.clear();
    m_Gone.clear();
    m_New.clear();
    m_SavedIndexes.clear();
}

// Records in m_Gone are not looked up here: they have left the list, and the list may already have
// reused their memory for a new transaction.
bool UndoHistory::IsNoted(const TransactionRecord* record) const
{
    return m_Touched.count(record) != 0 || m_New.count(record) != 0;
}

// Records not noted keep their order among themselves from one save to the next, so a
// record noted now had as many of them before it when it was saved as it has now; the
// records noted earlier whose saved places come before it are counted in.
uint32_t UndoHistory::SavedIndexAfter(uint32_t untouchedBefore, size_t& passed) const
{
    // With saved indexes {1, 3} and two untouched records before it, index goes from 2 to 3 past
    // the 1, then to 4 past the 3: the untouched ones stood at 0 and 2, so the record was saved at
    // 4.
    uint32_t index = untouchedBefore;
    passed = 0;
    while (passed < m_SavedIndexes.size() && m_SavedIndexes[passed] <= index) {
        ++index;
        ++passed;
    }
    return index;
}

void UndoHistory::Touch(const TransactionRecord* record, uint32_t untouchedBefore, const TransactionRecord& saved)
{
    size_t passed = 0;
    uint32_t index = SavedIndexAfter(untouchedBefore, passed);
    m_Touched.emplace(record, SavedPlace{index, saved});
    // Inserting after the passed entries keeps m_SavedIndexes ascending, which the loop in
    // SavedIndexAfter depends on.
    m_SavedIndexes.insert(m_SavedIndexes.begin() + static_cast<std::ptrdiff_t>(passed), index);
}

void UndoHistory::TouchInList(const TransactionList& list, const TransactionRecord* record,
                              const TransactionRecord& saved)
{
    uint32_t untouched = 0;
    for (const TransactionNode* node = list.m_Head; node; node = node->next) {
        // The record must still stand among its untouched neighbours as it did at the save, so
        // this runs before a move or an unlink. A record that is not in the list is left unnoted.
        if (node->record == record) {
            Touch(record, untouched, saved);
            return;
        }
        if (!IsNoted(node->record))
            ++untouched;
    }
}

void UndoHistory::NoteRecordWritten(const TransactionList& list, const TransactionRecord& record,
                                    const TransactionRecord& before)
{
    // Only the first write since the save is noted, because only then does before hold the saved
    // bytes. A new record needs no old bytes; the commit reads it as it stands.
    if (m_Applying || SameBytes(record, before) || IsNoted(&record))
        return;
    TouchInList(list, &record, before);
}

// Walking the list once, each record's saved place follows from the untouched records
// before it; the records of the batch count as untouched for those after them.
void UndoHistory::NoteRecordsToBeWritten(const TransactionList& list,
                                         const std::unordered_set<const TransactionNode*>& nodes)
{
    if (m_Applying || nodes.empty())
        return;
    std::vector<std::pair<const TransactionRecord*, uint32_t>> batch;
    uint32_t untouched = 0;
    size_t passed = 0;
    for (const TransactionNode* node = list.m_Head; node; node = node->next) {
        if (IsNoted(node->record))
            continue;
        if (nodes.count(node)) {
            // The saved index is untouched plus passed. With saved indexes {1} and two untouched
            // records before the node, the 1 is passed and the node was saved at 3.
            while (passed < m_SavedIndexes.size() && m_SavedIndexes[passed] <= untouched + passed)
                ++passed;
            batch.emplace_back(node->record, untouched + static_cast<uint32_t>(passed));
        }
        ++untouched;
    }
    // The new indexes are added only after the walk: it counts batch records as untouched, so
    // having them in m_SavedIndexes as well would count them twice. The bytes are copied here,
    // which is why the call has to precede the writes.
    for (const auto& [record, index] : batch) {
        m_Touched.emplace(record, SavedPlace{index, *record});
        m_SavedIndexes.push_back(index);
    }
    std::sort(m_SavedIndexes.begin(), m_SavedIndexes.end());
}

bool UndoHistory::HasOpenChange() const
{
    if (!m_Touched.empty() || !m_Gone.empty())
        return true;
    // A new row that is still all zero does not count as an open change, so a blank row alone
    // leaves this false.
    for (const TransactionRecord* record : m_New) {
        if (!IsAllZero(*record))
            return true;
    }
    return false;
}

void UndoHistory::Linked(const TransactionList&, const TransactionNode* node)
{
    if (!m_Applying)
        m_New.insert(node->record);
}

void UndoHistory::Unlinking(const TransactionList& list, const TransactionNode* node)
{
    // A transaction both added and removed since the last save is simply forgotten, as the saved
    // list never held it.
    if (m_Applying || m_New.erase(node->record))
        return;
    // The node is still linked at this point, so its saved place can be found by walking the list.
    // A record touched earlier keeps the bytes and place noted then, not its current ones.
    if (!m_Touched.count(node->record))
        TouchInList(list, node->record, *node->record);
    auto touched = m_Touched.find(node->record);
    if (touched == m_Touched.end())
        return;
    // Its index stays in m_SavedIndexes, since the record still occupied a place in the saved
    // list. The address leaves m_Touched because a later transaction may be given the same memory.
    m_Gone.push_back(touched->second);
    m_Touched.erase(touched);
}

void UndoHistory::Moving(const TransactionList& list, const TransactionNode* node)
{
    // Noted before the move, since afterwards the number of untouched records before it would no
    // longer give its saved place.
    if (!m_Applying && !IsNoted(node->record))
        TouchInList(list, node->record, *node->record);
}

void UndoHistory::Commit(const TransactionList& list, const ACCOUNTDATA& header)
{
    // The kind passed here is ignored because named is false; CommitChange derives one.
    CommitChange(list, header, false, CHANGE_TYPING);
}

void UndoHistory::Commit(const TransactionList& list, const ACCOUNTDATA& header, ChangeKind kind)
{
    CommitChange(list, header, true, kind);
}

// Saved list: the untouched records with the removed and the touched ones at their saved
// places. List now: the untouched records with the new and the touched ones at their
// places now. A touched record that has as many untouched records before it on both sides
// (and keeps its order among such records) changed where it stood; any other went from one
// place to another.
void UndoHistory::CommitChange(const TransactionList& list, const ACCOUNTDATA& header, bool named, ChangeKind kind)
{
    bool headerChanged = std::memcmp(&header, &m_SavedHeader, sizeof header) != 0;
    if (m_Touched.empty() && m_Gone.empty() && m_New.empty() && !headerChanged)
        return;

    Change change;
    std::vector<Touched> touched;
    uint32_t index = 0;
    size_t added = 0;
    for (const TransactionNode* node = list.m_Head; node; node = node->next, ++index) {
        if (m_New.count(node->record)) {
            change.m_Inserted.push_back(PlacedRecord{index, *node->record});
            ++added;
        } else if (auto found = m_Touched.find(node->record); found != m_Touched.end()) {
            touched.push_back(Touched{found->second.index, index, &found->second.record, node->record});
        }
    }
    change.m_CountAfter = static_cast<uint32_t>(list.Count());
    // Works back to the saved length: 5 records now, with 1 added and 2 gone, were 6 before.
    change.m_CountBefore = static_cast<uint32_t>(list.Count() - added + m_Gone.size());

    // Each side collects the indexes of its records that are not untouched, so that an index minus
    // the CountBelow of its side gives the number of untouched records before it.
    std::vector<uint32_t> savedSide;
    std::vector<uint32_t> sideNow;
    for (const SavedPlace& gone : m_Gone) {
        change.m_Removed.push_back(PlacedRecord{gone.index, gone.record});
        savedSide.push_back(gone.index);
    }
    for (const PlacedRecord& inserted : change.m_Inserted)
        sideNow.push_back(inserted.index);
    for (const Touched& t : touched) {
        savedSide.push_back(t.savedIndex);
        sideNow.push_back(t.index);
    }
    std::sort(savedSide.begin(), savedSide.end());
    std::sort(sideNow.begin(), sideNow.end());

    // Going through them in saved order lets the loop detect two records that swapped places
    // within the same gap.
    std::sort(touched.begin(), touched.end(),
              [](const Touched& a, const Touched& b) { return a.savedIndex < b.savedIndex; });
    size_t changedTouched = 0;
    bool onlyMarks = true;
    bool inGap = false;
    uint32_t gap = 0;
    uint32_t lastIndexInGap = 0;
    for (const Touched& t : touched) {
        // If the records saved at 1 and 2 were a removed one and a written one, the written one
        // now at 1 has gapSaved 2 - 1 = 1 and gapNow 1 - 0 = 1: it stayed in place although its
        // index changed.
        uint32_t gapSaved = t.savedIndex - CountBelow(savedSide, t.savedIndex);
        uint32_t gapNow = t.index - CountBelow(sideNow, t.index);
        // Two touched records saved at 1 and 2 that swapped have equal gaps. The first is taken as
        // in place at index 2; the second, now at 1, lies before it and is recorded as moved.
        bool inPlace = gapSaved == gapNow && !(inGap && gap == gapSaved && t.index < lastIndexInGap);
        if (inPlace) {
            // Updated even when the bytes turn out unchanged, because later records of the gap
            // must still keep their order relative to this one.
            inGap = true;
            gap = gapSaved;
            lastIndexInGap = t.index;
            if (SameBytes(*t.saved, *t.now))
                continue;
            RecordRewrite rewrite = {t.savedIndex, t.index, {}, {}, -1};
            std::memcpy(rewrite.markBefore, t.saved->reconciled, sizeof rewrite.markBefore);
            std::memcpy(rewrite.markAfter, t.now->reconciled, sizeof rewrite.markAfter);
            if (!OnlyMarkDiffers(*t.saved, *t.now)) {
                // The saved copy goes in at bytes and the current one right after it, so
                // successive full rewrites start at 0, 2, 4; Apply picks a side by adding 0 or 1.
                rewrite.bytes = static_cast<int32_t>(change.m_RewrittenBytes.size());
                change.m_RewrittenBytes.push_back(*t.saved);
                change.m_RewrittenBytes.push_back(*t.now);
            }
            change.m_Rewritten.push_back(rewrite);
        } else {
            // A move is kept as a removal plus an insertion, with the saved bytes on one side and
            // the present ones on the other, so it also carries any edit.
            change.m_Removed.push_back(PlacedRecord{t.savedIndex, *t.saved});
            change.m_Inserted.push_back(PlacedRecord{t.index, *t.now});
        }
        ++changedTouched;
        onlyMarks = onlyMarks && OnlyMarkDiffers(*t.saved, *t.now);
    }
    size_t gone = m_Gone.size();
    if (headerChanged) {
        change.m_Headers.reset(new ACCOUNTDATA[2]);
        change.m_Headers[0] = m_SavedHeader;
        change.m_Headers[1] = header;
    }
    // This must follow the loop, which reads saved records through pointers into m_Touched, and
    // the copying of the old header. It precedes the empty check so that the baseline advances
    // even when nothing is kept.
    ClearOpenChange();
    m_SavedHeader = header;

    if (change.m_Removed.empty() && change.m_Inserted.empty() && change.m_Rewritten.empty() && !headerChanged)
        return;
    // Apply matches each of these vectors in a single forward walk, so an entry out of order would
    // never be reached. Moves were appended after the plain removals and insertions, hence the
    // sorting.
    auto byIndex = [](const PlacedRecord& a, const PlacedRecord& b) { return a.index < b.index; };
    std::sort(change.m_Removed.begin(), change.m_Removed.end(), byIndex);
    std::sort(change.m_Inserted.begin(), change.m_Inserted.end(), byIndex);
    std::sort(change.m_Rewritten.begin(), change.m_Rewritten.end(),
              [](const RecordRewrite& a, const RecordRewrite& b) { return a.afterIndex < b.afterIndex; });
    // Without a given kind, mixed edits fall through to Typing: one record deleted and another
    // added is neither a pure deletion nor a pure addition.
    if (named)
        change.m_Kind = kind;
    else if (changedTouched == 0 && added == 0 && gone > 0)
        change.m_Kind = CHANGE_DELETE_TRANSACTION;
    else if (changedTouched == 0 && gone == 0 && added > 0)
        change.m_Kind = CHANGE_NEW_TRANSACTION;
    else if (changedTouched > 0 && gone == 0 && added == 0 && onlyMarks)
        change.m_Kind = CHANGE_RECONCILE;
    else if (changedTouched == 0 && gone == 0 && added == 0)
        change.m_Kind = CHANGE_RENAME;
    else
        change.m_Kind = CHANGE_TYPING;
    change.m_Removed.shrink_to_fit();
    change.m_Inserted.shrink_to_fit();
    change.m_Rewritten.shrink_to_fit();
    change.m_RewrittenBytes.shrink_to_fit();
    Keep(std::move(change));
}

void UndoHistory::Keep(Change change)
{
    // The changes to redo start from a state that the new change has replaced, so they could no
    // longer be applied.
    m_Redo.clear();
    m_Undo.push_back(std::move(change));
    if (m_Undo.size() > ms_Limit)
        m_Undo.erase(m_Undo.begin());
}

bool UndoHistory::Undo(TransactionList& list, ACCOUNTDATA& header, TransactionNode*& shown)
{
    shown = nullptr;
    if (m_Undo.empty())
        return false;
    // Older changes build on the state this one expects, so when the check fails both stacks are
    // emptied instead of only this entry being dropped.
    if (!Apply(list, header, m_Undo.back(), false, shown)) {
        Start(header);
        return false;
    }
    m_Redo.push_back(std::move(m_Undo.back()));
    m_Undo.pop_back();
    return true;
}

bool UndoHistory::Redo(TransactionList& list, ACCOUNTDATA& header, TransactionNode*& shown)
{
    shown = nullptr;
    if (m_Redo.empty())
        return false;
    if (!Apply(list, header, m_Redo.back(), true, shown)) {
        Start(header);
        return false;
    }
    m_Undo.push_back(std::move(m_Redo.back()));
    m_Redo.pop_back();
    return true;
}

// Forward goes from the list before the change to the list after it: the rewrites in place,
// then the records the change took out, then those it brought in at their places. Back is
// the same with the sides exchanged. Everything is checked before anything is changed.
bool UndoHistory::Apply(TransactionList& list, ACCOUNTDATA& header, const Change& change, bool forward,
                        TransactionNode*& shown)
{
    const std::vector<PlacedRecord>& takeOut = forward ? change.m_Removed : change.m_Inserted;
    const std::vector<PlacedRecord>& bringIn = forward ? change.m_Inserted : change.m_Removed;
    const std::vector<RecordRewrite>& rewrites = change.m_Rewritten;
    // Here means the list as it stands before applying and There the list that results; the same
    // pairing selects the bytes.
    auto placeHere = [forward](const RecordRewrite& r) { return forward ? r.beforeIndex : r.afterIndex; };
    auto placeThere = [forward](const RecordRewrite& r) { return forward ? r.afterIndex : r.beforeIndex; };
    auto bytesHere = [&](const RecordRewrite& r) -> const TransactionRecord& {
        return change.m_RewrittenBytes[static_cast<size_t>(r.bytes) + (forward ? 0 : 1)];
    };
    auto bytesThere = [&](const RecordRewrite& r) -> const TransactionRecord& {
        return change.m_RewrittenBytes[static_cast<size_t>(r.bytes) + (forward ? 1 : 0)];
    };

    if (static_cast<uint32_t>(list.Count()) != (forward ? change.m_CountBefore : change.m_CountAfter))
        return false;
    if (change.m_Headers && std::memcmp(&header, &change.m_Headers[forward ? 0 : 1], sizeof header) != 0)
        return false;
    // Removals and rewrites refer to indexes of the same starting list, so one walk with a cursor
    // into each vector checks both.
    size_t out = 0;
    size_t rewrite = 0;
    uint32_t index = 0;
    for (const TransactionNode* node = list.m_Head; node; node = node->next, ++index) {
        if (out < takeOut.size() && takeOut[out].index == index) {
            if (!SameBytes(*node->record, takeOut[out].record))
                return false;
            ++out;
        }
        if (rewrite < rewrites.size() && placeHere(rewrites[rewrite]) == index) {
            const RecordRewrite& r = rewrites[rewrite];
            const char* mark = forward ? r.markBefore : r.markAfter;
            // For a change of the mark alone only the mark can be compared, as the rest of the
            // record was not kept.
            if (std::memcmp(node->record->reconciled, mark, sizeof r.markBefore) != 0)
                return false;
            if (r.bytes >= 0 && !SameBytes(*node->record, bytesHere(r)))
                return false;
            ++rewrite;
        }
    }
    // An entry whose index lies past the end of the list was never matched and is caught here.
    if (out != takeOut.size() || rewrite != rewrites.size())
        return false;

    // Remove and InsertBefore below notify the observer; with this set, those notifications are
    // ignored and the undo does not become an open change itself.
    m_Applying = true;
    uint32_t shownIndex = UINT32_MAX;
    std::vector<TransactionNode*> leaving;
    rewrite = 0;
    out = 0;
    index = 0;
    for (TransactionNode* node = list.m_Head; node; node = node->next, ++index) {
        if (out < takeOut.size() && takeOut[out].index == index) {
            // Removal waits until the walk is over, because Remove releases the node whose next
            // pointer the loop needs, and it would shift the indexes still to be matched.
            leaving.push_back(node);
            ++out;
        }
        if (rewrite < rewrites.size() && placeHere(rewrites[rewrite]) == index) {
            const RecordRewrite& r = rewrites[rewrite];
            if (r.bytes >= 0)
                *node->record = bytesThere(r);
            else
                std::memcpy(node->record->reconciled, forward ? r.markAfter : r.markBefore, sizeof r.markAfter);
            if (placeThere(r) < shownIndex)
                shownIndex = placeThere(r);
            ++rewrite;
        }
    }
    for (TransactionNode* node : leaving)
        list.Remove(node);

    TransactionNode* cursor = list.m_Head;
    index = 0;
    for (const PlacedRecord& placed : bringIn) {
        // Ascending order means that the list before index is already final. With A and C left and
        // B due at 1 and D at 3, B goes before C, C becomes 2, and D is appended with a null
        // cursor.
        while (cursor && index < placed.index) {
            cursor = cursor->next;
            ++index;
        }
        *list.InsertBefore(cursor)->record = placed.record;
        ++index;
        if (placed.index < shownIndex)
            shownIndex = placed.index;
    }
    m_Applying = false;
    if (change.m_Headers)
        header = change.m_Headers[forward ? 1 : 0];

    // Nothing was put in place, so the first vacated index is used; it now belongs to the record
    // that followed.
    if (shownIndex == UINT32_MAX && !takeOut.empty())
        shownIndex = takeOut.front().index;
    shown = nullptr;
    if (shownIndex != UINT32_MAX) {
        shown = list.m_Head;
        // Stopping at the last node covers a removal at the end of the list, where the index lies
        // past the tail. An emptied list gives null.
        for (uint32_t i = 0; shown && shown->next && i < shownIndex; ++i)
            shown = shown->next;
    }
    return true;
}
