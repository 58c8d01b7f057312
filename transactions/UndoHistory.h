// Undo and Redo of the open account: the last changes saved, each kept as what it touched
// (the records before and after, with their places in the list, and the header when it
// changed), never as a copy of the account.
//
// Between two saves the history watches the list (it is the list's observer) and is told
// of every write into a record; at each save what changed since the last one becomes one
// change. A place is a record's index in the whole list, counted from the head, in the
// list before the change (where records went) or after it (where they came).
#pragma once

#include "transactions/AccountRecords.h"
#include "transactions/TransactionList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

enum ChangeKind {
    CHANGE_TYPING = 0,              // a stored row
    CHANGE_DELETE_TRANSACTION = 1,
    CHANGE_NEW_TRANSACTION = 2,
    CHANGE_RECONCILE = 3,           // R marks set or removed, nothing else
    CHANGE_IMPORT = 4,
    CHANGE_RENAME = 5,
};

// What the Edit menu calls a change: "Typing", "Delete Transaction", ...
const char* ChangeName(ChangeKind kind);

struct PlacedRecord {
    uint32_t index;
    TransactionRecord record;
};

// A record changed where it stood. A change of its R mark alone keeps only the marks.
struct RecordRewrite {
    uint32_t beforeIndex;
    uint32_t afterIndex;
    char markBefore[2];
    char markAfter[2];
    int32_t bytes;          // into Change::m_RewrittenBytes, or -1 for a change of the mark alone
};

struct Change {
    ChangeKind m_Kind = CHANGE_TYPING;
    uint32_t m_CountBefore = 0;
    uint32_t m_CountAfter = 0;
    // Records the change took out, at their places before it, ascending.
    std::vector<PlacedRecord> m_Removed;
    // Records the change brought, at their places after it, ascending.
    std::vector<PlacedRecord> m_Inserted;
    // Records changed in place, ascending on both sides.
    std::vector<RecordRewrite> m_Rewritten;
    // The records before and after of the rewrites that changed more than the mark.
    std::vector<TransactionRecord> m_RewrittenBytes;
    // The header before and after, when the change renamed the account.
    std::unique_ptr<ACCOUNTDATA[]> m_Headers;
};

class UndoHistory : public ListObserver {
public:
    // The number of changes kept; the oldest goes when one more is saved.
    static constexpr size_t ms_Limit = 100;

    // Nothing to undo or redo, nothing changed since the account was as it is now, with
    // this header.
    void Start(const ACCOUNTDATA& header);

    // A write into a record of the list: record holds the new bytes, before the old ones.
    void NoteRecordWritten(const TransactionList& list, const TransactionRecord& record,
                           const TransactionRecord& before);
    // The records of these nodes are about to be written (in one walk of the list).
    void NoteRecordsToBeWritten(const TransactionList& list, const std::unordered_set<const TransactionNode*>& nodes);
    // Whether the next save would keep a change: a record written, moved or removed, or a
    // transaction added that holds something.
    bool HasOpenChange() const;

    // At a save: what changed since the last save, in the list and in the header, becomes
    // the last change to undo, called after what it did unless kind is given; the changes
    // to redo are dropped. When nothing changed nothing is kept.
    void Commit(const TransactionList& list, const ACCOUNTDATA& header);
    void Commit(const TransactionList& list, const ACCOUNTDATA& header, ChangeKind kind);

    bool CanUndo() const { return !m_Undo.empty(); }
    bool CanRedo() const { return !m_Redo.empty(); }
    ChangeKind UndoKind() const { return m_Undo.back().m_Kind; }
    ChangeKind RedoKind() const { return m_Redo.back().m_Kind; }
    size_t UndoCount() const { return m_Undo.size(); }
    size_t RedoCount() const { return m_Redo.size(); }

    // Puts the list and the header back as they were before the last change (Undo), or as
    // it left them (Redo), and sets shown to the transaction the change touched (the first
    // one it put in place, else the one now where it took one out; null for none). False,
    // with nothing changed and the history emptied, when the list does not hold what the
    // change left: then it cannot be taken back. Call with nothing changed since the last
    // save (HasOpenChange false).
    bool Undo(TransactionList& list, ACCOUNTDATA& header, TransactionNode*& shown);
    bool Redo(TransactionList& list, ACCOUNTDATA& header, TransactionNode*& shown);

    void Linked(const TransactionList& list, const TransactionNode* node) override;
    void Unlinking(const TransactionList& list, const TransactionNode* node) override;
    void Moving(const TransactionList& list, const TransactionNode* node) override;

private:
    struct SavedPlace {
        uint32_t index;                 // in the list as last saved
        TransactionRecord record;       // as last saved
    };

    bool IsNoted(const TransactionRecord* record) const;
    // Notes the record of the node that the walk reached, with the untouched records before
    // it, as it was saved.
    void Touch(const TransactionRecord* record, uint32_t untouchedBefore, const TransactionRecord& saved);
    uint32_t SavedIndexAfter(uint32_t untouchedBefore, size_t& passed) const;
    void TouchInList(const TransactionList& list, const TransactionRecord* record, const TransactionRecord& saved);
    void ClearOpenChange();
    void CommitChange(const TransactionList& list, const ACCOUNTDATA& header, bool named, ChangeKind kind);
    void Keep(Change change);
    bool Apply(TransactionList& list, ACCOUNTDATA& header, const Change& change, bool forward, TransactionNode*& shown);

    std::vector<Change> m_Undo;     // the oldest first
    std::vector<Change> m_Redo;     // the next to redo last

    // What changed since the last save: records written, moved or removed (with their
    // places and bytes as saved), and transactions linked in since.
    std::unordered_map<const TransactionRecord*, SavedPlace> m_Touched;
    std::vector<SavedPlace> m_Gone;
    std::unordered_set<const TransactionRecord*> m_New;
    // The saved places of m_Touched and m_Gone, ascending.
    std::vector<uint32_t> m_SavedIndexes;
    ACCOUNTDATA m_SavedHeader = {};
    // While a change is undone or redone the list's own news are not noted.
    bool m_Applying = false;
};
