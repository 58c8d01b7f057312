#include "accounts/AccountList.h"

#include "diag/Log.h"
#include "resources/ResourceIds.h"
#include "storage/AccountFile.h"
#include "storage/AccountFileCodec.h"
#include "storage/AccountFolderRules.h"
#include "storage/AccountPaths.h"
#include "storage/SafeFile.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"
#include "ui/UiContext.h"

#include <cstring>
#include <string>
#include <vector>

const char OPEN_ACCOUNT_LIST_TITLE[] = "OPEN EXISTING ACCOUNT";
const char DELETE_ACCOUNT_LIST_TITLE[] = "DELETE EXISTING ACCOUNT";

namespace {

// Copies at most size - 1 bytes of a text that need not be terminated, zero-filling the rest.
void CopyText(char* destination, size_t size, const char* source, size_t sourceSize)
{
    std::memset(destination, 0, size);
    size_t length = strnlen(source, sourceSize);
    std::memcpy(destination, source, length < size ? length : size - 1);
}

// A ".TLR" file of the account folder with its first 128 bytes, when they could be read.
struct ScannedFile {
    AccountFolderEntry m_Entry;
    std::vector<unsigned char> m_Start;
};

ScannedFile ScanFile(const std::string& folder, const std::string& name)
{
    ScannedFile scanned = {{name, OTHER_FILE}, {}};
    FileReadResult read = ReadFileStart(folder + name, RECORD_SIZE, scanned.m_Start);
    if (read.Ok())
        scanned.m_Entry.m_Kind = StartsLikeAccountFile(scanned.m_Start.data(), scanned.m_Start.size()) ? ACCOUNT_FILE
                                                                                                     : OTHER_FILE;
    else if (read.status != FILE_READ_MISSING)
        scanned.m_Entry.m_Kind = UNREADABLE_FILE;
    return scanned;
}

// The ".TLR" files of the account folder with what their first bytes say.
std::vector<ScannedFile> ScanAccountFolder()
{
    std::vector<ScannedFile> files;
    std::string folder = AccountFilePaths[0];
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do {
        std::string name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !HasAccountExtension(name))
            continue;
        files.push_back(ScanFile(folder, name));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
}

std::vector<std::string> ListedNames(const std::vector<ScannedFile>& files)
{
    std::vector<AccountFolderEntry> entries;
    for (const ScannedFile& file : files)
        entries.push_back(file.m_Entry);
    return ListedAccountFiles(entries);
}

// Makes the list entry of one listed file from its header; false (after its message, when
// the file could not be read) when there is none.
bool MakeListEntry(const ScannedFile& file, AccountListEntry& entry)
{
    const std::string& fileName = file.m_Entry.m_FileName;
    std::string path = std::string(AccountFilePaths[0]) + fileName;
    if (path.size() >= PATH_BUFFER_SIZE || fileName.size() >= ACCOUNT_FILE_NAME_SIZE)
        return false;
    if (file.m_Entry.m_Kind != ACCOUNT_FILE) {
        ShowUnableToOpenMessage(path.c_str());
        return false;
    }
    if (file.m_Start.size() < RECORD_SIZE)
        return false;
    ACCOUNTDATA header = {};
    std::memcpy(&header, file.m_Start.data(), RECORD_SIZE);
    CopyText(entry.m_Name, sizeof entry.m_Name, header.accountName, sizeof header.accountName);
    CopyText(entry.m_Path, sizeof entry.m_Path, path.c_str(), path.size());
    CopyText(entry.m_FileName, sizeof entry.m_FileName, fileName.c_str(), fileName.size());
    return true;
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

void ShowSelectedFileName(HWND dialog, const AccountList& list)
{
    const AccountListEntry& entry = list.m_Entries[static_cast<size_t>(list.m_Selection - 1)];
    SetDlgItemTextA(dialog, IDC_ACCOUNT_FILE_NAME, entry.m_FileName);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM initialValue)
{
    SetWindowLongPtrA(dialog, DWLP_USER, initialValue);
    ListDialogState* state = StateOf(dialog);
    PlaceDialog(dialog, state->m_Id, DIALOG_FONT_HEADING, 0);
    AccountList& list = *state->m_List;
    HWND listBox = GetDlgItem(dialog, IDC_ACCOUNT_LIST);
    for (const AccountListEntry& entry : list.m_Entries) {
        LRESULT added = SendMessageA(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.m_Name));
        if (added == LB_ERR || added == LB_ERRSPACE)
            LogPrintf("AccountListDlgProc: LB_ADDSTRING failed");
    }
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
        if (notification == LBN_DBLCLK)
            EndDialog(dialog, IDOK);
        return TRUE;
    case IDOK:
    case IDCANCEL:
        EndDialog(dialog, id);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void AccountList::Build()
{
    m_Entries.clear();
    m_Selection = 1;
    std::vector<ScannedFile> files = ScanAccountFolder();
    for (const std::string& fileName : ListedNames(files)) {
        for (const ScannedFile& file : files) {
            AccountListEntry entry;
            if (file.m_Entry.m_FileName == fileName && MakeListEntry(file, entry))
                m_Entries.push_back(entry);
        }
    }
}

int CountAccounts()
{
    return static_cast<int>(ListedNames(ScanAccountFolder()).size());
}

INT_PTR CALLBACK AccountListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:     return OnInitDialog(dialog, lParam);
    case WM_COMMAND:        return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_CTLCOLORDLG:    return DialogColourResult();
    case WM_CTLCOLORSTATIC: return DialogColourResult();
    default:                return FALSE;
    }
}

int ChooseFromAccountList(const char* title, char (&path)[PATH_BUFFER_SIZE])
{
    AccountList list;
    list.Build();
    if (list.m_Entries.empty()) {
        ShowMessageBox(g_hWnd, "There are no accounts to select. Create an account first.", "No Accounts Found");
        return 0;
    }
    ListDialogState state = {std::strcmp(title, OPEN_ACCOUNT_LIST_TITLE) == 0 ? DLG_OPEN_ACCOUNT : DLG_DELETE_ACCOUNT,
                             &list};
    int result = RunModalDialog(g_hWnd, state.m_Id, AccountListDlgProc, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK)
        return 0;
    const AccountListEntry& chosen = list.m_Entries[static_cast<size_t>(list.m_Selection - 1)];
    if (chosen.m_Path[0] == '\0')
        return 0;
    CopyText(path, sizeof path, chosen.m_Path, sizeof chosen.m_Path);
    AccountState& account = g_AccountState;
    CopyText(account.m_ChosenName, sizeof account.m_ChosenName, chosen.m_Name, sizeof chosen.m_Name);
    CopyText(account.m_ChosenFileName, sizeof account.m_ChosenFileName, chosen.m_FileName,
             sizeof chosen.m_FileName);
    return 1;
}
