#include "register/CommandProcessor.h"

#include "diag/Log.h"
#include "register/AccountFile.h"
#include "register/EditWindw.h"
#include "register/FieldRules.h"
#include "register/GridCommand.h"
#include "register/RegisterView.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"

GridCommand g_GridCommand = {};

namespace {

// True while a command runs, so that messages caused by its own focus changes cannot start
// another.
bool g_Processing = false;

int TopRow()
{
    return g_AccountState.m_TopRowIndex;
}

// The top row index moved by the register, and the list's top node with it.
void SetTopRow(int index)
{
    g_AccountState.SetTopRow(index);
}

bool IsCurrentView()
{
    return g_AccountState.m_ViewMode == VIEW_CURRENT;
}

bool IsDisplayed(const TransactionNode* node)
{
    return g_AccountState.m_List.IsDisplayed(node, g_AccountState.m_ViewMode);
}

// The cell that has the keyboard focus, or the register's focused cell.
int FocusedCellIndex()
{
    // The control ID alone is not enough, since a control in another window may have the same one;
    // the handle must match the cell too.
    HWND focus = GetFocus();
    int index = focus ? GetDlgCtrlID(focus) - IDC_FIRST_CELL : -1;
    if (index >= 0 && index < CELL_COUNT && CellHandles[index] == focus)
        return index;
    return CellIndexOf(g_EditWindw.m_Focus, g_EditWindw.m_FocusField);
}

void ReleaseThumb(int position)
{
    if (!SendGridCommand(COMMAND_POINTER, POINTER_THUMB, 0, position))
        return;
    AccountState& account = g_AccountState;
    // A position outside the scroll range, which the scroll bar itself never sends, is
    // kept within the displayed transactions.
    int last = account.m_VisibleCount > 0 ? account.m_VisibleCount - 1 : 0;
    if (position > last)
        position = last;
    if (position < 0)
        position = 0;
    if (position < PAGE_ROWS && account.m_VisibleCount < PAGE_ROWS) {
        g_EditWindw.FocusCell(position, DATE_FLD);
    } else {
        account.SetTopRow(position);
        g_EditWindw.LoadRows(account.m_List.m_TopNode);
        g_EditWindw.FocusCell(0, DATE_FLD);
    }
    SendGridCommand(COMMAND_POINTER, POINTER_SETTLE, 0, position);
}

} // namespace

// ---- Senders ------------------------------------------------------------------------

int SendGridCommand(int kind, int subKind, int key, int index)
{
    // A nested command is dropped, not queued, and its sender gets 0, the same answer as for a
    // refused one.
    if (g_Processing)
        return 0;
    g_GridCommand = GridCommand{kind, {0, 0, 0}, subKind, key, index};
    // Whatever ends the command, an exception stopped at the cell procedure too, the next
    // one may start; rows read outside a command (by the menu guards) are left from the
    // focused field.
    struct ProcessingScope {
        ProcessingScope() { g_Processing = true; }
        ~ProcessingScope()
        {
            g_Processing = false;
            g_GridCommand.kind = 0;
        }
    } processing;
    return g_EditWindw.ProcessCommand(g_GridCommand);
}

int SendGridKey(int key, int cellIndex)
{
    return SendGridCommand(COMMAND_KEY, 0, key, cellIndex);
}

bool IsProcessingGridCommand()
{
    return g_Processing;
}

void RunScrollBarEvent(int code, int position)
{
    switch (code) {
    case SB_LINEUP:        SendGridKey(GRID_KEY_UP, FocusedCellIndex()); break;
    case SB_LINEDOWN:      SendGridKey(GRID_KEY_DOWN, FocusedCellIndex()); break;
    case SB_PAGEUP:        SendGridKey(GRID_KEY_PAGE_UP, FocusedCellIndex()); break;
    case SB_PAGEDOWN:      SendGridKey(GRID_KEY_PAGE_DOWN, FocusedCellIndex()); break;
    case SB_THUMBPOSITION: ReleaseThumb(position); break;
    default:               break;
    }
}

void InsertDateCommand()
{
    SendGridCommand(COMMAND_INSERT_DATE, 0, 0, 0);
}

void RestoreRowOnEscape()
{
    if (!g_Processing)
        g_EditWindw.RestoreFocusedRow();
}

// ---- The command processor ------------------------------------------------------------

