/*
 * Reads the row table at the current focus on each call.
 */
#include "register/RegisterAccess.h"

#include "register/EditWindw.h"

TransactionNode* FocusedRowNode()
{
    return RowNodes[g_EditWindw.m_Focus];
}
