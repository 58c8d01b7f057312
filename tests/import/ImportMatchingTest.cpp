// Matching statement lines to the register, applying the choices, and importing the same
// file twice.
#include "import/ImportMatching.h"
#include "import/CsvMapping.h"
#include "import/StatementFile.h"
#include "text/TextConverter.h"

#include "StatementFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Amounts are in whole currency units and not negative: money out goes into the payment and money
// in into the deposit. A statement line has one signed amount in cents instead, so a payment of
// 12.5 corresponds to -1250.
struct Txn {
    bool reconciled;
    const char* date;     // yyyymmdd, or "" for none
    const char* number;
    double payment;
    double deposit;
    const char* description;
};

void FillRecord(TransactionRecord& r, const Txn& t)
{
    // Clears the record first, so that the fields skipped below are empty: a transaction without a
    // date keeps an empty key, year 0 and day 0.
    std::memset(&r, 0, sizeof r);
    if (t.reconciled)
        std::strcpy(r.reconciled, "R");
    if (t.date[0] != '\0') {
        std::strcpy(r.dateKey, t.date);
        // Year and month are cut out as strings of their own because atoi reads on while digits
        // follow. "20240105" gives 2024, 1 and 5, and the day of the year is 5.
        ImportDate d{std::atoi(std::string(t.date, 4).c_str()), std::atoi(std::string(t.date + 4, 2).c_str()),
                     std::atoi(t.date + 6)};
        r.year = static_cast<uint16_t>(d.m_Year);
        r.dayOfYear = static_cast<uint16_t>(DayOfYear(d));
    }
    std::strcpy(r.numberText, t.number);
    // The text stays as typed while the number loses leading zeros: "0101" is kept as text beside
    // the number 101. The matching cases below rely on both forms.
    r.number = static_cast<uint16_t>(std::atoi(t.number));
    r.payment = t.payment;
    r.deposit = t.deposit;
    std::strcpy(r.description, t.description);
}

// Appends in the order given, so the position of a transaction in the vector is also its row in
// the register, which is the index that Proposed prints.
void Fill(TransactionList& list, const std::vector<Txn>& txns)
{
    for (const Txn& t : txns)
        FillRecord(*list.Append()->record, t);
}

// The pointers still belong to the list and are good only while it lives. Their positions serve as
// row numbers, and a test can put one into a proposal as its match.
std::vector<TransactionNode*> Nodes(const TransactionList& list)
{
    std::vector<TransactionNode*> nodes;
    for (TransactionNode* n = list.m_Head; n; n = n->next)
        nodes.push_back(n);
    return nodes;
}

// Every record's bytes in list order.
std::string Bytes(const TransactionList& list)
{
    // Whole records are joined, so comparing the text from before and after an import finds a
    // change in any field, as well as a row added, removed or moved.
    std::string bytes;
    for (TransactionNode* n = list.m_Head; n; n = n->next)
        bytes.append(reinterpret_cast<const char*>(n->record), sizeof *n->record);
    return bytes;
}

// Builds a line the way a reader would deliver it, with the date as a key and as year and day of
// the year. The amount is in signed cents, negative for money out. The same text goes into the
// description, the payee and the identity.
StatementLine Line(const char* date, int64_t cents, const char* check = "", const char* description = "x")
{
    StatementLine line;
    std::strcpy(line.m_DateKey, date);
    ImportDate d{std::atoi(std::string(date, 4).c_str()), std::atoi(std::string(date + 4, 2).c_str()),
                 std::atoi(date + 6)};
    line.m_Year = static_cast<uint16_t>(d.m_Year);
    line.m_DayOfYear = static_cast<uint16_t>(DayOfYear(d));
    line.m_AmountCents = cents;
    line.m_CheckNumber = check;
    line.m_Description = description;
    line.m_Payee = description;
    // Comes after the date and the amount, because the identity is made from the line's own values
    // together with this text.
    SetLineIdentity(line, description, "");
    return line;
}

Statement StatementOf(const std::vector<StatementLine>& lines)
{
    Statement s;
    s.m_Lines = lines;
    // Numbers equal lines within the statement. Two identical coffees get the ordinals 1 and 2
    // here, without which the store could not tell the second from the first.
    AssignIdentities(s);
    return s;
}

// The proposal of each line: 'A' add, 'S' skip, or the index of the matched register row.
std::string Proposed(const ImportPlan& plan, const TransactionList& list)
{
    // The result has one character for each line, in statement order: "0A" means that the first
    // line matches row 0 and the second is added. A row is written as one digit, so this works for
    // registers of up to ten rows.
    std::vector<TransactionNode*> nodes = Nodes(list);
    std::string text;
    for (const ImportProposal& p : plan.m_Lines) {
        if (p.m_Action == IMPORT_ADD) {
            text += 'A';
        } else if (p.m_Action == IMPORT_SKIP) {
            text += 'S';
        } else {
            for (size_t i = 0; i < nodes.size(); ++i) {
                // A match that points to none of the rows adds no character, so the text comes out
                // too short and the comparison fails.
                if (nodes[i] == p.m_Match)
                    text += static_cast<char>('0' + i);
            }
        }
    }
    return text;
}

