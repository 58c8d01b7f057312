// The process-wide state of the open account.
#pragma once

#include "resources/ResourceIds.h"
#include "transactions/AccountRecords.h"
#include "transactions/PathBuffer.h"
#include "transactions/TransactionList.h"

struct AccountState {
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
    // The View menu change without the menu: moves the check, sets the view and, with an
    // account open, recomputes, applies the top row rule and sets the top node. The caller
    // redisplays the grid.
    void SetView(int command);
};

extern AccountState g_AccountState;
