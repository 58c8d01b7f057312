// The printout's page layout, on the page sizes of the two print queues the tests use (A4
// and Letter at 300 dpi) with a font of fixed character widths, so that every break and
// every cut can be worked out by hand.
#include "printing/PrintLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Pixels per character of the three fonts, near Arial's average at 10 and 12 points.
int CharWidth(PrintFont font)
{
    // Body text takes the default, so 20 is the width behind the body-font sums in these tests;
    // changing any of the three numbers moves the breaks and cuts that the expected values were
    // worked out from.
    switch (font) {
    case PRINT_FONT_TITLE: return 30;
    case PRINT_FONT_BOLD:  return 22;
    default:               return 20;
    }
}

// Width grows strictly with the character count, with no kerning, so "Groceries" in the body font
// is 9 x 20 = 180 pixels and a test can turn a pixel limit straight into a number of characters.
int FixedWidth(PrintFont font, const std::string& text)
{
    return CharWidth(font) * static_cast<int>(text.size());
}

// Handed to LayOutPages and FitText as their only source of text widths, so these tests need
// neither a printer nor an installed font.
const TextMeasure g_Measure = FixedWidth;

// Line heights 48 (body) and 58 (title); half-inch margins inside the printable area.
PageGeometry A4()
{
    // m_OffsetX and m_OffsetY keep the defaults of PageGeometry. The expected left edge of 150,
    // half of 300 dpi, holds only while those defaults are zero.
    PageGeometry g;
    g.m_Width = 2479;
    g.m_Height = 3508;
    g.m_DpiX = g.m_DpiY = 300;
    g.m_LineHeight = 48;
    g.m_TitleLineHeight = 58;
    g.m_AverageCharWidth = 20;
    return g;
}

// Letter as the file queue reports it: 50 pixels of the paper lie outside the printable
// area on each side, so the margins inside it are 100.
PageGeometry Letter()
{
    // Starts from A4 so that resolution, line heights and character width stay equal and only the
    // paper differs. 2450 + 2 x 50 = 2550 and 3200 + 2 x 50 = 3300 pixels are 8.5 by 11 inches at
    // 300 dpi.
    PageGeometry g = A4();
    g.m_Width = 2450;
    g.m_Height = 3200;
    g.m_OffsetX = g.m_OffsetY = 50;
    return g;
}

// Built by aggregate initialization, so the order of the fields matters: the two with defaults
// stand last and can be left out. The pointers are borrowed and have to stay valid only until
// Append has copied the texts.
struct Row {
    const char* m_Key;      // yyyymmdd or ""
    double m_Payment;
    double m_Deposit;
    const char* m_Description;
    bool m_Reconciled = false;
    const char* m_Number = "";
};

void Append(TransactionList& list, const Row& row)
{
    // The list owns the new record; the reference is used only to fill it in place.
    TransactionRecord& r = *list.Append()->record;
    // snprintf cuts a text that is too long for the record's array and still terminates it, so a
    // long description cannot run into the next field.
    std::snprintf(r.dateKey, sizeof r.dateKey, "%s", row.m_Key);
    // An empty key leaves year and dayOfYear as the list made them, which is how a row without a
    // date is built.
    if (row.m_Key[0] != '\0') {
        r.year = static_cast<uint16_t>((row.m_Key[0] - '0') * 1000 + (row.m_Key[1] - '0') * 100 +
                                       (row.m_Key[2] - '0') * 10 + (row.m_Key[3] - '0'));
        // Every dated row gets day 1, whatever its key says: "20090105" gives year 2009 and day 1.
        // The printed 05/01/09 that a test expects for that key therefore has to come from
        // dateKey.
        r.dayOfYear = 1;
    }
    std::snprintf(r.numberText, sizeof r.numberText, "%s", row.m_Number);
    std::snprintf(r.description, sizeof r.description, "%s", row.m_Description);
    if (row.m_Reconciled)
        std::strcpy(r.reconciled, "R");
    // Amounts are stored unchecked, which lets a test put 1e300 or a NaN into a record.
    r.payment = row.m_Payment;
    r.deposit = row.m_Deposit;
}

// count transactions named T0001, T0002, ..., a deposit of 1.00 each, all on one date.
void AppendNumbered(TransactionList& list, int count)
{
    // Numbering starts at 1 and is padded to four digits, so names are five characters long up to
    // 9999. PrintedDescriptions recognizes them by that length.
    for (int i = 1; i <= count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "T%04d", i);
        Append(list, Row{"20090301", 0.0, 1.0, name});
    }
}

