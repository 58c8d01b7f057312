/*
 * Runs the main window from the registration of its class to the saving of the options at its end.
 * RegisterMainWindowClass has to come before CreateMainWindow, which computes the metrics, creates
 * the window and its cells and shows it. From then on Windows calls MainWindowProc, and
 * HandleMainWindowMessage picks the handler. Size changes set GridOffsetX, which the painting and
 * the layout of the cells read, and RememberedRect, which fixes the size. Closing passes the error
 * check and the pending save before the window is destroyed, whereas the end of a session saves
 * without asking.
 */
#include "app/MainWindow.h"

#include "accounts/AccountLifeCycle.h"
#include "app/InstanceGuard.h"
#include "app/MenuCommands.h"
#include "app/RegisterCells.h"
#include "app/RegisterPainting.h"
#include "app/ShellLayout.h"
#include "dates/DateValue.h"
#include "diag/Log.h"
#include "diag/StartupTicks.h"
#include "editing/UndoCommands.h"
#include "extras/HotLinkText.h"
#include "find/FindCommand.h"
#include "find/FindDialog.h"
#include "find/FindMessage.h"
#include "options/OptionsInit.h"
#include "register/AccountFile.h"
#include "register/CommandGuards.h"
#include "register/CommandProcessor.h"
#include "register/EditWindw.h"
#include "register/RegisterAccess.h"
#include "register/RegisterMessages.h"
#include "resources/ResourceIds.h"
#include "transactions/AccountState.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogTables.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

#include <cstdint>
#include <string>

int GridOffsetX = 0;
int GridWidth = LOGICAL_CLIENT_WIDTH;
bool FirstPaint = true;

const char MAIN_WINDOW_CLASS_NAME[] = "TilloraClass";

namespace {

// All zero until ComputeWindowMetrics fills it; OnGetMinMaxInfo hands it to Windows.
TrackSize g_MinTrackSize = {};

int CenteredOffset()
{
    return CenteredGridOffset(GetSystemMetrics(SM_CXSCREEN), GridWidth);
}

void ComputeWindowMetrics()
{
    g_MinTrackSize =
        ComputeMinTrackSize(GetSystemMetrics(SM_CYFRAME), GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CYMENU));
    // GridWidth has to be set before CenteredOffset reads it. With a sizing frame of 4 it becomes
    // 800 - 2 * 4 = 792, and on a screen 1920 wide the offset is (1920 - 792) / 2 = 564.
    GridWidth = ComputeGridWidth(GetSystemMetrics(SM_CXFRAME));
    GridOffsetX = CenteredOffset();
}

// ---- Messages ---------------------------------------------------------------------

LRESULT OnCreate(HWND window)
{
    // CreateWindowExA sends WM_CREATE before it returns, so CreateMainWindow has not yet set
    // g_hWnd or made the cells; work here from the window argument.
    RegisterHotLinkClass(g_hInstance, RES_HAND_CURSOR, HOT_LINK_WHITE_BACKGROUND);
    InitDialogControlTables();
    DialogBackgroundBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    CheckMenuItem(GetMenu(window), IDM_DATE_FORMAT_FIRST + SharedDate.m_DateFormat, MF_BYCOMMAND | MF_CHECKED);
    return 0;
}

void SaveOptionsOnExit()
{
    // A failure is only logged, so it does not hold up the exit.
    if (!g_Options.SaveOnExit(g_AccountState.m_CurrentPath))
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
    // A minimised window counts as centred too. The offset must be set before LayoutControls,
    // which compares it with where the controls stand.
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

// The start-up choice runs after the paint has ended, so that no paint context is held
// while its dialogs run their own message loops.
LRESULT OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    bool first = FirstPaint;
    // Cleared before StartupChoice, whose dialogs can let further WM_PAINT messages in; a later
    // paint must not begin the start-up choice again.
    FirstPaint = false;
    if (dc) {
        if (first) {
            GiveCellsTheirFont();
            StartupTick("cells given their font");
        }
        PaintRegister(dc);
    }
    EndPaint(window, &paint);
    if (first) {
        StartupTick("frame and headings painted");
        StartupChoice(window);
    }
    return 0;
}

LRESULT OnPrintClient(HWND window, HDC dc, LPARAM flags)
{
    // The sender asks for the background through this flag; the fill uses the same stock brush as
    // the window class.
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
    if (RetryPendingSave(FocusedRowNode()))
        return true;
    std::string text = std::string("Tillora could not save the changes to ") + g_AccountState.m_CurrentPath +
                       ".\n\nClose Tillora anyway and lose them?";
    // No is the default button, so pressing Enter at once keeps the window open.
    int answer = ShowMessageBox(window, text.c_str(), "Save Account", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    if (answer == IDYES) {
        LogPrintf("MainWindow: closed without the changes to %s", g_AccountState.m_CurrentPath);
        return true;
    }
    g_EditWindw.FocusCell(-1, -1);
    return false;
}

// Returning 0 without DestroyWindow leaves the window open, so either check can stop the close.
// The row is checked only while an account is open.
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
    // Stays in scope until the function returns, so it spans the store, the save and the retry.
    QuietMessages quiet;
    g_EditWindw.StoreFocusedRowForLogoff();
    // The flag is read after the row is stored, so a change made by the store counts.
    if (g_AccountState.m_Dirty)
        SaveAccountFile(FocusedRowNode());
    if (RetryPendingSave(FocusedRowNode()))
        return TRUE;
    LogPrintf("MainWindow: the account could not be saved at the end of the session");
    // FALSE asks Windows not to end the session.
    return FALSE;
}

