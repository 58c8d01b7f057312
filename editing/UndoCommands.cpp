#include "editing/UndoCommands.h"

#include "diag/Log.h"
#include "register/AccountFile.h"
#include "register/CommandGuards.h"
#include "register/EditWindw.h"
#include "register/RegisterAccess.h"
#include "register/RegisterView.h"
#include "resources/ResourceIds.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"

#include <string>

namespace {

// The focused row holds typing that the guards would store as a change of its own.
bool RowHasTyping()
{
    const AccountState& account = g_AccountState;
    if (!account.m_IsOpen)
        return false;
    EditWindw& grid = g_EditWindw;
    return grid.FocusedCellHasTyping() || grid.editR[grid.m_Focus].ShowsChangedText() ||
           account.m_History.HasOpenChange();
}

void SetMenuItem(HMENU menu, UINT command, const std::string& text, bool enabled)
{
    MENUITEMINFOA item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING | MIIM_STATE;
    item.fState = enabled ? MFS_ENABLED : MFS_GRAYED;
    item.dwTypeData = const_cast<char*>(text.c_str());
    if (!SetMenuItemInfoA(menu, command, FALSE, &item))
        LogPrintf("UpdateUndoMenu: SetMenuItemInfo %u: error %lu", command, GetLastError());
}

// The transaction in the focused row, scrolled into view; where the view hides it, the
// next one it shows, else the last.
void ShowTransaction(const TransactionNode* node)
{
    AccountState& account = g_AccountState;
    EditWindw& grid = g_EditWindw;
    account.ComputeBalances();
    int index = -1;
    int displayed = 0;
    bool reached = false;
    for (const TransactionNode* n = account.m_List.m_Head; n; n = n->next) {
        reached = reached || n == node;
        if (account.m_ViewMode == VIEW_CURRENT && IsReconciled(*n->record))
            continue;
        if (reached) {
            index = displayed;
            break;
        }
        ++displayed;
    }
    if (index < 0)
        index = displayed - 1;
    if (index < 0) {
        account.ApplyTopRowRule();
        grid.LoadRows(account.m_List.m_TopNode);
        grid.FocusCell(LastFilledRow, DATE_FLD);
        UpdateScrollBar();
        return;
    }
    int top = account.m_TopRowIndex;
    if (index < top)
        top = index;
    else if (index > top + PAGE_ROWS - 1)
        top = index - (PAGE_ROWS - 1);
    account.SetTopRow(top);
    grid.LoadRows(account.m_List.m_TopNode);
    grid.FocusCell(index - top, DATE_FLD);
    UpdateScrollBar();
}

// The row being edited is stored, and whatever else changed since the last save is kept
// as a change of its own, so that the history's last change is the last the file took.
bool StoreEverything(HWND mainWindow)
{
    if (!CheckForErrors(mainWindow))
        return false;
    if (g_AccountState.m_History.HasOpenChange())
        SaveAccountFile(FocusedRowNode());
    return true;
}

// The history's change applied to the list and the header, saved at once.
void ApplyAndShow(HWND mainWindow, bool undo)
{
    AccountState& account = g_AccountState;
    EditWindw& grid = g_EditWindw;
    // The rows' transactions may go.
    grid.ClearRowNodes();
    grid.ForgetEnteredRowUnlessShown();
    TransactionNode* shown = nullptr;
    if (!(undo ? account.UndoChange(shown) : account.RedoChange(shown))) {
        LogPrintf("%s: the account does not hold what the change left", undo ? "Undo" : "Redo");
        ShowMessageBox(mainWindow, undo ? "The last change could not be undone." : "The change could not be redone.",
                       undo ? "Undo" : "Redo");
        RefreshRegister(1);
        return;
    }
    SaveAccountFile(nullptr);
    ShowTransaction(shown);
}

} // namespace

void UndoLastChange(HWND mainWindow, bool fromKeys)
{
    if (!g_AccountState.m_IsOpen)
        return;
    if (fromKeys && g_EditWindw.UndoTypingInFocusedCell())
        return;
    if (!StoreEverything(mainWindow))
        return;
    if (g_AccountState.m_History.CanUndo())
        ApplyAndShow(mainWindow, true);
    else
        g_EditWindw.FocusCell(-1, -1);
}

void RedoLastChange(HWND mainWindow)
{
    if (!g_AccountState.m_IsOpen || !StoreEverything(mainWindow))
        return;
    if (g_AccountState.m_History.CanRedo())
        ApplyAndShow(mainWindow, false);
    else
        g_EditWindw.FocusCell(-1, -1);
}

void UpdateUndoMenu(HMENU menu)
{
    const AccountState& account = g_AccountState;
    const UndoHistory& history = account.m_History;
    bool typing = RowHasTyping();
    bool canUndo = account.m_IsOpen && (typing || history.CanUndo());
    std::string undo = "&Undo";
    if (canUndo)
        undo = undo + " " + (typing ? "Typing" : ChangeName(history.UndoKind()));
    SetMenuItem(menu, IDM_UNDO, undo + "\tCtrl+Z", canUndo);
    bool canRedo = account.m_IsOpen && !typing && history.CanRedo();
    std::string redo = "&Redo";
    if (canRedo)
        redo = redo + " " + ChangeName(history.RedoKind());
    SetMenuItem(menu, IDM_REDO, redo + "\tCtrl+Y", canRedo);
}
