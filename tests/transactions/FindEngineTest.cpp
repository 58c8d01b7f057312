/*
 * Tests the Find Next search over the transactions of a register, without a real window.
 * FakeRegister stands in for the grid: the engine asks it for the selection and the number of
 * displayed rows, and tells it where to put the focus, what to select and what message to show. A
 * test sets the search text and the caret, presses Find Next and reads the resulting position back
 * from the fake. The date format is held in the global SharedDate, so the fixture sets it before
 * and after each of its tests. Field texts and the search within one field are also tested
 * directly.
 */
#include "transactions/FindEngine.h"
#include "dates/DateValue.h"
#include "transactions/TransactionFields.h"
#include "transactions/TransactionList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Entry {
    // Eight digits for year, month and day, as in "20081231"; an empty text stands for no date.
    const char* dateKey;
    const char* number;
    const char* description;
    double payment;
    double deposit;
    bool reconciled;
};

void FillRecord(TransactionRecord& r, const Entry& e)
{
    // Some tests pass a record from the stack, so the whole of it must be cleared before the
    // fields are filled. Fields that Entry does not cover stay zero.
    std::memset(&r, 0, sizeof r);
    if (e.reconciled)
        std::strcpy(r.reconciled, "R");
    std::snprintf(r.dateKey, sizeof r.dateKey, "%s", e.dateKey);
    std::snprintf(r.numberText, sizeof r.numberText, "%s", e.number);
    std::snprintf(r.description, sizeof r.description, "%s", e.description);
    r.payment = e.payment;
    r.deposit = e.deposit;
}

// A register as the search sees it: the grid's top transaction, the focused row and field,
// and the selection in the focused cell, which the cell's displayed text bounds (a zero
// amount shows as an empty cell).
class FakeRegister : public FindRegister {
public:
    // Must be set before the fake is used, because Displayed follows it without a check.
    TransactionList* list = nullptr;
    ViewMode view = VIEW_ALL;
    // The display index of a cell's transaction is top + focusRow; focusRow alone counts from the
    // top of the grid.
    int top = 0;
    int focusRow = 0;
    int focusField = DATE_FLD;
    int selectionStart = 0;
    int selectionEnd = 0;
    std::vector<std::string> messages;
    // Filled together with messages, so the same index gives the owner of a message.
    std::vector<FindWindowHandle> messageOwners;
    std::vector<FindWindowHandle> focusedWindows;
    // A log of how the grid was moved: "page 6" for a row on the first page, "top 24" for a
    // transaction scrolled to the top.
    std::vector<std::string> shows;

    // Index counts displayed transactions alone, so with two hidden ones at the head of the list,
    // index 0 is the third node. Null past the end is what DisplayedCount uses to stop.
    const TransactionRecord* Displayed(int index) const
    {
        int i = 0;
        for (TransactionNode* n = list->m_Head; n; n = n->next) {
            if (!list->IsDisplayed(n, view))
                continue;
            if (i++ == index)
                return n->record;
        }
        return nullptr;
    }

    std::string CellText() const
    {
        const TransactionRecord* record = Displayed(top + focusRow);
        if (!record)
            return std::string();
        // The search reads a zero amount as "0.00", but the cell shows nothing. Without these two
        // cases a selection could cover text that is not on display.
        if (focusField == PAYMENT_FLD && record->payment == 0.0)
            return std::string();
        if (focusField == DEPOSIT_FLD && record->deposit == 0.0)
            return std::string();
        return FindFieldText(*record, focusField);
    }

    bool GetSelectedText(int& start, int& end, std::string& text) override
    {
        // Both offsets are reported even when the selection is empty and the result is false, so a
        // caret position can be read through this call too.
        start = selectionStart;
        end = selectionEnd;
        text = start < end ? CellText().substr(start, end - start) : std::string();
        return start < end;
    }

