#include "app/MainWindow.h"

#include "accounts/AccountInfoCommand.h"
#include "accounts/RenameAccountCommand.h"
#include "app/AppGlobals.h"
#include "app/CommandGuards.h"
#include "app/InstanceGuard.h"
#include "app/RegisterPainting.h"
#include "app/Settings.h"
#include "app/ShellLayout.h"
#include "dates/DateValue.h"
#include "diag/Log.h"
#include "extras/AboutBox.h"
#include "extras/HotLinkText.h"
#include "options/OptionsInit.h"
#include "register/CommandProcessor.h"
#include "register/EditWindw.h"
#include "resources/ResourceIds.h"
#include "storage/AccountFile.h"
#include "storage/AccountLifeCycle.h"
#include "storage/AccountPassword.h"
#include "transactions/AccountState.h"
#include "transactions/Balancing.h"
#include "transactions/TransactionCommands.h"
#include "transactions/FindCommand.h"
#include "transactions/FindDialog.h"
#include "ui/DialogTables.h"
#include "ui/MessageBox.h"

#include <shellapi.h>

#include <cstdint>
#include <cstring>
#include <string>

int GridOffsetX = 0;
int GridWidth = LOGICAL_CLIENT_WIDTH;
bool FirstPaint = true;
HWND g_hScrollBar = nullptr;

const char MAIN_WINDOW_CLASS_NAME[] = "TilloraClass";

namespace {

TrackSize g_MinTrackSize = {};

struct FieldStyle {
    DWORD style;
    bool limitToOneCharacter;
};

// The typed cells scroll their text, so that what they hold is not limited to what fits in
// their width (a four-digit check number, a long description).
const FieldStyle FieldStyles[REGISTER_FIELDS] = {
    {ES_CENTER | ES_UPPERCASE | ES_NOHIDESEL, true},
    {ES_NOHIDESEL | ES_AUTOHSCROLL, false},
    {ES_RIGHT | ES_NOHIDESEL | ES_AUTOHSCROLL, false},
    {ES_NOHIDESEL | ES_AUTOHSCROLL, false},
    {ES_RIGHT | ES_NOHIDESEL | ES_AUTOHSCROLL, false},
    {ES_RIGHT | ES_NOHIDESEL | ES_AUTOHSCROLL, false},
    {ES_RIGHT, false},
};

int CenteredOffset()
{
    return CenteredGridOffset(GetSystemMetrics(SM_CXSCREEN), GridWidth);
}

void ComputeWindowMetrics()
{
    g_MinTrackSize = ComputeMinTrackSize(GetSystemMetrics(SM_CYFRAME), GetSystemMetrics(SM_CYCAPTION),
                                         GetSystemMetrics(SM_CYMENU));
    GridWidth = ComputeGridWidth(GetSystemMetrics(SM_CXFRAME));
    GridOffsetX = CenteredOffset();
}

HWND CreateCell(HWND parent, int cellIndex, DWORD style)
{
    CellRect r = CellRectangle(cellIndex, GridOffsetX);
    return CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, r.x, r.y,
                           r.width, r.height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(CellControlId(cellIndex))),
                           g_hInstance, nullptr);
}

bool CreateControls(HWND window)
{
    for (int row = 0; row < REGISTER_ROWS; ++row) {
        for (int field = 0; field < REGISTER_FIELDS; ++field) {
            int cellIndex = CellIndexOf(row, field);
            CellHandles[cellIndex] = CreateCell(window, cellIndex, FieldStyles[field].style);
            if (CellHandles[cellIndex] && FieldStyles[field].limitToOneCharacter)
                SendMessageA(CellHandles[cellIndex], EM_LIMITTEXT, 1, 0);
        }
    }
    CellHandles[OPENING_BALANCE_CELL] = CreateCell(window, OPENING_BALANCE_CELL, ES_RIGHT);
    CellHandles[ENDING_BALANCE_CELL] = CreateCell(window, ENDING_BALANCE_CELL, ES_RIGHT);

    CellRect bar = ScrollBarRectangle(GridOffsetX);
    g_hScrollBar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, bar.x, bar.y,
                                   bar.width, bar.height, window, reinterpret_cast<HMENU>(-1),
                                   g_hInstance, nullptr);
    if (g_hScrollBar) {
        SetScrollRange(g_hScrollBar, SB_CTL, 0, 0, FALSE);
        SetScrollPos(g_hScrollBar, SB_CTL, 0, TRUE);
    }
    for (HWND cell : CellHandles) {
        if (!cell) {
            LogPrintf("CreateMainWindow: a register cell could not be created, error %i",
                      static_cast<int>(GetLastError()));
            return false;
        }
    }
    return g_hScrollBar != nullptr;
}