LRESULT OnEndSession(WPARAM ending)
{
    // Windows may end the process after this message without sending WM_DESTROY, so the options
    // cannot wait for OnDestroy. A zero value means that the session goes on.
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

// Dragging a border changes nothing: the proposed rectangle is replaced by RememberedRect, which
// OnSize and OnMoving keep current, and TRUE tells Windows to use it.
LRESULT OnSizing(RECT* proposed)
{
    *proposed = RememberedRect;
    return TRUE;
}

LRESULT OnMoving(RECT* proposed)
{
    RememberedRect = *proposed;
    OptionsRecord& options = g_Options.m_Record;
    // The options hold a size, not the far edges: left 100 and right 908 give a width of 808.
    options.windowLeft = proposed->left;
    options.windowTop = proposed->top;
    options.windowWidth = proposed->right - proposed->left;
    options.windowHeight = proposed->bottom - proposed->top;
    return TRUE;
}

LRESULT OnVScroll(WPARAM wParam)
{
    // The high word carries the thumb position; the cast to short keeps its sign, so 0xFFFF is
    // passed on as -1.
    RunScrollBarEvent(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
    return 0;
}

LRESULT OnCtlColorEdit(HWND window, WPARAM wParam, LPARAM lParam)
{
    // The default handling comes first because it sets the colours of the DC; run afterwards, it
    // would overwrite the red that ColourCellText may set.
    LRESULT brush = DefWindowProcA(window, WM_CTLCOLOREDIT, wParam, lParam);
    ColourCellText(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    return brush;
}

LRESULT OnInitMenuPopup(HWND window)
{
    CloseFindDialog();
    // This message comes just before a menu drops down, so the undo items are brought up to date
    // at each opening.
    UpdateUndoMenu(GetMenu(window));
    return 0;
}

LRESULT OnOtherMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsFindMessage(message))
        return DefWindowProcA(window, message, wParam, lParam);
    RunFindFromCaret(window);
    return 0;
}

LRESULT HandleMainWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:          return OnCreate(window);
    case WM_DESTROY:         return OnDestroy();
    case WM_SIZE:            return OnSize(window, wParam);
    case WM_SETFOCUS:        return OnSetFocus();
    case WM_PAINT:           return OnPaint(window);
    case WM_PRINTCLIENT:     return OnPrintClient(window, reinterpret_cast<HDC>(wParam), lParam);
    case WM_CLOSE:           return OnClose(window);
    case WM_QUERYENDSESSION: return OnQueryEndSession();
    case WM_ENDSESSION:      return OnEndSession(wParam);
    case WM_GETMINMAXINFO:   return OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
    case WM_SIZING:          return OnSizing(reinterpret_cast<RECT*>(lParam));
    case WM_MOVING:          return OnMoving(reinterpret_cast<RECT*>(lParam));
    case WM_VSCROLL:         return OnVScroll(wParam);
    case WM_COMMAND:         return RunMenuCommand(window, message, wParam, lParam);
    case WM_INITMENUPOPUP:   return OnInitMenuPopup(window);
    case WM_CTLCOLOREDIT:    return OnCtlColorEdit(window, wParam, lParam);
    default:                 return OnOtherMessage(window, message, wParam, lParam);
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
    windowClass.hIcon = LoadIconA(instance, RES_PROGRAM_ICON);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszMenuName = RES_MAIN_MENU;
    windowClass.lpszClassName = MAIN_WINDOW_CLASS_NAME;
    RegisterClassA(&windowClass);
}

HWND CreateMainWindow(HINSTANCE instance, int showCommand)
{
    // Set before the window exists because OnCreate, which runs inside CreateWindowExA, uses
    // g_hInstance. The metrics come first as well, since WM_GETMINMAXINFO arrives during creation.
    g_hInstance = instance;
    ComputeWindowMetrics();

    const OptionsRecord& options = g_Options.m_Record;
    HWND window = CreateWindowExA(0, MAIN_WINDOW_CLASS_NAME, "Tillora", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE,
                                  options.windowLeft, options.windowTop, options.windowWidth, options.windowHeight,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) {
        LogPrintf("CreateMainWindow: CreateWindowEx error %i", static_cast<int>(GetLastError()));
        return nullptr;
    }
    g_hWnd = window;
    SetBeforeRegisterMessage(CloseFindDialog);
    PublishMainWindow(window);
    LogPrintf("g_hWnd %i", static_cast<int>(reinterpret_cast<intptr_t>(window)));
    StartupTick("main window created");

    // The cells are made where the window's first show puts them, at the left edge of a
    // normal window and centred in a maximised one, so that the show moves none of them.
    int shownOffsetX = g_Options.m_Record.startShowState == SHOW_STATE_MAXIMIZED ? CenteredOffset() : 0;
    if (!CreateRegisterCells(window, shownOffsetX)) {
        // DestroyWindow brings WM_DESTROY, so OnDestroy still saves the options and posts the quit
        // message.
        DestroyWindow(window);
        return nullptr;
    }
    StartupTick("135 cells and the scroll bar created");
    // Replaces the procedure of every handle in CellHandles, so it must follow the check that all
    // the cells were made.
    SubclassCells();
    StartupTick("cells subclassed");

    ShowWindow(window, g_Options.m_Record.startShowState);
    StartupTick("main window shown");
    // Comes after ShowWindow, so this value replaces what OnSize recorded for any size message
    // sent during the show.
    g_Options.SetShowState(showCommand);
    LogPrintf("Main Window Handle %i", static_cast<int>(reinterpret_cast<intptr_t>(window)));
    return window;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("MainWindowProc", HandleMainWindowMessage, window, message, wParam, lParam);
}