    // Cuts the range to the text of the cell that has the focus now, so the hit must be shown
    // before it is selected. A match 0-4 in a zero amount ends up as 0-0.
    void SelectInFocusedCell(int start, int end) override
    {
        int length = static_cast<int>(CellText().size());
        selectionStart = std::min(start, length);
        selectionEnd = std::min(end, length);
    }

    int FocusedSelectionEnd() override { return selectionEnd; }

    int FocusedTextLength() override { return static_cast<int>(CellText().size()); }

    int DisplayedCount() override
    {
        int count = 0;
        // Walks the list again from its head for each index, which is fine for the short lists
        // used here.
        while (Displayed(count))
            ++count;
        return count;
    }

    void ShowOnPage(int row, int field) override
    {
        // The first page starts at index 0, so row is also the display index.
        top = 0;
        focusRow = row;
        focusField = field;
        shows.push_back("page " + std::to_string(row));
    }

    void ShowAtTop(int index, int field) override
    {
        top = index;
        focusRow = 0;
        focusField = field;
        shows.push_back("top " + std::to_string(index));
    }

    void UpdateScrollPos() override {}

    void ShowCannotFind(FindWindowHandle owner, const std::string& text) override
    {
        messages.push_back(text);
        messageOwners.push_back(owner);
    }

    void GiveFocus(FindWindowHandle window) override { focusedWindows.push_back(window); }
};

// Nothing reads the values of these two; their addresses serve as distinct window handles.
int g_DialogWindow;
int g_MainWindow;

class FindEngineTest : public ::testing::Test {
protected:
    TransactionList list;
    FakeRegister grid;
    // Built from grid, so it has to be declared after it.
    FindEngine engine{grid};
    std::string accountPath = "C:\\Accounts\\CHECK1.TLR";

    void SetUp() override
    {
        grid.list = &list;
        SharedDate.SetFormat(DATE_FORMAT_MDY);
    }
    // The format outlives a test, so one that switches it must not pass it on to the next.
    void TearDown() override { SharedDate.SetFormat(DATE_FORMAT_MDY); }

    void Add(const std::vector<Entry>& entries)
    {
        for (const Entry& e : entries)
            FillRecord(*list.Append()->record, e);
    }

    void Search(const char* text, bool matchCase = false, bool wholeWord = false)
    {
        // Both options are set on each call, so a match-case or whole-word search does not affect
        // a later one that leaves them out.
        engine.SetSearchText(text);
        engine.SetMatchCase(matchCase);
        engine.SetWholeWord(wholeWord);
    }

    // The row counts from grid.top, which is left alone. After a search has scrolled the grid, a
    // test must reset top to 0 to reach the first transaction.
    void PlaceCaret(int row, int field, int caret)
    {
        grid.focusRow = row;
        grid.focusField = field;
        grid.selectionStart = grid.selectionEnd = caret;
    }

    // One press of Find Next, the way the main window hands it on: the caret position of
    // the register, then the request.
    void PressFindNext()
    {
        // The end of the selection is passed, not its start: after a match at 0-4 in "Rent and
        // rent" the search resumes at 4 and reaches 9-13 instead of finding the same place.
        engine.SetPosition(grid.top + grid.focusRow, grid.focusField, grid.selectionEnd);
        FindRequest request;
        request.dialogWindow = &g_DialogWindow;
        request.mainWindow = &g_MainWindow;
        request.list = &list;
        request.viewMode = grid.view;
        // Read at each press, so a test changes account by assigning the member.
        request.accountPath = accountPath;
        engine.FindNext(request);
    }

    // Where the register stands: display index, field and selected range.
    std::string Where() const
    {
        // "1 3 9-13" means the second displayed transaction, its description, characters 9 up to
        // but not including 13. Fields 1, 2, 4 and 5 are date, number, payment and deposit.
        return std::to_string(grid.top + grid.focusRow) + " " + std::to_string(grid.focusField) + " " +
               std::to_string(grid.selectionStart) + "-" + std::to_string(grid.selectionEnd);
    }
};

// ---- Field texts ------------------------------------------------------------------

