#include "register/EditWindw.h"

#include "register/CommandProcessor.h"
#include "register/QuickFill.h"
#include "register/WheelAccumulator.h"
#include "transactions/AccountState.h"
#include "ui/CallbackGuard.h"

namespace {

unsigned SystemWheelLines()
{
    UINT lines = 0;
    if (!SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        return WheelAccumulator::ms_DefaultLines;
    return lines;
}

// Created at the first wheel message, with the system's lines per notch at that time.
WheelAccumulator& TheWheelAccumulator()
{
    static WheelAccumulator wheel(SystemWheelLines());
    return wheel;
}

int CellIndexOfWindow(HWND cell)
{
    return GetWindowLongA(cell, GWL_ID) - IDC_FIRST_CELL;
}

// The field of a register cell; -1 for the opening- and ending-balance cells.
int FieldOfWindow(HWND cell)
{
    int index = CellIndexOfWindow(cell);
    return index >= 0 && index < GRID_CELL_COUNT ? index % REGISTER_FIELDS : -1;
}

// A key the register handles leaves the cell as it shows it, a proposal taken.
void SendCellKey(int key, int cellIndex)
{
    TakeProposal();
    SendGridKey(key, cellIndex);
}

void MarkModified()
{
    g_AccountState.MarkDirty();
}

LRESULT PassOn(HWND cell, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(SavedEditProc, cell, message, wParam, lParam);
}

bool IsKeyDown(int virtualKey)
{
    return GetKeyState(virtualKey) < 0;
}

// Shift+Tab goes back along the row.
int TabKey()
{
    return IsKeyDown(VK_SHIFT) ? GRID_KEY_BACK_TAB : GRID_KEY_TAB;
}

// Ctrl+Home and Ctrl+End go to the first and the last transaction; without Ctrl the keys
// move the caret in the cell.
LRESULT OnHomeOrEnd(HWND cell, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsKeyDown(VK_CONTROL))
        return PassOn(cell, message, wParam, lParam);
    SendCellKey(wParam == VK_HOME ? GRID_KEY_FIRST : GRID_KEY_LAST, CellIndexOfWindow(cell));
    return 0;
}

// Esc takes back a proposed description first; else the row goes back as it was entered.
void OnEscape(HWND cell)
{
    if (!TakeBackProposal(cell))
        RestoreRowOnEscape();
}

LRESULT OnKeyDown(HWND cell, UINT message, WPARAM wParam, LPARAM lParam)
{
    int index = CellIndexOfWindow(cell);
    switch (wParam) {
    case VK_TAB:    SendCellKey(TabKey(), index); return PassOn(cell, message, wParam, lParam);
    case VK_RETURN: SendCellKey(GRID_KEY_ENTER, index); return PassOn(cell, message, wParam, lParam);
    case VK_PRIOR:  SendCellKey(GRID_KEY_PAGE_UP, index); return 0;
    case VK_NEXT:   SendCellKey(GRID_KEY_PAGE_DOWN, index); return 0;
    case VK_UP:     SendCellKey(GRID_KEY_UP, index); return 0;
    case VK_DOWN:   SendCellKey(GRID_KEY_DOWN, index); return 0;
    case VK_HOME:
    case VK_END:    return OnHomeOrEnd(cell, message, wParam, lParam);
    case VK_DELETE: MarkModified(); return PassOn(cell, message, wParam, lParam);
    case VK_ESCAPE: OnEscape(cell); return 0;
    default:        return PassOn(cell, message, wParam, lParam);
    }
}

// Tab, Enter and Esc are keys of the register, not characters of the cell, and so are +
// and - in a Num cell. Spaces, control characters and characters above 0x7E do not mark the
// row here; whatever they change in the text is found when the row is left
// (NoteShownChanges).
LRESULT OnChar(HWND cell, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (wParam == '\t' || wParam == '\r' || wParam == VK_ESCAPE)
        return 0;
    int field = FieldOfWindow(cell);
    if (field == NUM_FLD && (wParam == '+' || wParam == '-')) {
        StepCheckNumberCell(cell, wParam == '+' ? 1 : -1);
        return 0;
    }
    if (field == DESCRIPTION_FLD && wParam == VK_BACK && RemoveSelectedProposal(cell)) {
        MarkModified();
        return 0;
    }
    if ((wParam >= 0x21 && wParam <= 0x7E) || wParam == VK_BACK)
        MarkModified();
    LRESULT result = PassOn(cell, message, wParam, lParam);
    if (field == DESCRIPTION_FLD)
        ProposeDescription(cell, wParam);
    return result;
}

// Balance cells never take the focus by mouse. A click the register has handled itself is
// not passed on; a right click still is when the clicked row has a date.
bool PassesClickOn(HWND cell, UINT message)
{
    int index = CellIndexOfWindow(cell);
    int row = index / REGISTER_FIELDS;
    if (row >= REGISTER_ROWS || index % REGISTER_FIELDS == BALANCE_FLD)
        return false;
    if (!g_AccountState.m_IsOpen || IsProcessingGridCommand())
        return false;
    TakeProposal();
    if (SendGridCommand(COMMAND_POINTER, POINTER_CLICK, 0, index))
        return true;
    g_EditWindw.FocusCell(-1, -1);
    return message == WM_RBUTTONDOWN && g_EditWindw.ProbeRowDate(row) != DATE_STATE_EMPTY;
}

// The cell whose last right click was passed on; only that one opens its context menu, so a
// swallowed right click does not give the cell the focus through its menu.
HWND g_RightClickedCell = nullptr;

LRESULT OnButtonDown(HWND cell, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool passOn = PassesClickOn(cell, message);
    if (message == WM_RBUTTONDOWN)
        g_RightClickedCell = passOn ? cell : nullptr;
    return passOn ? PassOn(cell, message, wParam, lParam) : 0;
}

// A menu asked for from the keyboard (lParam -1) belongs to the focused cell.
LRESULT OnContextMenu(HWND cell, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (lParam != -1 && cell != g_RightClickedCell)
        return 0;
    return PassOn(cell, message, wParam, lParam);
}

// At most one row per message, whatever the lines per notch.
LRESULT OnMouseWheel(HWND cell, WPARAM wParam)
{
    int lines = TheWheelAccumulator().Turn(GET_WHEEL_DELTA_WPARAM(wParam));
    if (lines > 0)
        SendCellKey(GRID_KEY_DOWN, CellIndexOfWindow(cell));
    else if (lines < 0)
        SendCellKey(GRID_KEY_UP, CellIndexOfWindow(cell));
    return 0;
}

// What is pasted or cut is not typed: it takes no proposal and brings none.
LRESULT OnCutOrPaste(HWND cell, UINT message, WPARAM wParam, LPARAM lParam)
{
    ForgetProposal(cell);
    MarkModified();
    SendGridKey(GRID_KEY_EDIT, CellIndexOfWindow(cell));
    return PassOn(cell, message, wParam, lParam);
}

LRESULT OnKillFocus(HWND cell, UINT message, WPARAM wParam, LPARAM lParam)
{
    ForgetProposal(cell);
    return PassOn(cell, message, wParam, lParam);
}

LRESULT OnNcDestroy(HWND cell, UINT message, WPARAM wParam, LPARAM lParam)
{
    SetWindowLongPtrA(cell, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SavedEditProc));
    return PassOn(cell, message, wParam, lParam);
}

LRESULT HandleCellMessage(HWND cell, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:     return OnKeyDown(cell, message, wParam, lParam);
    case WM_CHAR:        return OnChar(cell, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: return OnButtonDown(cell, message, wParam, lParam);
    case WM_CONTEXTMENU: return OnContextMenu(cell, message, wParam, lParam);
    case WM_MOUSEWHEEL:  return OnMouseWheel(cell, wParam);
    case WM_CUT:
    case WM_PASTE:       return OnCutOrPaste(cell, message, wParam, lParam);
    case WM_KILLFOCUS:   return OnKillFocus(cell, message, wParam, lParam);
    case WM_NCDESTROY:   return OnNcDestroy(cell, message, wParam, lParam);
    default:             return PassOn(cell, message, wParam, lParam);
    }
}

} // namespace

LRESULT CALLBACK CellProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("CellProc", HandleCellMessage, cell, message, wParam, lParam);
}