void SubclassCells()
{
    SavedEditProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(CellHandles[0], GWLP_WNDPROC));
    for (HWND cell : CellHandles)
        SetWindowLongPtrA(cell, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CellProc));
}

void MoveControl(HWND control, const CellRect& r)
{
    if (control)
        MoveWindow(control, r.x, r.y, r.width, r.height, TRUE);
}

// ---- Commands ---------------------------------------------------------------------

void ShowRegisterFromTop(int focusField)
{
    g_EditWindw.LoadRows(g_AccountState.m_List.m_TopNode);
    g_EditWindw.FocusCell(LastFilledRow, focusField);
    UpdateScrollBar();
}

void ChangeView(HWND window, int command)
{
    HMENU menu = GetMenu(window);
    CheckMenuItem(menu, g_AccountState.m_CheckedViewCommand, MF_BYCOMMAND | MF_UNCHECKED);
    g_AccountState.SetView(command);
    CheckMenuItem(menu, g_AccountState.m_CheckedViewCommand, MF_BYCOMMAND | MF_CHECKED);
    if (g_AccountState.m_IsOpen)
        ShowRegisterFromTop(DATE_FLD);
}

void ChangeDateFormat(HWND window, int command)
{
    HMENU menu = GetMenu(window);
    CheckMenuItem(menu, IDM_DATE_FORMAT_FIRST + SharedDate.m_DateFormat, MF_BYCOMMAND | MF_UNCHECKED);
    SharedDate.SetFormat(command - IDM_DATE_FORMAT_FIRST);
    CheckMenuItem(menu, IDM_DATE_FORMAT_FIRST + SharedDate.m_DateFormat, MF_BYCOMMAND | MF_CHECKED);
    if (!g_AccountState.m_IsOpen)
        return;
    g_AccountState.ComputeBalances();
    g_AccountState.m_TopRowIndex = TopRowIndexFor(g_AccountState.m_VisibleCount);
    g_AccountState.SetTop(g_AccountState.m_TopRowIndex);
    ShowRegisterFromTop(-1);
}

// The folder of Tillora.exe, ending with a backslash; empty when it cannot be found.
std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

void OpenHelpPage(HWND window)
{
    RefreshRegister(1);
    std::string page = ProgramFolder() + HELP_PAGE_FILE_NAME;
    HINSTANCE result = ShellExecuteA(window, nullptr, page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) <= 32) {
        LogPrintf("OpenHelpPage: ShellExecute %s: error %i", page.c_str(),
                  static_cast<int>(reinterpret_cast<INT_PTR>(result)));
        ShowMessageBox(window, "Unable to open the Tillora help page.", "Error");
    }
}

void RunCalculator(HWND window)
{
    LaunchCalculator(window);
    RefreshRegister(1);
}

void ShowAboutBox(HWND window)
{
    RunAboutBox(window);
    RefreshRegister(1);
}

void ExitProgram(HWND window)
{
    PostMessageA(window, WM_CLOSE, 0, 0);
    g_EditWindw.FocusCell(-1, -1);
}

// The commands that close the open account for another keep it while a save is pending.
bool AccountMayChange(HWND window)
{
    return CheckForErrors(window) && CheckForPendingSave();
}

bool DateFormatGuardsPass(HWND window)
{
    return g_EditWindw.DiscardBlankLastRow() && CheckForErrors(window);
}

