/*
 * Keeps the view, the balances and the grid's top row of the open account in step with its
 * transaction list. A change of what is displayed runs ComputeBalances first and ApplyTopRowRule
 * second, because the rule reads the visible count that the first one stores.
 */
#include "transactions/AccountState.h"

AccountState g_AccountState;

int AccountState::ComputeBalances()
{
    BalanceSummary summary;
    int result = m_List.ComputeBalances(m_ViewMode, summary);
    m_OpeningBalance = summary.opening;
    m_EndingBalance = summary.ending;
    m_VisibleCount = summary.visibleCount;
    return result;
}

void AccountState::SetTop(int n)
{
    m_List.SetTop(n, m_ViewMode);
}

void AccountState::SetTopRow(int n)
{
    m_TopRowIndex = n;
    SetTop(n);
}

void AccountState::ApplyTopRowRule()
{
    SetTopRow(TopRowIndexFor(m_VisibleCount));
}

void AccountState::FollowTopRow(const TransactionNode* topRowNode)
{
    int index = m_List.DisplayIndexOf(topRowNode, m_ViewMode);
    // A negative index means the node is not displayed; the list's own top node is left alone
    // here.
    m_TopRowIndex = index < 0 ? 0 : index;
}

void AccountState::Close()
{
    m_IsOpen = false;
    m_Dirty = false;
    m_SavePending = false;
    m_List.Clear();
    m_Completions.Clear();
    // Runs after the list is emptied, so the history starts from the empty list.
    StartHistory();
    m_VisibleCount = 0;
}

void AccountState::HoldWhenReconciled(const TransactionRecord& record)
{
    if (m_ViewMode == VIEW_CURRENT && IsReconciled(record))
        m_List.HoldDisplayed(&record);
}

bool AccountState::ReleaseHeld()
{
    // The list lets go of its held transactions even when no account is open; only the recomputing
    // is skipped.
    if (!m_List.ReleaseHeld() || !m_IsOpen)
        return false;
    ComputeBalances();
    ApplyTopRowRule();
    return true;
}

void AccountState::SetView(int command)
{
    if (command != IDM_VIEW_ALL && command != IDM_VIEW_CURRENT)
        return;
    m_List.ReleaseHeld();
    m_CheckedViewCommand = command;
    m_ViewMode = command == IDM_VIEW_CURRENT ? VIEW_CURRENT : VIEW_ALL;
    if (!m_IsOpen)
        return;
    ComputeBalances();
    ApplyTopRowRule();
}
