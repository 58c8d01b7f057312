// The register: 19 rows of 7 edit cells over the open account's transaction list, the
// opening- and ending-balance cells, the focus, and the checks that read a row back into
// its transaction.
#pragma once

#include <windows.h>

#include <string>

#include "register/CellIndex.h"
#include "storage/AccountRecords.h"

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

// The 135 edit controls by cell index (created by the main window), and the EDIT window
// procedure they had before the register subclassed them.
extern HWND CellHandles[CELL_COUNT];
extern WNDPROC SavedEditProc;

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
    void SetFocusToField();
    void SelectAll();
    int TakeAmountError();

    int m_ControlId = 0;
    char m_Text[FIELD_TEXT_SIZE] = {};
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
    // True when every cell but the date is empty.
    bool IsRecordEmpty() const;
    // The date checks: CheckDate tells the user about a bad date, ProbeDate tells nobody.
    void CheckDate();
    void ProbeDate();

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
    int ReadDate();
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
    void ShowBalances();
    void ClearRowNodes();
    // Moves the keyboard focus into a cell of the filled rows; -1 keeps the row or field.
    void FocusCell(int row, int field);
    // The focused cell's text and selection, for Find: GetFocusedSelection and
    // GetSelectedText are true when something is selected; without a selection the end is
    // the caret position.
    void SelectInFocusedCell(int start, int end);
    bool GetFocusedSelection(int& start, int& end) const;
    bool GetSelectedText(int& start, int& end, std::string& text) const;
    int FocusedSelectionEnd() const;

    int ValidateRowDate(int row);
    int ProbeRowDate(int row);
    // Reads every shown row back into its transaction; 1 on success.
    int CommitAllRows();
    // The checks of a blank last transaction that guard the menu commands; 1 lets the
    // command go ahead.
    int DiscardBlankLastRow();
    int VerifyBlankLastRow();

    int m_FirstControlId = FIRST_CELL_ID;
    int m_Focus = 0;
    int m_FocusField = DATE_FLD;
    int m_Result = 0;
    EditField m_EndingBalance;
    EditField m_OpeningBalance;
    EditRecord editR[REGISTER_ROWS];

private:
    bool FocusedRowIsLastTransaction() const;
    void RemoveBlankLastTransaction();
};

extern EditWindw g_EditWindw;

// The transaction each row shows, or null for an empty row; after the first null entry
// every entry is null.
extern TransactionNode* RowNodes[REGISTER_ROWS];
// The last row that shows a transaction.
extern int LastFilledRow;

// The window procedure of every cell.
LRESULT CALLBACK CellProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam);