TEST(FindFieldText, FieldsAsTheRegisterShowsThem)
{
    TransactionRecord r;
    FillRecord(r, {"20081231", "1042", "Rent and rent", 1250.0, 0.0, true});
    SharedDate.SetFormat(DATE_FORMAT_MDY);
    EXPECT_EQ(FindFieldText(r, DATE_FLD), "12/31/08");
    SharedDate.SetFormat(DATE_FORMAT_DMY);
    EXPECT_EQ(FindFieldText(r, DATE_FLD), "31/12/08");
    SharedDate.SetFormat(DATE_FORMAT_YMD);
    EXPECT_EQ(FindFieldText(r, DATE_FLD), "08/12/31");
    SharedDate.SetFormat(DATE_FORMAT_MDY);
    EXPECT_EQ(FindFieldText(r, NUM_FLD), "1042");
    EXPECT_EQ(FindFieldText(r, DESCRIPTION_FLD), "Rent and rent");
    EXPECT_EQ(FindFieldText(r, PAYMENT_FLD), "1,250.00");
    EXPECT_EQ(FindFieldText(r, DEPOSIT_FLD), "0.00");
    // The record is marked reconciled, yet this field and the balance give no text, so a search
    // cannot stop in them.
    EXPECT_EQ(FindFieldText(r, RECONCILE_FLD), "");
    EXPECT_EQ(FindFieldText(r, BALANCE_FLD), "");

    r.payment = 1234567.5;
    // 0.125 is exact in binary and so a true tie, which goes to the even digit and gives 0.12.
    r.deposit = 0.125;
    EXPECT_EQ(FindFieldText(r, PAYMENT_FLD), "1,234,567.50");
    EXPECT_EQ(FindFieldText(r, DEPOSIT_FLD), "0.12");
}

TEST(FindFieldText, NoDateAndUnterminatedFields)
{
    TransactionRecord r;
    FillRecord(r, {"", "", "", 0.0, 0.0, false});
    EXPECT_EQ(FindFieldText(r, DATE_FLD), "");
    EXPECT_EQ(FindFieldText(r, NUM_FLD), "");
    // Both fields are filled to their last byte without a terminator, so reading must stop at the
    // size of the field.
    std::memset(r.numberText, '7', sizeof r.numberText);
    std::memset(r.description, 'x', sizeof r.description);
    EXPECT_EQ(FindFieldText(r, NUM_FLD), "77777");
    EXPECT_EQ(FindFieldText(r, DESCRIPTION_FLD), std::string(sizeof r.description, 'x'));
}

// ---- One field --------------------------------------------------------------------

struct FieldCase {
    const char* field;
    const char* search;
    bool matchCase;
    bool wholeWord;
    // The caret offset where the search begins. -1 behaves like the start, and an offset past the
    // end finds nothing.
    int from;
    int start;      // -1: no match
    int end;
};

class SearchFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SearchFieldTest, FindsTheNextOccurrence)
{
    const FieldCase& c = GetParam();
    // SearchField is handed its text directly; the empty list just gives the fake something valid
    // to point at.
    TransactionList unused;
    FakeRegister grid;
    grid.list = &unused;
    FindEngine engine(grid);
    engine.SetSearchText(c.search);
    engine.SetMatchCase(c.matchCase);
    engine.SetWholeWord(c.wholeWord);
    engine.SetPosition(0, DESCRIPTION_FLD, c.from);
    EXPECT_EQ(engine.SearchField(c.field), c.start != -1);
    EXPECT_EQ(engine.MatchPosition(), c.start);
    EXPECT_EQ(engine.MatchEnd(), c.start == -1 ? -1 : c.end);
}