int EditWindw::ProcessCommand(GridCommand command)
{
    bool open = g_AccountState.m_IsOpen;
    if (command.kind == COMMAND_INSERT_DATE) {
        if (open)
            editR[m_Focus].setDateField();
        return 0;
    }
    if (command.kind != COMMAND_KEY && command.kind != COMMAND_POINTER)
        return 0;
    if (open)
        NoteShownChanges();
    m_Result = 1;
    m_OnLastTransaction = ComputeOnLastTransaction();

    if (command.kind == COMMAND_POINTER && (command.subKind == POINTER_CLICK || command.subKind == POINTER_THUMB)) {
        if (!open)
            return 0;
        int result = 0;
        if (!RunPointerCommand(command, result))
            return result;
        g_GridCommand = command;
        m_OnLastTransaction = ComputeOnLastTransaction();
    }

    m_FocusField = editR[m_Focus].m_FocusField;
    if (command.kind == COMMAND_KEY && !VerifyBlankLastRow())
        return 1;
    if (command.kind == COMMAND_POINTER) {
        UpdateScrollBar();
        return 0;
    }
    editR[m_Focus].RunWindow(command);
    if (!CarryOutRowAction(command))
        return 0;
    UpdateScrollBar();
    return m_Result;
}

int EditWindw::FieldLeft() const
{
    return g_GridCommand.kind == COMMAND_KEY ? editR[m_Focus].m_PreviousFocusField : m_FocusField;
}

bool EditWindw::ComputeOnLastTransaction() const
{
    if (!FocusedRowIsLastTransaction())
        return false;
    // The bottom row is tested first because there is no row below it to look at.
    return m_Focus == BOTTOM_ROW || RowNodes[m_Focus + 1] == nullptr;
}

// ---- Recurring steps ------------------------------------------------------------------

// Reads the focused row into its transaction; on an error the user has been told and the
// focus goes back into the offending field.
bool EditWindw::ReadBack()
{
    EditRecord& row = editR[m_Focus];
    if (TransactionNode* node = RowNodes[m_Focus])
        row.GetInput(*node->record);
    // The row's flag decides, not the result of GetInput, so an error flagged earlier is caught as
    // well.
    if (row.TakeErrorFlag()) {
        FocusCell(-1, -1);
        return false;
    }
    return true;
}

// After a move within the row the focus goes back to the field that was left, which is
// the one the refusal is about.
bool EditWindw::ReadBackInRow()
{
    EditRecord& row = editR[m_Focus];
    if (TransactionNode* node = RowNodes[m_Focus])
        row.GetInput(*node->record);
    if (row.TakeErrorFlag()) {
        FocusCell(-1, row.m_PreviousFocusField);
        return false;
    }
    return true;
}

void EditWindw::ShowFocusedRecord()
{
    if (TransactionNode* node = RowNodes[m_Focus])
        editR[m_Focus].ShowRecord(*node->record);
}

// A changed row shows exactly what is stored and is saved at once. The save moves the
// edited transaction to its place while the rows still point at it, so the balances shown
// after it follow the new order.
void EditWindw::Store()
{
    AccountState& account = g_AccountState;
    if (!account.m_Dirty)
        return;
    TransactionNode* node = RowNodes[m_Focus];
    if (node)
        editR[m_Focus].ShowRecord(*node->record);
    SaveAccountFile(node);
    RefreshBalances(account.m_List.m_TopNode);
}

bool EditWindw::NoOverflow()
{
    // More than a test: each call recomputes the balances.
    return g_AccountState.ComputeBalances() == BALANCES_OK;
}

// Needed after every change of TopRow() and before ReloadRows, which fills the rows from the top
// node and not from the index.
void EditWindw::Position()
{
    g_AccountState.SetTop(g_AccountState.m_TopRowIndex);
}

void EditWindw::ReloadRows()
{
    LoadRows(g_AccountState.m_List.m_TopNode);
}

void EditWindw::Beep()
{
    MessageBeep(0);
}

void EditWindw::ClampFocusToFilledRows()
{
    // A short last page can end above the old focus: with LastFilledRow 3, a focus in row 10
    // becomes row 3.
    if (m_Focus > LastFilledRow)
        m_Focus = LastFilledRow;
}

// ---- The transaction a key or a click aims at -----------------------------------------

