/*
 * Lets the user edit a copy of the open account's information texts and stores the copy under the
 * account's path only when the dialog ends with OK.
 */
#include "accounts/AccountInfoCommand.h"

#include "accounts/AccountInfoDialog.h"
#include "diag/Log.h"
#include "register/AccountFile.h"
#include "register/EditWindw.h"
#include "storage/AcctInfoCreditCard.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"

#include <string>

namespace {

const char CAPTION[] = "Account Info";

} // namespace

void EditAccountInfo(HWND mainWindow)
{
    if (!g_AccountState.m_IsOpen) {
        ShowMessageBox(mainWindow, "There is no open account.", CAPTION);
        return;
    }
    // Texts that could not be read are unknown: showing them empty would invite writing
    // empty texts over them.
    if (g_AcctInfoState == ACCT_INFO_UNREADABLE) {
        ShowMessageBox(mainWindow, "The account information of this account could not be read.", CAPTION);
        return;
    }
    // The dialog writes into this copy, so Cancel or a dialog that could not run leaves
    // g_AcctInfoTexts as it was.
    std::string texts[ACCT_INFO_TEXT_COUNT];
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
        texts[i] = g_AcctInfoTexts[i];
    if (RunAccountInfoDialog(mainWindow, texts) == IDOK) {
        AcctInfoSaveResult result = StoreAcctInfoTexts(g_AccountState.m_CurrentPath, texts);
        // The user is told only of a failed save; texts that were not written just leave a line in
        // the log.
        if (result == ACCT_INFO_SAVE_FAILED)
            ShowAccountInfoNotSaved();
        else if (result == ACCT_INFO_NOT_WRITTEN)
            LogPrintf("EditAccountInfo: the information of %s is kept in memory only", g_AccountState.m_CurrentPath);
    }
    g_EditWindw.FocusCell(-1, -1);
}
