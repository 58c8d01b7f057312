/*
 * Keeps the grid's rows, focus and scroll bar in step with the open account's list, loading rows
 * first and updating the bar last because its position depends on the focused row.
 */
#include "register/RegisterView.h"

#include "register/EditWindw.h"
#include "register/ScrollPosition.h"
#include "transactions/AccountState.h"

void UpdateScrollBar()
{
    int last = g_AccountState.m_VisibleCount > 0 ? g_AccountState.m_VisibleCount - 1 : 0;
    // No redraw here, since UpdateScrollPos redraws the bar; 25 visible transactions give the
    // range 0 to 24.
    SetScrollRange(g_hScrollBar, SB_CTL, 0, last, FALSE);
    UpdateScrollPos();
}

void UpdateScrollPos()
{
    int position = ScrollPositionFor(g_AccountState.m_VisibleCount, g_AccountState.m_TopRowIndex, g_EditWindw.m_Focus);
    SetScrollPos(g_hScrollBar, SB_CTL, position, TRUE);
}

void RefreshRegister(int refocus)
{
    if (!g_AccountState.m_IsOpen)
        return;
    g_AccountState.SetTop(g_AccountState.m_TopRowIndex);
    g_EditWindw.LoadRows(g_AccountState.m_List.m_TopNode);
    if (refocus)
        g_EditWindw.FocusCell(-1, -1);
    UpdateScrollBar();
}

void ShowRegisterFromTop(int focusField)
{
    if (!g_AccountState.m_IsOpen)
        return;
    // Unlike RefreshRegister, this does not call SetTop, so the list's top node must already be
    // right.
    g_EditWindw.LoadRows(g_AccountState.m_List.m_TopNode);
    g_EditWindw.FocusCell(LastFilledRow, focusField);
    UpdateScrollBar();
}
