#include "accounts/AccountLifeCycle.h"

#include "accounts/AccountList.h"
#include "accounts/AccountPassword.h"
#include "accounts/AccountTitle.h"
#include "dates/DateMessages.h"
#include "dates/DateValue.h"
#include "diag/Log.h"
#include "extras/IntroScreen.h"
#include "options/OptionsInit.h"
#include "register/EditWindw.h"
#include "register/RegisterAccess.h"
#include "register/RegisterMessages.h"
#include "register/RegisterView.h"
#include "resources/ResourceIds.h"
#include "storage/AccountFile.h"
#include "storage/AccountFolderRules.h"
#include "storage/AccountPaths.h"
#include "storage/AcctInfoCreditCard.h"
#include "storage/FileOps.h"
#include "storage/SafeFile.h"
#include "transactions/AccountState.h"
#include "transactions/Amount.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"
#include "ui/UiContext.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char NEW_ACCOUNT_PATH[] = "new";
const char NO_ACCOUNT_TO_OPEN[] = "You need to create an account to open.";
const char MOST_RECENT_CAPTION[] = "Most Recently Used Account";

constexpr size_t NEW_ACCOUNT_TEXT_SIZE = 89;
constexpr size_t ACCOUNT_NAME_LENGTH = 88;
constexpr size_t BALANCE_TEXT_LENGTH = 11;

// Zero-fills destination and copies at most size - 1 bytes of source into it.
void CopyText(char* destination, size_t size, const char* source)
{
    std::memset(destination, 0, size);
    size_t length = strnlen(source, size - 1);
    std::memcpy(destination, source, length);
}

void CopyPath(char (&destination)[PATH_BUFFER_SIZE], const char* source)
{
    CopyText(destination, sizeof destination, source);
}

void ClearPath(char (&path)[PATH_BUFFER_SIZE])
{
    std::memset(path, 0, sizeof path);
}

void RequestQuit(HWND mainWindow)
{
    SendMessageA(mainWindow, WM_COMMAND, IDM_QUIT_REQUEST, 0);
}

// ---- The view ---------------------------------------------------------------------

void CheckViewCommand(int checked, int unchecked)
{
    HMENU menu = GetMenu(g_hWnd);
    CheckMenuItem(menu, checked, MF_BYCOMMAND | MF_CHECKED);
    CheckMenuItem(menu, unchecked, MF_BYCOMMAND | MF_UNCHECKED);
    g_AccountState.m_CheckedViewCommand = checked;
}

void SelectCurrentView()
{
    g_AccountState.m_ViewMode = VIEW_CURRENT;
    CheckViewCommand(IDM_VIEW_CURRENT, IDM_VIEW_ALL);
}

// ---- The new-account steps (dialogs 4, 5 and 6) ----------------------------------

struct NewAccountStep;
// Judges the whole typed text when OK is pressed: true keeps it in the step's text and
// ends the step, false has told the user and keeps the step open.
using StepCheck = bool (*)(HWND dialog, NewAccountStep& step, char* typed);

struct NewAccountStep {
    DialogId m_Id;
    StepCheck m_Check;
    char m_Text[NEW_ACCOUNT_TEXT_SIZE];
};

