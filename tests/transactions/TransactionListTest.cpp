/*
 * Checks the transaction list from its links up to the account state that drives it. Helpers turn
 * short rows of values into records, and the tests then change the list and compare descriptions,
 * node pointers and balances with results worked out by hand. Nodes carry position, links and
 * balance while records carry the transaction's data, so the sorting tests look at both. Marking,
 * holding, computing balances and setting the top are separate steps, and the tests call them in
 * the order the register depends on: marks and holds first, then balances, then the top.
 */
#include "transactions/TransactionList.h"
#include "transactions/AccountState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Tests write rows as brace lists, so the order of the members matters: {true, 2024, 1, 0, 0.0,
// 100.0, "open"} is a reconciled deposit of 100 on day 1 without a number.
struct Row {
    bool reconciled;
    uint16_t year;
    uint16_t dayOfYear;
    uint16_t number;
    double payment;
    double deposit;
    // Not owned: the text has to live until FillRecord has copied it. That is why tests can pass
    // the c_str() of a local string.
    const char* description;
};

void FillRecord(TransactionRecord& r, const Row& row)
{
    // Clears what the record held before. Some callers pass an uninitialised local or a record
    // already in use, and the fields skipped below for year 0 or number 0 must end up empty.
    std::memset(&r, 0, sizeof r);
    if (row.reconciled)
        std::strcpy(r.reconciled, "R");
    // The key is year and day of the year, four digits each: 2024 and 5 give "20240005". The
    // remainder keeps it at eight characters, so year 40000 becomes "0000" in the key while the
    // numeric field keeps 40000. Year 0 stands for no date and leaves the key empty.
    if (row.year != 0)
        std::snprintf(r.dateKey, sizeof r.dateKey, "%04u%04u", row.year % 10000u, row.dayOfYear % 10000u);
    r.year = row.year;
    r.dayOfYear = row.dayOfYear;
    r.number = row.number;
    // Number 0 means no number, and its text stays empty.
    if (row.number != 0)
        std::snprintf(r.numberText, sizeof r.numberText, "%u", row.number % 10000u);
    r.payment = row.payment;
    r.deposit = row.deposit;
    std::snprintf(r.description, sizeof r.description, "%s", row.description ? row.description : "");
}

// Appends to what is already there, so a test can call it again to add transactions after the
// present tail.
void Fill(TransactionList& list, const std::vector<Row>& rows)
{
    for (const Row& row : rows)
        FillRecord(*list.Append()->record, row);
}

// A snapshot of the node pointers in list order. Later changes to the list don't reach it, so an
// entry may refer to a node that has since been removed.
std::vector<TransactionNode*> Nodes(const TransactionList& list)
{
    std::vector<TransactionNode*> nodes;
    for (TransactionNode* n = list.m_Head; n; n = n->next)
        nodes.push_back(n);
    return nodes;
}

// The separator is added once there is some text, so an empty description at the end shows as a
// trailing space: "a", "b" and an empty one give "a b ".
std::string Descriptions(const TransactionList& list)
{
    std::string text;
    for (TransactionNode* n = list.m_Head; n; n = n->next) {
        if (!text.empty())
            text += ' ';
        text += n->record->description;
    }
    return text;
}

// Walks the list both ways and checks that the links, head, tail and count agree.
void ExpectConsistent(const TransactionList& list)
{
    std::vector<TransactionNode*> forward = Nodes(list);
    std::vector<TransactionNode*> backward;
    // Collected from the tail and put at the front, so an intact list gives the same sequence as
    // the forward walk.
    for (TransactionNode* n = list.m_Tail; n; n = n->previous)
        backward.insert(backward.begin(), n);
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(static_cast<int>(forward.size()), list.Count());
    if (forward.empty()) {
        EXPECT_EQ(list.m_Head, nullptr);
        EXPECT_EQ(list.m_Tail, nullptr);
    } else {
        EXPECT_EQ(list.m_Head->previous, nullptr);
        EXPECT_EQ(list.m_Tail->next, nullptr);
    }
}

// Unreconciled and without amounts, for tests where just order and visibility matter. Such rows
// leave the balances unchanged.
Row Dated(uint16_t day, const char* name, uint16_t number = 0)
{
    return Row{false, 2024, day, number, 0.0, 0.0, name};
}

Row Reconciled(uint16_t day, const char* name, double deposit = 0.0)
{
    return Row{true, 2024, day, 0, 0.0, deposit, name};
}

// ---- Structure ----

TEST(TransactionListStructure, AppendZeroesTheRecordAndLinksAfterTheTail)
{
    TransactionList list;
    TransactionNode* first = list.Append();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list.m_Head, first);
    EXPECT_EQ(list.m_Tail, first);
    EXPECT_EQ(list.m_TopNode, first);
    EXPECT_EQ(list.m_SaveCursor, nullptr);
    EXPECT_EQ(first->balance, 0.0);
    // Looking at the raw bytes covers the whole record, including fields that no test names.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(first->record);
    for (size_t i = 0; i < RECORD_SIZE; ++i)
        ASSERT_EQ(bytes[i], 0) << "byte " << i;

    TransactionNode* second = list.Append();
    EXPECT_EQ(list.m_Head, first);
    EXPECT_EQ(list.m_Tail, second);
    // The first transaction becomes the top by itself, and later ones leave it alone.
    EXPECT_EQ(list.m_TopNode, first);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->previous, first);
    ExpectConsistent(list);
}

TEST(TransactionListStructure, InsertBeforeHeadMiddleAndWithoutNode)
{
    TransactionList list;
    Fill(list, {Dated(1, "a"), Dated(2, "c")});
    // Remembered to show that inserting before the head doesn't move the top: "a" stays the top
    // although "z" now stands before it.
    TransactionNode* top = list.m_TopNode;

    std::snprintf(list.InsertBefore(list.m_Tail)->record->description, 90, "b");
    EXPECT_EQ(Descriptions(list), "a b c");
    ExpectConsistent(list);

    TransactionNode* newHead = list.InsertBefore(list.m_Head);
    std::snprintf(newHead->record->description, 90, "z");
    EXPECT_EQ(list.m_Head, newHead);
    EXPECT_EQ(Descriptions(list), "z a b c");
    EXPECT_EQ(list.m_TopNode, top) << "the caller decides whether the new node is the top";
    ExpectConsistent(list);

    // Without a node to insert before, the new one goes to the end, as with Append.
    std::snprintf(list.InsertBefore(nullptr)->record->description, 90, "end");
    EXPECT_EQ(Descriptions(list), "z a b c end");
    ExpectConsistent(list);
}

