// The next check number with one key: + and - in the register's Num cell.
#pragma once

#include "transactions/TransactionList.h"

#include <string>

// The Num cell holds 4 characters, so a check number runs from 1 to 9999.
constexpr int CHECK_NUMBER_FIRST = 1;
constexpr int CHECK_NUMBER_LAST = 9999;
// How many of the newest numbered transactions the next number is taken from.
constexpr int RECENT_CHECK_NUMBERS = 100;

// The highest number among the last RECENT_CHECK_NUMBERS transactions of the list whose
// number is numeric, leaving out `typing` (the transaction whose Num cell is being typed);
// 0 when there is none.
int HighestRecentCheckNumber(const TransactionList& list, const TransactionRecord* typing);

// What + (step 1) or - (step -1) makes of the Num cell's text: a number goes one up or
// down; an empty cell gets one above or below the highest recent number of the list (1
// for + when there is none). False when the cell stays as it is: it holds other text, or
// the number would fall below 1 or pass 9999.
bool StepCheckNumber(const char* cellText, int step, const TransactionList& list, const TransactionRecord* typing,
                     std::string& number);
