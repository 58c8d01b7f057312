// The process-wide state of the open account. The members are read anywhere; they change
// through the operations below, so every change of the open account's state can be found
// here. Only their own flows write the paths, the header and the view chosen at opening
// (the account life cycle, loading and Rename) and the balancing state (the Balance
// command).
#pragma once

#include "resources/ResourceIds.h"
#include "transactions/AccountRecords.h"
#include "transactions/CompletionIndex.h"
#include "transactions/PathBuffer.h"
#include "transactions/TransactionList.h"
#include "transactions/UndoHistory.h"

struct AccountState {
    AccountState() { m_List.SetObserver(&m_History); }

    // Transactions, views and balances.
    TransactionList m_List;
    ViewMode m_ViewMode = VIEW_CURRENT;
    int m_CheckedViewCommand = IDM_VIEW_CURRENT;
    int m_TopRowIndex = 0;
    int m_VisibleCount = 0;
    double m_OpeningBalance = 0.0;
    double m_EndingBalance = 0.0;
    bool m_Dirty = false;
    // A save that failed: the account in memory holds changes its file does not, until a
    // save succeeds.
    bool m_SavePending = false;
    // The descriptions the register proposes (IndexCompletions).
    CompletionIndex m_Completions;
    // The changes Undo and Redo take back and bring again; it watches the list.
    UndoHistory m_History;

    // The open account.
    char m_CurrentPath[PATH_BUFFER_SIZE] = {};
    char m_SelectedPath[PATH_BUFFER_SIZE] = {};
    char m_ChosenName[89] = {};
    char m_ChosenFileName[256] = {};
    ACCOUNTDATA m_Header = {};
    bool m_IsOpen = false;

    // Balancing against a statement: a BalancingState and the statement balance minus the
    // reconciled total.
    int m_BalancingState = 0;
    double m_Difference = 0.0;

    // Recomputes the list's balances into the members above; returns the BALANCES_ result.
    int ComputeBalances();
    // SetTop on the list with the current view.
    void SetTop(int n);
    // Makes the n-th displayed transaction the grid's top row: the top row index and the
    // list's top node.
    void SetTopRow(int n);
    // The top row rule: the last 18 displayed transactions fill rows 0 to 17 and row 18
    // stays free. Uses the visible count of the last ComputeBalances.
    void ApplyTopRowRule();
    // After the rows were filled from the list's top node: the top row index becomes that
    // of the transaction the top row shows (0 for none), the top node stays.
    void FollowTopRow(const TransactionNode* topRowNode);
    // A transaction the register reads with its R in the Current view stays displayed where
    // it is (TransactionList::HoldDisplayed).
    void HoldWhenReconciled(const TransactionRecord& record);
    // The transactions held displayed are hidden again. With an account open and something
    // held, recomputes and applies the top row rule; true when the grid is to be shown anew.
    bool ReleaseHeld();
    // The View menu change without the menu: moves the check, sets the view and, with an
    // account open, recomputes, applies the top row rule and sets the top node. The caller
    // redisplays the grid. Releases what was held displayed.
    void SetView(int command);

    // The register holds a change that the next save writes (set), or nothing left to
    // write: the save took it, or the row holds nothing worth saving (cleared).
    void MarkDirty() { m_Dirty = true; }
    void ClearDirty() { m_Dirty = false; }
    // Set while a save is under way and kept when it fails; cleared once the account file
    // holds what the list holds.
    void MarkSavePending() { m_SavePending = true; }
    void ClearSavePending() { m_SavePending = false; }
    // An account has been loaded or created into the members above; Undo starts from it.
    void MarkOpen()
    {
        m_IsOpen = true;
        StartHistory();
    }
    // Undo starts from the account as it is now: nothing to undo or redo.
    void StartHistory() { m_History.Start(m_Header); }
    // A write into a record of the list, for Undo: record holds the new bytes.
    void NoteRecordWritten(const TransactionRecord& record, const TransactionRecord& before)
    {
        m_History.NoteRecordWritten(m_List, record, before);
    }
    // At every save: what changed since the last one becomes the last change to undo.
    void CommitChange() { m_History.Commit(m_List, m_Header); }
    // Undo and Redo of the last change on the list and the header; shown is the transaction
    // it touched. False when the change could not be taken back (the history is emptied).
    bool UndoChange(TransactionNode*& shown) { return m_History.Undo(m_List, m_Header, shown); }
    bool RedoChange(TransactionNode*& shown) { return m_History.Redo(m_List, m_Header, shown); }
    // The descriptions the register proposes become those the list holds now; run when
    // the account is loaded and at every save.
    void IndexCompletions() { m_Completions.Build(m_List); }
    // No account open: the list, the completions and the history emptied, nothing visible,
    // nothing left to save. The header and the paths stay as they are.
    void Close();
};

extern AccountState g_AccountState;