TEST(TransactionListStructure, RemoveRepairsNeighboursHeadTailTopAndSaveCursor)
{
    TransactionList list;
    Fill(list, {Dated(1, "a"), Dated(2, "b"), Dated(3, "c"), Dated(4, "d")});
    // Taken once before the removals, so that n[0] to n[3] keep meaning a, b, c and d while the
    // positions in the list shift.
    std::vector<TransactionNode*> n = Nodes(list);

    // The removed node is both top and save cursor. The top moves on to its successor c, while the
    // cursor is cleared and doesn't move on.
    list.m_TopNode = n[1];
    list.m_SaveCursor = n[1];
    list.Remove(n[1]);
    EXPECT_EQ(Descriptions(list), "a c d");
    EXPECT_EQ(list.m_TopNode, n[2]);
    EXPECT_EQ(list.m_SaveCursor, nullptr);
    ExpectConsistent(list);

    list.m_TopNode = n[3];
    list.Remove(n[3]);
    EXPECT_EQ(list.m_Tail, n[2]);
    EXPECT_EQ(list.m_TopNode, n[2]) << "a removed tail hands the top to its predecessor";
    ExpectConsistent(list);

    // Top and cursor are both on c here, and removing another node, the head a, must leave the two
    // alone.
    list.m_SaveCursor = n[2];
    list.Remove(n[0]);
    EXPECT_EQ(list.m_Head, n[2]);
    EXPECT_EQ(list.m_TopNode, n[2]);
    EXPECT_EQ(list.m_SaveCursor, n[2]);
    ExpectConsistent(list);

    // With the last node gone there is neither a successor nor a predecessor, so the top becomes
    // null. Removing null afterwards changes nothing.
    list.Remove(n[2]);
    EXPECT_EQ(list.m_TopNode, nullptr);
    ExpectConsistent(list);

    list.Remove(nullptr);
    ExpectConsistent(list);
}

TEST(TransactionListStructure, ClearEmptiesAndTheListCanBeReused)
{
    TransactionList list;
    Fill(list, {Dated(1, "a"), Dated(2, "b"), Dated(3, "c")});
    list.m_SaveCursor = list.m_Tail;
    list.Clear();
    EXPECT_EQ(list.m_TopNode, nullptr);
    EXPECT_EQ(list.m_SaveCursor, nullptr);
    ExpectConsistent(list);

    // Clearing a list that is already empty must work too, and the next transaction becomes the
    // top again.
    list.Clear();
    TransactionNode* node = list.Append();
    EXPECT_EQ(list.m_TopNode, node);
    ExpectConsistent(list);
}

TEST(TransactionListStructure, AppendedRecordsLieTogetherInListOrderAfterTheTail)
{
    TransactionList list;
    Fill(list, {Dated(1, "a")});
    // The nodes are linked at once and the caller fills the records afterwards through the
    // returned pointer to the first one. The records must lie one after another, since the caller
    // steps through them as an array.
    TransactionRecord* records = list.AppendRecords(3);
    ASSERT_NE(records, nullptr);
    for (int i = 0; i < 3; ++i)
        FillRecord(records[i], Dated(static_cast<uint16_t>(2 + i), i == 0 ? "b" : i == 1 ? "c" : "d"));
    EXPECT_EQ("a b c d", Descriptions(list));
    std::vector<TransactionNode*> nodes = Nodes(list);
    // The 1 skips "a", which was appended before the block.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nodes[static_cast<size_t>(1 + i)]->record, records + i);
    ExpectConsistent(list);
    // Asking for no records gives null and adds no node, so the count stays at 1 + 3 = 4.
    EXPECT_EQ(list.AppendRecords(0), nullptr);
    EXPECT_EQ(4, list.Count());

    // Appending goes on behind them, and the last ones can be taken off again.
    Fill(list, {Dated(9, "e")});
    EXPECT_EQ("a b c d e", Descriptions(list));
    // Takes off "e", which was appended singly, and "d", the last record of the block, so the
    // removal crosses from one allocation into the other.
    list.RemoveLast(2);
    EXPECT_EQ("a b c", Descriptions(list));
    ExpectConsistent(list);
    // Asking for more than the three that remain empties the list.
    list.RemoveLast(10);
    ExpectConsistent(list);
    EXPECT_EQ(list.m_TopNode, nullptr);
}

TEST(TransactionListStructure, AnEmptyListTakesAppendedRecordsAsItsFirstTransactions)
{
    TransactionList list;
    TransactionRecord* records = list.AppendRecords(2);
    FillRecord(records[0], Dated(1, "a"));
    FillRecord(records[1], Dated(2, "b"));
    // The first record of a block becomes the top of an empty list, just as a single appended one
    // does.
    EXPECT_EQ(list.m_TopNode, list.m_Head);
    EXPECT_EQ(list.m_Head->record, records);
    TransactionNode* added = list.Append();
    EXPECT_EQ(0.0, added->record->payment);
    EXPECT_STREQ("", added->record->description);
    EXPECT_EQ("a b ", Descriptions(list));
    ExpectConsistent(list);
}

// The next account of the same size is read into the memory the last one had.
TEST(TransactionListStructure, ClearKeepsTheLargestBlockForTheNextAccount)
{
    TransactionList list;
    Fill(list, {Dated(1, "a"), Dated(2, "b")});
    TransactionRecord* records = list.AppendRecords(1000);
    list.Clear();
    // The same address shows that the block was kept by Clear and that the two smaller
    // transactions before it don't get in the way.
    EXPECT_EQ(records, list.AppendRecords(1000));
    ExpectConsistent(list);
    EXPECT_EQ(1000, list.Count());
    for (TransactionNode* n = list.m_Head; n; n = n->next)
        EXPECT_EQ(n->balance, 0.0);

    list.Clear();
    TransactionNode* first = list.Append();
    EXPECT_EQ(first->record, records) << "appending uses the kept block too";
    EXPECT_EQ(0.0, first->record->deposit);
    list.Clear();
    // More than the kept block was asked for, so the address isn't compared; the count and the
    // links must still be right.
    list.AppendRecords(2000);
    EXPECT_EQ(2000, list.Count());
    ExpectConsistent(list);
}

