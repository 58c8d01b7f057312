#include "register/EditWindw.h"

LRESULT CALLBACK CellProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCDESTROY)
        SetWindowLongPtrA(cell, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SavedEditProc));
    return CallWindowProcA(SavedEditProc, cell, message, wParam, lParam);
}
