// The list rules of New and Delete Transaction, and the arithmetic and texts of balancing.
#include "transactions/BalanceArithmetic.h"
#include "transactions/TransactionEdits.h"
#include "transactions/TransactionList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- List edits -----------------------------------------------------------------

// A list from a picture such as "A R:B C _": one transaction per word, "R:" marks it
// reconciled; the description is the word, and "_" is an empty transaction.
void Fill(TransactionList& list, const std::string& picture)
{
    // Words are split at single spaces. For "A R:B" the first search finds position 1, so the next
    // word starts at 2. The second search finds nothing, end becomes 5, the length, and start
    // becomes 6, which stops the loop. Two spaces in a row would give an empty word and so one
    // more empty transaction.
    size_t start = 0;
    while (start < picture.size()) {
        size_t end = picture.find(' ', start);
        if (end == std::string::npos)
            end = picture.size();
        std::string word = picture.substr(start, end - start);
        TransactionRecord& r = *list.Append()->record;
        if (word.compare(0, 2, "R:") == 0) {
            // The mark goes into its own field and the prefix is cut off, so Find and Picture work
            // with the bare word: "R:B" is looked up and printed as "B".
            std::strcpy(r.reconciled, "R");
            word = word.substr(2);
        }
        // Copying at most one byte less than the field holds leaves its last byte untouched. The
        // text ends properly because Append hands out a zeroed record.
        if (word != "_")
            std::strncpy(r.description, word.c_str(), sizeof r.description - 1);
        start = end + 1;
    }
}

// Returns the first match from the head, so the words of a picture have to be distinct for a case
// to mean the node it names. A word that isn't in the list gives null.
TransactionNode* Find(const TransactionList& list, const char* description)
{
    // Fill leaves the description of "_" empty, so the search has to compare with an empty text
    // instead of the underscore.
    if (std::strcmp(description, "_") == 0)
        description = "";
    for (TransactionNode* n = list.m_Head; n; n = n->next) {
        if (std::strcmp(n->record->description, description) == 0)
            return n;
    }
    return nullptr;
}

// The list as descriptions, an empty transaction as "_"; also checks that walking it
// backwards gives the same nodes and that head, tail and count agree.
std::string Picture(const TransactionList& list)
{
    std::vector<const TransactionNode*> forward;
    std::string text;
    for (const TransactionNode* n = list.m_Head; n; n = n->next) {
        forward.push_back(n);
        if (!text.empty())
            text += ' ';
        text += n->record->description[0] ? n->record->description : "_";
    }
    std::vector<const TransactionNode*> backward;
    // Inserting at the front turns the walk from tail to head back into list order, so the two
    // vectors can be compared directly. A wrong previous link shows up as a different or missing
    // node.
    for (const TransactionNode* n = list.m_Tail; n; n = n->previous)
        backward.insert(backward.begin(), n);
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(static_cast<int>(forward.size()), list.Count());
    // An empty list has no head or tail to look at, so the end links are checked just when there
    // is a node.
    if (!forward.empty()) {
        EXPECT_EQ(list.m_Head->previous, nullptr);
        EXPECT_EQ(list.m_Tail->next, nullptr);
    }
    return text;
}

// A null top reads as "none", which keeps it apart from "_", a top that is an empty transaction.
std::string TopOf(const TransactionList& list)
{
    if (!list.m_TopNode)
        return "none";
    return list.m_TopNode->record->description[0] ? list.m_TopNode->record->description : "_";
}

TEST(InsertBeforeShown, EmptyTransactionTakesTheRowsPlace)
{
    const struct {
        const char* before;
        bool inTopRow;
        const char* picture;
        const char* top;
    } cases[] = {
        {"C", false, "A B _ C D", "A"},     // a lower row: the top stays
        {"A", true, "_ A B C D", "_"},      // row 0 at the head: a new head and top
        {"C", true, "A B _ C D", "_"},      // row 0 further down: the new one is the top
        {"D", false, "A B C _ D", "A"},     // before the tail: the tail stays
    };
    for (const auto& c : cases) {
        TransactionList list;
        Fill(list, "A B C D");
        // When the insertion is meant for row 0, the shown transaction must itself be the top.
        // Otherwise the top is the head: with "C" and false, A is in row 0 and C two rows below
        // it.
        list.m_TopNode = c.inTopRow ? Find(list, c.before) : list.m_Head;
        TransactionNode* shown = Find(list, c.before);
        TransactionNode* inserted = InsertBeforeShown(list, shown, c.inTopRow);
        EXPECT_EQ(Picture(list), c.picture) << c.before;
        EXPECT_EQ(TopOf(list), c.top) << c.before;
        ASSERT_NE(inserted, nullptr);
        // The shown node is still the one found before the insertion, now behind the new node.
        // Pointers a caller holds to it stay usable.
        EXPECT_EQ(inserted->next, shown);
        EXPECT_EQ(inserted->balance, 0.0);
        const TransactionRecord zero = {};
        // The picture shows nothing but descriptions, so the whole record is compared with zero to
        // cover date, number, amounts and mark too.
        EXPECT_EQ(std::memcmp(inserted->record, &zero, sizeof zero), 0);
    }
}