// ---- Register order ----

struct OrderCase {
    const char* what;
    Row a;
    Row b;
    // Both false means equal rank: neither record passes the other, which keeps the order of entry
    // for ties.
    bool aBeforeB;
    bool aAfterB;
};

// A date decides first, then the number, with numbered transactions before unnumbered ones. The
// values of 40000 would be -25536 as signed 16-bit numbers and sort first. The year and day cases
// also show that the numeric fields decide: the shortened key for year 40000 is "00000005", which
// as text would come before "20240005".
TEST(TransactionListOrder, SortsBeforeAndAfter)
{
    const OrderCase cases[] = {
        {"earlier day", {false, 2024, 10, 0, 0, 0, ""}, {false, 2024, 11, 0, 0, 0, ""}, true, false},
        {"earlier year wins over day", {false, 2023, 300, 0, 0, 0, ""}, {false, 2024, 1, 0, 0, 0, ""}, true, false},
        {"no date is earliest", {false, 0, 0, 0, 0, 0, ""}, {false, 2024, 1, 0, 0, 0, ""}, true, false},
        {"lower number first", {false, 2024, 5, 101, 0, 0, ""}, {false, 2024, 5, 105, 0, 0, ""}, true, false},
        {"higher number after", {false, 2024, 5, 105, 0, 0, ""}, {false, 2024, 5, 101, 0, 0, ""}, false, true},
        {"number before no number", {false, 2024, 5, 7, 0, 0, ""}, {false, 2024, 5, 0, 0, 0, ""}, true, false},
        {"no number after number", {false, 2024, 5, 0, 0, 0, ""}, {false, 2024, 5, 7, 0, 0, ""}, false, true},
        {"two without number keep order", {false, 2024, 5, 0, 0, 0, ""}, {false, 2024, 5, 0, 0, 0, ""}, false, false},
        {"equal numbers keep order", {false, 2024, 5, 9, 0, 0, ""}, {false, 2024, 5, 9, 0, 0, ""}, false, false},
        {"numbers compare unsigned", {false, 2024, 5, 100, 0, 0, ""}, {false, 2024, 5, 40000, 0, 0, ""}, true, false},
        {"years compare unsigned", {false, 2024, 5, 0, 0, 0, ""}, {false, 40000, 5, 0, 0, 0, ""}, true, false},
        {"days compare unsigned", {false, 2024, 5, 0, 0, 0, ""}, {false, 2024, 40000, 0, 0, 0, ""}, true, false},
    };
    for (const OrderCase& c : cases) {
        TransactionRecord a;
        TransactionRecord b;
        FillRecord(a, c.a);
        FillRecord(b, c.b);
        EXPECT_EQ(SortsBefore(a, b), c.aBeforeB) << c.what;
        EXPECT_EQ(SortsAfter(a, b), c.aAfterB) << c.what;
    }
}

class MoveIntoPlace : public ::testing::Test {
protected:
    // Walks the list anew on each call, so the index means the present position, which changes as
    // records move. It has to be within the list.
    TransactionNode* At(int i) { return Nodes(m_List)[static_cast<size_t>(i)]; }

    // Stands in for a user's edit of date and number. The record is rebuilt, so just the
    // description survives; mark and amounts go back to zero.
    void SetDate(TransactionNode* node, uint16_t day, uint16_t number)
    {
        Row row = Dated(day, node->record->description, number);
        // Copied first because FillRecord clears the record before it reads the row. A pointer
        // into that record would then yield an empty description.
        std::string name = node->record->description;
        row.description = name.c_str();
        FillRecord(*node->record, row);
    }

    TransactionList m_List;
};

TEST_F(MoveIntoPlace, SameDateNumbersAscendAndUnnumberedFollow)
{
    Fill(m_List, {Dated(1, "early"), Dated(5, "n105", 105), Dated(5, "plain"), Dated(9, "late")});
    // Entered at the end with day 9 and then given day 5 and number 101. It must pass "late",
    // "plain" and n105 and stop behind "early".
    Fill(m_List, {Dated(9, "n101")});
    SetDate(m_List.m_Tail, 5, 101);
    m_List.MoveEditedIntoPlace(m_List.m_Tail, 0, VIEW_ALL);
    EXPECT_EQ(Descriptions(m_List), "early n101 n105 plain late");

    Fill(m_List, {Dated(9, "plain2")});
    // Without a number it passes "late" but stops behind "plain", which has the same date and no
    // number either.
    SetDate(m_List.m_Tail, 5, 0);
    m_List.MoveEditedIntoPlace(m_List.m_Tail, 0, VIEW_ALL);
    EXPECT_EQ(Descriptions(m_List), "early n101 n105 plain plain2 late")
        << "unnumbered transactions of a date keep their entry order after the numbered ones";
    ExpectConsistent(m_List);
}

TEST_F(MoveIntoPlace, EarlierDateMovesUpAndLaterDateMovesDown)
{
    Fill(m_List, {Dated(1, "a"), Dated(3, "b"), Dated(5, "c"), Dated(7, "d"), Dated(9, "e")});
    std::vector<TransactionNode*> before = Nodes(m_List);

    // Day 2 takes e past d, c and b (days 7, 5 and 3) to the place behind a.
    SetDate(At(4), 2, 0);
    m_List.MoveEditedIntoPlace(At(4), 0, VIEW_ALL);
    EXPECT_EQ(Descriptions(m_List), "a e b c d");
    // The nodes are the same and in the same order; their record pointers were exchanged. A node
    // pointer held across the move therefore refers to a position, not to the transaction.
    EXPECT_EQ(Nodes(m_List), before) << "records change places, nodes stay";

    // Position 1 now holds e. With day 8 it goes down past 3, 5 and 7 to the end again.
    SetDate(At(1), 8, 0);
    m_List.MoveEditedIntoPlace(At(1), 0, VIEW_ALL);
    EXPECT_EQ(Descriptions(m_List), "a b c d e");
    ExpectConsistent(m_List);
}