// In the whole-word rows a boundary matters where the search text itself begins or ends with a
// letter or digit. " song" is found right after the "n" of "Siren" because it begins with a space,
// while "ren " fails because an "i" stands before its "r". "50" fails in "1,250.00" because of the
// 2 before it, but "250" lies between a comma and a point.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchFieldTest,
    ::testing::Values(
        FieldCase{"Rent and rent", "rent", false, false, 0, 0, 4},
        FieldCase{"Rent and rent", "rent", false, false, 1, 9, 13},
        FieldCase{"Rent and rent", "rent", false, false, 4, 9, 13},
        FieldCase{"Rent and rent", "rent", false, false, 13, -1, -1},
        FieldCase{"Rent and rent", "rent", false, false, 40, -1, -1},
        FieldCase{"Rent and rent", "RENT", false, false, -1, 0, 4},
        FieldCase{"Rent and rent", "rent", true, false, 0, 9, 13}, FieldCase{"Rent", "rent", true, false, 0, -1, -1},
        FieldCase{"Rent", "Rent", true, false, 0, 0, 4}, FieldCase{"", "rent", false, false, 0, -1, -1},
        FieldCase{"Ren", "rent", false, false, 0, -1, -1},
        // Whole words: letters and digits make words, anything else separates them.
        FieldCase{"Rent", "ren", false, true, 0, -1, -1}, FieldCase{"Rent", "rent", false, true, 0, 0, 4},
        FieldCase{"rental rent", "rent", false, true, 0, 7, 11},
        FieldCase{"Parent rent", "rent", false, true, 0, 7, 11}, FieldCase{"1,250.00", "50", false, true, 0, -1, -1},
        FieldCase{"1,250.00", "250", false, true, 0, 2, 5}, FieldCase{"1,250.00", "00", false, true, 0, 6, 8},
        FieldCase{"Rent-a-car", "-a-", false, true, 0, 4, 7}, FieldCase{"Siren song", " song", false, true, 0, 5, 10},
        FieldCase{"Siren song", "ren ", false, true, 0, -1, -1}, FieldCase{"a ren", " ren", false, true, 0, 1, 5},
        FieldCase{"rent rent", "rent", false, true, 1, 5, 9},
        // Bytes outside ASCII are compared as they are.
        FieldCase{"Caf\xE9 Caf\xC9", "caf\xC9", false, false, 0, 5, 9},
        FieldCase{"Caf\xE9 Caf\xC9", "caf\xE9", false, false, 0, 0, 4}));

// ---- Walking the transactions -----------------------------------------------------

TEST_F(FindEngineTest, RentAndRentWrapsToTheFirstWithoutMessage)
{
    Add({{"20080105", "", "Groceries", 40.0, 0.0, false},
         {"20080110", "", "Rent and rent", 900.0, 0.0, false},
         {"20080115", "", "Salary", 0.0, 2000.0, false}});
    Search("rent");
    PlaceCaret(1, DESCRIPTION_FLD, 0);
    PressFindNext();
    EXPECT_EQ(Where(), "1 3 0-4");
    PressFindNext();
    EXPECT_EQ(Where(), "1 3 9-13");
    // Nothing follows 9-13, so the search passes the end of the list and goes through Groceries
    // again to reach the first match. Wrapping alone is no reason for a message.
    PressFindNext();
    EXPECT_EQ(Where(), "1 3 0-4");
    EXPECT_TRUE(grid.messages.empty());
}

TEST_F(FindEngineTest, MatchCaseNamesTheTextThatIsNotFound)
{
    Add({{"20080110", "", "Rent", 900.0, 0.0, false}});
    Search("rent", true);
    PlaceCaret(0, DESCRIPTION_FLD, 0);
    PressFindNext();
    ASSERT_EQ(grid.messages.size(), 1u);
    EXPECT_EQ(grid.messages[0], "Cannot find \"rent\"");
    // The message belongs to the main window, but the focus goes back to the dialog.
    EXPECT_EQ(grid.messageOwners[0], &g_MainWindow);
    ASSERT_EQ(grid.focusedWindows.size(), 1u);
    EXPECT_EQ(grid.focusedWindows[0], &g_DialogWindow);
    // A failed search leaves the grid where it was.
    EXPECT_TRUE(grid.shows.empty());

    Search("rent", false);
    PressFindNext();
    EXPECT_EQ(Where(), "0 3 0-4");
    EXPECT_EQ(grid.messages.size(), 1u);
}

