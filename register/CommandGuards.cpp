/*
 * Settles the focused register row before a command runs. CheckForErrors and
 * CheckForErrorBeforeFind first deal with blank transactions, then share CheckRowAndSave, which
 * validates the row and saves whatever is still dirty. CheckForPendingSave stands apart and
 * repeats a save that failed earlier.
 */
#include "register/CommandGuards.h"

#include "diag/Log.h"
#include "register/AccountFile.h"
#include "register/EditWindw.h"
#include "register/RegisterAccess.h"
#include "storage/AcctInfoCreditCard.h"
#include "transactions/AccountState.h"

int ValidateFocusedRow(HWND)
{
    if (!g_AccountState.m_IsOpen)
        return 1;
    EditWindw& grid = g_EditWindw;
    // Marks the account dirty when the row shows changed text, so the m_Dirty test below also
    // catches edits not marked while typing.
    grid.NoteShownChanges();
    EditRecord& focused = grid.editR[grid.m_Focus];
    TransactionNode* node = RowNodes[grid.m_Focus];
    if (!focused.IsRecordEmpty() && node) {
        // A nonzero result means the row holds an error.
        if (focused.GetInput(*node->record)) {
            grid.FocusCell(-1, -1);
            return 0;
        }
        if (!grid.SettleRowBeforeLeaving(grid.m_FocusField))
            return 0;
    }
    // An empty row without a valid date is no transaction to go on with either; the blank
    // last transaction has had its own check.
    if (node && node != g_AccountState.m_List.m_Tail && focused.IsRecordEmpty() &&
        grid.ProbeRowDate(grid.m_Focus) != DATE_STATE_VALID) {
        grid.ValidateRowDate(grid.m_Focus);
        grid.FocusCell(-1, -1);
        return 0;
    }
    if (g_AccountState.m_Dirty) {
        if (!grid.CommitAllRows()) {
            focused.m_DateState = DATE_STATE_INVALID;
            return 0;
        }
        if (focused.TakeErrorFlag()) {
            grid.FocusCell(-1, -1);
            return 0;
        }
        // A failed save does not stop the command; the user has been told and the save stays
        // pending.
        SaveAccountFile(FocusedRowNode());
        // The save may have moved the edited transaction, so the rows are filled again.
        grid.LoadRows(g_AccountState.m_List.m_TopNode);
    }
    return 1;
}

namespace {

int CheckRowAndSave(HWND window, const char* logLine, bool reloadAfterSave)
{
    if (!ValidateFocusedRow(window)) {
        LogPrintf("%s", logLine);
        return 0;
    }
    if (g_AccountState.m_Dirty) {
        if (!g_EditWindw.CommitAllRows())
            return 0;
        SaveAccountFile(FocusedRowNode());
        if (reloadAfterSave)
            g_EditWindw.LoadRows(g_AccountState.m_List.m_TopNode);
    }
    return 1;
}

} // namespace

int CheckForErrors(HWND window)
{
    g_EditWindw.DiscardNewBlankTransaction();
    // Gives 0 when the last transaction has text but no date.
    if (!g_EditWindw.DiscardBlankLastRow())
        return 0;
    return CheckRowAndSave(window, "CheckForErrors( hWnd )", false);
}

int CheckForErrorBeforeFind(HWND window)
{
    g_EditWindw.DiscardNewBlankTransaction();
    // Also gives 0 when no account is open, where CheckForErrors would go on.
    if (!g_EditWindw.VerifyBlankLastRow())
        return 0;
    return CheckRowAndSave(window, "CheckForErrorBeforeFind - CheckForErrors( hWnd )", true);
}

int CheckForPendingSave()
{
    if (!IsSavePending())
        return 1;
    if (!SaveAccountFile(FocusedRowNode()))
        return 0;
    // SaveAccountFile reports only the account file, so the information file is checked by its own
    // flag.
    if (g_AcctInfoSavePending) {
        ShowAccountInfoNotSaved();
        return 0;
    }
    return 1;
}