TEST_F(MoveIntoPlace, BalancesStayWithTheNodes)
{
    Fill(m_List, {Dated(1, "a"), Dated(3, "b"), Dated(5, "c")});
    for (int i = 0; i < 3; ++i)
        At(i)->balance = 10.0 * (i + 1);
    SetDate(At(2), 2, 0);
    m_List.MoveEditedIntoPlace(At(2), 0, VIEW_ALL);
    EXPECT_EQ(Descriptions(m_List), "a c b");
    // The balances keep 10, 20 and 30 by position although c and b changed places. After a move
    // they have to be computed again to fit the new order.
    EXPECT_EQ(At(0)->balance, 10.0);
    EXPECT_EQ(At(1)->balance, 20.0);
    EXPECT_EQ(At(2)->balance, 30.0);
}

TEST_F(MoveIntoPlace, EmptyDateOrNoNodeLeavesEverythingAndTheTop)
{
    Fill(m_List, {Dated(5, "a"), Dated(7, "b"), Dated(9, "c")});
    TransactionNode* edited = At(2);
    // A record without a date ranks earliest, so sorting it would carry c to the front. An edit
    // that leaves the date empty must leave it where it is, and the top as well, whatever index is
    // passed.
    edited->record->dateKey[0] = '\0';
    edited->record->year = 0;
    edited->record->dayOfYear = 0;
    m_List.m_TopNode = At(1);
    m_List.MoveEditedIntoPlace(edited, 0, VIEW_ALL);
    m_List.MoveEditedIntoPlace(nullptr, 0, VIEW_ALL);
    EXPECT_EQ(Descriptions(m_List), "a b c");
    EXPECT_EQ(m_List.m_TopNode, At(1));
}

TEST_F(MoveIntoPlace, InPlaceEditKeepsTheTopAndAMoveResetsIt)
{
    Fill(m_List, {Reconciled(1, "r"), Dated(3, "a"), Dated(5, "b"), Dated(7, "c")});
    m_List.m_TopNode = At(3);
    // Index 1 would be b, as r is hidden in the Current view. Since b already stands between days
    // 3 and 7, no record moves and the index isn't used.
    m_List.MoveEditedIntoPlace(At(2), 1, VIEW_CURRENT);
    EXPECT_EQ(m_List.m_TopNode, At(3)) << "nothing moved, the top stays";

    // Day 4 puts c before b, so this time the top is set from the index: a is 0 and c is 1, which
    // is the node at position 2.
    SetDate(At(3), 4, 0);
    m_List.MoveEditedIntoPlace(At(3), 1, VIEW_CURRENT);
    EXPECT_EQ(Descriptions(m_List), "r a c b");
    EXPECT_EQ(m_List.m_TopNode, At(2)) << "the second unreconciled transaction";
}

// ---- Top node ----

TEST(TransactionListSetTop, AllViewCountsEveryNode)
{
    TransactionList list;
    // On an empty list there is no node to choose, so the top stays null.
    list.SetTop(0, VIEW_ALL);
    EXPECT_EQ(list.m_TopNode, nullptr);
    Fill(list, {Reconciled(1, "r0"), Dated(2, "a"), Reconciled(3, "r1"), Dated(4, "b")});
    std::vector<TransactionNode*> n = Nodes(list);
    for (int i = 0; i < 4; ++i) {
        list.SetTop(i, VIEW_ALL);
        EXPECT_EQ(list.m_TopNode, n[static_cast<size_t>(i)]) << i;
    }
}

TEST(TransactionListSetTop, CurrentViewSkipsReconciled)
{
    TransactionList list;
    Fill(list, {Reconciled(1, "r0"), Reconciled(2, "r1"), Dated(3, "a"), Reconciled(4, "r2"), Reconciled(5, "r3"),
                Dated(6, "b"), Dated(7, "c"), Reconciled(8, "r4")});
    std::vector<TransactionNode*> n = Nodes(list);
    // The index counts shown transactions: a, b and c stand at positions 2, 5 and 6. Reconciled
    // ones are skipped at the front as well as between them.
    list.SetTop(0, VIEW_CURRENT);
    EXPECT_EQ(list.m_TopNode, n[2]);
    list.SetTop(1, VIEW_CURRENT);
    EXPECT_EQ(list.m_TopNode, n[5]);
    list.SetTop(2, VIEW_CURRENT);
    EXPECT_EQ(list.m_TopNode, n[6]);
    EXPECT_EQ(list.DisplayIndexOf(n[6], VIEW_CURRENT), 2);
    // A hidden transaction has no row, which is reported as -1. In the All view the index is
    // simply the position.
    EXPECT_EQ(list.DisplayIndexOf(n[3], VIEW_CURRENT), -1);
    EXPECT_EQ(list.DisplayIndexOf(n[6], VIEW_ALL), 6);
}

TEST(TransactionListSetTop, CurrentViewWithEveryTransactionReconciledGivesTheTail)
{
    TransactionList list;
    Fill(list, {Reconciled(1, "r0"), Reconciled(2, "r1"), Reconciled(3, "r2")});
    list.SetTop(0, VIEW_CURRENT);
    // No transaction is shown, yet the top isn't null: it rests on the tail, so the list still has
    // a node to start from.
    EXPECT_EQ(list.m_TopNode, list.m_Tail);
}

// ---- Balances ----

TEST(TransactionListBalances, NewAccountWithOnlyTheOpeningTransaction)
{
    TransactionList list;
    // The opening transaction is reconciled, so the Current view shows no row while its amount
    // still makes both the opening and the ending balance.
    Fill(list, {Reconciled(1, "opening", 1500.25)});
    BalanceSummary s;
    EXPECT_EQ(list.ComputeBalances(VIEW_CURRENT, s), BALANCES_OK);
    EXPECT_EQ(s.visibleCount, 0);
    EXPECT_EQ(s.opening, 1500.25);
    EXPECT_EQ(s.ending, 1500.25);

    EXPECT_EQ(list.ComputeBalances(VIEW_ALL, s), BALANCES_OK);
    EXPECT_EQ(s.visibleCount, 1);
    EXPECT_EQ(s.opening, 1500.25);
    EXPECT_EQ(s.ending, 1500.25);
}