TEST_F(FindEngineTest, NotFoundPutsBackTheSelectionFindStartedWith)
{
    Add({{"20080110", "", "Rent", 900.0, 0.0, false}});
    PlaceCaret(0, DESCRIPTION_FLD, 0);
    grid.selectionStart = 1;
    grid.selectionEnd = 3;
    Search("zebra");
    // Takes "en" from the selection 1-3 as the search text and remembers the range; the text is
    // then set back to one that cannot be found.
    engine.StartFromSelection();
    EXPECT_EQ(engine.GetSearchText(), "en");
    Search("zebra");
    // Moves the caret away from 1-3, so that the selection checked below can come only from being
    // put back.
    grid.selectionStart = grid.selectionEnd = 4;
    PressFindNext();
    EXPECT_EQ(grid.messages.size(), 1u);
    EXPECT_EQ(Where(), "0 3 1-3");
}

// The first Find takes whatever is selected; once there is a search text, only a part of a
// cell the user selected replaces it, not the whole text that entering a cell selects, nor
// the match the search selected.
TEST_F(FindEngineTest, SelectionBecomesTheSearchTextWhenTheUserMadeIt)
{
    Add({{"20080110", "", "Rent", 900.0, 0.0, false}, {"20080111", "", "Rental car", 90.0, 0.0, false}});
    // No search text is set yet, so even the whole text of the cell is accepted.
    grid.focusField = DESCRIPTION_FLD;
    grid.selectionStart = 0;
    grid.selectionEnd = 4;
    engine.StartFromSelection();
    EXPECT_EQ(engine.GetSearchText(), "Rent");

    Search("previous");
    PlaceCaret(0, DESCRIPTION_FLD, 2);
    engine.StartFromSelection();
    EXPECT_EQ(engine.GetSearchText(), "previous");
    // A bare caret keeps the old search text, but its position is still recorded as start and end.
    EXPECT_EQ(engine.SelectionStart(), 2);
    EXPECT_EQ(engine.SelectionEnd(), 2);
    grid.selectionStart = 0;
    grid.selectionEnd = 4;
    engine.StartFromSelection();
    EXPECT_EQ(engine.GetSearchText(), "previous") << "the whole text of the cell";
    EXPECT_EQ(engine.SelectionEnd(), 4);

    Search("ENT");
    // From the end of "Rent" the next match is inside "Rental car", at 1-4.
    PlaceCaret(0, DESCRIPTION_FLD, 4);
    PressFindNext();
    ASSERT_EQ(Where(), "1 3 1-4");
    engine.StartFromSelection();
    EXPECT_EQ(engine.GetSearchText(), "ENT") << "the match the search selected";
    // "Rental" is part of "Rental car" and differs from the match just selected, so it counts as
    // the user's own choice.
    grid.selectionStart = 0;
    grid.selectionEnd = 6;
    engine.StartFromSelection();
    EXPECT_EQ(engine.GetSearchText(), "Rental");
}

TEST_F(FindEngineTest, WholeWordRefusesPartsOfWordsAndAmounts)
{
    Add({{"20080110", "", "Rent", 1250.0, 0.0, false}, {"20080111", "", "Interest", 0.0, 250.0, false}});
    Search("ren", false, true);
    PlaceCaret(0, DATE_FLD, 0);
    PressFindNext();
    EXPECT_EQ(grid.messages.size(), 1u);
    Search("50", false, true);
    // Neither "1,250.00" nor "250.00" has 50 as a word of its own, since a 2 stands before it in
    // both.
    PressFindNext();
    ASSERT_EQ(grid.messages.size(), 2u);
    EXPECT_EQ(grid.messages[1], "Cannot find \"50\"");
    Search("250", false, true);
    PressFindNext();
    // In "1,250.00" the word starts after the comma, at 2; in the deposit "250.00" below it starts
    // at 0.
    EXPECT_EQ(Where(), "0 4 2-5");
    PressFindNext();
    EXPECT_EQ(Where(), "1 5 0-3");
    EXPECT_EQ(grid.messages.size(), 2u);
}