// The table holds the rules for pairing. A candidate has the same amount and direction, is not
// reconciled, has a date at most four days away and no conflicting check number. Equal check
// numbers come first, then the largest number of matches, then the smallest total distance in
// days.
TEST(ImportMatchingTest, CandidatesProposalsAndTheClosestDate)
{
    struct Case {
        const char* what;
        // Rows are counted from 0 in this order, and the digits in the expected text refer to
        // them.
        std::vector<Txn> reg;
        std::vector<StatementLine> lines;
        const char* expected;
    } cases[] = {
        {"exact", {{false, "20240105", "", 12.5, 0, "a"}}, {Line("20240105", -1250)}, "0"},
        {"four days later", {{false, "20240105", "", 12.5, 0, "a"}}, {Line("20240109", -1250)}, "0"},
        {"four days earlier", {{false, "20240105", "", 12.5, 0, "a"}}, {Line("20240101", -1250)}, "0"},
        {"five days", {{false, "20240105", "", 12.5, 0, "a"}}, {Line("20240110", -1250)}, "A"},
        {"six days earlier", {{false, "20240105", "", 12.5, 0, "a"}}, {Line("20231230", -1250)}, "A"},
        {"across the year's end", {{false, "20231230", "", 12.5, 0, "a"}}, {Line("20240102", -1250)}, "0"},
        {"a deposit is no payment", {{false, "20240105", "", 0, 12.5, "a"}}, {Line("20240105", -1250)}, "A"},
        {"a cent apart", {{false, "20240105", "", 12.51, 0, "a"}}, {Line("20240105", -1250)}, "A"},
        {"deposit", {{false, "20240105", "", 0, 1500, "a"}}, {Line("20240105", 150000)}, "0"},
        {"floating-point residue", {{false, "20240105", "", 0.1 + 0.2, 0, "a"}}, {Line("20240105", -30)}, "0"},
        {"reconciled never", {{true, "20240105", "", 12.5, 0, "a"}}, {Line("20240105", -1250)}, "A"},
        {"undated never", {{false, "", "", 12.5, 0, "a"}}, {Line("20240105", -1250)}, "A"},
        {"different check numbers rule out",
         {{false, "20240105", "101", 12.5, 0, "a"}},
         {Line("20240105", -1250, "102")},
         "A"},
        {"equal check numbers beat a closer date",
         {{false, "20240105", "", 12.5, 0, "a"}, {false, "20240108", "101", 12.5, 0, "b"}},
         {Line("20240105", -1250, "101")},
         "1"},
        {"a numbered line takes an unnumbered transaction",
         {{false, "20240105", "", 12.5, 0, "a"}},
         {Line("20240105", -1250, "101")},
         "0"},
        {"an unnumbered line takes a numbered transaction",
         {{false, "20240105", "101", 12.5, 0, "a"}},
         {Line("20240105", -1250)},
         "0"},
        {"leading zeros in the register",
         {{false, "20240105", "0101", 12.5, 0, "a"}},
         {Line("20240106", -1250, "101")},
         "0"},
        {"two identical lines, one transaction",
         {{false, "20240105", "", 3.5, 0, "coffee"}},
         {Line("20240105", -350, "", "coffee"), Line("20240105", -350, "", "coffee")},
         "0A"},
        {"two identical lines, two transactions",
         {{false, "20240105", "", 3.5, 0, "coffee"}, {false, "20240105", "", 3.5, 0, "coffee"}},
         {Line("20240105", -350, "", "coffee"), Line("20240105", -350, "", "coffee")},
         "01"},
        {"the closer line wins the transaction",
         {{false, "20240112", "", 9, 0, "a"}},
         {Line("20240110", -900), Line("20240112", -900)},
         "A0"},
        {"of two equally far the earlier",
         {{false, "20240103", "", 9, 0, "a"}, {false, "20240107", "", 9, 0, "b"}},
         {Line("20240105", -900)},
         "0"},
        {"each transaction at most once",
         {{false, "20240103", "", 9, 0, "a"}, {false, "20240107", "", 9, 0, "b"}},
         {Line("20240105", -900), Line("20240105", -900), Line("20240105", -900)},
         "01A"},
        {"strong matches go first",
         {{false, "20240105", "7", 9, 0, "a"}},
         {Line("20240105", -900), Line("20240109", -900, "7")},
         "A0"},
        // Two $40.00 withdrawals typed on 3/1 and 3/4 and posted on 3/4 and 3/8: the nearest
        // date first would leave the 3/8 line and the 3/1 entry apart.
        {"the most matches before the nearest dates",
         {{false, "20240301", "", 40, 0, "ATM"}, {false, "20240304", "", 40, 0, "ATM"}},
         {Line("20240304", -4000, "", "ATM WITHDRAWAL"), Line("20240308", -4000, "", "ATM WITHDRAWAL")},
         "01"},
        {"then the smallest total distance",
         {{false, "20240301", "", 40, 0, "a"}, {false, "20240305", "", 40, 0, "b"}},
         {Line("20240304", -4000), Line("20240302", -4000)},
         "10"},
        {"the most matches across three",
         {{false, "20240101", "", 5, 0, "a"}, {false, "20240105", "", 5, 0, "b"}, {false, "20240109", "", 5, 0, "c"}},
         {Line("20240105", -500), Line("20240109", -500), Line("20240113", -500)},
         "012"},
        {"a numbered line still takes no other number",
         {{false, "20240301", "12", 40, 0, "a"}, {false, "20240304", "", 40, 0, "b"}},
         {Line("20240304", -4000), Line("20240305", -4000, "13")},
         "01"},
        // The register keeps four characters of a check number.
        {"check 10002 is the typed 0002",
         {{false, "20240105", "0002", 25, 0, "rent"}},
         {Line("20240106", -2500, "10002")},
         "0"},
        {"check 10002 is the typed 2",
         {{false, "20240108", "", 25, 0, "other"}, {false, "20240105", "2", 25, 0, "rent"}},
         {Line("20240108", -2500, "10002")},
         "1"},
        {"check 10002 is not 0003",
         {{false, "20240105", "0003", 25, 0, "rent"}},
         {Line("20240105", -2500, "10002")},
         "A"},
    };
    for (const Case& c : cases) {
        TransactionList list;
        Fill(list, c.reg);
        // The store is empty, so no line counts as imported before and a case can expect only adds
        // and matches.
        ImportIdentityStore store;
        ImportPlan plan = ProposeImport(StatementOf(c.lines), list, store);
        EXPECT_EQ(c.expected, Proposed(plan, list)) << c.what;
    }
}

