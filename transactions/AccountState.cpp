/*
 * Keeps the account's stored balances, visible row count and top row in step with the chosen view.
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

void AccountState::SetView(int command)
{
    if (command != IDM_VIEW_ALL && command != IDM_VIEW_CURRENT)
        return;
    m_CheckedViewCommand = command;
    m_ViewMode = command == IDM_VIEW_CURRENT ? VIEW_CURRENT : VIEW_ALL;
    // Without an open account only the choice is stored. Otherwise the balances come first,
    // because the top row depends on the visible count.
    if (!m_IsOpen)
        return;
    ComputeBalances();
    m_TopRowIndex = TopRowIndexFor(m_VisibleCount);
    SetTop(m_TopRowIndex);
}
