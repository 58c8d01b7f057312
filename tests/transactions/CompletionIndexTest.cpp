/*
 * Tests proposing a whole description, with its amounts, from the first characters typed. Rows are
 * appended to a TransactionList, Build reads them into the index, and Propose answers with the
 * newest match or null. After a change to the list the tests call Build again before they ask for
 * new proposals. A separate test fills the index beyond its limit to see which descriptions
 * survive.
 */
#include "transactions/CompletionIndex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Row {
    uint16_t year;          // 0 without a date
    uint16_t dayOfYear;
    const char* description;
    double payment;
    double deposit;
};

TransactionRecord& AppendRow(TransactionList& list, const Row& row)
{
    TransactionRecord& r = *list.Append()->record;
    // The key is the year followed by the day of the year, so day 31 of 2024 gives "20240031" and
    // keys sort in date order. The remainders keep both parts to four digits.
    if (row.year != 0)
        std::snprintf(r.dateKey, sizeof r.dateKey, "%04u%04u", row.year % 10000u, row.dayOfYear % 10000u);
    r.year = row.year;
    r.dayOfYear = row.dayOfYear;
    std::snprintf(r.description, sizeof r.description, "%s", row.description);
    r.payment = row.payment;
    r.deposit = row.deposit;
    return r;
}

// An account in register order, with two Grocery Marts, a tie on one date and a
// transaction without a date at the end, as the blank last row is while it is typed.
class CompletionIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Row rows[] = {
            {2024, 31, "OPENING BALANCE", 0.0, 1234.50},
            {2024, 32, "Grocery Mart", 40.00, 0.0},
            {2024, 34, "Green Valley Power", 80.00, 0.0},
            {2024, 36, "Salary", 0.0, 2500.00},
            {2024, 41, "Grocery Mart", 52.17, 0.0},
            {2024, 41, "Gravel Supply", 12.00, 0.0},
            {2024, 45, "rent", 900.00, 0.0},
            {2024, 45, "", 5.00, 0.0},
            {0, 0, "Groundskeeper", 1.00, 0.0},
        };
        // Pointers are kept in row order, so m_Records[1] is the Grocery Mart of 40.00 and
        // m_Records[4] the one of 52.17.
        for (const Row& row : rows)
            m_Records.push_back(&AppendRow(m_List, row));
        m_List.m_Head->record->reconciled[0] = 'R';
        // Comes last, once the rows and the reconciled mark are in place.
        m_Index.Build(m_List);
    }

    std::string Proposed(const std::string& typed) const
    {
        // Propose returns null when nothing fits; the text "(none)" lets that stand in the same
        // table as real proposals.
        const Completion* completion = m_Index.Propose(typed);
        return completion ? completion->description : "(none)";
    }

    TransactionList m_List;
    std::vector<TransactionRecord*> m_Records;
    CompletionIndex m_Index;
};