// The assignment against every assignment of small random registers: no other matches
// more lines, and none that matches as many is closer in total.
TEST(ImportMatchingTest, NoAssignmentMatchesMoreOrCloser)
{
    // The seed is fixed, so a failing round number names the same register on the next run.
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        // Takes the upper bits, because the low bits of a generator that works modulo a power of
        // two repeat after very few steps. The unsigned overflow in the line above is defined and
        // wraps.
        return (seed >> 16) % range;
    };
    for (int round = 0; round < 300; ++round) {
        // One to six lines against one to six transactions keeps the full search small: six lines
        // with at most seven choices each make no more than 117,649 paths.
        size_t lineCount = 1 + next(6);
        size_t txnCount = 1 + next(6);
        std::vector<StatementLine> lines;
        std::vector<std::string> lineDates;
        for (size_t i = 0; i < lineCount; ++i) {
            // Days run from 10 to 23 of one month. They always have two digits, and the difference
            // of two day numbers is the distance in days, which the helper for the day below
            // relies on.
            lineDates.push_back("202403" + std::to_string(10 + next(14)));
            // Just two amounts, -100 and -200 cents, make lines compete for the same transactions.
            // The texts l0, l1 and so on keep the identities of the lines apart.
            lines.push_back(
                Line(lineDates.back().c_str(), -100 * (1 + next(2)), "", ("l" + std::to_string(i)).c_str()));
        }
        std::vector<std::string> dates;
        std::vector<Txn> txns;
        for (size_t i = 0; i < txnCount; ++i)
            dates.push_back("202403" + std::to_string(10 + next(14)));
        // Runs after the loop that fills the dates, not inside it. A transaction keeps a bare
        // pointer into its date string, and a vector that still grows could move the strings and
        // leave the pointers dangling.
        for (size_t i = 0; i < txnCount; ++i)
            txns.push_back({false, dates[i].c_str(), "", 1.0 + next(2), 0, "t"});
        TransactionList list;
        Fill(list, txns);
        std::vector<TransactionNode*> nodes = Nodes(list);
        auto day = [](const std::string& key) { return std::atoi(key.c_str() + 6); };
        // Payments here are exactly 1.0 or 2.0, so the product is exact and the cast loses
        // nothing. The sign is turned to agree with the line's amount.
        auto cents = [&](size_t t) { return -static_cast<int64_t>(txns[t].payment * 100); };

        // Every assignment: line i takes transaction choice[i], or none.
        int bestCount = -1;
        int bestDistance = 0;
        std::vector<int> choice(lineCount, -1);
        // Decides line i and calls itself for the next one, which is why it is a std::function and
        // not a plain lambda. Bit t of the mask is set once transaction t is taken. Count,
        // distance and mask are passed by value, so nothing has to be undone on the way back.
        std::function<void(size_t, int, int, unsigned)> search = [&](size_t i, int count, int distance, unsigned used) {
            if (i == lineCount) {
                // More matches win whatever the distance, and the distance decides between equal
                // counts. The best count starts at -1, so even the assignment without a match,
                // with count 0, replaces it.
                if (count > bestCount || (count == bestCount && distance < bestDistance)) {
                    bestCount = count;
                    bestDistance = distance;
                }
                return;
            }
            // Leaves line i without a transaction. This branch is needed even where a candidate
            // exists, since giving it up can free the candidate for a line that has no other.
            search(i + 1, count, distance, used);
            for (size_t t = 0; t < txnCount; ++t) {
                int d = std::abs(day(dates[t]) - day(lineDates[i]));
                if (!(used & (1u << t)) && cents(t) == lines[i].m_AmountCents && d <= IMPORT_MATCH_DAYS)
                    search(i + 1, count + 1, distance + d, used | (1u << t));
            }
        };
        search(0, 0, 0, 0);

        ImportIdentityStore store;
        ImportPlan plan = ProposeImport(StatementOf(lines), list, store);
        int count = 0;
        int distance = 0;
        for (size_t i = 0; i < lineCount; ++i) {
            const ImportProposal& p = plan.m_Lines[i];
            if (p.m_Action != IMPORT_MATCH)
                continue;
            size_t t = static_cast<size_t>(std::find(nodes.begin(), nodes.end(), p.m_Match) - nodes.begin());
            // A match outside this register gives an index equal to the count. The test stops
            // here, before that index reaches the vectors below.
            ASSERT_LT(t, txnCount);
            EXPECT_EQ(cents(t), lines[i].m_AmountCents);
            ++count;
            distance += std::abs(day(dates[t]) - day(lineDates[i]));
        }
        // Compares the totals and not the pairs, because several assignments can be equally good.
        EXPECT_EQ(bestCount, count) << "round " << round;
        EXPECT_EQ(bestDistance, distance) << "round " << round;
    }
}