NewAccountStep* StepOf(HWND dialog)
{
    return reinterpret_cast<NewAccountStep*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

bool RefuseEntry(HWND dialog, const char* text, const char* caption)
{
    SetFocus(GetDlgItem(dialog, IDC_ENTRY_EDIT));
    ShowMessageBox(dialog, text, caption);
    return false;
}

bool CheckName(HWND dialog, NewAccountStep& step, char* typed)
{
    if (typed[0] == '\0')
        return RefuseEntry(dialog, "Account must have a name.", "Name Error");
    CopyText(step.m_Text, ACCOUNT_NAME_LENGTH + 1, typed);
    return true;
}

// A text longer than the entry holds is refused rather than cut, so a digit the user
// typed is never dropped from the balance.
bool CheckBalance(HWND dialog, NewAccountStep& step, char* typed)
{
    bool tooLong = std::strlen(typed) > BALANCE_TEXT_LENGTH;
    int refusedChars = CheckAmountChars(typed, AMOUNT_OPENING_BALANCE);
    int outOfRange = StripAndCheckAmount(typed, AMOUNT_OPENING_BALANCE);
    if (tooLong || refusedChars || outOfRange)
        return RefuseEntry(dialog, "Enter a valid amount in the following\nformat 000,000.00.", "Amount Error");
    CopyText(step.m_Text, sizeof step.m_Text, typed);
    return true;
}

// Parse refuses a text longer than a date, so "12/31/2008" is never read as 12/31/20.
bool CheckStatementDate(HWND dialog, NewAccountStep& step, char* typed)
{
    if (!SharedDate.Parse(typed)) {
        SetFocus(GetDlgItem(dialog, IDC_ENTRY_EDIT));
        ShowFormatError(dialog, DATE_ERROR_STATEMENT);
        return false;
    }
    CopyText(step.m_Text, sizeof step.m_Text, typed);
    return true;
}

INT_PTR OnStepInit(HWND dialog, LPARAM initialValue)
{
    SetWindowLongPtrA(dialog, DWLP_USER, initialValue);
    NewAccountStep& step = *StepOf(dialog);
    PlaceDialog(dialog, step.m_Id, DIALOG_FONT_HEADING, 0);
    SetDlgItemTextA(dialog, IDC_ENTRY_EDIT, step.m_Text);
    if (step.m_Id == DLG_CREATE_NAME)
        SendDlgItemMessageA(dialog, IDC_ENTRY_EDIT, EM_LIMITTEXT, ACCOUNT_NAME_LENGTH, 0);
    if (step.m_Id == DLG_CREATE_DATE)
        SetStatementPrompt(dialog);
    return TRUE;
}

INT_PTR OnStepOk(HWND dialog)
{
    if (!StepOf(dialog))
        return FALSE;
    NewAccountStep& step = *StepOf(dialog);
    HWND edit = GetDlgItem(dialog, IDC_ENTRY_EDIT);
    std::vector<char> typed(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    GetWindowTextA(edit, typed.data(), static_cast<int>(typed.size()));
    if (step.m_Check(dialog, step, typed.data()))
        EndDialog(dialog, IDOK);
    return TRUE;
}

INT_PTR OnStepCommand(HWND dialog, int id)
{
    switch (id) {
    case IDOK:      return OnStepOk(dialog);
    case IDCANCEL:  EndDialog(dialog, IDCANCEL); return TRUE;
    default:        return FALSE;
    }
}

bool RunStep(NewAccountStep& step)
{
    return RunModalDialog(g_hWnd, step.m_Id, NewAccountStepDlgProc, reinterpret_cast<LPARAM>(&step)) == IDOK;
}

// The first free CHECKn.TLR of the account folder; empty when there is none.
std::string NewAccountFilePath()
{
    std::string folder = AccountFilePaths[0];
    std::string name = FirstFreeAccountFileName(
        [&folder](const std::string& fileName) { return CurrentFileOps().Exists((folder + fileName).c_str()); });
    if (name.empty())
        return std::string();
    return folder + name;
}

void FillNewHeader(ACCOUNTDATA& header, const char* name, double balance)
{
    std::memset(&header, 0, sizeof header);
    header.marker = ACCOUNT_MARKER;
    CopyText(header.accountName, sizeof header.accountName, name);
    header.statementBalance = balance;
    std::memcpy(header.statementDateKey, SharedDate.m_Key, sizeof header.statementDateKey);
    header.statementYear = static_cast<uint16_t>(SharedDate.m_Year);
    header.statementDayOfYear = static_cast<uint16_t>(SharedDate.m_DayOfYear);
}

void WriteNewHeader(const char* path, const ACCOUNTDATA& header)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&header);
    FileWriteResult written = WriteFileSafely(path, std::vector<unsigned char>(bytes, bytes + RECORD_SIZE));
    if (!written.ok) {
        LogPrintf("CreateAccount: the header could not be written, error %i", static_cast<int>(written.error));
        ShowSaveFailedMessage();
    }
}

void AppendOpeningBalance(const ACCOUNTDATA& header)
{
    TransactionRecord& record = *g_AccountState.m_List.Append()->record;
    record.reconciled[0] = 'R';
    std::memcpy(record.dateKey, header.statementDateKey, sizeof record.dateKey);
    record.year = header.statementYear;
    record.dayOfYear = header.statementDayOfYear;
    CopyText(record.description, sizeof record.description, "OPENING BALANCE");
    double balance = header.statementBalance;
    if (balance > 0)
        record.deposit = balance;
    else if (balance < 0)
        record.payment = -balance;
}

// ---- Opening ----------------------------------------------------------------------

