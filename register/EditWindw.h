// The register: 19 rows of 7 edit cells over the open account's transaction list, the
// opening- and ending-balance cells, the focus, and the checks that read a row back into
// its transaction.
#pragma once

#include <windows.h>

#include <string>

#include "register/CellIndex.h"
#include "register/GridCommand.h"
#include "transactions/AccountRecords.h"

struct TransactionNode;

enum FieldKind {
    FIELD_PLAIN = 0,
    FIELD_DESCRIPTION = 1,
    FIELD_AMOUNT = 2,
    FIELD_BALANCE = 3,
};

enum DateState {
    DATE_STATE_INVALID = 0,
    DATE_STATE_VALID = 1,
    DATE_STATE_EMPTY = 2,
};

constexpr int FIELD_TEXT_SIZE = 90;
// A cell is read with room for 88 characters and the terminator.
constexpr int CELL_READ_SIZE = 89;
// A page is 18 rows; the bottom row is row 18.
constexpr int PAGE_ROWS = 18;
constexpr int BOTTOM_ROW = REGISTER_ROWS - 1;

// The register's controls, created by the main window: the 135 edit controls by cell
// index, the EDIT window procedure they had before the register subclassed them, and the
// scroll bar beside the rows.
extern HWND CellHandles[CELL_COUNT];
extern WNDPROC SavedEditProc;
extern HWND g_hScrollBar;

// One cell.
class EditField {
public:
    void Init(int cellIndex, int kind);
    HWND Cell() const;

    // Sets the text and shows it: amounts (when not empty) and balances with commas.
    void ShowText(const char* text);
    void Show();
    // Reads the cell into the field's text and destination (at least FIELD_TEXT_SIZE
    // bytes); an amount field is checked and cleaned by the register's amount rule.
    void GetInput(char* destination);
    bool IsEmpty() const;
    // Whether the cell shows other text than the register last put there, trailing spaces
    // aside: the user changed it, whatever keys did it.
    bool ShowsOtherText() const;
    void SetFocusToField();
    void SelectAll();
    int TakeAmountError();

    int m_ControlId = 0;
    char m_Text[FIELD_TEXT_SIZE] = {};
    // The text the register last showed in the cell.
    char m_ShownText[FIELD_TEXT_SIZE] = {};
    int m_CellIndex = 0;
    int m_KeyAction = 0;
    int m_Kind = FIELD_PLAIN;
    int m_AmountError = 0;
};

// One row.
class EditRecord {
public:
    void Init(int row);

    void ShowRecord(const TransactionRecord& record);
    void ShowBalance(double balance);
    void ClearRow();
    void SetRecordFocus(int field);
    void SetFocusField(int field);
    void ResetFocusField();
    int TakeErrorFlag();

    // Reads the whole row into record: 0 when it was valid and stored, 1 when a check
    // failed (the user has been told, and the error flag is set).
    int GetInput(TransactionRecord& record);
    // Checks the field that a key command leaves, may move m_FocusField, and sets the row
    // action that the command processor carries out.
    void RunWindow(const GridCommand& command);
    // True when every cell but the date is empty.
    bool IsRecordEmpty() const;
    // True when the Num, Description, Payment and Deposit cells hold nothing (spaces and a
    // zero amount count as nothing).
    bool HoldsNoTransaction() const;
    // True when a cell of the transaction (the balance aside) shows other text than the
    // register put there.
    bool ShowsChangedText() const;
    // The date checks: CheckDate tells the user about a bad date, ProbeDate tells nobody.
    void CheckDate();
    void ProbeDate();
    // Insert Date: today's date into the date cell, when the row's focus is there.
    void setDateField();