TEST(ImportMatchingTest, StrongMatchesAndCountsAreReported)
{
    TransactionList list;
    Fill(list, {{false, "20240105", "101", 12.5, 0, "a"}, {false, "20240105", "", 3, 0, "b"}});
    ImportIdentityStore store;
    Statement s = StatementOf(
        {Line("20240105", -1250, "101"), Line("20240105", -300), Line("20240105", -1), Line("20240106", -2)});
    // The last line is stored as already imported. It is counted under skipped and under already
    // imported, so matched, added and skipped together make up the four lines.
    store.Add(s.m_Lines[3].m_Identity);
    ImportPlan plan = ProposeImport(s, list, store);
    EXPECT_TRUE(plan.m_Lines[0].m_StrongMatch);
    EXPECT_FALSE(plan.m_Lines[1].m_StrongMatch);
    EXPECT_EQ(2, plan.m_Counts.m_Matched);
    EXPECT_EQ(1, plan.m_Counts.m_Added);
    EXPECT_EQ(1, plan.m_Counts.m_Skipped);
    EXPECT_EQ(1, plan.m_Counts.m_AlreadyImported);
    EXPECT_STREQ("Match", ImportActionText(plan.m_Lines[0]));
    EXPECT_STREQ("Add", ImportActionText(plan.m_Lines[2]));
    EXPECT_STREQ("Already imported", ImportActionText(plan.m_Lines[3]));
    // A plain skip reads differently from the skip of a line imported before, so the text depends
    // on more than the action.
    ImportProposal skipped;
    skipped.m_Action = IMPORT_SKIP;
    EXPECT_STREQ("Skip", ImportActionText(skipped));
}

