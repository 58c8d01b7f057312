/*
 * Compares a typed statement balance with the reconciled total and words the outcome. The
 * difference is cleaned of tiny remainders first, because the balanced result rests on an exact
 * comparison with zero.
 */
#include "transactions/BalanceArithmetic.h"

#include "transactions/Amount.h"
#include "transactions/TransactionList.h"

#include <cstring>

namespace {

// A difference below half a cent shows as 0.00 or -0.00, which is no difference to report.
bool ShowsAsZero(double difference)
{
    char text[AMOUNT_TEXT_SIZE];
    FormatAmount(difference, text);
    return std::strcmp(text, "0.00") == 0 || std::strcmp(text, "-0.00") == 0;
}

} // namespace

int CheckStatementBalance(char* text)
{
    // Measured before stripping, so commas count towards the limit too.
    if (std::strlen(text) > STATEMENT_TEXT_LIMIT)
        return 1;
    if (CheckAmountChars(text, AMOUNT_STATEMENT_BALANCE))
        return 1;
    return StripAndCheckAmount(text, AMOUNT_STATEMENT_BALANCE);
}

double StatementDifference(double statementBalance, double reconciledTotal)
{
    double difference = SnapBalance(statementBalance - reconciledTotal);
    // A difference of -0.004 prints as "-0.00" and becomes exactly 0.0, which BalancingResult then
    // takes as balanced.
    return ShowsAsZero(difference) ? 0.0 : difference;
}

BalancingState BalancingResult(double difference)
{
    return difference == 0.0 ? BALANCING_BALANCED : BALANCING_NOT_BALANCED;
}

std::string BalancingResultText(double difference)
{
    if (BalancingResult(difference) == BALANCING_BALANCED)
        return "Your account balanced.";
    // Tested before formatting, so a difference beyond the limit gets a sentence instead of a
    // figure.
    if (IsBeyondDisplayLimit(difference))
        return "Your account did not balance. The difference is too large to display correctly.";
    char text[AMOUNT_TEXT_SIZE];
    FormatAmount(difference, text);
    InsertThousandsCommas(text);
    return std::string("Your account did not balance.\nThe difference is $  ") + text + ".";
}