// Records, not nodes, are what move when an edited transaction goes to its place, so a
// transaction is followed by its record.
const TransactionRecord* EditWindw::FollowingRecord() const
{
    TransactionNode* node = RowNodes[m_Focus];
    for (node = node ? node->next : nullptr; node; node = node->next) {
        if (IsDisplayed(node))
            return node->record;
    }
    return nullptr;
}

const TransactionRecord* EditWindw::PrecedingRecord() const
{
    TransactionNode* node = RowNodes[m_Focus];
    for (node = node ? node->previous : nullptr; node; node = node->previous) {
        if (IsDisplayed(node))
            return node->record;
    }
    return nullptr;
}

int EditWindw::RowShowing(const TransactionRecord* record, int fallbackRow)
{
    if (!record)
        return fallbackRow;
    for (int row = 0; row < REGISTER_ROWS; ++row) {
        if (RowNodes[row] && RowNodes[row]->record == record)
            return row;
    }
    AccountState& account = g_AccountState;
    TransactionNode* node = account.m_List.m_Head;
    while (node && node->record != record)
        node = node->next;
    int index = account.m_List.DisplayIndexOf(node, account.m_ViewMode);
    if (index < 0)
        return fallbackRow;
    int row = index < TopRow() ? 0 : BOTTOM_ROW;
    SetTopRow(index - row);
    ReloadRows();
    return row;
}

// ---- The blank last transaction -------------------------------------------------------

bool EditWindw::FocusedRowIsLastTransaction() const
{
    return RowNodes[m_Focus] && RowNodes[m_Focus] == g_AccountState.m_List.m_Tail;
}

void EditWindw::RemoveBlankLastTransaction()
{
    TransactionList& list = g_AccountState.m_List;
    TransactionNode* tail = list.m_Tail;
    // The only transaction in the list stays, even when blank.
    if (!tail || !tail->previous)
        return;
    // Asked before the removal, after which the tail is a different node.
    bool wasTop = list.m_TopNode == tail;
    // Cleared first, so that no row keeps pointing at a node that has left the list.
    for (TransactionNode*& node : RowNodes) {
        if (node == tail)
            node = nullptr;
    }
    list.Remove(tail);
    // The displayed count bounds the scroll range and the thumb positions.
    g_AccountState.ComputeBalances();
    if (wasTop)
        g_AccountState.SetTop(g_AccountState.m_TopRowIndex);
}

// Moves the focus up one row without a check, so callers must make sure m_Focus is above 0.
void EditWindw::DropBlankLastRow()
{
    RemoveBlankLastTransaction();
    editR[m_Focus].ClearRow();
    --LastFilledRow;
    --m_Focus;
}

// Answers 0 only for a last transaction with something typed but no date. Having nothing to
// discard and having discarded the row both give 1.
int EditWindw::DiscardBlankLastRow()
{
    if (!g_AccountState.m_IsOpen)
        return 1;
    if (!FocusedRowIsLastTransaction())
        return 1;
    if (ProbeRowDate(m_Focus) != DATE_STATE_EMPTY)
        return 1;
    EditRecord& focused = editR[m_Focus];
    if (!focused.IsRecordEmpty()) {
        focused.GetInput(*RowNodes[m_Focus]->record);
        return 0;
    }
    LogPrintf("1 if (editR[m_Focus]->IsRecordEmpty())");
    RemoveBlankLastTransaction();
    focused.ClearRow();
    if (m_Focus > 0)
        --m_Focus;
    // The removed row was the last filled one, so the row that now has the focus takes its place.
    LastFilledRow = m_Focus;
    editR[m_Focus].m_FocusField = DATE_FLD;
    m_FocusField = DATE_FLD;
    SaveAccountFile(RowNodes[m_Focus]);
    return 1;
}

bool EditWindw::FocusedRowIsNewBlank()
{
    return FocusedRowIsNew() && !FocusedRowIsLastTransaction() && editR[m_Focus].IsRecordEmpty() &&
           ProbeRowDate(m_Focus) == DATE_STATE_EMPTY;
}

// The rows below move up one; the focus stays in the row, which now shows the transaction
// the new one was inserted before.
void EditWindw::RemoveNewBlank()
{
    AccountState& account = g_AccountState;
    TransactionNode* node = RowNodes[m_Focus];
    ClearRowNodes();
    account.m_List.Remove(node);
    account.ClearDirty();
    Position();
    ReloadRows();
    editR[m_Focus].m_FocusField = DATE_FLD;
    m_FocusField = DATE_FLD;
}