TEST_F(FindEngineTest, ZeroAmountsStopAtEveryTransactionInTurn)
{
    Add({{"20080110", "", "Rent", 12.5, 0.0, false},
         {"20080111", "", "Salary", 0.0, 7.25, false},
         {"20080112", "", "Coffee", 3.1, 0.0, false}});
    Search("0.00");
    PlaceCaret(0, DATE_FLD, 0);
    std::vector<std::string> stops;
    // The row and field are compared without the range, since a hit in an empty cell selects 0-0.
    // The next press must still move on, although the caret then stands at the start of the text
    // it has just matched.
    for (int press = 0; press < 4; ++press) {
        PressFindNext();
        stops.push_back(std::to_string(grid.top + grid.focusRow) + " " + std::to_string(grid.focusField));
    }
    EXPECT_EQ(stops, (std::vector<std::string>{"0 5", "1 4", "2 5", "0 5"}));
    EXPECT_TRUE(grid.messages.empty());
}

TEST_F(FindEngineTest, DateFoundOnlyInTheFormatThatShowsIt)
{
    Add({{"20081230", "", "Lunch", 5.0, 0.0, false}, {"20081231", "", "Party", 50.0, 0.0, false}});
    Search("12/31");
    PlaceCaret(0, DATE_FLD, 0);
    PressFindNext();
    EXPECT_EQ(Where(), "1 1 0-5");

    // The same date now reads "31/12/08", so "12/31" no longer occurs in the list.
    SharedDate.SetFormat(DATE_FORMAT_DMY);
    PlaceCaret(0, DATE_FLD, 0);
    grid.top = 0;
    PressFindNext();
    ASSERT_EQ(grid.messages.size(), 1u);
    EXPECT_EQ(grid.messages[0], "Cannot find \"12/31\"");
    Search("31/12");
    PressFindNext();
    EXPECT_EQ(Where(), "1 1 0-5");
}

TEST_F(FindEngineTest, ReconciledTransactionsFoundOnlyInTheViewAll)
{
    Add({{"20080101", "", "Deposit", 0.0, 100.0, true},
         {"20080102", "", "Cleared rent", 10.0, 0.0, true},
         {"20080103", "", "Open", 20.0, 0.0, false}});
    Search("rent");
    // Leaves "Open" as the one displayed transaction; the description that contains "rent" is
    // reconciled and so hidden.
    grid.view = VIEW_CURRENT;
    PlaceCaret(0, DATE_FLD, 0);
    PressFindNext();
    EXPECT_EQ(grid.messages.size(), 1u);

    grid.view = VIEW_ALL;
    PlaceCaret(0, DATE_FLD, 0);
    PressFindNext();
    EXPECT_EQ(Where(), "1 3 8-12");
    EXPECT_EQ(grid.messages.size(), 1u);

    // In the view Current, the hidden transactions are not counted either.
    grid.view = VIEW_CURRENT;
    Search("open");
    PlaceCaret(0, DATE_FLD, 0);
    PressFindNext();
    // Display index 0, although the transaction is third in the list.
    EXPECT_EQ(Where(), "0 3 0-4");
    ASSERT_FALSE(grid.shows.empty());
    EXPECT_EQ(grid.shows.back(), "page 0");

    // One marked R in the Current view is held displayed where it stood: it is found and
    // counted as the rows show it.
    list.HoldDisplayed(list.m_Head->next->record);
    Search("open");
    PlaceCaret(0, DATE_FLD, 0);
    PressFindNext();
    // The held transaction takes index 0 and pushes "Open" to 1.
    EXPECT_EQ(Where(), "1 3 0-4");
    Search("rent");
    PlaceCaret(0, DATE_FLD, 0);
    PressFindNext();
    EXPECT_EQ(Where(), "0 3 8-12");
}

