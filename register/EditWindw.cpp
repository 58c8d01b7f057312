/*
 * Carries the open account's transactions into the grid of edit cells and back, and tracks which
 * row and field have the focus. LoadRows walks the list from a given node, notes in RowNodes which
 * transaction each row shows, and lets EditRecord turn the record into cell texts; CommitAllRows
 * reads the rows back through the same array. Under both, EditField wraps one edit control and
 * remembers the text last shown there. RowNodes and LastFilledRow are shared state: a refill has
 * to finish before the focus is placed, because LastFilledRow limits where the focus may go.
 */
#include "register/EditWindw.h"

#include "dates/DateValue.h"
#include "diag/Log.h"
#include "transactions/AccountState.h"
#include "transactions/Amount.h"
#include "ui/UiContext.h"

#include <cstdint>
#include <cstring>
#include <string>

HWND CellHandles[CELL_COUNT] = {};
WNDPROC SavedEditProc = nullptr;
HWND g_hScrollBar = nullptr;
EditWindw g_EditWindw;
TransactionNode* RowNodes[REGISTER_ROWS] = {};
int LastFilledRow = 0;

namespace {

// Copies a fixed-width record field, which need not be terminated, into a cell text.
void CopyField(char (&text)[FIELD_TEXT_SIZE], const char* field, size_t width)
{
    size_t length = strnlen(field, width);
    // One byte is kept for the terminator, so a field of 90 or more characters is cut to 89.
    if (length >= FIELD_TEXT_SIZE)
        length = FIELD_TEXT_SIZE - 1;
    memcpy(text, field, length);
    text[length] = '\0';
}

std::string WithoutTrailingSpaces(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

void AmountText(double amount, char (&text)[FIELD_TEXT_SIZE])
{
    // A zero amount leaves the cell empty instead of showing a zero.
    text[0] = '\0';
    if (amount != 0.0)
        FormatAmount(amount, text);
}

} // namespace

// ---- EditField ---------------------------------------------------------------------

void EditField::Init(int cellIndex, int kind)
{
    m_CellIndex = cellIndex;
    m_ControlId = CellControlId(cellIndex);
    m_Kind = kind;
}

// Init runs while the global g_EditWindw is constructed, before any cell exists, so the handle has
// to be looked up at each use and may still be null.
HWND EditField::Cell() const
{
    return CellHandles[m_CellIndex];
}

void EditField::ShowText(const char* text)
{
    CopyField(m_Text, text, FIELD_TEXT_SIZE);
    Show();
}

void EditField::Show()
{
    // The commas go into m_Text itself, so this must precede the copy below, or m_ShownText would
    // differ from what the control receives.
    if ((m_Kind == FIELD_AMOUNT && m_Text[0] != '\0') || m_Kind == FIELD_BALANCE)
        InsertThousandsCommas(m_Text);
    // ShowsOtherText compares the cell with this copy; without it the register's own update would
    // look like a change by the user.
    std::memcpy(m_ShownText, m_Text, sizeof m_ShownText);
    if (Cell())
        SendMessageA(Cell(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_Text));
}

bool EditField::IsEmpty() const
{
    return !Cell() || GetWindowTextLengthA(Cell()) == 0;
}

bool EditField::ShowsOtherText() const
{
    HWND cell = Cell();
    if (!cell)
        return false;
    // The length excludes the terminator, so one byte more is allocated for GetWindowTextA to
    // write it. The resize then cuts the string to the characters really copied: "Rent" is read
    // into 5 bytes and ends with a size of 4.
    std::string shown(static_cast<size_t>(GetWindowTextLengthA(cell)) + 1, '\0');
    shown.resize(static_cast<size_t>(GetWindowTextA(cell, &shown[0], static_cast<int>(shown.size()))));
    return WithoutTrailingSpaces(shown) != WithoutTrailingSpaces(std::string(m_ShownText));
}

void EditField::SetFocusToField()
{
    HWND cell = Cell();
    if (!cell)
        return;
    // SetFocus returns null on failure, but also when no window had the focus before. The error
    // code tells the two apart in the log, so a stale one is cleared first.
    SetLastError(0);
    HWND previous = SetFocus(cell);
    if (!previous)
        LogPrintf("EditWindw::SetFocusToField: FOCUS NOT SET  retHWND %i  error %i IsWindow %i",
                  static_cast<int>(reinterpret_cast<intptr_t>(previous)), static_cast<int>(GetLastError()),
                  IsWindow(cell) ? 1 : 0);
}

void EditField::SelectAll()
{
    if (Cell())
        SendMessageA(Cell(), EM_SETSEL, 0, -1);
}

int EditField::TakeAmountError()
{
    // Reading the error also clears it, so one refused amount is reported once.
    int error = m_AmountError;
    m_AmountError = 0;
    return error;
}

// ---- EditRecord --------------------------------------------------------------------

void EditRecord::Init(int row)
{
    // Indexed by field number, so the order must follow the columns: reconcile mark, date, number,
    // description, payment, deposit, balance.
    static const int kinds[REGISTER_FIELDS] = {FIELD_PLAIN,  FIELD_PLAIN,  FIELD_PLAIN,  FIELD_DESCRIPTION,
                                               FIELD_AMOUNT, FIELD_AMOUNT, FIELD_BALANCE};
    m_Row = row;
    m_FirstControlId = CellControlId(CellIndexOf(row, 0));
    for (int field = 0; field < REGISTER_FIELDS; ++field)
        Fields[field].Init(CellIndexOf(row, field), kinds[field]);
}

// Leaves the balance cell alone, since the balance belongs to the node and not to the record;
// callers follow up with ShowBalance or RefreshBalances. The one buffer can be reused because
// ShowText copies it.
void EditRecord::ShowRecord(const TransactionRecord& record)
{
    char text[FIELD_TEXT_SIZE];
    CopyField(text, record.reconciled, sizeof record.reconciled);
    Fields[RECONCILE_FLD].ShowText(text);
    CopyField(text, record.dateKey, sizeof record.dateKey);
    // An empty date key gives an empty cell and is not handed to SharedDate.
    Fields[DATE_FLD].ShowText(text[0] ? SharedDate.KeyToText(text) : "");
    CopyField(text, record.numberText, sizeof record.numberText);
    Fields[NUM_FLD].ShowText(text);
    CopyField(text, record.description, sizeof record.description);
    Fields[DESCRIPTION_FLD].ShowText(text);
    AmountText(record.payment, text);
    Fields[PAYMENT_FLD].ShowText(text);
    AmountText(record.deposit, text);
    Fields[DEPOSIT_FLD].ShowText(text);
}

void EditRecord::ShowBalance(double balance)
{
    char text[FIELD_TEXT_SIZE];
    FormatBalance(balance, text);
    Fields[BALANCE_FLD].ShowText(text);
}

void EditRecord::ClearRow()
{
    for (EditField& field : Fields)
        field.ShowText("");
    m_FocusField = DATE_FLD;
}

void EditRecord::SetRecordFocus(int field)
{
    // With -1 the row returns to the field it remembers itself, which can differ from the field
    // used in the row just left.
    if (field != -1)
        m_FocusField = field;
    Fields[m_FocusField].SetFocusToField();
    Fields[m_FocusField].SelectAll();
}

void EditRecord::SetFocusField(int field)
{
    if (field != -1)
        m_FocusField = field;
}

void EditRecord::ResetFocusField()
{
    m_FocusField = DATE_FLD;
}

int EditRecord::TakeErrorFlag()
{
    int flag = m_ErrorFlag;
    m_ErrorFlag = 0;
    return flag;
}

// ---- EditWindw ---------------------------------------------------------------------

EditWindw::EditWindw()
{
    for (int row = 0; row < REGISTER_ROWS; ++row)
        editR[row].Init(row);
    m_OpeningBalance.Init(OPENING_BALANCE_CELL, FIELD_BALANCE);
    m_EndingBalance.Init(ENDING_BALANCE_CELL, FIELD_BALANCE);
}

void EditWindw::LoadRows(TransactionNode* node)
{
    AccountState& account = g_AccountState;
    TransactionList& list = account.m_List;
    // Must come before ClearRowNodes, as RowNodes still tells which transaction the focused row
    // was showing.
    list.MoveEditedIntoPlace(RowNodes[m_Focus], account.m_TopRowIndex, account.m_ViewMode);

    // Counts up from -1 with each filled row and so ends as an index: three displayed transactions
    // leave it at 2.
    LastFilledRow = -1;
    ClearRowNodes();
    account.ComputeBalances();

    for (int row = 0; row < REGISTER_ROWS; ++row) {
        // Once the list is used up, node stays null for the remaining rows, so RowNodes has no
        // gaps between filled entries.
        while (node && !list.IsDisplayed(node, account.m_ViewMode))
            node = node->next;
        if (node) {
            RowNodes[row] = node;
            editR[row].ShowRecord(*node->record);
            editR[row].ShowBalance(node->balance);
            ++LastFilledRow;
            node = node->next;
        } else if (row > 0) {
            editR[row].ClearRow();
        } else {
            // Reached only in row 0, when nothing from node onward is displayed. The appended
            // blank gives the focus a row to rest on, and since node stays null the rows below are
            // cleared.
            TransactionNode* blank = list.Append();
            // The blank was not in the list at the first computation, so its balance has to be
            // worked out before it is shown.
            account.ComputeBalances();
            RowNodes[0] = blank;
            editR[0].ShowRecord(*blank->record);
            editR[0].ShowBalance(blank->balance);
            ++LastFilledRow;
            list.m_TopNode = blank;
            editR[0].m_FocusField = DATE_FLD;
            m_FocusField = DATE_FLD;
        }
    }
    ShowBalanceCells();
    // Has to run last, because it searches the refilled RowNodes for the entered record.
    ForgetEnteredRowUnlessShown();
}

void EditWindw::ShowBalances()
{
    g_AccountState.ComputeBalances();
    ShowBalanceCells();
}

void EditWindw::ShowBalanceCells()
{
    char text[FIELD_TEXT_SIZE];
    // Both cells can share the buffer, since ShowText copies the text before the next
    // FormatBalance overwrites it.
    m_OpeningBalance.ShowText(FormatBalance(g_AccountState.m_OpeningBalance, text));
    m_EndingBalance.ShowText(FormatBalance(g_AccountState.m_EndingBalance, text));
}

// Repeats the walk of LoadRows and rewrites RowNodes, so node must be the one the rows start from;
// otherwise a row would be tied to a different transaction than its texts show. LastFilledRow is
// not updated.
void EditWindw::RefreshBalances(TransactionNode* node)
{
    AccountState& account = g_AccountState;
    account.ComputeBalances();
    for (int row = 0; row < REGISTER_ROWS; ++row) {
        while (node && !account.m_List.IsDisplayed(node, account.m_ViewMode))
            node = node->next;
        RowNodes[row] = node;
        if (node) {
            editR[row].ShowBalance(node->balance);
            node = node->next;
        }
    }
    ShowBalanceCells();
}

void EditWindw::ClearAll()
{
    // Only bookkeeping: the keyboard focus does not move, and the row is limited to the filled
    // ones when the focus is next placed.
    m_Focus = 1;
    m_FocusField = NUM_FLD;
    for (EditRecord& row : editR) {
        row.ResetFocusField();
        row.ClearRow();
    }
    m_OpeningBalance.ShowText("");
    m_EndingBalance.ShowText("");
}

void EditWindw::ClearRowNodes()
{
    for (TransactionNode*& node : RowNodes)
        node = nullptr;
}

void EditWindw::FocusCell(int row, int field)
{
    PlaceFocusRow(row, field, true);
}

void EditWindw::PlaceFocus(int row, int field)
{
    PlaceFocusRow(row, field, false);
}

// The focus never rests on an empty row below the last transaction.
void EditWindw::PlaceFocusRow(int row, int field, bool moveKeyboardFocus)
{
    if (row != -1)
        m_Focus = row;
    // LastFilledRow is -1 until a row is filled; row 0 is then the limit, which keeps m_Focus a
    // valid index.
    int lastRow = LastFilledRow < 0 ? 0 : LastFilledRow;
    if (m_Focus < 0)
        m_Focus = 0;
    // With LastFilledRow at 4, a request for row 9 ends in row 4, on the date whatever field was
    // asked for.
    if (m_Focus > lastRow) {
        m_Focus = lastRow;
        field = DATE_FLD;
    }
    if (field != -1)
        m_FocusField = field;
    if (moveKeyboardFocus)
        editR[m_Focus].SetRecordFocus(field);
    else
        editR[m_Focus].SetFocusField(field);
    // If field was -1, the row used its own remembered field, so the grid's copy is taken from the
    // row to keep the two in step.
    m_FocusField = editR[m_Focus].m_FocusField;
    // Needs the final m_Focus, because it copies that row's transaction for Esc and for later
    // comparison.
    NoteRowEntered();
}

void EditWindw::ResetRowFocus(int row)
{
    if (row != -1)
        m_Focus = row;
    for (EditRecord& each : editR)
        each.ResetFocusField();
}

// Uses the recorded row and field, not the keyboard focus, so it gives the cell even while another
// window has the focus. Callers must expect null.
static HWND FocusedCellOf(const EditWindw& grid)
{
    if (grid.m_Focus < 0 || grid.m_Focus >= REGISTER_ROWS || grid.m_FocusField < 0 ||
        grid.m_FocusField >= REGISTER_FIELDS)
        return nullptr;
    return CellHandles[CellIndexOf(grid.m_Focus, grid.m_FocusField)];
}

void EditWindw::SelectInFocusedCell(int start, int end)
{
    if (HWND cell = FocusedCellOf(*this))
        SendMessageA(cell, EM_SETSEL, start, end);
}

bool EditWindw::GetFocusedSelection(int& start, int& end) const
{
    DWORD first = 0;
    DWORD last = 0;
    // The positions are fetched through pointers because the message's return value has only 16
    // bits for each. Without a cell both stay 0, which counts as no selection.
    if (HWND cell = FocusedCellOf(*this))
        SendMessageA(cell, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    start = static_cast<int>(first);
    end = static_cast<int>(last);
    return start < end;
}

bool EditWindw::GetSelectedText(int& start, int& end, std::string& text) const
{
    text.clear();
    if (!GetFocusedSelection(start, end))
        return false;
    HWND cell = FocusedCellOf(*this);
    std::string all(static_cast<size_t>(GetWindowTextLengthA(cell)) + 1, '\0');
    all.resize(static_cast<size_t>(GetWindowTextA(cell, &all[0], static_cast<int>(all.size()))));
    // substr throws when the start lies beyond the string, hence the test; an end beyond it is
    // merely cut. Positions 2 to 5 of "Grocery" give "oce".
    if (static_cast<size_t>(start) < all.size())
        text = all.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    return true;
}

int EditWindw::FocusedSelectionEnd() const
{
    int start = 0;
    int end = 0;
    GetFocusedSelection(start, end);
    return end;
}

bool EditWindw::ShowsNegativeBalance(int cellIndex) const
{
    // The remainder by 7 is the column and the quotient the row: cell 20 is column 6 of row 2, a
    // balance. A cell that shows no balance leaves field null and gives false.
    const EditField* field = nullptr;
    if (cellIndex == OPENING_BALANCE_CELL)
        field = &m_OpeningBalance;
    else if (cellIndex == ENDING_BALANCE_CELL)
        field = &m_EndingBalance;
    else if (cellIndex >= 0 && cellIndex < GRID_CELL_COUNT && cellIndex % REGISTER_FIELDS == BALANCE_FLD)
        field = &editR[cellIndex / REGISTER_FIELDS].Fields[BALANCE_FLD];
    // Relies on a negative balance being formatted with the minus as its first character.
    return field && field->m_ShownText[0] == '-';
}

int EditWindw::FocusedTextLength() const
{
    HWND cell = FocusedCellOf(*this);
    return cell ? GetWindowTextLengthA(cell) : 0;
}

// Showing a text empties the cell's undo, so what it can undo was typed since.
static HWND KeyboardFocusedCell()
{
    // Asks Windows instead of m_Focus, so the result is null whenever the focus is outside the
    // grid.
    HWND focus = GetFocus();
    for (int index = 0; focus && index < GRID_CELL_COUNT; ++index) {
        if (CellHandles[index] == focus)
            return focus;
    }
    return nullptr;
}

bool EditWindw::FocusedCellHasTyping() const
{
    HWND cell = KeyboardFocusedCell();
    return cell && SendMessageA(cell, EM_CANUNDO, 0, 0);
}

bool EditWindw::UndoTypingInFocusedCell()
{
    if (!FocusedCellHasTyping())
        return false;
    SendMessageA(KeyboardFocusedCell(), WM_UNDO, 0, 0);
    return true;
}

int EditWindw::ValidateRowDate(int row)
{
    editR[row].CheckDate();
    return editR[row].m_DateState;
}

int EditWindw::ProbeRowDate(int row)
{
    editR[row].ProbeDate();
    return editR[row].m_DateState;
}

int EditWindw::CommitAllRows()
{
    if (!g_AccountState.m_IsOpen)
        return 1;
    // An empty date stops the commit as well, since its state is 2 and not 1.
    if (ValidateRowDate(m_Focus) != DATE_STATE_VALID) {
        FocusCell(-1, -1);
        return 0;
    }
    // Stopping at the first null entry is enough, as no filled row follows one. GetInput returns
    // nonzero for a refusal, the reverse of this method's result, and the rows above a refused one
    // have been stored by then.
    for (int row = 0; row < REGISTER_ROWS && RowNodes[row]; ++row) {
        if (editR[row].GetInput(*RowNodes[row]->record)) {
            FocusCell(-1, -1);
            return 0;
        }
    }
    return 1;
}