void EditWindw::DiscardNewBlankTransaction()
{
    if (!g_AccountState.m_IsOpen)
        return;
    EmptyNewRowWithoutTransaction();
    if (FocusedRowIsNewBlank()) {
        LogPrintf("EditWindw::DiscardNewBlankTransaction");
        RemoveNewBlank();
        FocusCell(-1, DATE_FLD);
    }
}

void EditWindw::NoteShownChanges()
{
    if (RowNodes[m_Focus] && editR[m_Focus].ShowsChangedText())
        g_AccountState.MarkDirty();
}

void EditWindw::StoreFocusedRowForLogoff()
{
    AccountState& account = g_AccountState;
    if (!account.m_IsOpen || !RowNodes[m_Focus])
        return;
    QuietMessages quiet;
    NoteShownChanges();
    EmptyNewRowWithoutTransaction();
    if (FocusedRowIsNewBlank()) {
        RemoveNewBlank();
        return;
    }
    // A blank last transaction goes as at every command; one with something typed but no
    // date is a row in error, like any other.
    if (!DiscardBlankLastRow() || !account.m_Dirty)
        return;
    TransactionNode* node = RowNodes[m_Focus];
    EditRecord& row = editR[m_Focus];
    TransactionRecord stored = *node->record;
    if (row.GetInput(*node->record)) {
        *node->record = stored;
        row.TakeErrorFlag();
        LogPrintf("EditWindw::StoreFocusedRowForLogoff: the focused row holds an error and was not stored");
        account.ClearDirty();
    }
}

int EditWindw::VerifyBlankLastRow()
{
    if (!g_AccountState.m_IsOpen)
        return 0;
    if (!FocusedRowIsLastTransaction() || ProbeRowDate(m_Focus) != DATE_STATE_EMPTY || editR[m_Focus].IsRecordEmpty())
        return 1;
    ValidateRowDate(m_Focus);
    return 0;
}

// ---- Clicks and the scroll thumb ------------------------------------------------------

bool EditWindw::RunPointerCommand(GridCommand& command, int& result)
{
    // Undoes CellIndexOf: index 38 is row 5, field 3. For the thumb the index is a scroll
    // position, which is why only clicks are compared with the focused row.
    int row = command.index / REGISTER_FIELDS;
    int field = command.index % REGISTER_FIELDS;
    result = 0;
    if (command.subKind == POINTER_CLICK && row == m_Focus) {
        if (field == m_FocusField) {
            // The cell already has the focus; 1 lets the click go on to the edit control, which
            // places the caret.
            result = 1;
            return false;
        }
        return ClickInFocusedRow(command, result);
    }
    return ClickInOtherRow(command, result);
}

// Finishes the click itself in every case, hence the false returns. The other field is reached
// only when the row has a valid date, reads without error and does not overflow the balances.
bool EditWindw::ClickInFocusedRow(GridCommand& command, int& result)
{
    int row = command.index / REGISTER_FIELDS;
    int field = command.index % REGISTER_FIELDS;
    if (ProbeRowDate(m_Focus) != DATE_STATE_VALID) {
        ValidateRowDate(m_Focus);
        return false;
    }
    if (!ReadBack())
        return false;
    ShowFocusedRecord();
    if (!NoOverflow()) {
        FocusCell(-1, -1);
        return false;
    }
    if (!PrepareClick(command)) {
        FocusCell(-1, -1);
        result = 1;
        return false;
    }
    if (!ReadBack())
        return false;
    ShowFocusedRecord();
    if (g_AccountState.m_Dirty) {
        if (!ReadBack())
            return false;
        ShowFocusedRecord();
    }
    m_Focus = row;
    m_FocusField = field;
    FocusCell(row, field);
    return false;
}

