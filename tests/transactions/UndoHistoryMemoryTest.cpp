// What the Undo history costs in memory: 100 changes of every kind to an account of
// 100,000 transactions, made once with the history watching and saving and once without;
// the difference in live heap bytes is the history's. The program's operator new counts.
#include "transactions/UndoHistory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

size_t g_LiveBytes = 0;

// Each block carries its size in front of it.
constexpr size_t HEADER = alignof(std::max_align_t);

constexpr int TRANSACTIONS = 100000;
constexpr int CHANGES = 100;

TransactionRecord Record(int day, int number)
{
    TransactionRecord record = {};
    std::snprintf(record.dateKey, sizeof record.dateKey, "%08u", 20000000u + static_cast<unsigned>(day % 1000000));
    record.year = static_cast<uint16_t>(2000 + day / 366);
    record.dayOfYear = static_cast<uint16_t>(1 + day % 366);
    std::snprintf(record.description, sizeof record.description, "Transaction %d", number);
    record.payment = 1.0 + number % 100;
    return record;
}

TransactionNode* At(TransactionList& list, int index)
{
    TransactionNode* node = list.m_Head;
    for (int i = 0; i < index && node->next; ++i)
        node = node->next;
    return node;
}

// The live bytes that making the changes added, with or without the history.
size_t BytesAddedByChanges(bool withHistory)
{
    UndoHistory history;
    TransactionList list;
    for (int i = 0; i < TRANSACTIONS; ++i)
        *list.Append()->record = Record(i, i);
    ACCOUNTDATA header = {};
    history.Start(header);
    if (withHistory)
        list.SetObserver(&history);

    const size_t before = g_LiveBytes;
    for (int change = 0; change < CHANGES; ++change) {
        TransactionNode* node = At(list, (change * 997) % (TRANSACTIONS - 10));
        const TransactionRecord was = *node->record;
        TransactionNode* edited = node;
        switch (change % 5) {
        case 0: node->record->payment += 1.0; break;                           // typing in place
        case 1: *node->record = Record(TRANSACTIONS + change, change); break;  // a new date: it moves
        case 2:
            list.Remove(node);
            edited = nullptr;
            break;                    // Delete Transaction
        case 3:                                                                // New Transaction
            edited = list.InsertBefore(node);
            *edited->record = Record(change * 50, -change);
            break;
        default: node->record->reconciled[0] = 'R'; break;  // Reconcile
        }
        if (withHistory && (change % 5 == 0 || change % 5 == 1 || change % 5 == 4))
            history.NoteRecordWritten(list, *node->record, was);
        list.MoveEditedIntoPlace(edited, 0, VIEW_ALL);
        if (withHistory)
            history.Commit(list, header);
    }
    EXPECT_EQ(history.UndoCount(), withHistory ? static_cast<size_t>(CHANGES) : 0u);
    return g_LiveBytes - before;
}

TEST(UndoHistoryMemoryTest, AHundredChangesToAHundredThousandTransactionsTakeWellUnderAMegabyte)
{
    size_t without = BytesAddedByChanges(false);
    size_t with = BytesAddedByChanges(true);
    size_t history = with - without;
    std::printf("The history of %d changes to %d transactions holds %zu bytes (%.1f KB)\n", CHANGES, TRANSACTIONS,
                history, history / 1024.0);
    RecordProperty("HistoryBytes", std::to_string(history));
    EXPECT_LT(history, 256u * 1024u);
}

} // namespace

void* operator new(size_t size)
{
    unsigned char* block = static_cast<unsigned char*>(std::malloc(size + HEADER));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<size_t*>(block) = size;
    g_LiveBytes += size;
    return block + HEADER;
}

void operator delete(void* memory) noexcept
{
    if (!memory)
        return;
    unsigned char* block = static_cast<unsigned char*>(memory) - HEADER;
    g_LiveBytes -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}

void operator delete(void* memory, size_t) noexcept
{
    operator delete(memory);
}