TEST_F(FindEngineTest, HitBeyondTheFirstPageBecomesTheTopRow)
{
    for (int i = 0; i < 30; ++i) {
        // Eight digits and the terminator.
        char key[9];
        std::snprintf(key, sizeof key, "200801%02d", i + 1);
        FillRecord(*list.Append()->record, {key, "", i == 24 ? "Needle" : "Hay", 1.0, 0.0, false});
    }
    Search("needle");
    PlaceCaret(0, DATE_FLD, 0);
    PressFindNext();
    // Index 24 is shown as the top row, so the focused row in the grid is 0 and Where adds the
    // two.
    EXPECT_EQ(grid.shows, (std::vector<std::string>{"top 24"}));
    EXPECT_EQ(Where(), "24 3 0-6");
    EXPECT_EQ(engine.StartRow(), 24);

    // Even a hit in the first rows becomes the top row when the view does not fit.
    Search("hay");
    PlaceCaret(0, DATE_FLD, 0);
    // The previous hit left top at 24, where row 0 would mean the transaction "Needle".
    grid.top = 0;
    PressFindNext();
    ASSERT_FALSE(grid.shows.empty());
    EXPECT_EQ(grid.shows.back(), "top 0");
}

TEST_F(FindEngineTest, HitInAShortListIsFocusedWhereItStands)
{
    for (int i = 0; i < 10; ++i) {
        char key[9];
        std::snprintf(key, sizeof key, "200801%02d", i + 1);
        FillRecord(*list.Append()->record, {key, "", i == 6 ? "Needle" : "Hay", 1.0, 0.0, false});
    }
    Search("needle");
    PlaceCaret(2, DESCRIPTION_FLD, 0);
    PressFindNext();
    // Ten transactions fit on the page, so the grid stays at the top and the focus moves to row 6.
    EXPECT_EQ(grid.shows, (std::vector<std::string>{"page 6"}));
    EXPECT_EQ(Where(), "6 3 0-6");
}

TEST_F(FindEngineTest, CaretInTheBalanceFieldStartsAtTheNextTransaction)
{
    Add({{"20080205", "", "Rent", 900.0, 0.0, false}, {"20080210", "", "Rent", 900.0, 0.0, false}});
    Search("rent");
    PlaceCaret(0, BALANCE_FLD, 0);
    PressFindNext();
    // The first transaction holds the same text, but its description lies before the balance field
    // and so is behind the caret.
    EXPECT_EQ(Where(), "1 3 0-4");

    // The caret's offset in the balance does not carry over to the next date, where the
    // match at its start would otherwise be passed over and the search would wrap to the
    // first transaction's date.
    Search("02/");
    PlaceCaret(0, BALANCE_FLD, 6);
    PressFindNext();
    EXPECT_EQ(Where(), "1 1 0-3");
    EXPECT_TRUE(grid.messages.empty());
}

TEST_F(FindEngineTest, CaretInTheReconciledFieldSearchesTheDateFromItsStart)
{
    Add({{"20081231", "", "Rent", 900.0, 0.0, false}});
    Search("12");
    // The field takes no part in the search, so the position moves to the date and the offset 1 is
    // dropped. Kept, it would pass over the "12" at the start of "12/31/08".
    engine.SetPosition(0, RECONCILE_FLD, 1);
    EXPECT_EQ(engine.FieldState(), DATE_FLD);
    EXPECT_EQ(engine.MatchPosition(), -1);
    EXPECT_EQ(engine.MatchEnd(), -1);
    PlaceCaret(0, RECONCILE_FLD, 1);
    PressFindNext();
    EXPECT_EQ(Where(), "0 1 0-2");
}

TEST_F(FindEngineTest, SearchGoesOnFromTheCaretAcrossFields)
{
    Add({{"20080110", "110", "Check 110", 110.0, 0.0, false}});
    Search("110");
    // The date reads "01/10/08", which does not contain "110", so the first stop is the number.
    PlaceCaret(0, DATE_FLD, 0);
    PressFindNext();
    EXPECT_EQ(Where(), "0 2 0-3");
    PressFindNext();
    EXPECT_EQ(Where(), "0 3 6-9");
    PressFindNext();
    EXPECT_EQ(Where(), "0 4 0-3");
    PressFindNext();
    // The deposit is "0.00", so after the payment the search wraps to the number of the same
    // transaction.
    EXPECT_EQ(Where(), "0 2 0-3");
    EXPECT_TRUE(grid.messages.empty());
}