// The disk check before the list: the account folder can be listed.
bool AccountFolderIsReady()
{
    if (AccountFilePaths[0][0] == '\0')
        return false;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((std::string(AccountFilePaths[0]) + "*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        LogPrintf("OpenAccount: FindFirstFile: error %i", static_cast<int>(GetLastError()));
        return false;
    }
    FindClose(search);
    return true;
}

// ---- Deleting (dialog 2) -----------------------------------------------------------

// A read-only account file is deleted too. When the account file stays, its information
// file stays with it and the dialog ends as cancelled, so an account that is still there
// is never treated as gone.
INT_PTR OnDeleteConfirmed(HWND dialog)
{
    const char* path = g_AccountState.m_SelectedPath;
    FileOps& ops = CurrentFileOps();
    ops.SetNormalAttributes(path);
    uint32_t error = ops.Delete(path);
    if (error != FILE_ERROR_NONE) {
        LogPrintf("DeleteAccount: DeleteFile: error %i\n%s", static_cast<int>(error), path);
        std::string text = std::string("Unable to delete account ") + path + ".";
        ShowMessageBox(dialog, text.c_str(), "File Error");
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    DeleteAcctInfoFile(path);
    EndDialog(dialog, IDOK);
    return TRUE;
}

INT_PTR OnDeleteInit(HWND dialog)
{
    PlaceDialog(dialog, DLG_DELETE_VERIFICATION, DIALOG_FONT_HEADING, 0);
    SetDlgItemTextA(dialog, IDC_ACCOUNT_LIST, g_AccountState.m_ChosenName);
    SetDlgItemTextA(dialog, IDC_ACCOUNT_FILE_NAME, g_AccountState.m_ChosenFileName);
    return TRUE;
}

INT_PTR OnDeleteCommand(HWND dialog, int id)
{
    switch (id) {
    case IDOK:      return OnDeleteConfirmed(dialog);
    case IDCANCEL:  EndDialog(dialog, IDCANCEL); return TRUE;
    default:        return FALSE;
    }
}

// ---- The choice loops ---------------------------------------------------------------

INT_PTR OnChoiceInit(HWND dialog)
{
    PlaceDialog(dialog, DLG_ACCOUNT, DIALOG_FONT_HEADING, 0);
    SetFocus(GetDlgItem(dialog, IDC_START_OPEN));
    return FALSE;
}

INT_PTR OnChoiceCommand(HWND dialog, int id)
{
    if (id != IDC_START_CREATE && id != IDC_START_OPEN && id != IDCANCEL)
        return FALSE;
    EndDialog(dialog, id);
    return TRUE;
}

void OpenChosenAccount(int accounts)
{
    if (accounts == 0) {
        ShowMessageBox(g_hWnd, NO_ACCOUNT_TO_OPEN, "Open Existing Account");
        return;
    }
    OpenExistingAccount();
}

void CreateNewAccount()
{
    CopyPath(g_AccountState.m_CurrentPath, NEW_ACCOUNT_PATH);
    CreateAccount(g_AccountState.m_Header);
}

void OpenMostRecentAccount(int accounts)
{
    if (accounts == 0) {
        ShowMessageBox(g_hWnd, NO_ACCOUNT_TO_OPEN, MOST_RECENT_CAPTION);
        return;
    }
    const char* mostRecent = g_Options.m_Record.mostRecent;
    CopyText(g_AccountState.m_SelectedPath, sizeof g_AccountState.m_SelectedPath, mostRecent);
    if (g_AccountState.m_SelectedPath[0] == '\0') {
        ShowMessageBox(g_hWnd,
                       "You have not recently opened an account. \nAfter you open an account and then quit, "
                       "you will \nbe able to open your most recently used account.",
                       MOST_RECENT_CAPTION);
        return;
    }
    OpenAccount();
}

// The button the start-up screen ended with: a choice, or anything else for Quit (a
// screen that could not be shown ends the program rather than coming back forever).
bool IsAccountChoice(int choice)
{
    return choice == IDC_START_CREATE || choice == IDC_START_OPEN || choice == IDC_START_RECENT;
}

} // namespace

// ---- Public -----------------------------------------------------------------------

INT_PTR CALLBACK NewAccountStepDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:     return OnStepInit(dialog, lParam);
    case WM_COMMAND:        return OnStepCommand(dialog, LOWORD(wParam));
    case WM_CTLCOLORDLG:    return DialogColourResult();
    case WM_CTLCOLORSTATIC: return DialogColourResult();
    default:                return FALSE;
    }
}