// ---- Messages ---------------------------------------------------------------------

LRESULT OnCreate(HWND window)
{
    RegisterHotLinkClass(g_hInstance, "HAND", HOT_LINK_WHITE_BACKGROUND);
    InitDialogControlTables();
    DialogBackgroundBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    CheckMenuItem(GetMenu(window), IDM_DATE_FORMAT_FIRST + SharedDate.m_DateFormat,
                  MF_BYCOMMAND | MF_CHECKED);
    return 0;
}

void SaveOptionsOnExit()
{
    if (!g_Options.SaveOnExit())
        LogPrintf("MainWindow: the options were not saved at the end");
}

LRESULT OnDestroy()
{
    SaveOptionsOnExit();
    PostQuitMessage(0);
    return 0;
}

LRESULT OnSize(HWND window, WPARAM sizeKind)
{
    GridOffsetX = sizeKind == SIZE_RESTORED ? 0 : CenteredOffset();
    g_Options.SetShowState(static_cast<int>(sizeKind));
    GetWindowRect(window, &RememberedRect);
    LayoutControls();
    return 0;
}

LRESULT OnSetFocus()
{
    g_EditWindw.FocusCell(-1, -1);
    return 0;
}

void GiveCellsTheirFont()
{
    for (HWND cell : CellHandles)
        SendMessageA(cell, WM_SETFONT, reinterpret_cast<WPARAM>(g_FontSet.m_RegisterFont), TRUE);
}

// The start-up choice runs after the paint has ended, so that no paint context is held
// while its dialogs run their own message loops.
LRESULT OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    bool first = FirstPaint;
    FirstPaint = false;
    if (dc) {
        HGDIOBJ previous = SelectObject(dc, g_FontSet.m_RegisterFont);
        PaintFrame(dc);
        if (first)
            GiveCellsTheirFont();
        PaintHeadings(dc);
        SelectObject(dc, previous);
    }
    EndPaint(window, &paint);
    if (first)
        StartupChoice(window);
    return 0;
}

LRESULT OnPrintClient(HWND window, HDC dc, LPARAM flags)
{
    if (flags & PRF_ERASEBKGND) {
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    }
    PaintRegister(dc);
    return 0;
}

// A save that failed is tried again before the program ends; when it fails again the user
// decides whether the changes are given up.
bool MayCloseWithPendingSave(HWND window)
{
    if (RetryPendingSave())
        return true;
    std::string text = std::string("Tillora could not save the changes to ") + g_AccountState.m_CurrentPath +
                       ".\n\nClose Tillora anyway and lose them?";
    int answer = ShowMessageBox(window, text.c_str(), "Save Account", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    if (answer == IDYES) {
        LogPrintf("MainWindow: closed without the changes to %s", g_AccountState.m_CurrentPath);
        return true;
    }
    g_EditWindw.FocusCell(-1, -1);
    return false;
}

LRESULT OnClose(HWND window)
{
    if (g_AccountState.m_IsOpen && !CheckForErrors(window))
        return 0;
    if (!MayCloseWithPendingSave(window))
        return 0;
    DestroyWindow(window);
    return 0;
}

// Logoff or shutdown: the row being edited is stored and the account saved without a
// message; a row in error keeps what was stored before. Only a save that fails holds the
// session up.
LRESULT OnQueryEndSession()
{
    if (!g_AccountState.m_IsOpen)
        return TRUE;
    QuietMessages quiet;
    g_EditWindw.StoreFocusedRowForLogoff();
    if (g_AccountState.m_Dirty)
        SaveAccountFile();
    if (RetryPendingSave())
        return TRUE;
    LogPrintf("MainWindow: the account could not be saved at the end of the session");
    return FALSE;
}

LRESULT OnEndSession(WPARAM ending)
{
    if (ending)
        SaveOptionsOnExit();
    return 0;
}

LRESULT OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = g_MinTrackSize.width;
    info->ptMinTrackSize.y = g_MinTrackSize.height;
    return 0;
}