TEST(TransactionListBalances, EmptyListIsAllZero)
{
    TransactionList list;
    for (ViewMode view : {VIEW_CURRENT, VIEW_ALL}) {
        // Starts with values other than zero, so a summary that wasn't written would be noticed.
        BalanceSummary s{1.0, 2.0, 3};
        EXPECT_EQ(list.ComputeBalances(view, s), BALANCES_OK);
        EXPECT_EQ(s.opening, 0.0);
        EXPECT_EQ(s.ending, 0.0);
        EXPECT_EQ(s.visibleCount, 0);
    }
}

TEST(TransactionListBalances, CurrentViewRunsFromTheReconciledTotal)
{
    TransactionList list;
    Fill(list, {{true, 2024, 1, 0, 0.0, 100.0, "open"},
                {false, 2024, 2, 0, 30.0, 0.0, "pay"},
                {true, 2024, 3, 0, 20.0, 0.0, "cleared"},
                {false, 2024, 4, 0, 0.0, 5.0, "dep"}});
    std::vector<TransactionNode*> n = Nodes(list);
    BalanceSummary s;
    EXPECT_EQ(list.ComputeBalances(VIEW_CURRENT, s), BALANCES_OK);
    // The reconciled ones come to 100 - 20 = 80. In the Current view they run among themselves,
    // 100 then 80, and the open ones continue from there: 80 - 30 = 50, then 50 + 5 = 55.
    EXPECT_EQ(s.opening, 80.0);
    EXPECT_EQ(s.visibleCount, 2);
    EXPECT_EQ(n[0]->balance, 100.0);
    EXPECT_EQ(n[2]->balance, 80.0);
    EXPECT_EQ(n[1]->balance, 50.0);
    EXPECT_EQ(n[3]->balance, 55.0);
    EXPECT_EQ(s.ending, 55.0);

    EXPECT_EQ(list.ComputeBalances(VIEW_ALL, s), BALANCES_OK);
    EXPECT_EQ(s.opening, 80.0) << "the opening stays the reconciled total";
    EXPECT_EQ(s.visibleCount, 4);
    // In the All view the balance runs straight down the list: 100, 70, 50, 55. The ending is the
    // same in both views; what differs is the balance beside each row.
    EXPECT_EQ(n[0]->balance, 100.0);
    EXPECT_EQ(n[1]->balance, 70.0);
    EXPECT_EQ(n[2]->balance, 50.0);
    EXPECT_EQ(n[3]->balance, 55.0);
    EXPECT_EQ(s.ending, 55.0);
}

TEST(TransactionListBalances, MarkingReconciledMovesTheAmountIntoTheOpening)
{
    TransactionList list;
    Fill(list, {{true, 2024, 1, 0, 0.0, 100.0, "open"},
                {false, 2024, 2, 0, 30.0, 0.0, "pay"},
                {false, 2024, 4, 0, 0.0, 5.0, "dep"}});
    BalanceSummary before;
    list.ComputeBalances(VIEW_CURRENT, before);
    std::strcpy(list.m_Head->next->record->reconciled, "R");
    BalanceSummary after;
    list.ComputeBalances(VIEW_CURRENT, after);
    EXPECT_EQ(after.visibleCount, before.visibleCount - 1);
    // The payment of 30 moves from the open part into the opening, 100 - 30 = 70. The ending stays
    // 70 + 5 = 75, because the sum of the transactions hasn't changed.
    EXPECT_EQ(after.opening, 70.0);
    EXPECT_EQ(after.ending, before.ending);
    list.SetTop(0, VIEW_CURRENT);
    EXPECT_EQ(list.m_TopNode, list.m_Tail);
}

// Six statement items ticked one after another down the Current view: each stays in its
// place with its R, the rows below keep their positions and every balance shown stays
// what it was, until the hold is released.
TEST(TransactionListHeld, MarkedTransactionsStayInPlaceWithTheirBalances)
{
    TransactionList list;
    Fill(list, {{true, 2024, 1, 0, 0.0, 100.0, "open"}});
    // Eight payments of 10 after the hidden opening of 100 give shown balances from 90 down to 20.
    for (uint16_t day = 2; day <= 9; ++day) {
        std::string name = "t" + std::to_string(day);
        Fill(list, {{false, 2024, day, 0, 10.0, 0.0, name.c_str()}});
    }
    BalanceSummary before;
    list.ComputeBalances(VIEW_CURRENT, before);
    std::vector<double> shownBefore;
    // Skips the head, which is reconciled and hidden, so shownBefore[0] belongs to n[1].
    for (TransactionNode* n = list.m_Head->next; n; n = n->next)
        shownBefore.push_back(n->balance);

    std::vector<TransactionNode*> n = Nodes(list);
    for (int i = 1; i <= 6; ++i) {
        std::strcpy(n[i]->record->reconciled, "R");
        // The hold has to be in place before balances are computed. A mark without a hold would
        // take the transaction out of the view and its amount into the opening at the next
        // computation.
        list.HoldDisplayed(n[i]->record);
        BalanceSummary s;
        EXPECT_EQ(list.ComputeBalances(VIEW_CURRENT, s), BALANCES_OK);
        EXPECT_EQ(s.visibleCount, 8) << i;
        EXPECT_EQ(s.opening, 100.0) << "only the hidden reconciled transactions make the opening balance";
        EXPECT_EQ(s.ending, before.ending);
        for (size_t k = 1; k < n.size(); ++k)
            EXPECT_EQ(n[k]->balance, shownBefore[k - 1]) << "after " << i << ", transaction " << k;
        // n[1] has index 0, so the next one to tick, n[i + 1], has index i. The held ones before
        // it still count as rows.
        EXPECT_EQ(list.DisplayIndexOf(n[i + 1], VIEW_CURRENT), i) << "the next row stays where it was";
    }
    list.SetTop(0, VIEW_CURRENT);
    EXPECT_EQ(list.m_TopNode, n[1]);
    list.SetTop(6, VIEW_CURRENT);
    EXPECT_EQ(list.m_TopNode, n[7]);

    EXPECT_TRUE(list.ReleaseHeld());
    EXPECT_FALSE(list.ReleaseHeld()) << "nothing is left held";
    BalanceSummary released;
    list.ComputeBalances(VIEW_CURRENT, released);
    // Of eight, the six marked ones now hide. Their 60 goes into the opening, 100 - 60 = 40, and
    // the two left bring the ending to 20 as before.
    EXPECT_EQ(released.visibleCount, 2);
    EXPECT_EQ(released.opening, 40.0);
    EXPECT_EQ(released.ending, before.ending);
    list.SetTop(0, VIEW_CURRENT);
    EXPECT_EQ(list.m_TopNode, n[7]);
}