INT_PTR CALLBACK DeleteVerificationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:     return OnDeleteInit(dialog);
    case WM_COMMAND:        return OnDeleteCommand(dialog, LOWORD(wParam));
    case WM_CTLCOLORDLG:    return DialogColourResult();
    case WM_CTLCOLORSTATIC: return DialogColourResult();
    default:                return FALSE;
    }
}

INT_PTR CALLBACK AccountChoiceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:     return OnChoiceInit(dialog);
    case WM_COMMAND:        return OnChoiceCommand(dialog, LOWORD(wParam));
    case WM_CTLCOLORDLG:    return DialogColourResult();
    case WM_CTLCOLORSTATIC: return DialogColourResult();
    default:                return FALSE;
    }
}

void CreateAccount(ACCOUNTDATA& header)
{
    AccountState& account = g_AccountState;
    char stored[PATH_BUFFER_SIZE];
    CopyPath(stored, account.m_CurrentPath);
    CopyPath(account.m_SelectedPath, account.m_CurrentPath);
    ClearPath(account.m_CurrentPath);

    NewAccountStep name = {DLG_CREATE_NAME, CheckName, {}};
    NewAccountStep balance = {DLG_CREATE_BALANCE, CheckBalance, "0.00"};
    NewAccountStep date = {DLG_CREATE_DATE, CheckStatementDate, {}};
    char today[DATE_KEY_SIZE];
    SharedDate.TodayKey(today);
    CopyText(date.m_Text, sizeof date.m_Text, SharedDate.KeyToText(today));
    if (!RunStep(name) || !RunStep(balance) || !RunStep(date)) {
        CopyPath(account.m_CurrentPath, stored);
        return;
    }
    std::string path = NewAccountFilePath();
    if (path.empty()) {
        LogPrintf("CreateAccount: no free account file name in %s", AccountFilePaths[0]);
        ShowSaveFailedMessage();
        CopyPath(account.m_CurrentPath, stored);
        return;
    }
    // The account file and its information file must both be writable under their names.
    if (!AccountPathFits(path) || path.size() >= PATH_BUFFER_SIZE) {
        LogPrintf("CreateAccount: path too long\n%s", path.c_str());
        ShowUnableToOpenMessage(path.c_str());
        CopyPath(account.m_CurrentPath, stored);
        return;
    }

    CloseAccount(g_hWnd);
    CopyPath(account.m_CurrentPath, path.c_str());
    FillNewHeader(header, name.m_Text, std::atof(balance.m_Text));
    SetMainTitle(g_hWnd, 1);
    WriteNewHeader(account.m_CurrentPath, header);
    account.m_IsOpen = true;
    ShowMessageBox(g_hWnd,
                   "You will now need to enter any outstanding transactions\n"
                   "that are not shown on your last statement for this checking account.",
                   "Create New Account");

    AppendOpeningBalance(header);
    account.m_ViewMode = VIEW_ALL;
    account.m_TopRowIndex = 0;
    account.SetTop(0);
    ShowBalancesMessage(account.ComputeBalances());
    g_EditWindw.LoadRows(account.m_List.m_TopNode);
    g_EditWindw.m_FocusField = DATE_FLD;
    g_EditWindw.FocusCell(LastFilledRow, -1);

    AcctInfoCreditCard().LoadSaved(account.m_CurrentPath);
    SaveAccountFile(FocusedRowNode());

    SelectCurrentView();
    account.SetTop(account.m_TopRowIndex);
    g_EditWindw.LoadRows(account.m_List.m_TopNode);
    g_EditWindw.FocusCell(LastFilledRow, -1);
    UpdateScrollBar();
}

void OpenAccount()
{
    AccountState& account = g_AccountState;
    if (std::strcmp(account.m_SelectedPath, NEW_ACCOUNT_PATH) == 0)
        return;
    if (account.m_SelectedPath[0] == '\0') {
        CopyPath(account.m_SelectedPath, account.m_CurrentPath);
        ClearPath(account.m_CurrentPath);
        if (!AccountFolderIsReady()) {
            ShowMessageBox(g_hWnd, "The disk is not ready.", "Disk Error");
            CopyPath(account.m_CurrentPath, account.m_SelectedPath);
            return;
        }
        char chosen[PATH_BUFFER_SIZE] = {};
        if (!ChooseFromAccountList(OPEN_ACCOUNT_LIST_TITLE, chosen)) {
            CopyPath(account.m_CurrentPath, account.m_SelectedPath);
            return;
        }
        CopyPath(account.m_CurrentPath, chosen);
    } else {
        CopyPath(account.m_CurrentPath, account.m_SelectedPath);
    }

    CloseAccount(g_hWnd);
    if (!LoadAccountFile(account.m_CurrentPath))
        return;
    SelectCurrentView();
    ShowBalancesMessage(account.ComputeBalances());
    account.m_TopRowIndex = TopRowIndexFor(account.m_VisibleCount);
    SetMainTitle(g_hWnd, 1);
    account.SetTop(account.m_TopRowIndex);
    g_EditWindw.ClearRowNodes();
    g_EditWindw.LoadRows(account.m_List.m_TopNode);
    g_EditWindw.m_FocusField = DATE_FLD;
    g_EditWindw.FocusCell(LastFilledRow, -1);
    account.m_IsOpen = true;
    UpdateScrollBar();
    AcctInfoCreditCard().LoadSaved(account.m_CurrentPath);
}