LRESULT OnSizing(RECT* proposed)
{
    *proposed = RememberedRect;
    return TRUE;
}

LRESULT OnMoving(RECT* proposed)
{
    RememberedRect = *proposed;
    OptionsRecord& options = g_Options.m_Record;
    options.windowLeft = proposed->left;
    options.windowTop = proposed->top;
    options.windowWidth = proposed->right - proposed->left;
    options.windowHeight = proposed->bottom - proposed->top;
    return TRUE;
}

LRESULT OnVScroll(WPARAM wParam)
{
    RunScrollBarEvent(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
    return 0;
}

LRESULT OnInitMenuPopup()
{
    CloseFindDialog();
    return 0;
}

LRESULT OnOtherMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsFindMessage(window, message, wParam, lParam))
        return DefWindowProcA(window, message, wParam, lParam);
    RunFindFromCaret(window);
    return 0;
}

LRESULT OnCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    int command = LOWORD(wParam);
    switch (command) {
    case IDM_ABOUT:             if (CheckForErrors(window)) ShowAboutBox(window); return 0;
    case IDM_QUIT_REQUEST:      PostMessageA(window, WM_CLOSE, 0, 0); return 0;
    case IDM_VIEW_ALL:
    case IDM_VIEW_CURRENT:      if (CheckForErrors(window)) ChangeView(window, command); return 0;
    case IDM_HELP:              if (CheckForErrors(window)) OpenHelpPage(window); return 0;
    case IDM_CALCULATOR:        if (CheckForErrors(window)) RunCalculator(window); return 0;
    case IDM_EXIT:              if (CheckForErrors(window)) ExitProgram(window); return 0;
    case IDM_CREATE_ACCOUNT:    if (AccountMayChange(window)) CreateAccount(g_AccountState.m_Header); return 0;
    case IDM_OPEN_ACCOUNT:      if (AccountMayChange(window)) OpenExistingAccount(); return 0;
    case IDM_DELETE_ACCOUNT:    if (g_EditWindw.VerifyBlankLastRow() && AccountMayChange(window)) DeleteAccount(); return 0;
    case IDM_CREATE_PASSWORD:   if (CheckForErrors(window)) CreatePassword(window); return 0;
    case IDM_CHANGE_PASSWORD:   if (CheckForErrors(window)) ChangePassword(window); return 0;
    case IDM_REMOVE_PASSWORD:   if (CheckForErrors(window)) RemovePassword(window); return 0;
    case IDM_INSERT_DATE:       InsertDateCommand(); return 0;
    case IDM_FIND:              if (CheckForErrorBeforeFind(window)) OpenFindDialog(window); return 0;
    case IDM_NEW_TRANSACTION:   if (CheckForErrorBeforeFind(window)) NewTransaction(); return 0;
    case IDM_DELETE_TRANSACTION: OnDeleteTransactionCommand(window); return 0;
    case IDM_BALANCE:           if (CheckForErrors(window)) OnBalanceCommand(window); return 0;
    case IDM_ACCOUNT_INFO:      if (CheckForErrors(window)) EditAccountInfo(window); return 0;
    // Printing and exporting store and save the row being edited, as every command does,
    // and do nothing further.
    case IDM_PRINT:
    case IDM_EXPORT_ACCOUNT:    CheckForErrors(window); return 0;
    case IDM_RENAME_ACCOUNT:    RenameOpenAccount(window); return 0;
    case IDM_DATE_MMDDYY:
    case IDM_DATE_DDMMYY:
    case IDM_DATE_YYMMDD:
    case IDM_DATE_YYDDMM:       if (DateFormatGuardsPass(window)) ChangeDateFormat(window, command); return 0;
    default:                    return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

// ---- Public -----------------------------------------------------------------------

void RegisterMainWindowClass(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, "TilloraIcon");
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszMenuName = "TilloraMenu";
    windowClass.lpszClassName = MAIN_WINDOW_CLASS_NAME;
    RegisterClassA(&windowClass);
}

