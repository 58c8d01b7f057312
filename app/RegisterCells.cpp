#include "app/RegisterCells.h"

#include "app/MainWindow.h"
#include "app/ShellLayout.h"
#include "diag/Log.h"
#include "register/EditWindw.h"
#include "register/RegisterView.h"
#include "ui/UiContext.h"

namespace {

// The grid offset at which the controls stand.
int g_PlacedOffsetX = 0;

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

HWND CreateCell(HWND parent, int cellIndex, DWORD style, int offsetX)
{
    CellRect r = CellRectangle(cellIndex, offsetX);
    return CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, r.x, r.y, r.width, r.height,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(CellControlId(cellIndex))), g_hInstance,
                           nullptr);
}

void MoveControl(HWND control, const CellRect& r)
{
    // A null handle is skipped, so a layout pass can also run while some control does not exist.
    if (control)
        MoveWindow(control, r.x, r.y, r.width, r.height, TRUE);
}

} // namespace

bool CreateRegisterCells(HWND window, int offsetX)
{
    g_PlacedOffsetX = offsetX;
    for (int row = 0; row < REGISTER_ROWS; ++row) {
        for (int field = 0; field < REGISTER_FIELDS; ++field) {
            int cellIndex = CellIndexOf(row, field);
            CellHandles[cellIndex] = CreateCell(window, cellIndex, FieldStyles[field].style, offsetX);
            if (CellHandles[cellIndex] && FieldStyles[field].limitToOneCharacter)
                SendMessageA(CellHandles[cellIndex], EM_LIMITTEXT, 1, 0);
        }
    }
    CellHandles[OPENING_BALANCE_CELL] = CreateCell(window, OPENING_BALANCE_CELL, ES_RIGHT, offsetX);
    CellHandles[ENDING_BALANCE_CELL] = CreateCell(window, ENDING_BALANCE_CELL, ES_RIGHT, offsetX);

    CellRect bar = ScrollBarRectangle(offsetX);
    g_hScrollBar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, bar.x, bar.y, bar.width,
                                   bar.height, window, reinterpret_cast<HMENU>(-1), g_hInstance, nullptr);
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

// The old procedure is read from cell 0 alone, since the cells are all of the "edit" class and
// share one. It must be read before the loop replaces it; a second call would save CellProc as its
// own predecessor.
void SubclassCells()
{
    SavedEditProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(CellHandles[0], GWLP_WNDPROC));
    for (HWND cell : CellHandles)
        SetWindowLongPtrA(cell, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CellProc));
}

void GiveCellsTheirFont()
{
    for (HWND cell : CellHandles)
        SendMessageA(cell, WM_SETFONT, reinterpret_cast<WPARAM>(g_FontSet.m_RegisterFont), TRUE);
}

// Every size event asks for a layout, a show of the window even two; moving 136 controls
// to where they stand already would cost a round of window messages each and change nothing.
void LayoutControls()
{
    if (GridOffsetX == g_PlacedOffsetX)
        return;
    for (int cellIndex = 0; cellIndex < CELL_COUNT; ++cellIndex)
        MoveControl(CellHandles[cellIndex], CellRectangle(cellIndex, GridOffsetX));
    MoveControl(g_hScrollBar, ScrollBarRectangle(GridOffsetX));
    g_PlacedOffsetX = GridOffsetX;
}
