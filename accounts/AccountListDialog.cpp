/*
 * Lets the user pick one account from a list and gives its path to the caller, for opening as well
 * as for deleting. ChooseFromAccountList builds the list, refuses an empty one, and lends it to
 * the modal dialog through a ListDialogState on its own stack. The dialog procedure only moves
 * m_Selection and shows the matching file name; after OK the function reads the entry at that
 * selection. The name and file name chosen also go into g_AccountState.
 */
#include "accounts/AccountListDialog.h"

#include "accounts/AccountList.h"
#include "diag/Log.h"
#include "resources/ResourceIds.h"
#include "transactions/AccountState.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

#include <cstring>

// The titles also select the dialog: ChooseFromAccountList compares the text with this one, and
// any other title gives the delete dialog.
const char OPEN_ACCOUNT_LIST_TITLE[] = "OPEN EXISTING ACCOUNT";
const char DELETE_ACCOUNT_LIST_TITLE[] = "DELETE EXISTING ACCOUNT";

namespace {

// Copies at most size - 1 bytes of a text that need not be terminated, zero-filling the rest.
void CopyText(char* destination, size_t size, const char* source, size_t sourceSize)
{
    std::memset(destination, 0, size);
    size_t length = strnlen(source, sourceSize);
    // Keeps one byte for the terminator: six characters going into four bytes are cut to three.
    std::memcpy(destination, source, length < size ? length : size - 1);
}

// What a list dialog works on: its number (1 or 3) and the list it shows.
struct ListDialogState {
    DialogId m_Id;
    AccountList* m_List;
};

ListDialogState* StateOf(HWND dialog)
{
    return reinterpret_cast<ListDialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Needs a list that is not empty and a selection from 1 to its size; selection 1 is element 0.
void ShowSelectedFileName(HWND dialog, const AccountList& list)
{
    const AccountListEntry& entry = list.m_Entries[static_cast<size_t>(list.m_Selection - 1)];
    SetDlgItemTextA(dialog, IDC_ACCOUNT_FILE_NAME, entry.m_FileName);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM initialValue)
{
    // StateOf reads this slot, so it is filled before anything else; until then StateOf gives
    // null.
    SetWindowLongPtrA(dialog, DWLP_USER, initialValue);
    ListDialogState* state = StateOf(dialog);
    PlaceDialog(dialog, state->m_Id, DIALOG_FONT_HEADING, 0);
    AccountList& list = *state->m_List;
    HWND listBox = GetDlgItem(dialog, IDC_ACCOUNT_LIST);
    for (const AccountListEntry& entry : list.m_Entries) {
        // Selections are matched to entries by position, so the list box must keep the order of
        // adding. With a sorting style it would pair names with the wrong files.
        LRESULT added = SendMessageA(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.m_Name));
        if (added == LB_ERR || added == LB_ERRSPACE)
            LogPrintf("AccountListDlgProc: LB_ADDSTRING failed");
    }
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the selection and the first file name are set here
    // by hand.
    list.m_Selection = 1;
    ShowSelectedFileName(dialog, list);
    SendMessageA(listBox, LB_SETCURSEL, 0, 0);
    SetFocus(listBox);
    return FALSE;
}

INT_PTR OnSelectionChange(HWND dialog)
{
    ListDialogState* state = StateOf(dialog);
    if (!state)
        return FALSE;
    AccountList& list = *state->m_List;
    LRESULT index = SendDlgItemMessageA(dialog, IDC_ACCOUNT_LIST, LB_GETCURSEL, 0, 0);
    // Without a valid index the former selection stays, which keeps m_Selection usable as a
    // subscript.
    if (index == LB_ERR || index < 0 || static_cast<size_t>(index) >= list.m_Entries.size())
        return TRUE;
    list.m_Selection = static_cast<int>(index) + 1;
    ShowSelectedFileName(dialog, list);
    return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id, int notification)
{
    switch (id) {
    case IDC_ACCOUNT_LIST:
        if (notification == LBN_SELCHANGE)
            return OnSelectionChange(dialog);
        // A double-click counts as OK; the click that selected the entry has already reported the
        // change of selection.
        if (notification == LBN_DBLCLK)
            EndDialog(dialog, IDOK);
        return TRUE;
    case IDOK:
    case IDCANCEL: EndDialog(dialog, id); return TRUE;
    default:       return FALSE;
    }
}

INT_PTR CALLBACK AccountListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("AccountListDlgProc", HandlePlainDialogMessage<OnInitDialog, OnCommand>, dialog, message,
                            wParam, lParam);
}

} // namespace

int ChooseFromAccountList(const char* title, char (&path)[PATH_BUFFER_SIZE])
{
    AccountList list;
    list.Build();
    // Guarantees the dialog at least one entry, on which its initial selection of 1 relies.
    if (list.m_Entries.empty()) {
        ShowMessageBox(g_hWnd, "There are no accounts to select. Create an account first.", "No Accounts Found");
        return 0;
    }
    // Both state and list are locals that the dialog only points to; they stay alive because the
    // modal call returns after the dialog has ended.
    ListDialogState state = {std::strcmp(title, OPEN_ACCOUNT_LIST_TITLE) == 0 ? DLG_OPEN_ACCOUNT : DLG_DELETE_ACCOUNT,
                             &list};
    int result = RunModalDialog(g_hWnd, state.m_Id, AccountListDlgProc, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK)
        return 0;
    const AccountListEntry& chosen = list.m_Entries[static_cast<size_t>(list.m_Selection - 1)];
    if (chosen.m_Path[0] == '\0')
        return 0;
    // Written only after OK, so on a result of 0 the caller's path and the chosen names in
    // g_AccountState are unchanged.
    CopyText(path, sizeof path, chosen.m_Path, sizeof chosen.m_Path);
    AccountState& account = g_AccountState;
    CopyText(account.m_ChosenName, sizeof account.m_ChosenName, chosen.m_Name, sizeof chosen.m_Name);
    CopyText(account.m_ChosenFileName, sizeof account.m_ChosenFileName, chosen.m_FileName, sizeof chosen.m_FileName);
    return 1;
}
