/*
 * Keeps the process's identifier for the find message, 0 until registration succeeds.
 */
#include "find/FindMessage.h"

#include "diag/Log.h"

namespace {

const char FIND_MESSAGE_NAME[] = "finddlg_Find";

UINT g_FindMessage = 0;

} // namespace

void RegisterFindMessage()
{
    if (g_FindMessage != 0)
        return;
    g_FindMessage = RegisterWindowMessageA(FIND_MESSAGE_NAME);
    if (g_FindMessage == 0)
        LogPrintf("error RegisterWindowMessage(FINDMESSGSTRING)");
}

UINT FindMessageId()
{
    return g_FindMessage;
}

bool IsFindMessage(UINT message)
{
    // Without the zero test, WM_NULL, which is 0, would match while nothing is registered.
    return g_FindMessage != 0 && message == g_FindMessage;
}