TEST(ImportMatchingTest, ARefusedLineIsSkippedAndCannotBeApplied)
{
    TransactionList list;
    // A transaction without an amount on the same day, which a line of 0 cents could otherwise
    // match. The skip reason keeps the line from taking it.
    Fill(list, {{false, "20240105", "", 0, 0, "zero"}});
    Statement s = StatementOf({Line("20240105", 0), Line("20240106", -200)});
    s.m_Lines[0].m_SkipReason = "The amount 0.001 has more than two decimals.";
    ImportIdentityStore store;
    ImportPlan plan = ProposeImport(s, list, store);
    EXPECT_EQ("SA", Proposed(plan, list));
    EXPECT_TRUE(plan.m_Lines[0].m_Refused);
    EXPECT_STREQ("Skip", ImportActionText(plan.m_Lines[0]));
    ImportOutcome outcome;
    // Changes only the action in a copy and leaves the refused mark. ApplyImport has to turn down
    // the whole set, including the second line, which could be added by itself.
    std::vector<ImportProposal> forced = plan.m_Lines;
    forced[0].m_Action = IMPORT_ADD;
    EXPECT_FALSE(ApplyImport(s, forced, list, store, outcome));
    ASSERT_TRUE(ApplyImport(s, plan.m_Lines, list, store, outcome));
    EXPECT_EQ(1, outcome.m_Added);
    // Holds one identity after both calls: the failed one left nothing behind, and the refused
    // line was not remembered.
    EXPECT_EQ(1u, store.Count());
}

TEST(ImportMatchingTest, ALineImportedBeforeTakesNoTransaction)
{
    // The first coffee came in with an earlier statement; the second is new and takes the
    // transaction the user typed for it.
    TransactionList list;
    Fill(list, {{true, "20240105", "", 3.5, 0, "coffee"}, {false, "20240105", "", 3.5, 0, "coffee"}});
    Statement s = StatementOf({Line("20240105", -350, "", "coffee"), Line("20240105", -350, "", "coffee")});
    ImportIdentityStore store;
    // Only the identity with ordinal 1 is stored. The second line has the same date, amount and
    // text but ordinal 2, so it is new and goes on to be matched with row 1, the one not
    // reconciled.
    store.Add(s.m_Lines[0].m_Identity);
    EXPECT_EQ("S1", Proposed(ProposeImport(s, list, store), list));
}

TEST(ImportMatchingTest, AddedRecordsAreWhatASaveWrites)
{
    struct Case {
        StatementLine line;
        std::string bytes;
    };
    // Puts the 128 bytes of a record together. The head of 22 bytes holds the mark (2), the date
    // key (9), the year (2), the day of the year (2), the check number as text (5) and as a number
    // (2). The description is filled with zeros up to byte 112, and two doubles of eight bytes
    // follow. Lengths are passed explicitly because the pieces contain zero bytes.
    auto record = [](const char* head, const char* description, const char* payment, const char* deposit) {
        std::string r(head, 22);
        r += description;
        r.resize(112, '\0');
        return r + std::string(payment, 8) + std::string(deposit, 8);
    };
    const char* zero = "\0\0\0\0\0\0\0\0";
    // The strings are split into pieces because a hex escape runs on as long as hex digits follow,
    // and a check number right after \x00 would be swallowed. Numbers are little-endian: 2024 is
    // E8 07, day 366 is 6E 01, and the number 2345 is 29 09.
    Case cases[] = {
        {Line("20240105", -12550, "101", "CHECK 101"), record("R\0"
                                                              "20240105\0"
                                                              "\xE8\x07"
                                                              "\x05\x00"
                                                              "101\0\0"
                                                              "\x65\x00",
                                                              "CHECK 101", "\x00\x00\x00\x00\x00\x60\x5F\x40", zero)},
        {Line("20241231", 150000, "", "PAYROLL"), record("R\0"
                                                         "20241231\0"
                                                         "\xE8\x07"
                                                         "\x6E\x01"
                                                         "\0\0\0\0\0"
                                                         "\x00\x00",
                                                         "PAYROLL", zero, "\x00\x00\x00\x00\x00\x70\x97\x40")},
        // 0.10 as the register reads a typed "0.10"; of a check number too long for the
        // record its last four digits.
        {Line("20240105", 10, "12345", ""), record("R\0"
                                                   "20240105\0"
                                                   "\xE8\x07"
                                                   "\x05\x00"
                                                   "2345\0"
                                                   "\x29\x09",
                                                   "", zero, "\x9A\x99\x99\x99\x99\x99\xB9\x3F")},
        {Line("20240105", 0, "9999", "zero"), record("R\0"
                                                     "20240105\0"
                                                     "\xE8\x07"
                                                     "\x05\x00"
                                                     "9999\0"
                                                     "\x0F\x27",
                                                     "zero", zero, zero)},
    };
    for (const Case& c : cases) {
        TransactionRecord r = BuildImportRecord(c.line);
        EXPECT_EQ(c.bytes, std::string(reinterpret_cast<const char*>(&r), sizeof r)) << c.line.m_Description;
    }
    StatementLine longest = Line("20240105", -1, "", "");
    // The longest description that fits: 89 characters and the terminator fill the 90 bytes of the
    // field. A text of 90 is refused in a later test.
    longest.m_Description = std::string(89, 'D');
    TransactionRecord r = BuildImportRecord(longest);
    EXPECT_EQ(std::string(89, 'D'), std::string(r.description));
}

