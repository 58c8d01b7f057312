/*
 * Keeps an account's transactions as a doubly linked list of nodes, each pointing to a record, and
 * computes the balances and the displayed rows from it. Nodes and records are carved from blocks
 * and go to free lists on removal, so their addresses stay valid until Clear. Sorting exchanges
 * records between nodes instead of relinking them. Holds therefore belong to records, while
 * balances, the top node and the save cursor belong to nodes. After a change of records or order,
 * ComputeBalances has to run again before the balances are right.
 */
#include "transactions/TransactionList.h"

#include <memory>
#include <utility>

namespace {

bool SameDate(const TransactionRecord& a, const TransactionRecord& b)
{
    return a.year == b.year && a.dayOfYear == b.dayOfYear;
}

bool DateEarlier(const TransactionRecord& a, const TransactionRecord& b)
{
    return a.year < b.year || (a.year == b.year && a.dayOfYear < b.dayOfYear);
}

} // namespace

// On the same date numbered transactions come first, in rising order, and unnumbered ones follow:
// 101, 102, none. Equal numbers, or two without a number, sort neither before nor after each
// other, so such neighbours keep their order.
bool SortsBefore(const TransactionRecord& a, const TransactionRecord& b)
{
    if (DateEarlier(a, b))
        return true;
    return SameDate(a, b) && a.number != 0 && (b.number == 0 || b.number > a.number);
}

bool SortsAfter(const TransactionRecord& a, const TransactionRecord& b)
{
    if (DateEarlier(b, a))
        return true;
    return SameDate(a, b) && b.number != 0 && (a.number == 0 || a.number > b.number);
}

// Sums of doubles leave residues, such as 0.1 + 0.2 - 0.3 giving about 0.00000000000000006.
// Snapping at each step keeps them from being carried on or shown as a negative zero.
double SnapBalance(double b)
{
    return (b > -0.001 && b < 0.001) ? 0.0 : b;
}

// A balance exactly at the limit still counts as displayable.
bool IsBeyondDisplayLimit(double b)
{
    return b > BALANCE_DISPLAY_LIMIT || b < -BALANCE_DISPLAY_LIMIT;
}

// Puts the last 18 displayed transactions on the page: 18 give index 0, 19 give 1, 30 give 12.
int TopRowIndexFor(int visibleCount)
{
    return visibleCount > 17 ? visibleCount - 18 : 0;
}

// A block of appended transactions holds 512; a block of loaded records exactly what was read.
constexpr size_t APPEND_BLOCK_CAPACITY = 512;

// Records are left uninitialised here: Append clears each one it hands out, and a loaded
// record is filled by the reader.
struct TransactionList::Block {
    explicit Block(size_t size) : nodes(new TransactionNode[size]), records(new TransactionRecord[size]), capacity(size)
    {
    }
    // The arrays never grow, which is what keeps pointers to nodes and records valid.
    std::unique_ptr<TransactionNode[]> nodes;
    std::unique_ptr<TransactionRecord[]> records;
    size_t capacity;
    // Slots below this index have been handed out; NewNode carves the next one here.
    size_t used = 0;
    Block* next = nullptr;
};

TransactionList::Block* TransactionList::TakeBlock(size_t capacity)
{
    // The block may be larger than asked for and still holds old contents, so whoever takes slots
    // from it must reset them.
    if (m_KeptBlock && m_KeptBlock->capacity >= capacity) {
        Block* block = m_KeptBlock;
        m_KeptBlock = nullptr;
        block->used = 0;
        block->next = nullptr;
        return block;
    }
    // Freed before the new allocation, so that the two blocks do not take up memory together.
    delete m_KeptBlock;
    m_KeptBlock = nullptr;
    return new Block(capacity);
}

TransactionList::~TransactionList()
{
    Clear();
    // Clear moves the largest block into m_KeptBlock, so this has to come after it.
    delete m_KeptBlock;
}

TransactionNode* TransactionList::NewNode()
{
    TransactionNode* node;
    TransactionRecord* record;
    // Both free lists gain and lose one entry at a time together, so a free node guarantees a free
    // record, though not the one it had before.
    if (m_FreeNodes) {
        node = m_FreeNodes;
        m_FreeNodes = node->next;
        record = m_FreeRecords.back();
        m_FreeRecords.pop_back();
    } else {
        // Only the first block in the chain is carved from; when it is full, a new one goes in
        // front.
        if (!m_Blocks || m_Blocks->used == m_Blocks->capacity) {
            Block* block = TakeBlock(APPEND_BLOCK_CAPACITY);
            block->next = m_Blocks;
            m_Blocks = block;
        }
        node = &m_Blocks->nodes[m_Blocks->used];
        record = &m_Blocks->records[m_Blocks->used];
        ++m_Blocks->used;
    }
    *node = TransactionNode();
    *record = TransactionRecord();
    node->record = record;
    return node;
}

