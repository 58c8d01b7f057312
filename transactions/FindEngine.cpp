/*
 * Walks the displayed transactions of an account and looks for the search text in the date,
 * number, description, payment and deposit of each. FindNext starts RunSearch, which goes through
 * SearchList, SearchTransaction and SearchField down to FindInText. Start row, field state and
 * match position persist between searches and tell each level where to resume. They still name the
 * match after a hit, so SetPosition has to move them to the caret before the next FindNext, or the
 * same match is found again.
 */
#include "transactions/FindEngine.h"

#include "dates/DateValue.h"
#include "transactions/Amount.h"
#include "transactions/TransactionFields.h"

#include <cctype>
#include <cstring>

namespace {

// Fewer displayed transactions than this all fit the grid at once.
constexpr int ONE_PAGE_COUNT = 18;

std::string FixedText(const char* field, size_t width)
{
    // A field filled to its full width has no terminator, so the length is bounded by the width.
    return std::string(field, strnlen(field, width));
}

std::string AmountSearchText(double amount)
{
    // 1234.5 is searched as "1,234.50", so "1234" does not find it but "1,234" does.
    char text[AMOUNT_TEXT_SIZE];
    FormatAmount(amount, text);
    InsertThousandsCommas(text);
    return text;
}

std::string UpperCase(std::string text)
{
    // One character replaces one character, so a position found in the folded text holds in the
    // original too. The cast is needed because toupper is undefined for negative char values.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IsWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::string FindFieldText(const TransactionRecord& record, int field)
{
    switch (field) {
    case DATE_FLD: {
        std::string key = FixedText(record.dateKey, sizeof record.dateKey);
        return key.empty() ? key : std::string(SharedDate.KeyToText(key.c_str()));
    }
    case NUM_FLD:         return FixedText(record.numberText, sizeof record.numberText);
    case DESCRIPTION_FLD: return FixedText(record.description, sizeof record.description);
    case PAYMENT_FLD:     return AmountSearchText(record.payment);
    case DEPOSIT_FLD:     return AmountSearchText(record.deposit);
    default:              return std::string();
    }
}

FindEngine::FindEngine(FindRegister& view) : m_View(view)
{
}

void FindEngine::StartFromSelection()
{
    int start = 0;
    int end = 0;
    std::string selected;
    m_View.GetSelectedText(start, end, selected);
    // Compares with the range of the last match, so it must run before that range is overwritten
    // below.
    bool registersOwn = (start == 0 && end == m_View.FocusedTextLength()) ||
                        (m_HasShownMatch && start == m_SelectionStart && end == m_SelectionEnd);
    m_SelectionStart = start;
    m_SelectionEnd = end;
    if (!selected.empty() && (m_SearchText.empty() || !registersOwn))
        m_SearchText = selected;
}

void FindEngine::SetPosition(int row, int field, int position)
{
    // For example, "0.00" found in a zero payment ends at 4 while the caret stands at 0 in the
    // empty cell. Position 4 lies past the text, so the search goes on to the deposit.
    if (m_HasShownMatch && row == m_ShownRow && field == m_ShownField && position == m_ShownCaret)
        position = m_ShownMatchEnd;
    m_StartRow = row;
    m_FieldState = field;
    m_MatchPosition = position;
    m_MatchEnd = -1;
    // SearchTransaction's loop starts at the date; with the reconciled field as state it would
    // pass over the whole transaction.
    if (field == RECONCILE_FLD) {
        m_FieldState = DATE_FLD;
        m_MatchPosition = -1;
    }
}

void FindEngine::FindNext(const FindRequest& request)
{
    if (!request.list || !request.list->m_Head || m_SearchText.empty())
        return;
    m_ReturnWindow = request.dialogWindow;
    // The account is empty until the first search. Then, and after a change of view, the start
    // position is kept and only the account is noted.
    if (!m_LastAccount.empty() && m_LastView == request.viewMode) {
        if (request.accountPath != m_LastAccount)
            ResetToTop(request.accountPath);
    } else {
        m_LastAccount = request.accountPath;
    }
    RunSearch(request);
}

void FindEngine::SelectMatch()
{
    m_View.SelectInFocusedCell(m_SelectionStart, m_SelectionEnd);
}

void FindEngine::ResetToTop(const std::string& accountPath)
{
    m_LastAccount = accountPath;
    // Every display index is at least -1, so the next pass begins with the first displayed
    // transaction.
    m_StartRow = -1;
    m_FieldState = FIND_NEXT_TRANSACTION;
    m_MatchPosition = -1;
    m_MatchEnd = -1;
}

void FindEngine::RunSearch(const FindRequest& request)
{
    if (SearchList(*request.list, request.viewMode))
        return;
    ResetToTop(request.accountPath);
    // The second pass covers the whole list again, so a sole match just before the start position
    // is still found.
    if (SearchList(*request.list, request.viewMode))
        return;
    m_View.ShowCannotFind(request.mainWindow, "Cannot find \"" + m_SearchText + "\"");
    m_View.GiveFocus(m_ReturnWindow);
    SelectMatch();
}

bool FindEngine::SearchList(const TransactionList& list, ViewMode view)
{
    m_LastView = view;
    int index = 0;
    for (TransactionNode* node = list.m_Head; node; node = node->next) {
        if (!list.IsDisplayed(node, view))
            continue;
        // Rows above the start row are only counted. A row without a match leaves the field state
        // at the next transaction, so the following row begins at its date.
        if (index >= m_StartRow && SearchTransaction(*node->record)) {
            ShowMatch(index, m_View.DisplayedCount());
            return true;
        }
        ++index;
    }
    return false;
}

void FindEngine::ShowMatch(int index, int displayedCount)
{
    m_StartRow = index;
    m_SelectionStart = m_MatchPosition;
    m_SelectionEnd = m_MatchEnd;
    // With 17 displayed transactions the page stays put; with 18 the match becomes the top row.
    if (index < ONE_PAGE_COUNT && displayedCount < ONE_PAGE_COUNT)
        m_View.ShowOnPage(index, m_FieldState);
    else
        m_View.ShowAtTop(index, m_FieldState);
    SelectMatch();
    m_View.UpdateScrollPos();

    m_HasShownMatch = true;
    m_ShownRow = index;
    m_ShownField = m_FieldState;
    // Read back only after SelectMatch, since the cell may not have taken the selection.
    m_ShownCaret = m_View.FocusedSelectionEnd();
    m_ShownMatchEnd = m_MatchEnd;
}

bool FindEngine::SearchTransaction(const TransactionRecord& record)
{
    if (m_FieldState == FIND_NEXT_TRANSACTION)
        m_FieldState = DATE_FLD;
    while (m_FieldState >= DATE_FLD && m_FieldState <= DEPOSIT_FLD) {
        if (SearchField(FindFieldText(record, m_FieldState)))
            return true;
        ++m_FieldState;
        // The start position applies only to the first field tried.
        m_MatchPosition = 0;
    }
    // The caret of a field that is not searched (the balance) says nothing about where the
    // next transaction's date is to be searched.
    m_FieldState = FIND_NEXT_TRANSACTION;
    m_MatchPosition = -1;
    return false;
}

bool FindEngine::SearchField(const std::string& fieldText)
{
    if (m_MatchPosition == -1)
        m_MatchPosition = 0;
    for (;;) {
        FindInText(fieldText);
        if (m_MatchPosition == -1)
            return false;
        // Whole word "art" in "part art" is found at 1 and rejected, which moves the position to
        // 2; the next round finds it at 5. The position grows each round, so the loop ends.
        if (!m_WholeWord || IsWholeWord(fieldText))
            return true;
    }
}

void FindEngine::FindInText(const std::string& fieldText)
{
    std::string text = m_MatchCase ? fieldText : UpperCase(fieldText);
    std::string wanted = m_MatchCase ? m_SearchText : UpperCase(m_SearchText);
    size_t found = std::string::npos;
    if (m_MatchPosition >= 0 && static_cast<size_t>(m_MatchPosition) < text.size())
        found = text.find(wanted, static_cast<size_t>(m_MatchPosition));
    // An empty search text never matches, so IsWholeWord can rely on a first and last character.
    if (found == std::string::npos || wanted.empty()) {
        m_MatchPosition = -1;
        m_MatchEnd = -1;
        return;
    }
    m_MatchPosition = static_cast<int>(found);
    m_MatchEnd = static_cast<int>(found + wanted.size());
}

bool FindEngine::IsWholeWord(const std::string& fieldText)
{
    const size_t start = static_cast<size_t>(m_MatchPosition);
    const size_t end = static_cast<size_t>(m_MatchEnd);
    // An end of the search text that is no letter or digit is an edge by itself: "-b" counts as a
    // whole word in "a-b".
    bool leftEdge = !IsWordCharacter(m_SearchText.front()) || start == 0 || !IsWordCharacter(fieldText[start - 1]);
    bool rightEdge =
        !IsWordCharacter(m_SearchText.back()) || end >= fieldText.size() || !IsWordCharacter(fieldText[end]);
    if (leftEdge && rightEdge)
        return true;
    ++m_MatchPosition;
    return false;
}