PrintRequest Request(const TransactionList& list)
{
    // m_Range is left at its default, which prints under the heading "All transactions"; a test
    // that wants dates replaces it with Range().
    PrintRequest request;
    request.m_AccountName = "Household";
    // Only the address is kept, so the list must outlive the request and the call to LayOutPages.
    request.m_Transactions = &list;
    std::strcpy(request.m_TodayKey, "20091231");
    return request;
}

PrintRange Range(const char* from, const char* to)
{
    PrintRange range;
    // Both keys are set together with m_All off. They are copied without a length check, so they
    // must be eight-digit yyyymmdd keys.
    range.m_All = false;
    std::strcpy(range.m_FromKey, from);
    std::strcpy(range.m_ToKey, to);
    return range;
}

std::vector<const PrintText*> TextsIn(const PrintPage& page, PrintColumn column)
{
    // The pointers lead into page.m_Texts and are good only while the document that holds the page
    // is alive and unchanged. They keep the order in which the layout stored the texts.
    std::vector<const PrintText*> texts;
    for (const PrintText& t : page.m_Texts) {
        if (t.m_Column == column)
            texts.push_back(&t);
    }
    return texts;
}

std::vector<std::string> StringsIn(const PrintPage& page, PrintColumn column)
{
    std::vector<std::string> strings;
    for (const PrintText* t : TextsIn(page, column))
        strings.push_back(t->m_Text);
    return strings;
}

// The texts of one line, left to right.
std::vector<std::string> LineTexts(const PrintPage& page, int line)
{
    // Nothing is sorted here: the texts come in the order of m_Texts, so a comparison with this
    // result also checks that the layout stores a line from left to right. Empty fields have no
    // entry, which makes some lines shorter than seven texts.
    std::vector<std::string> texts;
    for (const PrintText& t : page.m_Texts) {
        if (t.m_Line == line)
            texts.push_back(t.m_Text);
    }
    return texts;
}

// The line on which a text stands, or -1.
int LineOf(const PrintPage& page, const std::string& text)
{
    // The whole text has to match, and the first match wins, so a description looked up this way
    // must be unique on its page and differ from the headings and the labels of the totals.
    for (const PrintText& t : page.m_Texts) {
        if (t.m_Text == text)
            return t.m_Line;
    }
    return -1;
}

bool PageHas(const PrintPage& page, const std::string& text)
{
    return LineOf(page, text) >= 0;
}

// Descriptions of the transaction lines, page after page.
std::vector<std::string> PrintedDescriptions(const PrintDocument& document)
{
    std::vector<std::string> names;
    for (const PrintPage& page : document.m_Pages) {
        for (const PrintText* t : TextsIn(page, DESCRIPTION_COL)) {
            // Headings and totals stand in the description column too. "Total payments and
            // deposits" also begins with T, so the length of five is what keeps it out.
            if (t->m_Text[0] == 'T' && t->m_Text.size() == 5)
                names.push_back(t->m_Text);
        }
    }
    return names;
}

struct PageCase {
    const char* m_Name;
    // A function rather than a finished geometry, so a table row can simply name A4 or Letter; the
    // test calls it when it runs.
    PageGeometry (*m_Geometry)();
    int m_Transactions;
    bool m_WithAccountInfo;
    // The number of entries is also the expected number of pages. On A4, 60 transactions fit the
    // 62 lines but not the 59 left beside the totals, giving {60, 0}; 1000 fill 16 pages of 62
    // (992) and leave 8 for the last.
    std::vector<int> m_PerPage;     // transaction lines on each page; the totals on the last
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in its messages,
// so it must stay in the namespace of PageCase.
void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.m_Name;
}

class PaginationTest : public ::testing::TestWithParam<PageCase> {};

// A4: 150 pixels of margin at top and bottom leave 3358 - 376 = 2982 pixels below the
// headings, 62 lines of 48; the totals need 24 + 96 = 120 more, so a page with totals holds
// 59. The first page's two account-information lines take two of its lines. Letter: the
// margins are 100, 2774 pixels below the headings, 57 lines, 55 with the totals.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PaginationTest,
    ::testing::Values(
        PageCase{"A4_None", A4, 0, false, {0}}, PageCase{"A4_One", A4, 1, false, {1}},
        PageCase{"A4_PageWithTotals", A4, 59, false, {59}}, PageCase{"A4_TotalsOnTheirOwnPage", A4, 60, false, {60, 0}},
        PageCase{"A4_FullPage", A4, 62, false, {62, 0}}, PageCase{"A4_FullPagePlusOne", A4, 63, false, {62, 1}},
        PageCase{"A4_FullFirstPageWithAccountInfo", A4, 60, true, {60, 0}},
        PageCase{"A4_FirstPageWithAccountInfoPlusOne", A4, 61, true, {60, 1}},
        PageCase{"A4_Thousand", A4, 1000, false, {62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 62, 8}},
        PageCase{"Letter_None", Letter, 0, false, {0}}, PageCase{"Letter_One", Letter, 1, false, {1}},
        PageCase{"Letter_PageWithTotals", Letter, 55, false, {55}},
        PageCase{"Letter_TotalsOnTheirOwnPage", Letter, 56, false, {56, 0}},
        PageCase{"Letter_FullPage", Letter, 57, false, {57, 0}},
        PageCase{"Letter_FullPagePlusOne", Letter, 58, false, {57, 1}},
        PageCase{"Letter_Thousand",
                 Letter,
                 1000,
                 false,
                 {57, 57, 57, 57, 57, 57, 57, 57, 57, 57, 57, 57, 57, 57, 57, 57, 57, 31}}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.m_Name); });

