/*
 * Loads and saves the account held in g_AccountState and tells the user what went wrong. A save
 * puts the edited transaction in its place, writes the account file and then the information file,
 * and tells the listener. m_SavePending and g_AcctInfoSavePending keep a failed write of either
 * file in mind, so that RetryPendingSave can repeat it later.
 */
#include "register/AccountFile.h"

#include "diag/Log.h"
#include "register/EditWindw.h"
#include "storage/AccountFileStore.h"
#include "storage/AcctInfoCreditCard.h"
#include "storage/FileOps.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

#include <cstdio>
#include <string>

namespace {

void (*g_OpenAccountListener)() = nullptr;

void ShowDamagedMessage(const char* path, int leftOut, const std::string& kept)
{
    std::string text = std::string("The account file ") + path + " was damaged. " + std::to_string(leftOut) +
                       " transactions could not be read and were left out.\n\nThe original file was kept as " + kept +
                       ".";
    ShowMessageBox(g_hWnd, text.c_str(), "Damaged Account File");
}

// Writes the account file and, whatever became of it, the information file beside it.
bool WriteOpenAccount(bool tellUser)
{
    AccountState& account = g_AccountState;
    account.CommitChange();
    // Set before the write and cleared only on success, so a write that fails or is cut short
    // leaves the save pending.
    account.MarkSavePending();
    FileWriteResult written = WriteAccountFile(account.m_CurrentPath, account.m_Header, account.m_List);
    if (written.ok) {
        account.ClearSavePending();
    } else {
        LogPrintf("SaveAccountFile: error %i\n%s", static_cast<int>(written.error), account.m_CurrentPath);
        // Only a path that is too long gets the message naming the path; every other error gets
        // the general save message, and its number goes to the log.
        if (tellUser && written.error == FILE_ERROR_PATH_TOO_LONG)
            ShowUnableToOpenMessage(account.m_CurrentPath);
        else if (tellUser)
            ShowSaveFailedMessage();
    }
    // The return value covers the account file alone; callers that care about this second file
    // look at g_AcctInfoSavePending.
    AcctInfoCreditCard().Save(account.m_CurrentPath);
    TellOpenAccountListener();
    return written.ok;
}

} // namespace

void SetOpenAccountListener(void (*listener)())
{
    // Replaces the previous listener; null leaves none, and TellOpenAccountListener then does
    // nothing.
    g_OpenAccountListener = listener;
}

void TellOpenAccountListener()
{
    if (g_OpenAccountListener)
        g_OpenAccountListener();
}

void ShowUnableToOpenMessage(const char* path)
{
    std::string text = std::string("Unable to open account ") + path + ".";
    ShowMessageBox(g_hWnd, text.c_str(), "File Read Error");
}

void ShowSaveFailedMessage()
{
    ShowMessageBox(g_hWnd,
                   "Cannot save Tillora data because there is not enough free disk space.\n"
                   "Delete files to free disk space and then try again.",
                   "Error Saving File");
}

void ShowAccountInfoNotSaved()
{
    std::string text =
        "The account information could not be saved to " + InfoFilePath(g_AccountState.m_CurrentPath) + ".";
    ShowMessageBox(g_hWnd, text.c_str(), "Account Info");
}

bool LoadAccountFile(const char* path)
{
    AccountState& account = g_AccountState;
    AccountReadResult result = ReadAccountFile(path, account.m_Header, account.m_List);
    switch (result.status) {
    case ACCOUNT_READ_OK:
        account.IndexCompletions();
        // A damaged file still counts as read: with leftOut 3 the user is told that 3 transactions
        // are missing, and the account opens with the rest.
        if (result.leftOut > 0)
            ShowDamagedMessage(path, result.leftOut, result.damagedCopy);
        return true;
    case ACCOUNT_READ_NOT_ACCOUNT:
        ShowMessageBox(g_hWnd, "This is not a Tillora file or the file has been damaged.", "File Type Error");
        return false;
    case ACCOUNT_READ_UNREADABLE:
        LogPrintf("LoadAccountFile: status %i, error %i\n%s", static_cast<int>(result.file.status),
                  static_cast<int>(result.file.error), path);
        ShowUnableToOpenMessage(path);
        return false;
    case ACCOUNT_READ_DAMAGE_NOT_KEPT: ShowUnableToOpenMessage(path); return false;
    }
    // Reached only by a status outside the cases above, which counts as a failure.
    return false;
}

bool SaveAccountFile(TransactionNode* edited)
{
    AccountState& account = g_AccountState;
    // Done before the write, so that the file receives the transactions in their new order.
    account.m_List.MoveEditedIntoPlace(edited, account.m_TopRowIndex, account.m_ViewMode);
    account.IndexCompletions();
    // Cleared before the outcome of the write is known: from here on m_SavePending, not m_Dirty,
    // stands for changes the file lacks.
    account.ClearDirty();
    g_EditWindw.NoteRowSaved();
    if (!account.m_IsOpen) {
        ShowMessageBox(g_hWnd, "There is no open account to save.", "File Error");
        return false;
    }
    return WriteOpenAccount(true);
}

bool IsSavePending()
{
    const AccountState& account = g_AccountState;
    // Without an open account nothing is pending, whatever the two flags hold.
    return account.m_IsOpen && (account.m_SavePending || g_AcctInfoSavePending);
}

bool RetryPendingSave(TransactionNode* edited)
{
    AccountState& account = g_AccountState;
    if (!IsSavePending())
        return true;
    account.m_List.MoveEditedIntoPlace(edited, account.m_TopRowIndex, account.m_ViewMode);
    // Writes both files even if only one was pending. The flag is read after the write because the
    // information file's save runs inside it; account written but information file failed gives
    // false.
    return WriteOpenAccount(false) && !g_AcctInfoSavePending;
}