void SetMainTitle(HWND window, int withAccount)
{
    const ACCOUNTDATA& header = g_AccountState.m_Header;
    std::string title = MainTitleText(header.accountName, sizeof header.accountName, withAccount != 0);
    SetWindowTextA(window, title.c_str());
}

void OpenExistingAccount()
{
    ClearPath(g_AccountState.m_SelectedPath);
    OpenAccount();
}

void CloseAccount(HWND mainWindow)
{
    AccountState& account = g_AccountState;
    for (EditRecord& row : g_EditWindw.editR)
        row.ClearRow();
    g_EditWindw.m_OpeningBalance.ShowText("");
    g_EditWindw.m_EndingBalance.ShowText("");
    g_EditWindw.ClearRowNodes();
    g_EditWindw.m_NewRecord = nullptr;
    account.m_IsOpen = false;
    account.m_Dirty = false;
    account.m_SavePending = false;
    SetMainTitle(mainWindow, 0);
    account.m_List.Clear();
    account.m_VisibleCount = 0;
    UpdateScrollBar();
}

void DeleteAccount()
{
    AccountState& account = g_AccountState;
    char remembered[PATH_BUFFER_SIZE];
    CopyPath(remembered, account.m_CurrentPath);
    char chosen[PATH_BUFFER_SIZE] = {};
    if (ChooseFromAccountList(DELETE_ACCOUNT_LIST_TITLE, chosen)) {
        CopyPath(account.m_SelectedPath, chosen);
        int result = RunModalDialog(g_hWnd, DLG_DELETE_VERIFICATION, DeleteVerificationDlgProc, 0);
        if (result == IDOK && SameFileName(account.m_SelectedPath, account.m_CurrentPath)) {
            CloseAccount(g_hWnd);
            std::memset(g_Options.m_Record.mostRecent, 0, sizeof g_Options.m_Record.mostRecent);
            ClearPath(account.m_SelectedPath);
            AccountChoice(g_hWnd);
        }
    }
    CopyPath(account.m_SelectedPath, remembered);
}

void StartupChoice(HWND mainWindow)
{
    if (g_AccountState.m_IsOpen)
        return;
    CopyPath(g_AccountState.m_CurrentPath, NEW_ACCOUNT_PATH);
    int accounts = CountAccounts();
    for (;;) {
        int choice = RunIntroScreen(mainWindow);
        if (!IsAccountChoice(choice)) {
            RequestQuit(mainWindow);
            return;
        }
        int password = CheckPassword(mainWindow);
        if (password == PASSWORD_QUIT) {
            RequestQuit(mainWindow);
            return;
        }
        if (password == PASSWORD_GO_BACK)
            continue;
        if (choice == IDC_START_OPEN)
            OpenChosenAccount(accounts);
        else if (choice == IDC_START_CREATE)
            CreateNewAccount();
        else
            OpenMostRecentAccount(accounts);
        if (g_AccountState.m_IsOpen)
            return;
    }
}

void AccountChoice(HWND mainWindow)
{
    CopyPath(g_AccountState.m_CurrentPath, NEW_ACCOUNT_PATH);
    int accounts = CountAccounts();
    for (;;) {
        int choice = RunModalDialog(mainWindow, DLG_ACCOUNT, AccountChoiceDlgProc, 0);
        if (choice == IDC_START_CREATE)
            CreateNewAccount();
        else if (choice == IDC_START_OPEN)
            OpenChosenAccount(accounts);
        else {
            RequestQuit(mainWindow);
            return;
        }
        if (g_AccountState.m_IsOpen)
            return;
    }
}