TEST_F(CompletionIndexTest, ProposesTheNewestDescriptionThatBeginsWithTheTypedText)
{
    const struct {
        const char* typed;
        const char* proposed;
    } cases[] = {
        {"Gro", "Grocery Mart"},
        {"gRO", "Grocery Mart"},                // without case
        {"GROCERY MART", "Grocery Mart"},       // a whole description, in its stored case
        {"Gr", "Gravel Supply"},                // same date as the newer Grocery Mart, later in the list
        {"Gre", "Green Valley Power"},
        {"Grou", "Groundskeeper"},              // no date: the oldest, but the only one
        {"RE", "rent"},
        {"Sa", "Salary"},
        {"Salary", "Salary"},
        {"Salaryx", "(none)"},
        {"Grocery Mart and more", "(none)"},
        {"Gx", "(none)"},
        {"G", "(none)"},                        // one character proposes nothing
        {"", "(none)"},
        {"OP", "(none)"},                       // the opening transaction is never proposed
        {"OPENING BALANCE", "(none)"},
        {" G", "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Proposed(c.typed), c.proposed) << "typed \"" << c.typed << "\"";
    // Grocery Mart occurs twice but counts once, next to Green Valley Power, Salary, Gravel
    // Supply, rent and Groundskeeper.
    EXPECT_EQ(m_Index.Size(), 6u) << "distinct descriptions, without the opening one or an empty one";
}

TEST_F(CompletionIndexTest, AProposalCarriesTheAmountsOfItsNewestTransaction)
{
    const Completion* grocery = m_Index.Propose("groc");
    ASSERT_NE(grocery, nullptr);
    // The amount of day 41, not the 40.00 paid on day 32.
    EXPECT_EQ(grocery->payment, 52.17);
    EXPECT_EQ(grocery->deposit, 0.0);
    const Completion* salary = m_Index.Propose("Sal");
    ASSERT_NE(salary, nullptr);
    EXPECT_EQ(salary->payment, 0.0);
    EXPECT_EQ(salary->deposit, 2500.00);
}

TEST_F(CompletionIndexTest, AChangedOrDeletedDescriptionLeavesTheIndexWhenItIsBuiltAgain)
{
    // Renames the newer Grocery Mart, so the older one of 40.00 has to take over its description.
    std::snprintf(m_Records[4]->description, sizeof m_Records[4]->description, "Hardware Store");
    m_Index.Build(m_List);
    const Completion* older = m_Index.Propose("Groc");
    ASSERT_NE(older, nullptr) << "the other Grocery Mart is still there";
    EXPECT_EQ(older->payment, 40.00);
    EXPECT_EQ(Proposed("Ha"), "Hardware Store");

    TransactionNode* node = m_List.m_Head;
    // There is no check for the end of the list, so the record must still be in it.
    while (node->record != m_Records[1])
        node = node->next;
    m_List.Remove(node);
    m_Index.Build(m_List);
    EXPECT_EQ(Proposed("Groc"), "(none)");
    // With both Grocery Marts gone, the undated row is the one left that begins with "Gro".
    EXPECT_EQ(Proposed("Gro"), "Groundskeeper");

    m_Index.Clear();
    EXPECT_EQ(Proposed("Ha"), "(none)");
}

// 2,100 distinct descriptions a day apart; the oldest of them was used again last.
TEST(CompletionIndexLimit, KeepsTheNewestTwoThousandDistinctDescriptions)
{
    TransactionList list;
    char text[32];
    for (int i = 0; i < 2100; ++i) {
        std::snprintf(text, sizeof text, "Payee %04d", i);
        // AppendRow copies the description into the record, so text can be reused for the next
        // row. The dates run from day 1 of 2000 to day 275 of 2005.
        AppendRow(list, {static_cast<uint16_t>(2000 + i / 365), static_cast<uint16_t>(1 + i % 365), text, 1.0, 0.0});
    }
    // Fifty uses of one description must take a single place; if they took more, Payee 0101 below
    // would be pushed out.
    for (int i = 0; i < 50; ++i)
        AppendRow(list, {2010, 1, "Payee 0000", 2.0, 0.0});
    CompletionIndex index;
    index.Build(list);

    EXPECT_EQ(index.Size(), CompletionIndex::ms_MaxDescriptions);
    ASSERT_NE(index.Propose("Payee 0000"), nullptr) << "used again last, so among the newest";
    EXPECT_EQ(index.Propose("Payee 0000")->payment, 2.0);
    // Payee 0000 takes one of the 2,000 places and the newest 1,999 others take the rest. Those
    // are 0101 to 2099, so 0100 is the last one dropped.
    EXPECT_EQ(index.Propose("Payee 0001"), nullptr);
    EXPECT_EQ(index.Propose("Payee 0100"), nullptr);
    ASSERT_NE(index.Propose("Payee 0101"), nullptr);
    EXPECT_EQ(index.Propose("Payee")->description, "Payee 0000");
    // The prefix fits 1000 to 1999, and the highest number has the latest date.
    EXPECT_EQ(index.Propose("Payee 1")->description, "Payee 1999");
}

} // namespace