// A later transaction also holds the text, so a search that ignored the moved caret would
// land there instead of wrapping back to the same match.
TEST_F(FindEngineTest, CaretMovedBackFindsTheSameMatchAgain)
{
    Add({{"20080105", "", "Groceries", 40.0, 0.0, false},
         {"20080110", "", "Rent and rent", 900.0, 0.0, false},
         {"20080115", "", "Rent", 900.0, 0.0, false}});
    Search("rent");
    PlaceCaret(1, DESCRIPTION_FLD, 0);
    PressFindNext();
    EXPECT_EQ(Where(), "1 3 0-4");
    PressFindNext();
    EXPECT_EQ(Where(), "1 3 9-13");

    PlaceCaret(1, DESCRIPTION_FLD, 0);
    PressFindNext();
    EXPECT_EQ(Where(), "1 3 0-4");
    // Offset 5 is past the first match, which ends at 4, and before the second at 9.
    PlaceCaret(1, DESCRIPTION_FLD, 5);
    PressFindNext();
    EXPECT_EQ(Where(), "1 3 9-13");
    PressFindNext();
    EXPECT_EQ(Where(), "2 3 0-4");
    EXPECT_TRUE(grid.messages.empty());
}

TEST_F(FindEngineTest, AnotherAccountStartsFromItsFirstTransaction)
{
    Add({{"20080110", "", "Rent", 900.0, 0.0, false}, {"20080210", "", "Rent", 900.0, 0.0, false}});
    Search("rent");
    PlaceCaret(0, DESCRIPTION_FLD, 4);
    PressFindNext();
    EXPECT_EQ(Where(), "1 3 0-4");

    // The caret is placed on the second transaction, yet the changed path makes the search begin
    // at the first, where it finds the other "Rent".
    accountPath = "C:\\Accounts\\SAMPLE.TLR";
    PlaceCaret(1, DESCRIPTION_FLD, 0);
    PressFindNext();
    EXPECT_EQ(Where(), "0 3 0-4");

    // The same account again: the search goes on from the caret.
    PlaceCaret(1, DESCRIPTION_FLD, 0);
    PressFindNext();
    EXPECT_EQ(Where(), "1 3 0-4");
}

TEST_F(FindEngineTest, ViewChangeKeepsTheCaretPosition)
{
    Add({{"20080110", "", "Rent", 900.0, 0.0, false}, {"20080210", "", "Rent", 900.0, 0.0, false}});
    Search("rent");
    PlaceCaret(0, DESCRIPTION_FLD, 4);
    PressFindNext();
    EXPECT_EQ(Where(), "1 3 0-4");
    // The path changes here as well, but together with a change of view the search goes on from
    // the caret and stops at index 1. With the path alone changed, as in the test above, it would
    // start at index 0.
    grid.view = VIEW_CURRENT;
    accountPath = "C:\\Accounts\\SAMPLE.TLR";
    PlaceCaret(1, DESCRIPTION_FLD, 0);
    PressFindNext();
    EXPECT_EQ(Where(), "1 3 0-4");
}

TEST_F(FindEngineTest, NothingHappensWithoutTransactionsOrText)
{
    Search("rent");
    // The list is still empty at this press; the second press has a transaction but no search
    // text. Both must return without a message, a move of the grid or a change of focus.
    PressFindNext();
    Add({{"20080110", "", "Rent", 900.0, 0.0, false}});
    Search("");
    PressFindNext();
    EXPECT_TRUE(grid.messages.empty());
    EXPECT_TRUE(grid.shows.empty());
    EXPECT_TRUE(grid.focusedWindows.empty());
}

} // namespace
