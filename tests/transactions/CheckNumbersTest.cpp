/*
 * Tests stepping a check number up or down from the text of a cell, or from the highest recent
 * number in the list when the cell is blank. A list is filled through one helper, and a second
 * helper turns a refused step into a fixed text, so results and refusals share one expected
 * column.
 */
#include "transactions/CheckNumbers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

TransactionRecord* AppendNumbered(TransactionList& list, const char* numberText)
{
    TransactionRecord* record = list.Append()->record;
    // At most size - 1 characters are copied and no terminator is written, so this relies on a
    // fresh record having its number field zeroed.
    std::memcpy(record->numberText, numberText, strnlen(numberText, sizeof record->numberText - 1));
    return record;
}

std::string Stepped(const char* cellText, int step, const TransactionList& list,
                    const TransactionRecord* typing = nullptr)
{
    std::string number = "(unchanged)";
    if (!StepCheckNumber(cellText, step, list, typing, number))
        return "(unchanged)";
    return number;
}

TEST(CheckNumbers, PlusAndMinusStepTheCellOrStartFromTheHighestRecentNumber)
{
    // The base is the highest number, 1007, not the last one, 998; blanks, "12A" and "EFT" do not
    // count as numbers.
    TransactionList list;
    for (const char* number : {"", "1005", "", "1007", "12A", "EFT", "998"})
        AppendNumbered(list, number);
    // Leading zeros are dropped, so "0042" steps to "43". Stepping down stops at 1: from "1" the
    // step is refused rather than giving 0.
    const struct {
        const char* cell;
        int step;
        const char* expected;
    } cases[] = {
        {"", 1, "1008"},
        {"", -1, "1006"},
        {"  ", 1, "1008"},          // spaces only count as empty
        {"1005", 1, "1006"},
        {"1005", -1, "1004"},
        {" 42 ", 1, "43"},
        {"0042", 1, "43"},
        {"0", 1, "1"},
        {"9998", 1, "9999"},
        {"9999", 1, "(unchanged)"}, // the cell holds 4 characters
        {"1", -1, "(unchanged)"},
        {"0", -1, "(unchanged)"},
        {"12A", 1, "(unchanged)"},  // not a number
        {"-3", 1, "(unchanged)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stepped(c.cell, c.step, list), c.expected) << "cell \"" << c.cell << "\" step " << c.step;
}

TEST(CheckNumbers, WithoutANumberPlusGivesOneAndMinusNothing)
{
    TransactionList list;
    for (const char* number : {"", "EFT", "12A"})
        AppendNumbered(list, number);
    EXPECT_EQ(HighestRecentCheckNumber(list, nullptr), 0);
    EXPECT_EQ(Stepped("", 1, list), "1");
    EXPECT_EQ(Stepped("", -1, list), "(unchanged)");

    TransactionList empty;
    EXPECT_EQ(Stepped("", 1, empty), "1");

    // At the upper limit a blank cell can still step down but no longer up.
    AppendNumbered(list, "9999");
    EXPECT_EQ(Stepped("", 1, list), "(unchanged)");
    EXPECT_EQ(Stepped("", -1, list), "9998");
}

// An old check 4000, then checks 1 to 100, each followed by an unnumbered payment.
TEST(CheckNumbers, OnlyTheLastHundredNumberedTransactionsCountAndTheTypedOneNot)
{
    TransactionList list;
    AppendNumbered(list, "4000");
    std::vector<TransactionRecord*> checks;
    char text[8];
    for (int i = 1; i <= 100; ++i) {
        std::snprintf(text, sizeof text, "%d", i);
        checks.push_back(AppendNumbered(list, text));
        AppendNumbered(list, "");
    }
    // The unnumbered payments do not use up the window, so checks 1 to 100 fill it exactly and
    // 4000 falls outside.
    EXPECT_EQ(HighestRecentCheckNumber(list, nullptr), 100);
    EXPECT_EQ(HighestRecentCheckNumber(list, checks[99]), 4000)
        << "the transaction being typed leaves the window, which then reaches check 4000";
    // checks[50] is check 51. Leaving out one of the hundred is enough to bring 4000 back in, and
    // the step gives 4001.
    EXPECT_EQ(Stepped("", 1, list, checks[50]), "4001");
}

} // namespace
