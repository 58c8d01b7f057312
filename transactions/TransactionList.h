// The open account's transactions in register order, as a doubly linked list whose
// nodes each own one record and carry its running balance.
#pragma once

#include "transactions/AccountRecords.h"

#include "transactions/Amount.h"

#include <unordered_set>
#include <vector>

enum ViewMode {
    VIEW_ALL = 0,       // every transaction is displayed
    VIEW_CURRENT = 1,   // reconciled transactions are hidden
};

// Results of ComputeBalances.
enum {
    BALANCES_OK = 0,
    BALANCES_OPENING_TOO_LARGE = 1,
    BALANCES_ENDING_TOO_LARGE = 2,
};

struct TransactionNode {
    TransactionRecord* record = nullptr;    // owned, separately allocated
    double balance = 0.0;
    TransactionNode* next = nullptr;
    TransactionNode* previous = nullptr;
};

class TransactionList;

// Told of every change to which transactions a list holds and in what order: a node just
// linked in, a node about to be unlinked, the record of a node about to move to another
// place. Writes into a record are not seen here; whoever writes tells the observer itself.
class ListObserver {
public:
    virtual void Linked(const TransactionList& list, const TransactionNode* node) = 0;
    virtual void Unlinking(const TransactionList& list, const TransactionNode* node) = 0;
    virtual void Moving(const TransactionList& list, const TransactionNode* node) = 0;

protected:
    ~ListObserver() = default;
};

struct BalanceSummary {
    double opening = 0.0;   // total of the reconciled transactions
    double ending = 0.0;    // balance after the last displayed transaction
    int visibleCount = 0;   // how many transactions the view displays
};

class TransactionList {
public:
    TransactionList() = default;
    ~TransactionList();
    TransactionList(const TransactionList&) = delete;
    TransactionList& operator=(const TransactionList&) = delete;

    // Links a new all-zero transaction after the tail and returns it.
    TransactionNode* Append();
    // Links count new transactions after the tail whose records lie one after another in
    // memory, in list order, for a reader to fill in place; returns the first record (null
    // for none). Their bytes are undefined until filled. The observer is not told: this is
    // how a file is read in.
    TransactionRecord* AppendRecords(size_t count);
    // Unlinks and releases the last count transactions (all of them when there are fewer).
    void RemoveLast(size_t count);
    // Links a new all-zero transaction before `before`, a node of this list, or after the
    // tail when `before` is null. The top node is left to the caller.
    TransactionNode* InsertBefore(TransactionNode* before);
    // Unlinks `node` and releases it with its record, repairing head and tail. A removed
    // top node passes the top to its next node, or to its previous one at the tail; a
    // removed save cursor is reset.
    void Remove(TransactionNode* node);
    // Empties the list. The memory of its largest block is kept for the next account, so
    // that loading one after another reads into memory the program already has.
    void Clear();

    // Makes the n-th displayed transaction (0-based) the top node.
    void SetTop(int n, ViewMode view);
    // Moves the edited transaction to its place in register order; if anything moved,
    // SetTop(topRowIndex, view) follows.
    void MoveEditedIntoPlace(TransactionNode* edited, int topRowIndex, ViewMode view);
    // Recomputes every running balance; returns a BALANCES_ result.
    int ComputeBalances(ViewMode view, BalanceSummary& summary);

    // Position of a node among the displayed transactions, or -1 when the view hides it.
    int DisplayIndexOf(const TransactionNode* node, ViewMode view) const;
    // The All view displays every transaction; the Current view those not reconciled and
    // those held displayed.
    bool IsDisplayed(const TransactionNode* node, ViewMode view) const;

    // A transaction marked R while the Current view shows it stays displayed in its place,
    // so that the rows below it do not move up under the user's hand, until the hold is
    // released (a view change, another account, balancing). It is followed by its record,
    // which stays its own as records change places between nodes.
    void HoldDisplayed(const TransactionRecord* record);
    // True when something was held.
    bool ReleaseHeld();
    bool IsHeld(const TransactionRecord* record) const { return m_Held.count(record) != 0; }
    int Count() const { return m_Count; }

    // The one observer of the list's links and order, or null.
    void SetObserver(ListObserver* observer) { m_Observer = observer; }

    TransactionNode* m_Head = nullptr;
    TransactionNode* m_Tail = nullptr;
    TransactionNode* m_TopNode = nullptr;
    TransactionNode* m_SaveCursor = nullptr;

private:
    TransactionNode* NewNode();
    void ReleaseNode(TransactionNode* node);

    void LinkAfterTail(TransactionNode* node);
    void NoteMoving(const TransactionNode* node);

    int m_Count = 0;
    ListObserver* m_Observer = nullptr;
    // Nodes and records are carved from blocks that the list owns, so that a loaded
    // account lies in memory in register order and appending costs no heap call per
    // transaction. Released nodes and records wait on free lists for reuse.
    struct Block;
    // A block of at least `capacity` transactions: the kept one when it is large enough.
    Block* TakeBlock(size_t capacity);
    Block* m_Blocks = nullptr;
    Block* m_KeptBlock = nullptr;
    TransactionNode* m_FreeNodes = nullptr;
    std::vector<TransactionRecord*> m_FreeRecords;
    std::unordered_set<const TransactionRecord*> m_Held;
};

// Register order: true when `a` belongs before `b`.
bool SortsBefore(const TransactionRecord& a, const TransactionRecord& b);
// True when `a` belongs after `b`.
bool SortsAfter(const TransactionRecord& a, const TransactionRecord& b);

// Snaps |b| < 0.001 to exactly 0.
double SnapBalance(double b);
bool IsBeyondDisplayLimit(double b);

// Top row rule after a view change, an open or a date-format change.
int TopRowIndexFor(int visibleCount);