bool EditWindw::ClickInOtherRow(GridCommand& command, int& result)
{
    AccountState& account = g_AccountState;
    // A new row with nothing but a date in it is left as the blank it was.
    EmptyNewRowWithoutTransaction();
    switch (ProbeRowDate(m_Focus)) {
    case DATE_STATE_INVALID: ValidateRowDate(m_Focus); return false;
    case DATE_STATE_VALID:
        if (!ReadBack())
            return false;
        ShowFocusedRecord();
        if (!NoOverflow()) {
            FocusCell(-1, -1);
            return false;
        }
        if (!SettleRowBeforeLeaving(m_FocusField))
            return false;
        break;
    default:
        if (!m_OnLastTransaction && FocusedRowIsNewBlank()) {
            int removedRow = m_Focus;
            RemoveNewBlank();
            int clickedRow = command.index / REGISTER_FIELDS;
            if (clickedRow > removedRow)
                command.index -= REGISTER_FIELDS;
            break;
        }
        if (!m_OnLastTransaction) {
            ValidateRowDate(m_Focus);
            return false;
        }
        if (m_Focus == 0) {
            if (!VerifyBlankLastRow())
                return false;
        } else if (!editR[m_Focus].IsRecordEmpty()) {
            ValidateRowDate(m_Focus);
            return false;
        } else {
            DropBlankLastRow();
        }
        break;
    }
    if (command.subKind == POINTER_THUMB) {
        result = 1;
        return false;
    }

    int row = command.index / REGISTER_FIELDS;
    int field = command.index % REGISTER_FIELDS;
    if (PrepareClick(command)) {
        // The click aims at the transaction shown there, which the refilled rows may show
        // in another row once the edited one has gone to its place or out of the view.
        const TransactionRecord* aimed = RowNodes[row] ? RowNodes[row]->record : nullptr;
        TransactionNode* node = RowNodes[m_Focus];
        if (node && editR[m_Focus].GetInput(*node->record)) {
            FocusCell(-1, -1);
            return false;
        }
        ReloadRows();
        row = RowShowing(aimed, row);
        FocusCell(row, field);
        if (account.m_Dirty) {
            if (TransactionNode* shown = RowNodes[m_Focus]) {
                editR[m_Focus].GetInput(*shown->record);
                editR[m_Focus].ShowRecord(*shown->record);
            }
            RefreshBalances(account.m_List.m_TopNode);
            SaveAccountFile(RowNodes[m_Focus]);
            if (editR[m_Focus].m_FocusField == RECONCILE_FLD) {
                if (IsCurrentView()) {
                    ReloadRows();
                    row = RowShowing(aimed, row);
                } else {
                    ShowBalances();
                }
            }
        }
        m_Focus = row;
        m_FocusField = field;
        FocusCell(row, field);
        UpdateScrollBar();
        return false;
    }
    if (command.kind == COMMAND_POINTER)
        return false;
    FocusCell(-1, -1);
    return true;
}

// A nonzero result means an ordinary click. On 0 the caller must look at command.kind: unchanged,
// the cell was refused; COMMAND_KEY, the click has been rewritten and m_Focus already moved.
int EditWindw::PrepareClick(GridCommand& command)
{
    int row = command.index / REGISTER_FIELDS;
    int field = command.index % REGISTER_FIELDS;
    if (row > LastFilledRow + 1)
        return m_Result;
    if (row >= REGISTER_ROWS || field == BALANCE_FLD) {
        m_Result = 0;
        return 0;
    }
    if (row <= LastFilledRow) {
        DiscardBlankLastRow();
        return 1;
    }
    // The empty row just below the transactions: the click acts as Down in the last one. A
    // changed row left above it is stored first, so that its transaction goes to its place
    // and the rows show the records they hold before the last one is read.
    if (m_Focus != LastFilledRow && g_AccountState.m_Dirty) {
        Store();
        ReloadRows();
    }
    // With LastFilledRow 4, a click in row 5 becomes Down in row 4, and MoveDown then appends the
    // blank transaction.
    command.kind = COMMAND_KEY;
    command.reserved[0] = command.reserved[1] = command.reserved[2] = -1;
    command.subKind = 0;
    command.key = GRID_KEY_DOWN;
    m_Focus = LastFilledRow;
    m_FocusField = DATE_FLD;
    // This becomes the return value of ProcessCommand, so the original click is not passed on to
    // the edit control.
    m_Result = 0;
    return 0;
}

// ---- Row actions ----------------------------------------------------------------------