HWND CreateMainWindow(HINSTANCE instance, int showCommand)
{
    g_hInstance = instance;
    ComputeWindowMetrics();

    const OptionsRecord& options = g_Options.m_Record;
    HWND window = CreateWindowExA(0, MAIN_WINDOW_CLASS_NAME, "Tillora", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE,
                                  options.windowLeft, options.windowTop, options.windowWidth,
                                  options.windowHeight, nullptr, nullptr, instance, nullptr);
    if (!window) {
        LogPrintf("CreateMainWindow: CreateWindowEx error %i", static_cast<int>(GetLastError()));
        return nullptr;
    }
    g_hWnd = window;
    PublishMainWindow(window);
    LogPrintf("g_hWnd %i", static_cast<int>(reinterpret_cast<intptr_t>(window)));

    if (!CreateControls(window)) {
        DestroyWindow(window);
        return nullptr;
    }
    SubclassCells();

    ShowWindow(window, g_Options.m_Record.startShowState);
    g_Options.SetShowState(showCommand);
    LogPrintf("Main Window Handle %i", static_cast<int>(reinterpret_cast<intptr_t>(window)));
    return window;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:         return OnCreate(window);
    case WM_DESTROY:        return OnDestroy();
    case WM_SIZE:           return OnSize(window, wParam);
    case WM_SETFOCUS:       return OnSetFocus();
    case WM_PAINT:          return OnPaint(window);
    case WM_PRINTCLIENT:    return OnPrintClient(window, reinterpret_cast<HDC>(wParam), lParam);
    case WM_CLOSE:          return OnClose(window);
    case WM_QUERYENDSESSION: return OnQueryEndSession();
    case WM_ENDSESSION:     return OnEndSession(wParam);
    case WM_GETMINMAXINFO:  return OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
    case WM_SIZING:         return OnSizing(reinterpret_cast<RECT*>(lParam));
    case WM_MOVING:         return OnMoving(reinterpret_cast<RECT*>(lParam));
    case WM_VSCROLL:        return OnVScroll(wParam);
    case WM_COMMAND:        return OnCommand(window, message, wParam, lParam);
    case WM_INITMENUPOPUP:  return OnInitMenuPopup();
    default:                return OnOtherMessage(window, message, wParam, lParam);
    }
}

void LayoutControls()
{
    for (int cellIndex = 0; cellIndex < CELL_COUNT; ++cellIndex)
        MoveControl(CellHandles[cellIndex], CellRectangle(cellIndex, GridOffsetX));
    MoveControl(g_hScrollBar, ScrollBarRectangle(GridOffsetX));
}

void RefreshRegister(int refocus)
{
    if (!g_AccountState.m_IsOpen)
        return;
    g_AccountState.SetTop(g_AccountState.m_TopRowIndex);
    g_EditWindw.LoadRows(g_AccountState.m_List.m_TopNode);
    if (refocus)
        g_EditWindw.FocusCell(-1, -1);
    UpdateScrollBar();
}

void UpdateScrollBar()
{
    int last = g_AccountState.m_VisibleCount > 0 ? g_AccountState.m_VisibleCount - 1 : 0;
    SetScrollRange(g_hScrollBar, SB_CTL, 0, last, FALSE);
    UpdateScrollPos();
}

void UpdateScrollPos()
{
    int position = ScrollPositionFor(g_AccountState.m_VisibleCount, g_AccountState.m_TopRowIndex,
                                     g_EditWindw.m_Focus);
    SetScrollPos(g_hScrollBar, SB_CTL, position, TRUE);
}

void LaunchCalculator(HWND owner)
{
    char path[MAX_PATH + sizeof CALCULATOR_FILE_NAME] = {};
    UINT length = GetSystemDirectoryA(path, MAX_PATH);
    bool started = false;
    if (length > 0 && length < MAX_PATH) {
        strcat(path, CALCULATOR_FILE_NAME);
        std::string commandLine = std::string("\"") + path + "\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        started = CreateProcessA(path, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &process) != 0;
        if (started) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    if (!started)
        ShowMessageBox(owner, "Unable to load calc.exe.", "Error");
}
