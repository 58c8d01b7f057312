/*
 * Moves the program between having no account and having one open, with g_AccountState as the
 * shared state. The choice loops put the user's decision into its path buffers and call
 * CreateAccount or OpenAccount, then test m_IsOpen to see whether to ask again. m_SelectedPath
 * tells OpenAccount what to open, while m_CurrentPath names the account being worked on. Both ways
 * of getting an account call CloseAccount before filling the state anew, and both finish by
 * loading the register rows from the list. Deleting the open account closes it and leads back into
 * a choice loop.
 */
#include "accounts/AccountLifeCycle.h"

#include "accounts/AccountChoiceDialog.h"
#include "accounts/AccountList.h"
#include "accounts/AccountListDialog.h"
#include "accounts/AccountTitle.h"
#include "accounts/DeleteVerificationDialog.h"
#include "accounts/NewAccountStepDialog.h"
#include "accounts/PasswordCommands.h"
#include "dates/DateValue.h"
#include "diag/Log.h"
#include "diag/StartupTicks.h"
#include "extras/IntroScreen.h"
#include "options/OptionsInit.h"
#include "register/AccountFile.h"
#include "register/EditWindw.h"
#include "register/RegisterAccess.h"
#include "register/RegisterMessages.h"
#include "register/RegisterView.h"
#include "resources/ResourceIds.h"
#include "storage/AccountFolderRules.h"
#include "storage/AccountPaths.h"
#include "storage/AcctInfoCreditCard.h"
#include "storage/FileOps.h"
#include "storage/SafeFile.h"
#include "transactions/AccountState.h"
#include "transactions/CompletionIndex.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A marker kept in the path buffers, not a file name: OpenAccount returns at once when the
// selected path equals it.
const char NEW_ACCOUNT_PATH[] = "new";
const char NO_ACCOUNT_TO_OPEN[] = "You need to create an account to open.";
const char MOST_RECENT_CAPTION[] = "Most Recently Used Account";

// Zero-fills destination and copies at most size - 1 bytes of source into it.
void CopyText(char* destination, size_t size, const char* source)
{
    // Since the last byte stays zero, a text that is cut is still terminated: with size 5,
    // "Savings" becomes "Savi".
    std::memset(destination, 0, size);
    size_t length = strnlen(source, size - 1);
    std::memcpy(destination, source, length);
}

// Taking the array by reference lets sizeof give the whole buffer; with a plain pointer it would
// give the size of the pointer.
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
    // SendMessageA returns only after the main window has handled the command, so the request has
    // been dealt with when the caller goes on.
    SendMessageA(mainWindow, WM_COMMAND, IDM_QUIT_REQUEST, 0);
}

// ---- The view ---------------------------------------------------------------------

void CheckViewCommand(int checked, int unchecked)
{
    HMENU menu = GetMenu(g_hWnd);
    CheckMenuItem(menu, checked, MF_BYCOMMAND | MF_CHECKED);
    CheckMenuItem(menu, unchecked, MF_BYCOMMAND | MF_UNCHECKED);
    // Remembers which of the two commands carries the check mark, in step with the menu.
    g_AccountState.m_CheckedViewCommand = checked;
}

void SelectCurrentView()
{
    g_AccountState.m_ViewMode = VIEW_CURRENT;
    CheckViewCommand(IDM_VIEW_CURRENT, IDM_VIEW_ALL);
}

// The rows of the account just opened or created from its top row index, the focus in the
// last row that shows a transaction, and the scroll bar in step.
void ShowOpenedAccount()
{
    AccountState& account = g_AccountState;
    account.SetTop(account.m_TopRowIndex);
    g_EditWindw.ClearRowNodes();
    g_EditWindw.LoadRows(account.m_List.m_TopNode);
    g_EditWindw.FocusCell(LastFilledRow, -1);
    UpdateScrollBar();
}

// ---- A new account -------------------------------------------------------------------

// The first free CHECKn.TLR of the account folder; empty when there is none.
std::string NewAccountFilePath()
{
    // Folder and file name are joined without a separator here, so AccountFilePaths[0] has to end
    // with one.
    std::string folder = AccountFilePaths[0];
    std::string name = FirstFreeAccountFileName(
        [&folder](const std::string& fileName) { return CurrentFileOps().Exists((folder + fileName).c_str()); });
    if (name.empty())
        return std::string();
    return folder + name;
}