// Nodes and records are released separately: MoveEditedIntoPlace exchanges records
// between nodes, so a node's record need not be the one carved beside it.
void TransactionList::ReleaseNode(TransactionNode* node)
{
    // The record must be saved before the pointer is cleared. The node's next pointer then serves
    // as the link of the free list.
    m_FreeRecords.push_back(node->record);
    node->record = nullptr;
    node->previous = nullptr;
    node->next = m_FreeNodes;
    m_FreeNodes = node;
}

// Expects a freshly reset node, whose next is null. The first node of an empty list also becomes
// the top node; later ones leave the top alone.
void TransactionList::LinkAfterTail(TransactionNode* node)
{
    node->previous = m_Tail;
    if (m_Tail) {
        m_Tail->next = node;
    } else {
        m_Head = node;
        m_TopNode = node;
        m_SaveCursor = nullptr;
    }
    m_Tail = node;
    ++m_Count;
}

TransactionNode* TransactionList::Append()
{
    TransactionNode* node = NewNode();
    LinkAfterTail(node);
    // The observer is told once the links and the count are right.
    if (m_Observer)
        m_Observer->Linked(*this, node);
    return node;
}

// The block goes behind the current one, which Append goes on filling.
TransactionRecord* TransactionList::AppendRecords(size_t count)
{
    if (count == 0)
        return nullptr;
    // Returns one contiguous array of count records, in list order, for the caller to fill. The
    // observer is not told of these nodes.
    Block* block = TakeBlock(count);
    block->used = count;
    if (m_Blocks) {
        block->next = m_Blocks->next;
        m_Blocks->next = block;
    } else {
        m_Blocks = block;
    }
    for (size_t i = 0; i < count; ++i) {
        TransactionNode& node = block->nodes[i];
        node = TransactionNode();
        node.record = &block->records[i];
        LinkAfterTail(&node);
    }
    return block->records.get();
}

void TransactionList::RemoveLast(size_t count)
{
    for (; count > 0 && m_Tail; --count)
        Remove(m_Tail);
}

TransactionNode* TransactionList::InsertBefore(TransactionNode* before)
{
    // Without a node to insert before, the new one goes to the end.
    if (!before)
        return Append();
    TransactionNode* node = NewNode();
    node->previous = before->previous;
    node->next = before;
    // The tail cannot change here, as a node follows the new one. The top node stays too, even
    // when the head changes.
    if (before->previous)
        before->previous->next = node;
    else
        m_Head = node;
    before->previous = node;
    ++m_Count;
    if (m_Observer)
        m_Observer->Linked(*this, node);
    return node;
}

void TransactionList::Remove(TransactionNode* node)
{
    if (!node)
        return;
    // Called while the node is still linked and has its record, so the observer can look at its
    // neighbours.
    if (m_Observer)
        m_Observer->Unlinking(*this, node);
    TransactionNode* previous = node->previous;
    TransactionNode* next = node->next;
    if (previous)
        previous->next = next;
    else
        m_Head = next;
    if (next)
        next->previous = previous;
    else
        m_Tail = previous;
    // The top moves to the following node, at the tail to the one before, and becomes null when
    // the list empties.
    if (m_TopNode == node)
        m_TopNode = next ? next : previous;
    if (m_SaveCursor == node)
        m_SaveCursor = nullptr;
    // The record will be reused for another transaction, which would otherwise inherit the hold.
    // This has to precede ReleaseNode, which clears the record pointer.
    m_Held.erase(node->record);
    ReleaseNode(node);
    --m_Count;
}

void TransactionList::Clear()
{
    while (m_Blocks) {
        Block* next = m_Blocks->next;
        // The swap leaves the smaller block, or null, in m_Blocks to be deleted. Blocks of 512 and
        // then 3000 end with 3000 kept and 512 freed.
        if (!m_KeptBlock || m_Blocks->capacity > m_KeptBlock->capacity)
            std::swap(m_Blocks, m_KeptBlock);
        delete m_Blocks;
        m_Blocks = next;
    }
    m_FreeNodes = nullptr;
    m_FreeRecords.clear();
    m_Held.clear();
    m_Head = nullptr;
    m_Tail = nullptr;
    m_TopNode = nullptr;
    m_SaveCursor = nullptr;
    m_Count = 0;
}

// In the Current view the walk passes over hidden transactions as long as there is a next
// one, so that with every transaction hidden the top node is the tail.
void TransactionList::SetTop(int n, ViewMode view)
{
    auto skipHidden = [&](TransactionNode* node) {
        while (node && !IsDisplayed(node, view) && node->next)
            node = node->next;
        return node;
    };
    TransactionNode* node = skipHidden(m_Head);
    // Each step goes to the next displayed transaction. An n past the end stops at the tail, and
    // an empty list gives a null top.
    for (int i = 0; i < n && node && node->next; ++i)
        node = skipHidden(node->next);
    m_TopNode = node;
}

