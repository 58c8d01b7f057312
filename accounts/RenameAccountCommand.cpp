/*
 * Asks for a new name for the open account and has RenameAccount write the account file with it.
 * The saved state, the Undo history, the title and the listener are brought up to date only when
 * that write succeeds.
 */
#include "accounts/RenameAccountCommand.h"

#include "accounts/AccountLifeCycle.h"
#include "accounts/RenameAccountDialog.h"
#include "register/AccountFile.h"
#include "register/EditWindw.h"
#include "storage/AccountRename.h"
#include "storage/FileOps.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"

#include <cstring>
#include <string>

void RenameOpenAccount(HWND mainWindow)
{
    AccountState& account = g_AccountState;
    if (!account.m_IsOpen) {
        ShowMessageBox(mainWindow, "There is no open account.", "Rename Account");
        return;
    }
    const ACCOUNTDATA& header = account.m_Header;
    // The name field may be filled to its last byte without a terminator, so strnlen bounds the
    // copy.
    std::string currentName(header.accountName, strnlen(header.accountName, sizeof header.accountName));
    std::string newName;
    if (RunRenameAccountDialog(mainWindow, currentName, newName) == IDOK) {
        FileWriteResult written = RenameAccount(account.m_CurrentPath, account.m_Header, account.m_List, newName);
        if (written.ok) {
            // Everything in memory has been written; Undo starts again from here.
            account.ClearSavePending();
            account.StartHistory();
            SetMainTitle(mainWindow, 1);
            TellOpenAccountListener();
        } else if (written.error == FILE_ERROR_PATH_TOO_LONG) {
            ShowUnableToOpenMessage(account.m_CurrentPath);
        } else {
            ShowSaveFailedMessage();
        }
    }
    // Reached after success, failure and cancel alike; only the early return without an open
    // account skips it.
    g_EditWindw.FocusCell(-1, -1);
}