// A held transaction is followed by its record as an edit moves records between nodes; a
// removed one is no longer held, so a new transaction that reuses its memory is not; the
// limit of the opening balance counts the held ones, whose R must be refused in time.
TEST(TransactionListHeld, FollowsItsRecordForgetsRemovedOnesAndCountsInTheLimit)
{
    TransactionList list;
    Fill(list, {{false, 2024, 1, 0, 10.0, 0.0, "a"}, {false, 2024, 2, 0, 10.0, 0.0, "b"}, {false, 2024, 3, 0, 10.0, 0.0, "c"}});
    TransactionRecord* a = list.m_Head->record;
    std::strcpy(a->reconciled, "R");
    list.HoldDisplayed(a);
    // Date fields and key are changed together, as an edit would do, so that the record sorts to
    // the end behind day 3.
    a->dayOfYear = 9;
    std::snprintf(a->dateKey, sizeof a->dateKey, "20240009");
    list.MoveEditedIntoPlace(list.m_Head, 0, VIEW_CURRENT);
    // The tail node now carries record a. The hold is tied to the record, so the transaction stays
    // shown at its new node although it is reconciled.
    EXPECT_EQ(list.m_Tail->record, a);
    EXPECT_TRUE(list.IsDisplayed(list.m_Tail, VIEW_CURRENT));

    list.Remove(list.m_Tail);
    EXPECT_FALSE(list.IsHeld(a));
    TransactionNode* fresh = list.Append();
    std::strcpy(fresh->record->reconciled, "R");
    EXPECT_FALSE(list.IsDisplayed(fresh, VIEW_CURRENT));
    list.Remove(fresh);

    TransactionList big;
    Fill(big, {{true, 2024, 1, 0, 0.0, 9999999.0, "open"},
               {false, 2024, 2, 0, 10.0, 0.0, "pay"},
               {false, 2024, 3, 0, 0.0, 5.0, "dep"}});
    // The hidden part is 9,999,999.00 and within the limit, and the running balance ends at
    // 9,999,994.00. Counting the held deposit of 5 gives 10,000,004.00, which is beyond it. The
    // result reports this while the opening in the summary still leaves the held amount out.
    std::strcpy(big.m_Tail->record->reconciled, "R");
    big.HoldDisplayed(big.m_Tail->record);
    BalanceSummary s;
    EXPECT_EQ(big.ComputeBalances(VIEW_CURRENT, s), BALANCES_OPENING_TOO_LARGE);
    EXPECT_EQ(s.opening, 9999999.0);
    big.Clear();
    EXPECT_FALSE(big.ReleaseHeld()) << "clearing the list released the hold";
}

TEST(TransactionListBalances, SnapRemovesFloatingPointResidue)
{
    TransactionList list;
    Fill(list, {{false, 2024, 1, 0, 0.0, 0.10, "a"},
                {false, 2024, 2, 0, 0.0, 0.20, "b"},
                {false, 2024, 3, 0, 0.30, 0.0, "c"}});
    for (ViewMode view : {VIEW_CURRENT, VIEW_ALL}) {
        BalanceSummary s;
        list.ComputeBalances(view, s);
        // In binary 0.1 + 0.2 - 0.3 leaves about 5.5e-17. The snap turns that into a plain zero
        // without a minus sign, in both views.
        EXPECT_EQ(list.m_Tail->balance, 0.0);
        EXPECT_FALSE(std::signbit(list.m_Tail->balance));
        EXPECT_EQ(s.ending, 0.0);
    }
    EXPECT_EQ(SnapBalance(0.000999), 0.0);
    EXPECT_EQ(SnapBalance(-0.000999), 0.0);
    // The bound itself is kept: values below 0.001 in size become zero, 0.001 doesn't. Amounts of
    // one cent are well above it.
    EXPECT_EQ(SnapBalance(0.001), 0.001);
    EXPECT_EQ(SnapBalance(-0.001), -0.001);
    EXPECT_FALSE(std::signbit(SnapBalance(-0.0)));
}

struct LimitCase {
    const char* what;
    std::vector<Row> rows;
    // Results expected for the same rows in the Current and in the All view.
    int current;
    int all;
};