// Assumes the other transactions are in order already. With 101, 103, 105 on one date and 105
// edited to 102, one exchange gives 101, 102, 103. An edited transaction without a date stays
// where it is.
void TransactionList::MoveEditedIntoPlace(TransactionNode* edited, int topRowIndex, ViewMode view)
{
    if (!edited)
        return;
    bool moved = false;

    TransactionNode* x = edited;
    if (x->record->dateKey[0] != '\0') {
        while (x->previous && SortsBefore(*x->record, *x->previous->record)) {
            // Reported before the exchange, while the node still has the edited record.
            NoteMoving(x);
            std::swap(x->record, x->previous->record);
            x = x->previous;
            moved = true;
        }
    }

    // If the first loop moved the record, this node now has its former predecessor's, which in a
    // sorted list does not sort after the next, so nothing more moves.
    x = edited;
    if (x->record->dateKey[0] != '\0') {
        while (x->next && SortsAfter(*x->record, *x->next->record)) {
            NoteMoving(x);
            std::swap(x->record, x->next->record);
            x = x->next;
            moved = true;
        }
    }

    if (moved)
        SetTop(topRowIndex, view);
}

void TransactionList::NoteMoving(const TransactionNode* node)
{
    if (m_Observer)
        m_Observer->Moving(*this, node);
}

// A reconciled deposit of 100 and an open payment of 30 give opening 100 and ending 70 in either
// view. The summary is filled in even when a limit is exceeded, and one balance beyond it on the
// way is enough for that result.
int TransactionList::ComputeBalances(ViewMode view, BalanceSummary& summary)
{
    bool openingTooLarge = false;
    bool endingTooLarge = false;
    int visible = 0;
    double opening = 0.0;
    double ending = 0.0;

    if (view == VIEW_CURRENT) {
        // The opening balance is that of the hidden reconciled transactions; those held
        // displayed run with the others. The limit holds for all reconciled ones together,
        // which is what the opening balance becomes once the hold is released.
        double reconciledTotal = 0.0;
        for (TransactionNode* node = m_Head; node; node = node->next) {
            const TransactionRecord& r = *node->record;
            if (!IsReconciled(r))
                continue;
            reconciledTotal = SnapBalance(r.deposit - r.payment + reconciledTotal);
            openingTooLarge |= IsBeyondDisplayLimit(reconciledTotal);
            if (IsHeld(node->record))
                continue;
            node->balance = SnapBalance(r.deposit - r.payment + opening);
            openingTooLarge |= IsBeyondDisplayLimit(node->balance);
            opening = node->balance;
        }
        ending = opening;
        // Takes exactly the transactions the first walk left out of the opening balance, so each
        // amount counts once.
        for (TransactionNode* node = m_Head; node; node = node->next) {
            const TransactionRecord& r = *node->record;
            if (!IsDisplayed(node, view))
                continue;
            node->balance = SnapBalance(r.deposit - r.payment + ending);
            ++visible;
            endingTooLarge |= IsBeyondDisplayLimit(node->balance);
            ending = node->balance;
        }
    } else {
        // One walk: the reconciled total runs beside the running balance, which starts
        // from 0 and is what every node, reconciled or not, finally holds.
        for (TransactionNode* node = m_Head; node; node = node->next) {
            const TransactionRecord& r = *node->record;
            double amount = r.deposit - r.payment;
            if (IsReconciled(r)) {
                opening = SnapBalance(amount + opening);
                openingTooLarge |= IsBeyondDisplayLimit(opening);
            }
            node->balance = SnapBalance(amount + ending);
            ++visible;
            endingTooLarge |= IsBeyondDisplayLimit(node->balance);
            ending = node->balance;
        }
    }

    summary.opening = opening;
    summary.ending = ending;
    summary.visibleCount = visible;
    // When both limits are exceeded, the ending balance is the one reported.
    if (endingTooLarge)
        return BALANCES_ENDING_TOO_LARGE;
    return openingTooLarge ? BALANCES_OPENING_TOO_LARGE : BALANCES_OK;
}

bool TransactionList::IsDisplayed(const TransactionNode* node, ViewMode view) const
{
    return view == VIEW_ALL || !IsReconciled(*node->record) || IsHeld(node->record);
}

void TransactionList::HoldDisplayed(const TransactionRecord* record)
{
    // The hold goes by the record's address, so it follows the transaction when
    // MoveEditedIntoPlace exchanges records.
    m_Held.insert(record);
}

bool TransactionList::ReleaseHeld()
{
    // Read before clearing, so the caller learns whether there were any holds to release.
    bool held = !m_Held.empty();
    m_Held.clear();
    return held;
}

int TransactionList::DisplayIndexOf(const TransactionNode* node, ViewMode view) const
{
    // Hidden transactions have no index. Displayed ones count from 0, the same way
    // FindEngine::SearchList counts its rows.
    if (!node || !IsDisplayed(node, view))
        return -1;
    int index = 0;
    for (const TransactionNode* n = m_Head; n; n = n->next) {
        if (n == node)
            return index;
        if (IsDisplayed(n, view))
            ++index;
    }
    // The node is not in this list.
    return -1;
}