TEST(DeleteShownTransaction, LinksHeadTailAndTopInTheAllView)
{
    const struct {
        const char* top;        // the transaction in row 0
        const char* deleted;
        bool inTopRow;
        const char* rowOne;     // the transaction in the row below the deleted one
        const char* picture;
        const char* newTop;
    } cases[] = {
        {"A", "A", true, "B", "B C D E", "B"},      // row 0 at the head
        {"E", "E", true, nullptr, "A B C D", "D"},  // row 0 at the tail, after paging down
        {"C", "C", true, "D", "A B D E", "D"},      // row 0 in the middle
        {"A", "C", false, "D", "A B D E", "A"},     // a lower row
        {"C", "E", false, nullptr, "A B C D", "C"}, // a lower row at the tail
        {"B", "C", false, "D", "A B D E", "B"},     // the row right under the top
    };
    for (const auto& c : cases) {
        TransactionList list;
        Fill(list, "A B C D E");
        list.m_TopNode = Find(list, c.top);
        // The row below has to be looked up before the deletion, as the function takes it as an
        // argument. It becomes the new top when row 0 goes; with null the top falls back to the
        // transaction before, as D does after E is deleted.
        TransactionNode* rowOne = c.rowOne ? Find(list, c.rowOne) : nullptr;
        EXPECT_EQ(DeleteShownTransaction(list, Find(list, c.deleted), c.inTopRow, rowOne, VIEW_ALL), DELETE_DONE)
            << c.deleted;
        EXPECT_EQ(Picture(list), c.picture) << c.deleted;
        EXPECT_EQ(TopOf(list), c.newTop) << c.deleted;
    }
}

TEST(DeleteShownTransaction, KeepsTheLastRemainingTransaction)
{
    TransactionList list;
    Fill(list, "R:Opening");
    TransactionNode* only = list.m_Head;
    // A refusal has its own result and leaves the list and the top as they were, so a register
    // keeps at least one transaction. The expected text is "Opening", since Picture leaves out the
    // R.
    EXPECT_EQ(DeleteShownTransaction(list, only, true, nullptr, VIEW_ALL), DELETE_REFUSED_LAST);
    EXPECT_EQ(Picture(list), "Opening");
    EXPECT_EQ(list.m_TopNode, only);
}

// In the Current view reconciled transactions are hidden, so "the previous transaction"
// of a deleted last row is the previous one that the view shows.
TEST(DeleteShownTransaction, CurrentViewMovesTheTopToTheTransactionShownBefore)
{
    // With "R:Opening A R:B C" and C deleted there is no row below. Going back from C, B is
    // reconciled and hidden, so the top becomes A. With "R:Opening _" no shown transaction is left
    // before the deleted one, and the top rests on the hidden opening balance. In "A B R:C D" the
    // row below B is D, because C isn't shown.
    const struct {
        const char* picture;
        const char* top;
        const char* deleted;
        const char* rowOne;
        const char* after;
        const char* newTop;
    } cases[] = {
        // A new account: the empty transaction after the hidden opening balance. The top
        // goes back to the opening balance and the register offers a fresh one.
        {"R:Opening _", "_", "_", nullptr, "Opening", "Opening"},
        {"R:Opening A R:B C", "C", "C", nullptr, "Opening A B", "A"},
        {"A B R:C", "B", "B", nullptr, "A C", "A"},
        {"A B R:C D", "B", "B", "D", "A C D", "D"},
        {"R:A B C", "B", "B", "C", "A C", "C"},
    };
    for (const auto& c : cases) {
        TransactionList list;
        Fill(list, c.picture);
        list.m_TopNode = Find(list, c.top);
        TransactionNode* deleted = Find(list, c.deleted);
        TransactionNode* rowOne = c.rowOne ? Find(list, c.rowOne) : nullptr;
        EXPECT_EQ(DeleteShownTransaction(list, deleted, true, rowOne, VIEW_CURRENT), DELETE_DONE) << c.picture;
        EXPECT_EQ(Picture(list), c.after) << c.picture;
        EXPECT_EQ(TopOf(list), c.newTop) << c.picture;
    }
}

