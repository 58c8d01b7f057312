// The message with which the Find dialog's "Find Next" asks the main window to search,
// registered by its name "finddlg_Find" when the dialog is first shown.
#pragma once

#include <windows.h>

// Registers the message unless that has succeeded already; a failure is logged and the
// next showing of the dialog tries again.
void RegisterFindMessage();
// The message's identifier, or 0 while it is not registered.
UINT FindMessageId();
// Whether the main window's message is the find message.
bool IsFindMessage(UINT message);
