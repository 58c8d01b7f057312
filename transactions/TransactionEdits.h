// The list side of the New and Delete Transaction commands: inserting an empty transaction
// before the one a register row shows, and removing the transaction a row shows, with the
// rules that keep head, tail and the top node right; and what an edit of a row does to the
// transaction it was.
#pragma once

#include "transactions/TransactionList.h"

enum DeleteResult {
    DELETE_DONE = 0,
    DELETE_REFUSED_LAST = 1,    // the only transaction of the account is kept
};

// Links a new all-zero transaction immediately before `shown` (a node of the list) and
// returns it. In the top row the new transaction becomes the top node.
TransactionNode* InsertBeforeShown(TransactionList& list, TransactionNode* shown, bool inTopRow);

// Unlinks and releases `shown`, the transaction of a register row, unless it is the only
// transaction. In the top row the top node moves on: to the next node at the head, else to
// `rowOne`, the transaction of the row below, else (the last displayed transaction, the
// tail in the All view) to the previous displayed one. In any other row the top node stays.
DeleteResult DeleteShownTransaction(TransactionList& list, TransactionNode* shown, bool inTopRow,
                                    TransactionNode* rowOne, ViewMode view);

// Nothing in it, not even a date (an R aside): a transaction the register has just made.
bool IsBlankRecord(const TransactionRecord& record);
// No check number, no description (spaces count as none), no payment and no deposit: with
// a date or without, and with its R or without, that is no transaction.
bool HoldsNoTransaction(const TransactionRecord& record);
// The edit takes a reconciled transaction's date or amount away from what the bank
// statement showed; its description, number or R mark change nothing of that.
bool ChangesReconciledBalance(const TransactionRecord& before, const TransactionRecord& after);