TEST(DeleteShownTransaction, ReleasedNodesAreReusedByTheNextInsertion)
{
    TransactionList list;
    Fill(list, "A B C");
    DeleteShownTransaction(list, Find(list, "B"), false, Find(list, "C"), VIEW_ALL);
    // C is looked up again after B has gone. The checks look at the content, not at the address:
    // whatever memory the insertion gets, nothing of B may be left in it.
    TransactionNode* inserted = InsertBeforeShown(list, Find(list, "C"), false);
    EXPECT_EQ(Picture(list), "A _ C");
    const TransactionRecord zero = {};
    EXPECT_EQ(std::memcmp(inserted->record, &zero, sizeof zero), 0);
}

// ---- Balancing ------------------------------------------------------------------

// ---- Row edits --------------------------------------------------------------------

TEST(RowEdits, WhatHoldsATransactionAndWhatChangesAReconciledBalance)
{
    // A complete reconciled payment as the starting point. Its date fields agree: 2008 is a leap
    // year, so March 1 is day 31 + 29 + 1 = 61.
    TransactionRecord stored = {};
    std::strcpy(stored.reconciled, "R");
    std::strcpy(stored.dateKey, "20080301");
    stored.year = 2008;
    stored.dayOfYear = 61;
    std::strcpy(stored.numberText, "101");
    std::strcpy(stored.description, "Rent");
    stored.payment = 650.0;

    TransactionRecord blank = {};
    EXPECT_TRUE(IsBlankRecord(blank));
    EXPECT_TRUE(HoldsNoTransaction(blank));
    EXPECT_FALSE(IsBlankRecord(stored));
    EXPECT_FALSE(HoldsNoTransaction(stored));

    // Separates the two questions: this record isn't blank, since bytes are set, yet it holds no
    // transaction. Number, amounts or a description with more than spaces would make it one.
    TransactionRecord dateOnly = {};
    std::strcpy(dateOnly.dateKey, "20080301");
    std::strcpy(dateOnly.reconciled, "R");
    std::strcpy(dateOnly.description, "   ");
    EXPECT_FALSE(IsBlankRecord(dateOnly));
    EXPECT_TRUE(HoldsNoTransaction(dateOnly)) << "a date, an R and spaces are no transaction";
    // The plus turns each lambda into a plain function pointer. Without it the lambdas would have
    // different types and couldn't share one braced list.
    for (auto fill : {+[](TransactionRecord& r) { std::strcpy(r.numberText, "7"); },
                      +[](TransactionRecord& r) { std::strcpy(r.description, " x"); },
                      +[](TransactionRecord& r) { r.payment = 0.01; },
                      +[](TransactionRecord& r) { r.deposit = 5.0; }}) {
        // A fresh copy per step shows that one field alone is enough, even a payment of 0.01.
        TransactionRecord r = dateOnly;
        fill(r);
        EXPECT_FALSE(HoldsNoTransaction(r));
    }

    // Date and amounts count as a change, while description, number and taking off the R don't.
    // Moving 650.00 from payment to deposit counts, as it turns -650.00 into +650.00.
    const struct {
        void (*edit)(TransactionRecord&);
        bool changes;
    } edits[] = {
        {[](TransactionRecord& r) { std::strcpy(r.description, "Rent March"); }, false},
        {[](TransactionRecord& r) { std::strcpy(r.numberText, "102"); }, false},
        {[](TransactionRecord& r) { r.reconciled[0] = '\0'; }, false},
        {[](TransactionRecord& r) { std::strcpy(r.dateKey, "20080302"); }, true},
        {[](TransactionRecord& r) { r.payment = 600.0; }, true},
        {[](TransactionRecord& r) { r.payment = 0.0, r.deposit = 650.0; }, true},
    };
    for (const auto& e : edits) {
        TransactionRecord after = stored;
        e.edit(after);
        EXPECT_EQ(ChangesReconciledBalance(stored, after), e.changes) << after.description << after.dateKey;
        // Both sides lose their R here, so even the edits that count for a reconciled transaction
        // must give false.
        TransactionRecord open = stored;
        open.reconciled[0] = '\0';
        after.reconciled[0] = '\0';
        EXPECT_FALSE(ChangesReconciledBalance(open, after)) << "an unreconciled transaction changes freely";
    }
}