TEST(ImportMatchingTest, ApplyMarksMatchesAndInsertsAddedLinesInRegisterOrder)
{
    TransactionList list;
    Fill(list, {
                   {true, "20240101", "", 0, 1000, "OPENING BALANCE"},
                   {false, "20240105", "101", 125.5, 0, "rent check"},
                   {false, "20240110", "", 20, 0, "typed"},
                   {false, "20240120", "", 50, 0, "later"},
                   {false, "", "", 0, 0, ""},                    // the row being typed
               });
    // The lines are out of date order on purpose, so their places in the register must come from
    // the dates and check numbers and not from the order of the statement.
    Statement s = StatementOf({
        Line("20240105", -12550, "101", "CHECK 101"),
        Line("20240125", 150000, "", "PAYROLL"),
        Line("20240110", -700, "", "same day, unnumbered"),
        Line("20240110", -1000, "99", "same day, numbered"),
        Line("20240108", -4520, "", "HARDWARE"),
        Line("20231231", -100, "", "before everything"),
    });
    ImportIdentityStore store;
    ImportPlan plan = ProposeImport(s, list, store);
    ASSERT_EQ("1AAAAA", Proposed(plan, list));
    ImportOutcome outcome;
    ASSERT_TRUE(ApplyImport(s, plan.m_Lines, list, store, outcome));
    EXPECT_EQ(1, outcome.m_Marked);
    EXPECT_EQ(5, outcome.m_Added);

    std::vector<std::string> order;
    for (TransactionNode* n = list.m_Head; n; n = n->next)
        order.push_back(std::string(n->record->reconciled) + " " + n->record->description);
    // On 1/10 the line with check number 99 goes before the typed row, which has none, and the
    // unnumbered line goes after it. The line of 1/25 stops before the undated row, which stays
    // last. The matched rent check is now marked R in its old place, while the typed rows without
    // a match stay unmarked.
    EXPECT_EQ((std::vector<std::string>{"R before everything", "R OPENING BALANCE", "R rent check", "R HARDWARE",
                                        "R same day, numbered", " typed", "R same day, unnumbered", " later",
                                        "R PAYROLL", " "}),
              order);
    EXPECT_EQ(10, list.Count());
    // Follows the tail back and forth once, since inserting before the last row must leave both
    // links and the list's tail pointer right.
    EXPECT_EQ(list.m_Tail, list.m_Tail->previous->next);
    // One marked and five added lines: a matched line is remembered just like an added one, or the
    // next import would offer it again.
    EXPECT_EQ(6u, store.Count());
}

TEST(ImportMatchingTest, SkippedLinesChangeNothingAndAreNotRemembered)
{
    TransactionList list;
    Fill(list, {{false, "20240105", "", 3, 0, "a"}});
    Statement s = StatementOf({Line("20240105", -300), Line("20240106", -1)});
    ImportIdentityStore store;
    // The choices are made by hand and not proposed, because the first line would match the row.
    // The user's skip has to prevail over that.
    std::vector<ImportProposal> choices(2);
    choices[0].m_Action = IMPORT_SKIP;
    choices[1].m_Action = IMPORT_SKIP;
    std::string before = Bytes(list);
    ImportOutcome outcome;
    ASSERT_TRUE(ApplyImport(s, choices, list, store, outcome));
    EXPECT_EQ(before, Bytes(list));
    EXPECT_EQ(0u, store.Count());
}