TEST_P(PaginationTest, PutsEachTransactionOnceInOrderWithHeadingsOnEveryPageAndTotalsOnTheLast)
{
    const PageCase& c = GetParam();
    const PageGeometry geometry = c.m_Geometry();
    TransactionList list;
    AppendNumbered(list, c.m_Transactions);
    PrintRequest request = Request(list);
    // The two texts add two lines to the first page only, which lowers its capacity on A4 from 62
    // to 60 and leaves later pages as they were.
    if (c.m_WithAccountInfo) {
        request.m_Institution = "First State Bank";
        request.m_AccountNumber = "0012-3456";
    }

    const PrintDocument document = LayOutPages(request, geometry, g_Measure);

    // An assertion that stops the test, because the loop below indexes m_Pages by the expected
    // page count.
    ASSERT_EQ(document.m_Pages.size(), c.m_PerPage.size());
    const int pages = static_cast<int>(c.m_PerPage.size());
    // Running sum of the expected counts, which is the zero-based index of a page's first
    // transaction. A page with totals alone gets the total count: with {60, 0} the second page
    // starts at 60, one past the last transaction.
    int first = 0;
    for (int p = 0; p < pages; ++p) {
        const PrintPage& page = document.m_Pages[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_EQ(page.m_TransactionCount, c.m_PerPage[p]);
        EXPECT_EQ(page.m_FirstTransaction, first);
        first += c.m_PerPage[p];
        EXPECT_EQ(page.m_HasTotals, p == pages - 1);

        // The total in "Page 1 of 2" appears on the first page as well, so the layout has to
        // settle the page count before this text is final.
        EXPECT_EQ(LineTexts(page, 0), (std::vector<std::string>{"Household", "Page " + std::to_string(p + 1) + " of " +
                                                                                 std::to_string(pages)}));
        EXPECT_EQ(LineTexts(page, 1), (std::vector<std::string>{"All transactions", "Printed 12/31/09"}));
        EXPECT_EQ(PageHas(page, "Financial Institution: First State Bank"), c.m_WithAccountInfo && p == 0);
        EXPECT_EQ(PageHas(page, "Account #: 0012-3456"), c.m_WithAccountInfo && p == 0);
        const int headings = (c.m_WithAccountInfo && p == 0) ? 5 : 3;
        EXPECT_EQ(LineTexts(page, headings),
                  (std::vector<std::string>{"R", "Date", "Num", "Description", "Payment", "Deposit", "Balance"}));
        EXPECT_EQ(PageHas(page, "Total payments and deposits"), p == pages - 1);
        EXPECT_EQ(PageHas(page, "Ending balance"), p == pages - 1);

        // Nothing below the bottom margin, nothing above the top one.
        const int top = std::max(0, geometry.m_DpiY / 2 - geometry.m_OffsetY);
        for (const PrintText& t : page.m_Texts) {
            // m_Y is the top of a line, so the lower check adds a line height. On A4 the 62nd
            // transaction starts at 376 + 61 x 48 = 3304 and ends at 3352, within the limit of
            // 3358.
            EXPECT_GE(t.m_Y, top) << t.m_Text;
            EXPECT_LE(t.m_Y + geometry.m_LineHeight, geometry.m_Height - top) << t.m_Text;
        }
    }

    const std::vector<std::string> names = PrintedDescriptions(document);
    // Checked first because the loop indexes names; together they catch a transaction that is
    // lost, doubled or moved at a page break.
    ASSERT_EQ(static_cast<int>(names.size()), c.m_Transactions);
    for (int i = 0; i < c.m_Transactions; ++i) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "T%04d", i + 1);
        ASSERT_EQ(names[i], expected) << "line " << i;
    }
    EXPECT_EQ(document.m_TransactionCount, c.m_Transactions);
    // Each numbered transaction is a deposit of 1.00, so the sum in cents is 100 times the count,
    // and with no payments the ending balance is the same amount.
    EXPECT_EQ(document.m_DepositCents, 100 * c.m_Transactions);
    const std::vector<std::string> ending =
        LineTexts(document.m_Pages.back(), LineOf(document.m_Pages.back(), "Ending balance"));
    EXPECT_EQ(ending.back(), FormatCents(100 * c.m_Transactions));
}