void FillNewHeader(ACCOUNTDATA& header, const char* name, double balance)
{
    // CreateNewAccount passes the header in g_AccountState, so fields not set below would
    // otherwise keep the values of the account open before.
    std::memset(&header, 0, sizeof header);
    header.marker = ACCOUNT_MARKER;
    CopyText(header.accountName, sizeof header.accountName, name);
    header.statementBalance = balance;
    // The statement date is taken from SharedDate, not from the text of the date step, so
    // SharedDate must hold that date when this runs.
    std::memcpy(header.statementDateKey, SharedDate.m_Key, sizeof header.statementDateKey);
    header.statementYear = static_cast<uint16_t>(SharedDate.m_Year);
    header.statementDayOfYear = static_cast<uint16_t>(SharedDate.m_DayOfYear);
}

void WriteNewHeader(const char* path, const ACCOUNTDATA& header)
{
    // Writes the header's bytes in their memory layout, so ACCOUNTDATA must be at least
    // RECORD_SIZE bytes and its layout is the file's layout.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&header);
    FileWriteResult written = WriteFileSafely(path, std::vector<unsigned char>(bytes, bytes + RECORD_SIZE));
    // The failure is logged and shown but not returned; CreateAccount carries on with the account
    // in memory.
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
    CopyText(record.description, sizeof record.description, OPENING_BALANCE_DESCRIPTION);
    double balance = header.statementBalance;
    // The sign picks the column and the amount is stored positive: 250.00 becomes a deposit of
    // 250.00, -40.00 a payment of 40.00, and zero sets neither.
    if (balance > 0)
        record.deposit = balance;
    else if (balance < 0)
        record.payment = -balance;
}

// ---- Opening ----------------------------------------------------------------------