TEST(ImportMatchingTest, ChoicesThatCannotBeAppliedChangeNothing)
{
    TransactionList list;
    Fill(list, {{false, "20240105", "", 3, 0, "a"}, {true, "20240105", "", 3, 0, "b"}});
    // Its transaction has a fitting date and amount but belongs to another list, so the pointer
    // itself has to be checked against the register.
    TransactionList other;
    Fill(other, {{false, "20240105", "", 3, 0, "c"}});
    Statement s = StatementOf({Line("20240105", -300), Line("20240105", -300), Line("20240107", -5)});
    std::vector<TransactionNode*> nodes = Nodes(list);
    auto match = [](TransactionNode* node) {
        ImportProposal p;
        p.m_Action = IMPORT_MATCH;
        p.m_Match = node;
        return p;
    };
    struct Case {
        const char* what;
        std::vector<ImportProposal> choices;
    } cases[] = {
        {"one transaction for two lines", {match(nodes[0]), match(nodes[0]), ImportProposal()}},
        {"a reconciled transaction", {match(nodes[1]), ImportProposal(), ImportProposal()}},
        {"another list's transaction", {match(other.m_Head), ImportProposal(), ImportProposal()}},
        {"no transaction", {match(nullptr), ImportProposal(), ImportProposal()}},
        {"too few choices", {ImportProposal()}},
    };
    // Three lines that a record cannot take: an amount of one million, a description of 90
    // characters that leaves no room for the terminator, and, after the changes below, an empty
    // date.
    std::vector<StatementLine> unrecordable = {Line("20240105", -100000000), Line("20240105", -1, "", ""),
                                               Line("20240105", -1)};
    unrecordable[1].m_Description = std::string(90, 'D');
    unrecordable[2].m_DateKey[0] = '\0';
    for (const Case& c : cases) {
        std::string before = Bytes(list);
        ImportIdentityStore store;
        ImportOutcome outcome;
        EXPECT_FALSE(ApplyImport(s, c.choices, list, store, outcome)) << c.what;
        EXPECT_EQ(before, Bytes(list)) << c.what;
        EXPECT_EQ(2, list.Count()) << c.what;
        EXPECT_EQ(0u, store.Count()) << c.what;
    }
    for (const StatementLine& line : unrecordable) {
        std::string before = Bytes(list);
        ImportIdentityStore store;
        ImportOutcome outcome;
        EXPECT_FALSE(ApplyImport(StatementOf({line}), {ImportProposal()}, list, store, outcome));
        EXPECT_EQ(before, Bytes(list));
    }
}

// The reading options keep only its address, so it has to outlive each read; at namespace scope it
// does.
const Windows1252Converter g_Converter;

// A failed read is reported with the reader's message but does not stop the caller, which then
// gets the statement as far as it was filled.
Statement ReadFixture(const std::string& file)
{
    ImportOptions options;
    options.m_Converter = &g_Converter;
    Statement statement;
    ImportError error;
    EXPECT_TRUE(
        ReadStatementFile(reinterpret_cast<const unsigned char*>(file.data()), file.size(), options, statement, error))
        << error.m_Text;
    return statement;
}

TEST(ImportMatchingTest, ImportingTheSameFileAgainChangesNothing)
{
    for (const std::string* file : {&g_Ofx102, &g_Qfx, &g_QifMonthDayYear, &g_CsvDebitCredit}) {
        TransactionList list;
        // The typed rows allow a statement to match as well as add, so the second import is tested
        // after both kinds of change.
        Fill(list, {{true, "20231231", "", 0, 5000, "OPENING BALANCE"},
                    {false, "20240104", "101", 125, 0, "typed check"},
                    {false, "20240401", "", 9.99, 0, "typed streaming"}});
        Statement s = ReadFixture(*file);
        ImportIdentityStore store;
        ImportPlan first = ProposeImport(s, list, store);
        ImportOutcome outcome;
        ASSERT_TRUE(ApplyImport(s, first.m_Lines, list, store, outcome));
        EXPECT_EQ(s.m_Lines.size(), static_cast<size_t>(outcome.m_Marked + outcome.m_Added));
        // One identity for each line also shows that no two lines of the file share one. If they
        // did, the later line would be lost as already imported.
        EXPECT_EQ(s.m_Lines.size(), store.Count());

        // Again, from the store as the file beside the account keeps it.
        std::vector<unsigned char> kept = EncodeIdentityStore(store);
        ImportIdentityStore reread;
        ASSERT_EQ(IDENTITIES_OK, DecodeIdentityStore(kept.data(), kept.size(), reread));
        std::string before = Bytes(list);
        Statement again = ReadFixture(*file);
        ImportPlan second = ProposeImport(again, list, reread);
        EXPECT_EQ(static_cast<int>(again.m_Lines.size()), second.m_Counts.m_AlreadyImported);
        ASSERT_TRUE(ApplyImport(again, second.m_Lines, list, reread, outcome));
        // The outcome still held the numbers of the first import, so the sum of 0 also shows that
        // ApplyImport starts its counts afresh.
        EXPECT_EQ(0, outcome.m_Marked + outcome.m_Added);
        EXPECT_EQ(before, Bytes(list));
        EXPECT_EQ(store.Count(), reread.Count());
    }
}

// Like ReadFixture, but with the columns given by the caller. The options point to the mapping and
// do not own it, so it must stay alive during the read.
Statement ReadWith(const std::string& file, const CsvMapping& mapping)
{
    ImportOptions options;
    options.m_Converter = &g_Converter;
    options.m_CsvMapping = &mapping;
    Statement statement;
    ImportError error;
    EXPECT_TRUE(
        ReadStatementFile(reinterpret_cast<const unsigned char*>(file.data()), file.size(), options, statement, error))
        << error.m_Text;
    return statement;
}