TEST(PrintLayoutTest, ALineShowsTheTransactionAsTheRegisterDoesInItsColumns)
{
    TransactionList list;
    // The three rows give balances of 2,500.00, then 2,500.00 - 1,234.50 = 1,265.50, then 1,265.50
    // again, since the undated row moves no money.
    Append(list, Row{"20090105", 0.0, 2500.0, "Opening deposit", true});
    Append(list, Row{"20090107", 1234.5, 0.0, "Rent", false, "101"});
    Append(list, Row{"", 0.0, 0.0, "No date yet"});
    PrintRequest request = Request(list);
    request.m_DateFormat = DATE_FORMAT_DMY;

    const PrintDocument document = LayOutPages(request, A4(), g_Measure);
    ASSERT_EQ(document.m_Pages.size(), 1u);
    const PrintPage& page = document.m_Pages[0];

    EXPECT_EQ(LineTexts(page, 4),
              (std::vector<std::string>{"R", "05/01/09", "Opening deposit", "2,500.00", "2,500.00"}));
    EXPECT_EQ(LineTexts(page, 5), (std::vector<std::string>{"07/01/09", "101", "Rent", "1,234.50", "1,265.50"}));
    EXPECT_EQ(LineTexts(page, 6), (std::vector<std::string>{"No date yet", "1,265.50"}));
    // The date of printing follows the request's date format as well: 20091231 reads 31/12/09
    // here.
    EXPECT_EQ(LineTexts(page, 1), (std::vector<std::string>{"All transactions", "Printed 31/12/09"}));

    // Left-aligned texts start at their column, money ends at its column's right edge, and
    // the texts of a line follow each other without touching.
    const std::vector<const PrintText*> rent = [&] {
        // Pointers to the whole PrintText are gathered because the checks need column, alignment,
        // font and position, which LineTexts drops.
        std::vector<const PrintText*> texts;
        for (const PrintText& t : page.m_Texts)
            if (t.m_Line == 5)
                texts.push_back(&t);
        return texts;
    }();
    // Five texts, matching expectedColumns entry for entry: the row is not reconciled and has no
    // deposit, so those two columns are skipped.
    ASSERT_EQ(rent.size(), 5u);
    const int expectedColumns[] = {DATE_COL, NUM_COL, DESCRIPTION_COL, PAYMENT_COL, BALANCE_COL};
    int previousRight = 0;
    for (size_t i = 0; i < rent.size(); ++i) {
        EXPECT_EQ(rent[i]->m_Column, expectedColumns[i]);
        // Compares enumerators by value, so the money columns have to stay after the description
        // column in PrintColumn.
        EXPECT_EQ(rent[i]->m_Align, rent[i]->m_Column >= PAYMENT_COL ? PRINT_ALIGN_RIGHT : PRINT_ALIGN_LEFT);
        const int width = FixedWidth(rent[i]->m_Font, rent[i]->m_Text);
        // m_X is the left edge of a left-aligned text but the right edge of a right-aligned one,
        // so the width is taken off to get the true start.
        const int left = rent[i]->m_Align == PRINT_ALIGN_LEFT ? rent[i]->m_X : rent[i]->m_X - width;
        EXPECT_GT(left, previousRight) << rent[i]->m_Text;
        previousRight = left + width;
        // Below the title (58), the range line, a blank line and the headings (48 each), the
        // rule's half line and the first transaction.
        EXPECT_EQ(rent[i]->m_Y, 150 + 58 + 3 * 48 + 24 + 48) << rent[i]->m_Text;
    }
    // The last text of the balance column is the ending balance; its right edge lies on the right
    // margin, 2479 - 150 = 2329.
    EXPECT_EQ(TextsIn(page, BALANCE_COL).back()->m_X, 2479 - 150);
    EXPECT_EQ(TextsIn(page, HEADING_LEFT_COL).front()->m_X, 150);
    ASSERT_EQ(page.m_Rules.size(), 2u);
    EXPECT_EQ(page.m_Rules[0].m_Left, 150);
    EXPECT_EQ(page.m_Rules[0].m_Right, 2479 - 150);
}