TEST(BalancingResultText, ComparesTheStatementWithTheReconciledTotal)
{
    // The difference is the statement minus the reconciled total: 999.99 - 1000.00 gives -0.01.
    // The display limit applies to the difference, not to the inputs: 9,999,999.99 - (-0.01) is
    // 10,000,000.00 and gets the text without a number. 0.1 + 0.2 is slightly more than 0.3 in
    // binary, and that residue must still balance.
    const struct {
        double statement;
        double reconciled;
        const char* text;
    } cases[] = {
        {1000.0, 1000.0, "Your account balanced."},
        {999.99, 1000.0, "Your account did not balance.\nThe difference is $  -0.01."},
        {1250.50, 0.0, "Your account did not balance.\nThe difference is $  1,250.50."},
        {0.0004, 0.0, "Your account balanced."},
        {0.3, 0.1 + 0.2, "Your account balanced."},
        {-5000.0, 0.0, "Your account did not balance.\nThe difference is $  -5,000.00."},
        {0.0, 1234567.5, "Your account did not balance.\nThe difference is $  -1,234,567.50."},
        {9999999.99, 0.0, "Your account did not balance.\nThe difference is $  9,999,999.99."},
        {-9999999.99, 0.0, "Your account did not balance.\nThe difference is $  -9,999,999.99."},
        {9999999.99, -0.01, "Your account did not balance. The difference is too large to display correctly."},
        {-9999999.99, 9999999.99, "Your account did not balance. The difference is too large to display correctly."},
        // Below half a cent the difference would read as 0.00: that is no difference.
        {0.004, 0.0, "Your account balanced."},
        {100.0, 100.004, "Your account balanced."},
        {0.006, 0.0, "Your account did not balance.\nThe difference is $  0.01."},
    };
    for (const auto& c : cases) {
        double difference = StatementDifference(c.statement, c.reconciled);
        EXPECT_EQ(BalancingResultText(difference), c.text) << c.statement << " against " << c.reconciled;
        // The expected code is derived from the expected text, so text and code must agree on
        // where balancing begins. A difference too large to display counts as not balanced.
        EXPECT_EQ(BalancingResult(difference),
                  std::strcmp(c.text, "Your account balanced.") == 0 ? BALANCING_BALANCED : BALANCING_NOT_BALANCED);
    }
}

TEST(StatementDifference, IsExactlyZeroWhenBalanced)
{
    double difference = StatementDifference(1000.0004, 1000.0);
    EXPECT_EQ(difference, 0.0);
    // The raw difference is about -0.0004. A comparison with 0.0 would also accept negative zero,
    // which prints with a minus sign, so the sign is checked separately.
    EXPECT_FALSE(std::signbit(StatementDifference(999.9996, 1000.0)));
    EXPECT_NEAR(StatementDifference(999.99, 1000.0), -0.01, 1e-9);
}

TEST(CheckStatementBalance, StatementVariantOfTheAmountChecks)
{
    // Commas are dropped from accepted text, a minus may stand at the front alone, and an empty
    // text is accepted as it is. The limit holds in both directions: 9,999,999.99 passes and
    // 9999999.995 is refused.
    const struct {
        const char* typed;
        int refused;
        const char* cleaned;
    } cases[] = {
        {"1,000.00", 0, "1000.00"},
        {"1000", 0, "1000"},
        {"1,000", 0, "1000"},
        {"-5,000.00", 0, "-5000.00"},
        {"0.0004", 0, "0.0004"},
        {"", 0, ""},
        {"9,999,999.99", 0, "9999999.99"},
        {"-9,999,999.99", 0, "-9999999.99"},
        {"12-5", 1, nullptr},
        {"--5", 1, nullptr},
        {"1 000", 1, nullptr},
        {"$100", 1, nullptr},
        {"1e5", 1, nullptr},
        {"10,000,000.00", 1, nullptr},
        {"-10,000,000", 1, nullptr},
        {"9999999.995", 1, nullptr},
        {"00000000000001", 0, "00000000000001"},   // 14 characters, the most a user can type
        {"000000000000001", 1, nullptr},           // 15: more than the field holds
    };
    for (const auto& c : cases) {
        // The check rewrites its argument in place, so it needs a writable copy. The longest typed
        // text here has 15 characters and fits with its end mark.
        char text[32];
        std::strcpy(text, c.typed);
        EXPECT_EQ(CheckStatementBalance(text), c.refused) << c.typed;
        // A null entry goes with a refused text; what the buffer holds after a refusal isn't part
        // of the expectation.
        if (c.cleaned) {
            EXPECT_STREQ(text, c.cleaned) << c.typed;
        }
    }
}

} // namespace