// A CSV line is known by its row, whichever columns the user chose for it.
TEST(ImportMatchingTest, AnotherChoiceOfColumnsBringsNoLineAgain)
{
    // The first two rows are equal to the last character, so they are told apart by ordinal alone,
    // and the counts of 3 below include both.
    const std::string csv =
        "Date,Booked,Payee,Reference,Amount\n"
        "01/05/2024,01/06/2024,Grocer,REF 1,-12.00\n"
        "01/05/2024,01/06/2024,Grocer,REF 1,-12.00\n"
        "01/07/2024,01/09/2024,Payroll,REF 2,1500.00\n";
    StatementText text;
    ImportError error;
    ASSERT_TRUE(PrepareStatementText(reinterpret_cast<const unsigned char*>(csv.data()), csv.size(), text, error));
    CsvMapping first = GuessCsvMapping(text, 0);
    ASSERT_EQ(2, first.m_DescriptionColumn);
    TransactionList list;
    ImportIdentityStore store;
    Statement once = ReadWith(csv, first);
    ImportOutcome outcome;
    ASSERT_TRUE(ApplyImport(once, ProposeImport(once, list, store).m_Lines, list, store, outcome));
    ASSERT_EQ(3, outcome.m_Added);

    struct Case {
        const char* what;
        void (*change)(CsvMapping&);
    } cases[] = {
        {"the description column", [](CsvMapping& m) { m.m_DescriptionColumn = 3; }},
        {"the date column", [](CsvMapping& m) { m.m_DateColumn = 1; }},
        {"a memo and the date order",
         [](CsvMapping& m) {
             // Read with the day first, 01/05/2024 becomes 1 May and no longer 5 January, so the
             // line changes its date as well as its memo. The row itself is the same, and so is
             // its identity.
             m.m_MemoColumn = 3;
             m.m_DateOrder = DATE_ORDER_DMY;
         }},
    };
    for (const Case& c : cases) {
        CsvMapping changed = first;
        c.change(changed);
        // Proposes without applying, so the register and the store stay as the first import left
        // them and the cases do not affect one another.
        ImportPlan again = ProposeImport(ReadWith(csv, changed), list, store);
        EXPECT_EQ(3, again.m_Counts.m_AlreadyImported) << c.what;
    }
}

// The identities today's files hold of CSV and QIF lines, by date, amount and the mapped
// texts, still say "imported".
TEST(ImportMatchingTest, LinesRememberedInTheirFormerFormAreImportedAlready)
{
    for (const std::string* file : {&g_QifMonthDayYear, &g_CsvDebitCredit}) {
        Statement s = ReadFixture(*file);
        ImportIdentityStore former;
        for (const StatementLine& line : s.m_Lines) {
            // Stops the test if a line has no former identity, because the field added to the
            // store below would then say nothing about it.
            ASSERT_TRUE(line.m_HasFormerIdentity);
            former.Add(line.m_FormerIdentity);
        }
        std::vector<unsigned char> kept = EncodeIdentityStore(former);
        ImportIdentityStore reread;
        ASSERT_EQ(IDENTITIES_OK, DecodeIdentityStore(kept.data(), kept.size(), reread));
        TransactionList list;
        // The register is empty and the former identities are the only ones in the store, so the
        // full count can come only from them. The file is read anew, as on a real second import.
        ImportPlan plan = ProposeImport(ReadFixture(*file), list, reread);
        EXPECT_EQ(static_cast<int>(s.m_Lines.size()), plan.m_Counts.m_AlreadyImported);
    }
}

TEST(ImportMatchingTest, ALaterStatementOverlappingTheFirstBringsOnlyItsNewLines)
{
    std::string january = "!Type:Bank\nD1/30/24\nT-3.50\nPCoffee\n^\nD1/30/24\nT-3.50\nPCoffee\n^\n";
    // Starts with the same text as the first statement, so its two coffees get the ordinals 1 and
    // 2 again and are recognized. The coffee of 2/1 has another date and starts at 1.
    std::string overlap = january + "D2/1/24\nT-3.50\nPCoffee\n^\n";
    TransactionList list;
    Fill(list, {{true, "20240101", "", 0, 100, "OPENING BALANCE"}});
    ImportIdentityStore store;
    ImportOutcome outcome;
    Statement first = ReadFixture(january);
    ASSERT_TRUE(ApplyImport(first, ProposeImport(first, list, store).m_Lines, list, store, outcome));
    EXPECT_EQ(2, outcome.m_Added);     // both coffees of one day are kept
    Statement second = ReadFixture(overlap);
    ImportPlan plan = ProposeImport(second, list, store);
    // The new coffee is only two days from the ones of 1/30 and has the same amount. Those rows
    // were added as reconciled and so cannot be matched, which is why the line is added.
    EXPECT_EQ("SSA", Proposed(plan, list));
}

} // namespace