TEST(PrintLayoutTest, BalancesBeyondTheDisplayLimitShowAsTheRegisterShowsThem)
{
    TransactionList list;
    Append(list, Row{"20090105", 0.0, 999999.99, "Big"});
    for (int i = 0; i < 10; ++i)
        Append(list, Row{"20090106", 0.0, 999999.99, "Bigger"});

    const PrintDocument document = LayOutPages(Request(list), A4(), g_Measure);
    const PrintPage& page = document.m_Pages[0];
    const std::vector<std::string> balances = StringsIn(page, BALANCE_COL);
    // Counts the column heading, eleven transactions and the ending balance, so index n is the
    // balance after the nth transaction.
    ASSERT_EQ(balances.size(), 1u + 11u + 1u);
    EXPECT_EQ(balances[1], "999,999.99");
    // Ten deposits of 999,999.99 make 9,999,999.90, which still shows; the eleventh brings
    // 10,999,999.89, which is masked.
    EXPECT_EQ(balances[10], "9,999,999.90");
    EXPECT_EQ(balances[11], "*,***,***.**");
    EXPECT_EQ(balances[12], "*,***,***.**") << "the ending balance";
    // Totals are money, not balances: shown whole.
    EXPECT_EQ(LineTexts(page, LineOf(page, "Total payments and deposits")).back(), "10,999,999.89");
}

// The figures of a case have to agree: forward + deposits - payments = ending. For EdgesIncluded
// that is 995.00 + 250.25 - 140.10 = 1,105.15.
struct RangeCase {
    const char* m_Name;
    const char* m_From;
    const char* m_To;
    std::vector<std::string> m_Printed;   // descriptions, in order
    std::string m_Forward;
    std::string m_Payments;
    std::string m_Deposits;
    std::string m_Ending;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.m_Name;
}

// The register is the same for each case and only the range varies, so the expected figures all
// come from the one series of running balances given below.
class PrintRangeTest : public ::testing::TestWithParam<RangeCase> {
protected:
    static void FillRegister(TransactionList& list)
    {
        // An undated row belongs to no range and adds nothing to the totals, yet its -5.00 is part
        // of the balance forward, even for a range that starts before every date.
        Append(list, Row{"", 5.0, 0.0, "Undated"});
        Append(list, Row{"20081231", 0.0, 1000.0, "Old year", true});
        Append(list, Row{"20090101", 100.0, 0.0, "New year"});
        Append(list, Row{"20090615", 0.0, 250.25, "Midyear"});
        Append(list, Row{"20091231", 40.1, 0.0, "Year end"});
        Append(list, Row{"20100101", 0.0, 7.0, "Next year"});
    }
};

// Running balances: -5.00, 995.00, 895.00, 1,145.25, 1,105.15, 1,112.15.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PrintRangeTest,
    ::testing::Values(RangeCase{"EdgesIncluded",
                                "20090101",
                                "20091231",
                                {"New year", "Midyear", "Year end"},
                                "995.00",
                                "140.10",
                                "250.25",
                                "1,105.15"},
                      RangeCase{"Inside", "20090102", "20091230", {"Midyear"}, "895.00", "0.00", "250.25", "1,145.25"},
                      RangeCase{"OneDay", "20090615", "20090615", {"Midyear"}, "895.00", "0.00", "250.25", "1,145.25"},
                      RangeCase{"BeforeEverything", "19990101", "20001231", {}, "-5.00", "0.00", "0.00", "-5.00"},
                      RangeCase{"AfterEverything", "20110101", "20111231", {}, "1,112.15", "0.00", "0.00", "1,112.15"},
                      RangeCase{"BetweenDates", "20090616", "20091230", {}, "1,145.25", "0.00", "0.00", "1,145.25"},
                      RangeCase{"Everything",
                                "19800101",
                                "20791231",
                                {"Old year", "New year", "Midyear", "Year end", "Next year"},
                                "-5.00",
                                "140.10",
                                "1,257.25",
                                "1,112.15"}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.m_Name); });