    int m_FirstControlId = 0;
    int m_DateState = DATE_STATE_VALID;
    int m_RowAction = 0;
    double m_Payment = 0.0;
    double m_Deposit = 0.0;
    int m_Row = 0;
    int m_FocusField = DATE_FLD;
    int m_PreviousFocusField = DATE_FLD;
    EditField Fields[REGISTER_FIELDS];
    int m_ErrorFlag = 0;

private:
    int ReadRowInto(TransactionRecord& record);
    int ReadDate();
    void ReadLeftDate();
    // The field check of Payment and Deposit; false when the amount was refused.
    bool CheckLeftAmount(int field);
    // The messages that refuse a row's content; each sets the error flag and returns 1.
    int RefuseReconcileMark();
    int RefuseDate();
    int RefuseAmount();
    int RefuseBalances(int balancesResult);
};

class EditWindw {
public:
    EditWindw();

    // Fills the 19 rows from node onward (the list's top node), hiding reconciled
    // transactions in the Current view; an empty view gets one blank transaction.
    void LoadRows(TransactionNode* node);
    // Recomputes the balances and shows the opening and ending balance.
    void ShowBalances();
    // Recomputes the balances and shows them in the rows from node on and under the grid,
    // leaving the rows' other texts as they are.
    void RefreshBalances(TransactionNode* node);
    // Reads every shown row back into its transaction; 1 on success.
    int CommitAllRows();
    // Empties every row and both balance cells.
    void ClearAll();
    void ClearRowNodes();
    // Moves the keyboard focus into a cell of the filled rows; -1 keeps the row or field.
    void FocusCell(int row, int field);
    // The bookkeeping of FocusCell without moving the keyboard focus.
    void PlaceFocus(int row, int field);
    // Makes row (unless -1) the focused row and puts every row's focus field on the date.
    void ResetRowFocus(int row);
    // The focused cell's text and selection, for Find: GetFocusedSelection and
    // GetSelectedText are true when something is selected; without a selection the end is
    // the caret position.
    void SelectInFocusedCell(int start, int end);
    bool GetFocusedSelection(int& start, int& end) const;
    bool GetSelectedText(int& start, int& end, std::string& text) const;
    int FocusedSelectionEnd() const;
    int FocusedTextLength() const;
    // The cell (a row's balance, the opening or the ending balance) shows a balance below
    // zero.
    bool ShowsNegativeBalance(int cellIndex) const;
    // Whether the cell with the keyboard focus was typed into since the register last
    // showed its text, and the edit control's own undo of that typing (Ctrl+Z in a cell).
    bool FocusedCellHasTyping() const;
    bool UndoTypingInFocusedCell();

    int ValidateRowDate(int row);
    int ProbeRowDate(int row);

    // The command processor: every key, click, wheel, scroll-bar and Insert Date event of
    // the register. For a click, nonzero lets the cell take the click; for the thumb,
    // nonzero lets the scroll go ahead.
    int ProcessCommand(GridCommand command);
    // The checks of a blank last transaction that guard the menu commands; 1 lets the
    // command go ahead.
    int DiscardBlankLastRow();
    int VerifyBlankLastRow();
    // A new transaction that was left without a date and with nothing typed is removed, as
    // a blank last transaction is; the guards run this first.
    void DiscardNewBlankTransaction();
    // What the focused row shows is what is stored: a cell whose text differs from what the
    // register showed makes the row modified.
    void NoteShownChanges();
    // At logoff: stores the focused row if it can be read without a message, and removes a
    // new transaction that has nothing in it. A row in error keeps its stored transaction.
    void StoreFocusedRowForLogoff();
    // The focused row's transaction was blank when the row was entered: one the register
    // has just appended or New Transaction inserted, not yet stored with anything in it.
    bool FocusedRowIsNew() const;
    // The focused row is new and holds no transaction, whatever its date.
    bool FocusedRowIsNewWithoutTransaction() const;
    // Before a changed row is stored as the focus leaves it: a stored transaction whose
    // row was emptied of it is put back; a reconciled one whose date or amount changed is
    // stored only if the user says so. False (the answer No): the row is put back and the
    // focus stays in it, in fieldLeft.
    bool SettleRowBeforeLeaving(int fieldLeft);
    // Esc: every cell of the focused row back as it was when the row was entered or last
    // stored, the caret in the same cell.
    void RestoreFocusedRow();
    // The rows changed: the entered row is forgotten when no row shows it any more.
    void ForgetEnteredRowUnlessShown();
    // A save stored the focused row's transaction.
    void NoteRowSaved();

