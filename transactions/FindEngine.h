// The search behind Edit > Find: the search state that lasts between presses of Find Next,
// and the walk over the open account's transactions, field by field as the register shows
// them, with or without case, whole words only or not, wrapping once to the first one.
#pragma once

#include "transactions/AccountRecords.h"
#include "transactions/TransactionList.h"

#include <string>

// Field state after the deposit: the next transaction is due, starting at its date.
constexpr int FIND_NEXT_TRANSACTION = 7;

// A window as the search passes it on; the Win32 side gives HWNDs.
using FindWindowHandle = void*;

// What one press of Find Next searches.
struct FindRequest {
    FindWindowHandle dialogWindow = nullptr;    // gets the focus back after "Cannot find"
    FindWindowHandle mainWindow = nullptr;      // owner of the message
    const TransactionList* list = nullptr;      // the open account's, or none
    ViewMode viewMode = VIEW_CURRENT;
    std::string accountPath;
};

// What the search needs of the register and of the windows around it.
class FindRegister {
public:
    virtual ~FindRegister() = default;

    // The focused cell's selection; text is the selected characters, or empty.
    virtual bool GetSelectedText(int& start, int& end, std::string& text) = 0;
    virtual void SelectInFocusedCell(int start, int end) = 0;
    virtual int FocusedSelectionEnd() = 0;
    // The length of the focused cell's text.
    virtual int FocusedTextLength() = 0;
    // How many transactions the view displays.
    virtual int DisplayedCount() = 0;
    // The whole view fits the grid: rows from the first displayed transaction, the focus
    // into row `row`, field `field`.
    virtual void ShowOnPage(int row, int field) = 0;
    // The transaction with display index `index` becomes the top row and gets the focus
    // in field `field`.
    virtual void ShowAtTop(int index, int field) = 0;
    virtual void UpdateScrollPos() = 0;
    virtual void ShowCannotFind(FindWindowHandle owner, const std::string& text) = 0;
    virtual void GiveFocus(FindWindowHandle window) = 0;
};

// The text the search looks at in one field of a transaction: the date in the current
// date format, the check number, the description, or an amount with two decimals and
// thousands commas (0.00 for zero). Other fields give the empty text.
std::string FindFieldText(const TransactionRecord& record, int field);

class FindEngine {
public:
    explicit FindEngine(FindRegister& view);

    // Edit > Find: the focused cell's selection is remembered, and a selected text becomes
    // the search text: the first time any selected text, after a search only text the user
    // selected, not the whole text the register selects on entering a cell nor the match
    // the search selected.
    void StartFromSelection();

    std::string GetSearchText() const { return m_SearchText; }
    void SetSearchText(const std::string& text) { m_SearchText = text; }
    void SetMatchCase(bool matchCase) { m_MatchCase = matchCase; }
    void SetWholeWord(bool wholeWord) { m_WholeWord = wholeWord; }

    // Where the next search starts: the transaction with display index row, the field
    // and the character position in it. The reconciled field means the date from its start.
    void SetPosition(int row, int field, int position);
    // One press of Find Next.
    void FindNext(const FindRequest& request);
    // Puts the range last selected by the search back into the register's focused cell.
    void SelectMatch();

    void ResetToTop(const std::string& accountPath);
    // At most two passes over the list: from the start position, then from the top.
    void RunSearch(const FindRequest& request);
    // One pass from the start row on; true on a match, which the register then shows.
    bool SearchList(const TransactionList& list, ViewMode view);
    // Tries the fields from the field state on; on a match the field state names the field.
    bool SearchTransaction(const TransactionRecord& record);
    // Searches one field text from the match position on; true on a match.
    bool SearchField(const std::string& fieldText);
    // Sets the match position and end to the next occurrence, or both to -1.
    void FindInText(const std::string& fieldText);
    // Whether the occurrence at the match position stands as a whole word; if not, the
    // match position moves one character on.
    bool IsWholeWord(const std::string& fieldText);

    int StartRow() const { return m_StartRow; }
    int FieldState() const { return m_FieldState; }
    int MatchPosition() const { return m_MatchPosition; }
    int MatchEnd() const { return m_MatchEnd; }
    int SelectionStart() const { return m_SelectionStart; }
    int SelectionEnd() const { return m_SelectionEnd; }

private:
    void ShowMatch(int index, int displayedCount);

    FindRegister& m_View;
    std::string m_SearchText;
    bool m_MatchCase = false;
    bool m_WholeWord = false;
    int m_StartRow = -1;
    int m_FieldState = FIND_NEXT_TRANSACTION;
    int m_MatchPosition = -1;
    int m_MatchEnd = -1;
    int m_SelectionStart = 0;
    int m_SelectionEnd = 0;
    std::string m_LastAccount;
    ViewMode m_LastView = VIEW_CURRENT;
    FindWindowHandle m_ReturnWindow = nullptr;

    // Where the caret really stood right after the last match was selected. A zero amount
    // shows as an empty cell, which cannot hold the selection of its 0.00, so a search
    // from that very caret goes on after the match instead of finding it again.
    bool m_HasShownMatch = false;
    int m_ShownRow = 0;
    int m_ShownField = 0;
    int m_ShownCaret = 0;
    int m_ShownMatchEnd = 0;
};
