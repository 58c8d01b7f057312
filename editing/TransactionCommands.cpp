/*
 * Carries out the two commands on the transaction shown in the focused row. Each changes the list
 * held by g_AccountState, loads the rows again from the top node and then sets the focus.
 * Insertion first stores pending edits and afterwards only marks the account dirty, while deletion
 * saves straight away.
 */
#include "editing/TransactionCommands.h"

#include "register/AccountFile.h"
#include "register/EditWindw.h"
#include "register/RegisterAccess.h"
#include "register/RegisterView.h"
#include "transactions/AccountState.h"
#include "transactions/TransactionEdits.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

namespace {

const char DELETE_CAPTION[] = "Delete Transaction";
const char LAST_TRANSACTION_MESSAGE[] =
    "An account needs at least one transaction.\nThe transaction you are trying to delete is the "
    "last remaining transaction.\nEnter another transaction if you want to delete this transaction.";

// Shows the rows from the top node again and keeps the top row index on the transaction
// now in row 0, so that later refreshes and the scroll bar agree with the display.
void ShowRowsFromTop()
{
    AccountState& account = g_AccountState;
    g_EditWindw.LoadRows(account.m_List.m_TopNode);
    account.FollowTopRow(RowNodes[0]);
}

} // namespace

void NewTransaction()
{
    AccountState& account = g_AccountState;
    EditWindw& grid = g_EditWindw;
    if (!account.m_IsOpen)
        return;
    int row = grid.m_Focus;
    if (grid.ProbeRowDate(row) != DATE_STATE_VALID) {
        grid.LoadRows(account.m_List.m_TopNode);
        grid.FocusCell(row, -1);
        return;
    }
    if (!grid.CommitAllRows())
        return;
    // Pending changes are saved while the list does not yet hold the new transaction.
    if (account.m_Dirty)
        SaveAccountFile(FocusedRowNode());
    // Looked up after the commit and the save, so that a change they make to the rows is taken
    // into account.
    TransactionNode* shown = RowNodes[row];
    if (!shown || grid.ValidateRowDate(row) != DATE_STATE_VALID)
        return;
    InsertBeforeShown(account.m_List, shown, row == 0);
    account.MarkDirty();
    grid.LoadRows(account.m_List.m_TopNode);
    grid.FocusCell(row, DATE_FLD);
    UpdateScrollBar();
}

void DeleteTransaction()
{
    AccountState& account = g_AccountState;
    EditWindw& grid = g_EditWindw;
    if (!account.m_IsOpen)
        return;
    int row = grid.m_Focus;
    TransactionNode* shown = RowNodes[row];
    if (!shown)
        return;
    // The transaction one row below the focus; the last visible row has none, and the test keeps
    // the index inside RowNodes.
    TransactionNode* rowOne = row + 1 < REGISTER_ROWS ? RowNodes[row + 1] : nullptr;
    if (DeleteShownTransaction(account.m_List, shown, row == 0, rowOne, account.m_ViewMode) == DELETE_REFUSED_LAST) {
        ShowMessageBox(g_hWnd, LAST_TRANSACTION_MESSAGE, DELETE_CAPTION);
        grid.FocusCell(-1, -1);
        return;
    }
    // The rows let go of their nodes before loading, as one of them was showing the deleted
    // transaction.
    grid.ClearRowNodes();
    ShowRowsFromTop();
    // Focus moves one row up, from row 3 to row 2, but stays put in row 0.
    grid.FocusCell(row > 0 ? row - 1 : 0, DATE_FLD);
    SaveAccountFile(FocusedRowNode());
    UpdateScrollBar();
}

void OnDeleteTransactionCommand(HWND mainWindow)
{
    if (!g_AccountState.m_IsOpen)
        return;
    if (ShowMessageBox(mainWindow, "Are you sure?", DELETE_CAPTION, MB_YESNO | MB_ICONQUESTION) == IDYES)
        DeleteTransaction();
    else
        g_EditWindw.FocusCell(-1, -1);
}