TEST_P(PrintRangeTest, PrintsTheDatesInsideWithTheRunningBalanceCarriedIn)
{
    const RangeCase& c = GetParam();
    TransactionList list;
    FillRegister(list);
    PrintRequest request = Request(list);
    // Replaces the default of all transactions; both end dates belong to the range.
    request.m_Range = Range(c.m_From, c.m_To);

    const PrintDocument document = LayOutPages(request, A4(), g_Measure);
    ASSERT_EQ(document.m_Pages.size(), 1u);
    const PrintPage& page = document.m_Pages[0];

    std::vector<std::string> printed;
    for (const std::string& d : StringsIn(page, DESCRIPTION_COL)) {
        // The column heading and the labels of the forward and total lines share the description
        // column with the transactions, so they are filtered out by their exact text.
        if (d != "Description" && d != "Balance forward" && d != "Total payments and deposits" && d != "Ending balance")
            printed.push_back(d);
    }
    EXPECT_EQ(printed, c.m_Printed);
    EXPECT_EQ(document.m_TransactionCount, static_cast<int>(c.m_Printed.size()));

    // The balance forward is the first body line; each printed line's balance is the one
    // the register shows in the All view.
    EXPECT_EQ(LineTexts(page, 4), (std::vector<std::string>{"Balance forward", c.m_Forward}));
    BalanceSummary summary;
    // Run after the layout, so the node balances read below are those of the All view, independent
    // of the range that was printed.
    list.ComputeBalances(VIEW_ALL, summary);
    for (const TransactionNode* node = list.m_Head; node; node = node->next) {
        const int line = LineOf(page, node->record->description);
        // Rows outside the range are not on the page and have nothing to compare.
        if (line < 0)
            continue;
        char expected[AMOUNT_TEXT_SIZE];
        // The commas are inserted in place, so the balance has to be formatted first, and the
        // buffer must have room for the longer text.
        FormatBalance(node->balance, expected);
        InsertThousandsCommas(expected);
        EXPECT_EQ(LineTexts(page, line).back(), expected) << node->record->description;
    }
    const std::vector<std::string> totals = LineTexts(page, LineOf(page, "Total payments and deposits"));
    EXPECT_EQ(totals, (std::vector<std::string>{"Total payments and deposits", c.m_Payments, c.m_Deposits}));
    EXPECT_EQ(LineTexts(page, LineOf(page, "Ending balance")),
              (std::vector<std::string>{"Ending balance", c.m_Ending}));
}

TEST(PrintLayoutTest, TheRangeHeadingUsesTheCurrentDateFormat)
{
    // Left empty on purpose: the heading lines are laid out even when there is no transaction to
    // print.
    TransactionList list;
    const struct {
        int m_Format;
        const char* m_Range;
        const char* m_Printed;
    } cases[] = {
        {DATE_FORMAT_MDY, "From 01/01/09 to 12/31/09", "Printed 02/03/10"},
        {DATE_FORMAT_DMY, "From 01/01/09 to 31/12/09", "Printed 03/02/10"},
        {DATE_FORMAT_YMD, "From 09/01/01 to 09/12/31", "Printed 10/02/03"},
        {DATE_FORMAT_YDM, "From 09/01/01 to 09/31/12", "Printed 10/03/02"},
    };
    for (const auto& c : cases) {
        PrintRequest request = Request(list);
        request.m_Range = Range("20090101", "20091231");
        request.m_DateFormat = c.m_Format;
        // Year, month and day are 10, 02 and 03, three different numbers, so each of the four
        // formats gives a different text and a swapped pair shows.
        std::strcpy(request.m_TodayKey, "20100203");
        const PrintDocument document = LayOutPages(request, Letter(), g_Measure);
        EXPECT_EQ(LineTexts(document.m_Pages[0], 1), (std::vector<std::string>{c.m_Range, c.m_Printed}))
            << "format " << c.m_Format;
    }
}

TEST(PrintLayoutTest, TotalsAreSummedInWholeCents)
{
    TransactionList list;
    // Neither 0.01 nor 0.1 is exact in binary, so adding doubles can drift. Rounding each amount
    // to cents first gives 1 and 10, and 1000 rows make exactly 1000 and 10000 cents.
    for (int i = 0; i < 1000; ++i)
        Append(list, Row{"20090301", 0.01, 0.1, "Small"});
    const PrintDocument document = LayOutPages(Request(list), A4(), g_Measure);
    EXPECT_EQ(document.m_PaymentCents, 1000);
    EXPECT_EQ(document.m_DepositCents, 10000);
    // A thousand rows run over many pages, and the totals are on the last one.
    const PrintPage& last = document.m_Pages.back();
    EXPECT_EQ(LineTexts(last, LineOf(last, "Total payments and deposits")),
              (std::vector<std::string>{"Total payments and deposits", "10.00", "100.00"}));
    EXPECT_EQ(LineTexts(last, LineOf(last, "Ending balance")), (std::vector<std::string>{"Ending balance", "90.00"}));
}

TEST(PrintLayoutTest, DamagedAmountsNeitherOverflowTheTotalsNorStopTheLayout)
{
    TransactionList list;
    // Converting 1e300 or a NaN to an integer is undefined in C++, so the amount has to be limited
    // before it becomes cents.
    Append(list, Row{"20090301", 1e300, 0.0, "Huge"});
    Append(list, Row{"20090301", 1e300, 0.0, "Huge"});
    Append(list, Row{"20090301", 0.0, std::nan(""), "Not a number"});
    const PrintDocument document = LayOutPages(Request(list), A4(), g_Measure);
    // Each huge payment counts as 100,000,000,000,000 cents, far enough below the limit of int64_t
    // for tens of thousands of them to be added; the NaN deposit counts as zero.
    EXPECT_EQ(document.m_PaymentCents, 2 * 100000000000000LL);
    EXPECT_EQ(document.m_DepositCents, 0);
    EXPECT_EQ(document.m_Pages.size(), 1u);
}

