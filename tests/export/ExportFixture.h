// A small account with the cases that trip exporters up: a comma, quotation marks, a
// leading "-" and "=", the Windows-1252 characters é (E9) and £ (A3), check numbers, a
// zero amount, reconciled and unreconciled transactions, an undated one, an opening
// balance that is a payment, two identical coffees and the blank last transaction.
#pragma once

#include "transactions/AccountRecords.h"
#include "transactions/TransactionList.h"

#include <string>

// The time the fixture's exports are made at.
extern const char g_FixtureExportTime[];

// Appends one transaction; an empty date key leaves the transaction undated.
TransactionRecord& AddTransaction(TransactionList& list, bool reconciled, const char* dateKey, const char* number,
                                  const char* description, double payment, double deposit);

void SetAccountName(ACCOUNTDATA& header, const char* name);

// The account "Café & Co <Joint> Checking" with nine dated transactions, one undated one
// with an amount and the blank last one.
void BuildAwkwardAccount(ACCOUNTDATA& header, TransactionList& list);

// The same account followed by `count` generated transactions over the following days,
// payments and deposits of every size in cents.
void BuildLargerAccount(ACCOUNTDATA& header, TransactionList& list, int count);