bool EditWindw::CarryOutRowAction(const GridCommand& command)
{
    int action = editR[m_Focus].m_RowAction;
    bool upward = action == ROW_UP || action == ROW_PAGE_UP || action == ROW_FIRST || action == ROW_LAST;
    bool downward = action == ROW_DOWN || action == ROW_PAGE_DOWN;
    // A new transaction with nothing but a date in it is no transaction: leaving it downward
    // leaves the blank row in its place, upward it goes as a blank one does.
    if ((upward || downward) && EmptyNewRowWithoutTransaction() && downward) {
        FocusCell(m_Focus, DATE_FLD);
        return true;
    }
    // Leaving a new transaction upward with nothing in it takes it away; the move then goes
    // on from the transaction it was inserted before.
    if (upward && editR[m_Focus].m_DateState == DATE_STATE_EMPTY && FocusedRowIsNewBlank())
        RemoveNewBlank();
    switch (action) {
    case ROW_DOWN:          return MoveDown(command);
    case ROW_UP:            return MoveUp();
    case ROW_PAGE_DOWN:     return MovePageDown();
    case ROW_PAGE_UP:       return MovePageUp();
    case ROW_FIRST:         return MoveToEnd(false);
    case ROW_LAST:          return MoveToEnd(true);
    case ROW_DATE_ACCEPTED: return AcceptDate();
    case ROW_NEXT_FIELD:    return MoveToNextField();
    case ROW_AMOUNT_ERROR:  FocusCell(-1, -1); return true;
    default:                return true;
    }
}

// Down keeps the column; Enter goes to the next row's date. Either goes to the transaction
// that followed the edited one, wherever storing the edit has moved the rows; below the last
// transaction a blank one is appended.
bool EditWindw::MoveDown(const GridCommand& command)
{
    AccountState& account = g_AccountState;
    if (!ReadBack() || !SettleRowBeforeLeaving(FieldLeft()))
        return false;
    bool dateKnown = editR[m_Focus].m_DateState != DATE_STATE_INVALID;
    const TransactionRecord* following = FollowingRecord();
    if (m_Focus == BOTTOM_ROW) {
        ReloadRows();
        if (dateKnown) {
            if (account.m_Dirty) {
                if (TransactionNode* node = RowNodes[BOTTOM_ROW]) {
                    editR[BOTTOM_ROW].ShowRecord(*node->record);
                    editR[BOTTOM_ROW].ShowBalance(node->balance);
                }
                SaveAccountFile(RowNodes[m_Focus]);
            }
            if (following) {
                m_Focus = RowShowing(following, BOTTOM_ROW);
            } else {
                if (RowNodes[BOTTOM_ROW]) {
                    SetTopRow(TopRow() + 1);
                    ReloadRows();
                }
                if (!RowNodes[BOTTOM_ROW]) {
                    account.m_List.Append();
                    m_FocusField = DATE_FLD;
                    Position();
                    ReloadRows();
                }
            }
        }
    } else if (LastFilledRow > m_Focus || dateKnown) {
        Store();
        m_Focus = RowShowing(following, m_Focus + 1);
        if (!RowNodes[m_Focus]) {
            account.m_List.Append();
            ReloadRows();
            m_FocusField = DATE_FLD;
            FocusCell(m_Focus, DATE_FLD);
            return true;
        }
    }
    ReloadRows();
    FocusCell(m_Focus, command.key == GRID_KEY_ENTER ? DATE_FLD : m_FocusField);
    return true;
}

bool EditWindw::MoveUp()
{
    if (m_OnLastTransaction && editR[m_Focus].m_DateState == DATE_STATE_EMPTY) {
        if (m_Focus > 0) {
            DropBlankLastRow();
            ReloadRows();
        } else if (TopRow() > 0) {
            SetTopRow(TopRow() - 1);
            ReloadRows();
        } else {
            Beep();
        }
        FocusCell(m_Focus, m_FocusField);
        return true;
    }
    if (!ReadBack())
        return false;
    if (editR[m_Focus].m_DateState != DATE_STATE_INVALID && NoOverflow()) {
        if (!SettleRowBeforeLeaving(FieldLeft()))
            return false;
        // Up goes to the transaction that preceded the edited one.
        const TransactionRecord* preceding = PrecedingRecord();
        Store();
        if (m_Focus > 0) {
            --m_Focus;
        } else if (TopRow() > 0) {
            SetTopRow(TopRow() - 1);
        } else {
            Beep();
        }
        Position();
        ReloadRows();
        m_Focus = RowShowing(preceding, m_Focus);
    }
    if (RowNodes[0] && RowNodes[0] == g_AccountState.m_List.m_Tail)
        m_FocusField = DATE_FLD;
    FocusCell(m_Focus, m_FocusField);
    return true;
}