    int m_FirstControlId = IDC_FIRST_CELL;
    int m_Focus = 0;
    int m_FocusField = DATE_FLD;
    int m_Result = 0;
    EditField m_EndingBalance;
    EditField m_OpeningBalance;
    EditRecord editR[REGISTER_ROWS];
    // The focused row shows the list's last transaction with an empty row below it;
    // computed at the start of every command.
    bool m_OnLastTransaction = false;
    // The focused row's transaction as it was when the row was entered or last stored, and
    // whose it is; the record is only compared, and forgotten once no row shows it.
    const TransactionRecord* m_EnteredRecord = nullptr;
    TransactionRecord m_EnteredCopy = {};

private:
    void ShowBalanceCells();
    void PlaceFocusRow(int row, int field, bool moveKeyboardFocus);
    // Notes the transaction of the focused row when the focus has come to another one.
    void NoteRowEntered();

    bool FocusedRowIsLastTransaction() const;
    bool ComputeOnLastTransaction() const;
    void RemoveBlankLastTransaction();
    // The focused row is a new transaction (not the last one) with no date and nothing else
    // in it.
    bool FocusedRowIsNewBlank();
    // Such a row is put back to the blank it was; true when that emptied it.
    bool EmptyNewRowWithoutTransaction();
    // The row's transaction as it was entered, shown again; false when the row shows
    // another one.
    bool PutBackFocusedRow();
    // The field a key command leaves (the one before RunWindow moved it), else the focused.
    int FieldLeft() const;
    // Removes the focused row's new transaction and shows the rows again from the top.
    void RemoveNewBlank();
    // Takes the blank last transaction out of the focused row and moves up to the row above.
    void DropBlankLastRow();

    // Steps of the command processor. ReadBack is false when the row held an error: the
    // user has been told, the focus is back in the field and the command stops.
    bool ReadBack();
    bool ReadBackInRow();
    void ShowFocusedRecord();
    void Store();
    bool NoOverflow();
    void Position();
    void ReloadRows();
    void Beep();
    void ClampFocusToFilledRows();

    // The transactions displayed after and before the focused row's, or null.
    const TransactionRecord* FollowingRecord() const;
    const TransactionRecord* PrecedingRecord() const;
    // The row that shows record once the rows have been refilled; a record displayed above
    // or below the rows is scrolled into the nearest row first. fallbackRow when record is
    // null or not displayed.
    int RowShowing(const TransactionRecord* record, int fallbackRow);

    // Clicks and the scroll thumb: true to go on with command turned into a key command (a
    // click on the empty row below the last transaction), else false with the result set.
    bool RunPointerCommand(GridCommand& command, int& result);
    bool ClickInFocusedRow(GridCommand& command, int& result);
    bool ClickInOtherRow(GridCommand& command, int& result);
    int PrepareClick(GridCommand& command);

    // The row actions; false when a read back stopped the command.
    bool CarryOutRowAction(const GridCommand& command);
    bool MoveDown(const GridCommand& command);
    bool MoveUp();
    bool MovePageDown();
    bool MovePageUp();
    bool AcceptDate();
    bool MoveToNextField();
    bool MoveToEnd(bool toLast);
};

extern EditWindw g_EditWindw;

// The transaction each row shows, or null for an empty row; after the first null entry
// every entry is null.
extern TransactionNode* RowNodes[REGISTER_ROWS];
// The last row that shows a transaction.
extern int LastFilledRow;

// The window procedure of every cell.
LRESULT CALLBACK CellProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam);