// The disk check before the list: the account folder can be listed.
bool AccountFolderIsReady()
{
    // With an empty folder the pattern would be just "*.*" and would list the current directory
    // instead.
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

// ---- The choice loops ---------------------------------------------------------------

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
    // CreateAccount copies this marker into the selected path and puts it back into the current
    // path when a step is cancelled.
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
    // A path that is not empty makes OpenAccount open that file without showing the list; an empty
    // one would bring up the list, so it is caught below.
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

void CreateAccount(ACCOUNTDATA& header)
{
    AccountState& account = g_AccountState;
    // The current path is cleared while the steps run; each early return below puts it back from
    // this copy.
    char stored[PATH_BUFFER_SIZE];
    CopyPath(stored, account.m_CurrentPath);
    CopyPath(account.m_SelectedPath, account.m_CurrentPath);
    ClearPath(account.m_CurrentPath);

    NewAccountStep name = {DLG_CREATE_NAME, {}};
    NewAccountStep balance = {DLG_CREATE_BALANCE, "0.00"};
    NewAccountStep date = {DLG_CREATE_DATE, {}};
    // Today is the date the step starts with, just as the balance starts with 0.00.
    char today[DATE_KEY_SIZE];
    SharedDate.TodayKey(today);
    CopyText(date.m_Text, sizeof date.m_Text, SharedDate.KeyToText(today));
    // The steps run from left to right, and the first one that is cancelled skips the rest.
    if (!RunNewAccountStep(g_hWnd, name) || !RunNewAccountStep(g_hWnd, balance) || !RunNewAccountStep(g_hWnd, date)) {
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

    // Closing waits until the steps are done and a usable path is found, so until here the account
    // that was open is still there. The new path and header are filled in only afterwards.
    CloseAccount(g_hWnd);
    CopyPath(account.m_CurrentPath, path.c_str());
    // atof yields 0 for a text that does not start with a number, which makes a zero opening
    // balance.
    FillNewHeader(header, name.m_Text, std::atof(balance.m_Text));
    // The title is built from the header in g_AccountState, so the header has to be filled first.
    SetMainTitle(g_hWnd, 1);
    // Only the header goes to disk here; the opening balance exists once it is appended below and
    // is left to SaveAccountFile.
    WriteNewHeader(account.m_CurrentPath, header);
    account.MarkOpen();
    ShowMessageBox(g_hWnd,
                   "You will now need to enter any outstanding transactions\n"
                   "that are not shown on your last statement for this checking account.",
                   "Create New Account");

    AppendOpeningBalance(header);
    // Sets the mode without touching the menu's check marks; SelectCurrentView sets both at the
    // end.
    account.m_ViewMode = VIEW_ALL;
    account.SetTopRow(0);
    ShowBalancesMessage(account.ComputeBalances());
    ShowOpenedAccount();

    AcctInfoCreditCard().LoadSaved(account.m_CurrentPath);
    SaveAccountFile(FocusedRowNode());
    // The new account is where Undo starts.
    account.StartHistory();

    // The view has changed since the rows were first shown, so they are loaded a second time.
    SelectCurrentView();
    ShowOpenedAccount();
}

void OpenAccount()
{
    AccountState& account = g_AccountState;
    // The selected path decides the course: the marker does nothing, an empty path asks the user,
    // and anything else is opened directly.
    if (std::strcmp(account.m_SelectedPath, NEW_ACCOUNT_PATH) == 0)
        return;
    if (account.m_SelectedPath[0] == '\0') {
        // The current path is parked in the selected path while the user chooses; a folder that
        // cannot be listed or a cancelled list moves it back, and the open account stays open.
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

    // The former account is closed before the new file is read. If loading fails, no account is
    // marked open, and a choice loop that led here asks again.
    CloseAccount(g_hWnd);
    if (!LoadAccountFile(account.m_CurrentPath))
        return;
    SelectCurrentView();
    ShowBalancesMessage(account.ComputeBalances());
    // Settles the top row before ShowOpenedAccount, which loads the rows from it.
    account.ApplyTopRowRule();
    SetMainTitle(g_hWnd, 1);
    ShowOpenedAccount();
    account.MarkOpen();
    // The listener is told after MarkOpen here and after Close in CloseAccount, so each time the
    // change it is told of has already been made.
    TellOpenAccountListener();
    AcctInfoCreditCard().LoadSaved(account.m_CurrentPath);
}

void SetMainTitle(HWND window, int withAccount)
{
    const ACCOUNTDATA& header = g_AccountState.m_Header;
    // The field's size goes along with the name, so the text can be bounded even if a name read
    // from a file fills the field without a terminator.
    std::string title = MainTitleText(header.accountName, sizeof header.accountName, withAccount != 0);
    SetWindowTextA(window, title.c_str());
}

void OpenExistingAccount()
{
    // The empty selected path is what makes OpenAccount show the list.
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
    g_EditWindw.ForgetEnteredRowUnlessShown();
    // The rows and their nodes are cleared before the state is closed, so the register no longer
    // shows entries of the account that goes away.
    account.Close();
    SetMainTitle(mainWindow, 0);
    UpdateScrollBar();
    TellOpenAccountListener();
}

void DeleteAccount()
{
    AccountState& account = g_AccountState;
    char remembered[PATH_BUFFER_SIZE];
    CopyPath(remembered, account.m_CurrentPath);
    char chosen[PATH_BUFFER_SIZE] = {};
    if (ChooseFromAccountList(DELETE_ACCOUNT_LIST_TITLE, chosen)) {
        // RunDeleteVerification takes only the window; the choice is placed in the shared state
        // before it runs.
        CopyPath(account.m_SelectedPath, chosen);
        int result = RunDeleteVerification(g_hWnd);
        // When a different account was chosen, the open one stays in the register and no new
        // choice is needed.
        if (result == IDOK && SameFileName(account.m_SelectedPath, account.m_CurrentPath)) {
            CloseAccount(g_hWnd);
            // Without this, the most recently used account would still name the file just deleted;
            // cleared, it leads OpenMostRecentAccount to its message instead.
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
    // Counted once, before the loop: a choice that opens an account ends the loop, so the count is
    // not taken again.
    int accounts = CountAccounts();
    StartupTick("accounts counted");
    for (;;) {
        int choice = RunIntroScreen(mainWindow);
        if (!IsAccountChoice(choice)) {
            RequestQuit(mainWindow);
            return;
        }
        // The password is asked after the choice and before acting on it; going back shows the
        // start-up screen again, with a new choice to make.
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
        // Still false after a cancelled step, a cancelled list or a file that could not be loaded,
        // and then the screen comes back.
        if (g_AccountState.m_IsOpen)
            return;
    }
}

void AccountChoice(HWND mainWindow)
{
    CopyPath(g_AccountState.m_CurrentPath, NEW_ACCOUNT_PATH);
    // Coming from DeleteAccount, the count is taken after the deletion. This loop asks for no
    // password.
    int accounts = CountAccounts();
    for (;;) {
        int choice = RunAccountChoiceDialog(mainWindow);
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