TEST(FormatCentsTest, GroupsThousandsAndKeepsTwoDecimals)
{
    // Covers padding below one unit (5 gives 0.05), both sides of a new comma group, and
    // INT64_MIN, whose positive value does not fit in int64_t, so a plain negation would overflow.
    const struct {
        int64_t m_Cents;
        const char* m_Text;
    } cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {-5, "-0.05"},
        {99999, "999.99"},
        {100000, "1,000.00"},
        {123456789, "1,234,567.89"},
        {-123456789, "-1,234,567.89"},
        {99999999999, "999,999,999.99"},
        {100000000000, "1,000,000,000.00"},
        {INT64_MIN, "-92,233,720,368,547,758.08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCents(c.m_Cents), c.m_Text) << c.m_Cents;
}

TEST(FitTextTest, CutsWithDotsOnlyWhatDoesNotFit)
{
    // 20 pixels a character in the body font.
    const struct {
        const char* m_Text;
        int m_Width;
        // Below the 60 pixels of three dots the dots themselves are cut: 59 leaves room for two
        // (40 pixels), 19 for none, and a negative width gives an empty text.
        const char* m_Fitted;
    } cases[] = {
        {"Groceries", 180, "Groceries"},        // exactly fits
        {"Groceries", 179, "Groce..."},         // 5 characters and the dots make 160
        {"Groceries", 160, "Groce..."},
        {"Gas and oil", 200, "Gas and..."},
        {"Gas and oil", 180, "Gas an..."},
        {"Gas and oil", 140, "Gas..."},         // the space before the cut is dropped
        {"Gas  station", 140, "Gas..."},
        {"", 0, ""},
        {"Groceries", 60, "..."},
        {"Groceries", 59, ".."},
        {"Groceries", 19, ""},
        {"Groceries", -5, ""},
    };
    for (const auto& c : cases) {
        const std::string fitted = FitText(c.m_Text, c.m_Width, PRINT_FONT_BODY, g_Measure);
        EXPECT_EQ(fitted, c.m_Fitted) << c.m_Text << " in " << c.m_Width;
        // An empty text measures 0, which is more than a width of -5, so the limit is raised to
        // zero.
        EXPECT_LE(FixedWidth(PRINT_FONT_BODY, fitted), std::max(0, c.m_Width));
    }
}

TEST(PrintLayoutTest, LongTextsAreCutToTheirPlaces)
{
    TransactionList list;
    // 89 characters of 20 pixels are 1780 pixels, wider than the description column on either
    // paper.
    const std::string longest(89, 'W');
    Append(list, Row{"20090301", 1.0, 0.0, longest.c_str()});
    Append(list, Row{"20090302", 1.0, 0.0, "Short enough"});
    PrintRequest request = Request(list);
    // At 30 pixels a character the name needs 2640, and the institution needs 4000 at 20, so each
    // is wider than the whole page.
    request.m_AccountName = std::string(88, 'N');
    request.m_Institution = std::string(200, 'I');

    for (PageGeometry geometry : {A4(), Letter()}) {
        const PrintDocument document = LayOutPages(request, geometry, g_Measure);
        const PrintPage& page = document.m_Pages[0];
        const std::vector<const PrintText*> descriptions = TextsIn(page, DESCRIPTION_COL);
        const std::vector<const PrintText*> payments = TextsIn(page, PAYMENT_COL);
        // Entry 0 is the column heading, 1 the long description and 2 the short one, so three must
        // exist before they are indexed. The payments below are indexed the same way.
        ASSERT_GE(descriptions.size(), 3u);
        const PrintText& cut = *descriptions[1];
        EXPECT_EQ(cut.m_Text.substr(cut.m_Text.size() - 3), "...");
        EXPECT_EQ(cut.m_Text.substr(0, 5), "WWWWW");
        // The cut text ends before the widest payment would begin.
        const int paymentLeft = payments[1]->m_X - FixedWidth(PRINT_FONT_BODY, "999,999.99");
        EXPECT_LT(cut.m_X + FixedWidth(PRINT_FONT_BODY, cut.m_Text), paymentLeft);
        // The upper limit alone would accept a text cut down to almost nothing; this lower one
        // makes the layout use the room it has.
        EXPECT_GE(cut.m_Text.size(), 40u) << "cut no shorter than it must be";
        EXPECT_EQ(descriptions[2]->m_Text, "Short enough");

        // The account name keeps clear of "Page 1 of 1"; the institution line fits the page.
        const std::vector<const PrintText*> left = TextsIn(page, HEADING_LEFT_COL);
        const std::vector<const PrintText*> right = TextsIn(page, HEADING_RIGHT_COL);
        // Entries of the left heading column run down the page: the account name, the range line,
        // then the institution.
        EXPECT_EQ(left[0]->m_Text.substr(left[0]->m_Text.size() - 3), "...");
        EXPECT_LT(left[0]->m_X + FixedWidth(PRINT_FONT_TITLE, left[0]->m_Text),
                  right[0]->m_X - FixedWidth(PRINT_FONT_BODY, right[0]->m_Text));
        // Nothing stands to the right of the institution, so its line may run up to the right
        // margin, which is the m_X of the right-aligned page number.
        EXPECT_LE(left[2]->m_X + FixedWidth(PRINT_FONT_BODY, left[2]->m_Text), right[0]->m_X);
        EXPECT_EQ(left[2]->m_Text.substr(0, 23), "Financial Institution: ");
    }
}

TEST(PrintLayoutTest, AccountInformationStandsOnOneLine)
{
    TransactionList list;
    PrintRequest request = Request(list);
    // Each control character becomes one space, so the carriage return and line feed leave two and
    // the tab leaves one. A line break passed through would spoil the one-line layout.
    request.m_Institution = "First\r\nState";
    request.m_AccountNumber = "12\t34";
    const PrintDocument document = LayOutPages(request, A4(), g_Measure);
    const PrintPage& page = document.m_Pages[0];
    EXPECT_TRUE(PageHas(page, "Financial Institution: First  State"));
    EXPECT_TRUE(PageHas(page, "Account #: 12 34"));
}

TEST(PrintLayoutTest, APageTooSmallForItsHeadingsStillTakesOneLineAPage)
{
    TransactionList list;
    AppendNumbered(list, 3);
    PageGeometry tiny = A4();
    // Margins of 150 pixels on each side already exceed the 200-pixel page, so there is no room
    // for any line. The layout must still place one transaction a page, or it would never get to
    // the end of the list.
    tiny.m_Width = 200;
    tiny.m_Height = 200;
    const PrintDocument document = LayOutPages(Request(list), tiny, g_Measure);
    // Three pages of one transaction each, then a page for the totals, whose first transaction
    // index is 3, the count.
    ASSERT_EQ(document.m_Pages.size(), 4u);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(document.m_Pages[p].m_TransactionCount, 1);
    EXPECT_TRUE(document.m_Pages[3].m_HasTotals);
    EXPECT_EQ(document.m_Pages[3].m_FirstTransaction, 3);
}

TEST(FindDateSpanTest, TakesTheFirstAndLastDatedTransactions)
{
    // Left uninitialized, so the first call also shows that empty texts are written when the list
    // has no dated row.
    char first[DATE_KEY_SIZE];
    char last[DATE_KEY_SIZE];
    TransactionList list;
    FindDateSpan(list, first, last);
    EXPECT_STREQ(first, "");
    EXPECT_STREQ(last, "");

    Append(list, Row{"", 1.0, 0.0, "Undated"});
    FindDateSpan(list, first, last);
    EXPECT_STREQ(first, "");
    EXPECT_STREQ(last, "");

    Append(list, Row{"20080105", 1.0, 0.0, "First"});
    Append(list, Row{"20090310", 1.0, 0.0, "Last"});
    // An undated row at the end, like the one at the start, must not hide the dated row beside it.
    Append(list, Row{"", 1.0, 0.0, "New row"});
    FindDateSpan(list, first, last);
    EXPECT_STREQ(first, "20080105");
    EXPECT_STREQ(last, "20090310");
}

TEST(SheetOrderTest, CopiesAreWholeDocumentsWhenCollatedElsePageByPage)
{
    const struct {
        int m_Pages;
        int m_Copies;
        bool m_Collated;
        // Zero-based page indexes, one for each sheet in the order they go out. Two copies of
        // three pages are 0 1 2 0 1 2 collated and 0 0 1 1 2 2 otherwise; no pages or no copies
        // give an empty list.
        std::vector<int> m_Sheets;
    } cases[] = {
        {3, 1, true, {0, 1, 2}},
        {3, 1, false, {0, 1, 2}},
        {3, 2, true, {0, 1, 2, 0, 1, 2}},
        {3, 2, false, {0, 0, 1, 1, 2, 2}},
        {1, 3, false, {0, 0, 0}},
        {0, 2, true, {}},
        {2, 0, true, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SheetOrder(c.m_Pages, c.m_Copies, c.m_Collated), c.m_Sheets)
            << c.m_Pages << " pages, " << c.m_Copies << " copies, collated " << c.m_Collated;
    }
}

} // namespace