bool EditWindw::MovePageDown()
{
    if (!ReadBack())
        return false;
    bool dateKnown = editR[m_Focus].m_DateState != DATE_STATE_INVALID;
    if ((m_Focus == BOTTOM_ROW || LastFilledRow > m_Focus || dateKnown) && NoOverflow()) {
        if (!SettleRowBeforeLeaving(FieldLeft()))
            return false;
        Store();
        if (LastFilledRow < BOTTOM_ROW) {
            Position();
            ReloadRows();
            m_Focus = LastFilledRow;
            ShowFocusedRecord();
        } else {
            SetTopRow(TopRow() + PAGE_ROWS);
            ReloadRows();
            ClampFocusToFilledRows();
        }
        FocusCell(m_Focus, DATE_FLD);
    }
    return true;
}

bool EditWindw::MovePageUp()
{
    if (m_OnLastTransaction && editR[m_Focus].m_DateState == DATE_STATE_EMPTY) {
        if (m_Focus == 0 && TopRow() == 0) {
            Beep();
        } else if (TopRow() == 0) {
            RemoveBlankLastTransaction();
            editR[m_Focus].ClearRow();
            --LastFilledRow;
            m_Focus = 0;
        } else {
            // The top node is found again once the blank transaction is gone.
            if (TopRow() < PAGE_ROWS) {
                RemoveBlankLastTransaction();
                SetTopRow(0);
            } else {
                SetTopRow(TopRow() - PAGE_ROWS);
                RemoveBlankLastTransaction();
                Position();
            }
            ReloadRows();
            ClampFocusToFilledRows();
        }
        FocusCell(m_Focus, DATE_FLD);
        return true;
    }
    if (!ReadBack())
        return false;
    if (editR[m_Focus].m_DateState != DATE_STATE_INVALID && NoOverflow()) {
        if (!SettleRowBeforeLeaving(FieldLeft()))
            return false;
        bool stored = g_AccountState.m_Dirty;
        Store();
        if (stored)
            ReloadRows();
        if (TopRow() == 0 && m_Focus == 0) {
            Beep();
            Position();
            ReloadRows();
        } else if (TopRow() == 0) {
            Position();
            ReloadRows();
            m_Focus = 0;
        } else if (TopRow() < PAGE_ROWS) {
            SetTopRow(0);
            m_Focus = 0;
            ReloadRows();
        } else {
            SetTopRow(TopRow() - PAGE_ROWS);
            ReloadRows();
            ClampFocusToFilledRows();
        }
        FocusCell(m_Focus, DATE_FLD);
    }
    return true;
}

// Ctrl+Home and Ctrl+End: the row is stored as for Up, then the first or the last
// transaction of the view gets the focus in the same field, scrolled into view as after a
// view change. A blank last transaction goes, as Up takes it away.
bool EditWindw::MoveToEnd(bool toLast)
{
    AccountState& account = g_AccountState;
    if (m_OnLastTransaction && editR[m_Focus].m_DateState == DATE_STATE_EMPTY) {
        RemoveBlankLastTransaction();
    } else {
        if (!ReadBack())
            return false;
        if (editR[m_Focus].m_DateState == DATE_STATE_INVALID || !NoOverflow() ||
            !SettleRowBeforeLeaving(FieldLeft())) {
            FocusCell(m_Focus, FieldLeft());
            return true;
        }
        Store();
    }
    account.ComputeBalances();
    if (toLast) {
        account.ApplyTopRowRule();
        m_Focus = account.m_VisibleCount > 0 ? account.m_VisibleCount - 1 - account.m_TopRowIndex : 0;
    } else {
        SetTopRow(0);
        m_Focus = 0;
    }
    ReloadRows();
    FocusCell(m_Focus, m_FocusField);
    return true;
}

bool EditWindw::AcceptDate()
{
    if (!ReadBackInRow())
        return false;
    // The result is not used: an overflow does not hold back an accepted date.
    if (editR[m_Focus].m_DateState != DATE_STATE_INVALID)
        g_AccountState.ComputeBalances();
    // Replaces the typed text with the stored form.
    ShowFocusedRecord();
    FocusCell(-1, -1);
    return true;
}

bool EditWindw::MoveToNextField()
{
    if (!ReadBackInRow())
        return false;
    ShowFocusedRecord();
    // On an overflow the focus returns to m_FocusField, the column noted before the key ran,
    // instead of going on to the field the row has moved to.
    if (NoOverflow())
        FocusCell(-1, -1);
    else
        FocusCell(m_Focus, m_FocusField);
    return true;
}