TEST(TransactionListBalances, ResultsBeyondTheDisplayLimit)
{
    // A single step beyond 9,999,999.99 is enough: 9,999,999 + 1 - 5 ends within the limit and is
    // still reported. If the running balance goes beyond it too, the ending result wins. With
    // 9,500,000, -600,000 and +600,000 the All view runs 9,500,000, 8,900,000, 9,500,000, within
    // the limit, but the reconciled total of 10,100,000 isn't, so both views report the opening.
    const LimitCase cases[] = {
        {"at the limit", {{true, 2024, 1, 0, 0.0, 9999999.99, ""}}, BALANCES_OK, BALANCES_OK},
        {"negative at the limit", {{false, 2024, 1, 0, 9999999.99, 0.0, ""}}, BALANCES_OK, BALANCES_OK},
        {"reconciled past the limit",
         {{true, 2024, 1, 0, 0.0, 9999999.0, ""}, {true, 2024, 2, 0, 0.0, 1.0, ""}},
         BALANCES_OPENING_TOO_LARGE,
         BALANCES_ENDING_TOO_LARGE},
        {"reconciled past the limit and back",
         {{true, 2024, 1, 0, 0.0, 9999999.0, ""}, {true, 2024, 2, 0, 0.0, 1.0, ""}, {true, 2024, 3, 0, 5.0, 0.0, ""}},
         BALANCES_OPENING_TOO_LARGE,
         BALANCES_ENDING_TOO_LARGE},
        {"outstanding past the limit",
         {{true, 2024, 1, 0, 0.0, 9999999.0, ""}, {false, 2024, 2, 0, 0.0, 1.0, ""}},
         BALANCES_ENDING_TOO_LARGE,
         BALANCES_ENDING_TOO_LARGE},
        {"outstanding below the negative limit",
         {{false, 2024, 1, 0, 9999999.0, 0.0, ""}, {false, 2024, 2, 0, 1.0, 0.0, ""}},
         BALANCES_ENDING_TOO_LARGE,
         BALANCES_ENDING_TOO_LARGE},
        {"both: the ending wins",
         {{true, 2024, 1, 0, 0.0, 10000000.0, ""}, {false, 2024, 2, 0, 0.0, 1.0, ""}},
         BALANCES_ENDING_TOO_LARGE,
         BALANCES_ENDING_TOO_LARGE},
        {"reconciled too large, outstanding brings it back",
         {{true, 2024, 1, 0, 0.0, 10000000.0, ""}, {false, 2024, 2, 0, 100.0, 0.0, ""}},
         BALANCES_OPENING_TOO_LARGE,
         BALANCES_ENDING_TOO_LARGE},
        {"reconciled past the limit, running balance within it",
         {{true, 2024, 1, 0, 0.0, 9500000.0, ""},
          {false, 2024, 2, 0, 600000.0, 0.0, ""},
          {true, 2024, 3, 0, 0.0, 600000.0, ""}},
         BALANCES_OPENING_TOO_LARGE,
         BALANCES_OPENING_TOO_LARGE},
        {"a lone head beyond the limit",
         {{false, 2024, 1, 0, 0.0, 10000000.0, ""}},
         BALANCES_ENDING_TOO_LARGE,
         BALANCES_ENDING_TOO_LARGE},
    };
    for (const LimitCase& c : cases) {
        TransactionList list;
        Fill(list, c.rows);
        BalanceSummary s;
        EXPECT_EQ(list.ComputeBalances(VIEW_CURRENT, s), c.current) << c.what;
        EXPECT_EQ(list.ComputeBalances(VIEW_ALL, s), c.all) << c.what;
    }
}

TEST(TransactionListBalances, OverflowedBalancesAreStillStored)
{
    TransactionList list;
    Fill(list, {{false, 2024, 1, 0, 0.0, 9999999.0, ""}, {false, 2024, 2, 0, 0.0, 5.0, ""}});
    BalanceSummary s;
    EXPECT_EQ(list.ComputeBalances(VIEW_ALL, s), BALANCES_ENDING_TOO_LARGE);
    // The result is a report and doesn't stop the computation: 9,999,999 + 5 is stored in the
    // summary and in the node. A caller that refuses the edit has to undo it and compute again.
    EXPECT_EQ(s.ending, 10000004.0);
    EXPECT_EQ(list.m_Tail->balance, 10000004.0);
}

TEST(TransactionListBalances, AllViewSingleTransaction)
{
    TransactionList list;
    Fill(list, {{false, 2024, 1, 0, 12.5, 100.0, ""}});
    BalanceSummary s;
    list.ComputeBalances(VIEW_ALL, s);
    // One node is head and tail at once: 100 - 12.5 = 87.5. Nothing is reconciled, so the opening
    // is 0.
    EXPECT_EQ(s.ending, 87.5);
    EXPECT_EQ(s.opening, 0.0);
    EXPECT_EQ(s.visibleCount, 1);
}

// ---- Account state ----

TEST(TopRowRule, LastEighteenFillRowsZeroToSeventeen)
{
    // The index is the count less 18, but not below 0: 25 gives 7, while 17 and 18 both give 0.
    EXPECT_EQ(TopRowIndexFor(0), 0);
    EXPECT_EQ(TopRowIndexFor(17), 0);
    EXPECT_EQ(TopRowIndexFor(18), 0);
    EXPECT_EQ(TopRowIndexFor(19), 1);
    EXPECT_EQ(TopRowIndexFor(25), 7);
}

class AccountStateView : public ::testing::Test {
protected:
    // Each test gets a new state with an empty list. It is marked open because SetView works out
    // balances and the top row just for an open account.
    void SetUp() override { m_State.m_IsOpen = true; }

    AccountState m_State;
};

TEST_F(AccountStateView, StartsInCurrentView)
{
    AccountState fresh;
    EXPECT_EQ(fresh.m_ViewMode, VIEW_CURRENT);
    EXPECT_EQ(fresh.m_CheckedViewCommand, IDM_VIEW_CURRENT);
}

TEST_F(AccountStateView, TwentyFiveVisibleGivesTopRowSeven)
{
    for (int i = 0; i < 25; ++i) {
        std::string name = "t" + std::to_string(i);
        Fill(m_State.m_List, {Dated(static_cast<uint16_t>(i + 1), name.c_str())});
    }
    m_State.SetView(IDM_VIEW_ALL);
    EXPECT_EQ(m_State.m_ViewMode, VIEW_ALL);
    EXPECT_EQ(m_State.m_CheckedViewCommand, IDM_VIEW_ALL);
    EXPECT_EQ(m_State.m_VisibleCount, 25);
    EXPECT_EQ(m_State.m_TopRowIndex, 7);
    TransactionNode* row = m_State.m_List.m_TopNode;
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->record->description, "t7");
    // Seventeen steps from t7 in row 0 lead to t24 in row 17, the last of the 25.
    for (int r = 0; r < 17; ++r)
        row = row->next;
    EXPECT_EQ(row, m_State.m_List.m_Tail) << "row 17 shows the last transaction, row 18 is free";
}

