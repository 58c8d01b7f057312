// The arithmetic and texts of balancing an account against a bank statement, apart from
// the windows that ask for the statement balance and show the answer.
#pragma once

#include <cstddef>
#include <string>

enum BalancingState {
    BALANCING_STOPPED = 0,
    BALANCING_ASKING = 1,       // has the user marked the statement's transactions?
    BALANCING_STATEMENT = 2,    // asking for the statement's ending balance
    BALANCING_BALANCED = 3,
    BALANCING_NOT_BALANCED = 4,
};

// The statement balance is typed in at most this many characters.
constexpr size_t STATEMENT_TEXT_LIMIT = 14;

// Checks a typed statement balance (digits, commas, a point, a leading minus; within plus
// or minus 9,999,999.99) and cleans it of commas in place. Returns 1 when it is refused.
int CheckStatementBalance(char* text);

// Statement balance minus the reconciled total, exactly 0 when it shows as no difference in
// cents.
double StatementDifference(double statementBalance, double reconciledTotal);

// BALANCING_BALANCED for a zero difference, else BALANCING_NOT_BALANCED.
BalancingState BalancingResult(double difference);

// The answer shown to the user for a difference made by StatementDifference.
std::string BalancingResultText(double difference);