TEST_F(AccountStateView, SwitchingToCurrentHidesReconciled)
{
    Fill(m_State.m_List, {Reconciled(1, "open", 100.0)});
    for (int i = 0; i < 20; ++i)
        Fill(m_State.m_List, {Reconciled(static_cast<uint16_t>(i + 2), "old", 1.0)});
    for (int i = 0; i < 19; ++i) {
        std::string name = "u" + std::to_string(i);
        Fill(m_State.m_List, {Row{false, 2024, static_cast<uint16_t>(i + 30), 0, 1.0, 0.0, name.c_str()}});
    }
    m_State.SetView(IDM_VIEW_ALL);
    // 1 + 20 + 19 = 40 transactions, so the last 18 begin at index 22.
    EXPECT_EQ(m_State.m_TopRowIndex, 40 - 18);

    m_State.SetView(IDM_VIEW_CURRENT);
    EXPECT_EQ(m_State.m_ViewMode, VIEW_CURRENT);
    EXPECT_EQ(m_State.m_CheckedViewCommand, IDM_VIEW_CURRENT);
    EXPECT_EQ(m_State.m_VisibleCount, 19);
    // 19 are shown, which leaves 19 - 18 = 1 as the top, so u0 is scrolled off. The reconciled
    // ones make 100 + 20 = 120, and 19 payments of 1 bring the ending to 101.
    EXPECT_EQ(m_State.m_TopRowIndex, 1);
    EXPECT_STREQ(m_State.m_List.m_TopNode->record->description, "u1");
    EXPECT_EQ(m_State.m_OpeningBalance, 120.0);
    EXPECT_EQ(m_State.m_EndingBalance, 101.0);
}

// Held transactions show until a view change or a release; then the top row rule holds
// for what is left, and a release with nothing held changes nothing.
TEST_F(AccountStateView, AViewChangeOrAReleaseHidesWhatWasHeld)
{
    for (int i = 0; i < 30; ++i) {
        std::string name = "t" + std::to_string(i);
        Fill(m_State.m_List, {Dated(static_cast<uint16_t>(i + 1), name.c_str())});
    }
    m_State.SetView(IDM_VIEW_CURRENT);
    EXPECT_EQ(m_State.m_TopRowIndex, 12);
    EXPECT_FALSE(m_State.ReleaseHeld());
    EXPECT_EQ(m_State.m_TopRowIndex, 12);

    std::vector<TransactionNode*> n = Nodes(m_State.m_List);
    for (int i : {12, 13, 14}) {
        std::strcpy(n[static_cast<size_t>(i)]->record->reconciled, "R");
        m_State.HoldWhenReconciled(*n[static_cast<size_t>(i)]->record);
    }
    // Marking and holding don't refresh the count, so it is computed here. ReleaseHeld does that
    // itself: right after it the count is 30 - 3 = 27 and the top row 27 - 18 = 9.
    m_State.ComputeBalances();
    EXPECT_EQ(m_State.m_VisibleCount, 30);
    EXPECT_TRUE(m_State.ReleaseHeld());
    EXPECT_EQ(m_State.m_VisibleCount, 27);
    EXPECT_EQ(m_State.m_TopRowIndex, 9);

    m_State.SetView(IDM_VIEW_ALL);
    std::strcpy(n[20]->record->reconciled, "R");
    m_State.HoldWhenReconciled(*n[20]->record);
    EXPECT_FALSE(m_State.m_List.IsHeld(n[20]->record)) << "the All view holds nothing";
    // Marked while the All view is on, so nothing holds it until the call after the switch.
    // Choosing the same view again still releases the hold: 30 less the three before, n[20] and
    // n[21] leaves 25.
    std::strcpy(n[21]->record->reconciled, "R");
    m_State.SetView(IDM_VIEW_CURRENT);
    m_State.HoldWhenReconciled(*n[21]->record);
    m_State.SetView(IDM_VIEW_CURRENT);
    EXPECT_EQ(m_State.m_VisibleCount, 25) << "View > Current again hides the one held";
}

TEST_F(AccountStateView, WithoutAnOpenAccountOnlyTheModeChanges)
{
    Fill(m_State.m_List, {Dated(1, "a")});
    m_State.m_IsOpen = false;
    // A value that a computation would overwrite, since one transaction gives top row 0. That 3
    // remains and the count stays 0 shows that both steps were skipped.
    m_State.m_TopRowIndex = 3;
    m_State.SetView(IDM_VIEW_ALL);
    EXPECT_EQ(m_State.m_ViewMode, VIEW_ALL);
    EXPECT_EQ(m_State.m_CheckedViewCommand, IDM_VIEW_ALL);
    EXPECT_EQ(m_State.m_VisibleCount, 0);
    EXPECT_EQ(m_State.m_TopRowIndex, 3);
}

TEST_F(AccountStateView, OtherCommandsAreIgnored)
{
    // A command other than the two view commands changes neither the mode nor the checked entry,
    // even with an account open.
    m_State.SetView(1013);
    EXPECT_EQ(m_State.m_ViewMode, VIEW_CURRENT);
    EXPECT_EQ(m_State.m_CheckedViewCommand, IDM_VIEW_CURRENT);
}

TEST_F(AccountStateView, ComputeAndSetTopUseTheViewMode)
{
    Fill(m_State.m_List, {Reconciled(1, "open", 50.0), Dated(2, "a"), Dated(3, "b")});
    // The mode is set directly, without SetView, so nothing is computed on the way. The calls that
    // follow have to read the mode themselves. The two dated rows have no amounts, so the ending
    // equals the opening.
    m_State.m_ViewMode = VIEW_CURRENT;
    EXPECT_EQ(m_State.ComputeBalances(), BALANCES_OK);
    EXPECT_EQ(m_State.m_VisibleCount, 2);
    EXPECT_EQ(m_State.m_OpeningBalance, 50.0);
    EXPECT_EQ(m_State.m_EndingBalance, 50.0);
    m_State.SetTop(0);
    EXPECT_STREQ(m_State.m_List.m_TopNode->record->description, "a");
    m_State.m_ViewMode = VIEW_ALL;
    m_State.SetTop(0);
    EXPECT_STREQ(m_State.m_List.m_TopNode->record->description, "open");
}

TEST(AccountStateGlobal, OneProcessWideInstance)
{
    // The whole test process shares this instance, so a test that opens or fills it has to put it
    // back. The tests above work on states of their own.
    EXPECT_FALSE(g_AccountState.m_IsOpen);
    EXPECT_EQ(g_AccountState.m_List.m_Head, nullptr);
}

} // namespace
