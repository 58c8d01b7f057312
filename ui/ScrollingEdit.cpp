/*
 * Reads place, styles, text and font from the existing control and builds its replacement from
 * them. The old control is destroyed last, so a failed creation leaves the dialog as it was.
 */
#include "ui/ScrollingEdit.h"

#include "diag/Log.h"

#include <vector>

HWND MakeEditScroll(HWND dialog, int controlId)
{
    HWND original = GetDlgItem(dialog, controlId);
    if (!original)
        return nullptr;
    RECT place;
    GetWindowRect(original, &place);
    // GetWindowRect gives screen coordinates, but a child is placed relative to its parent's
    // client area. The count of 2 converts both corners of the rectangle.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    DWORD style = static_cast<DWORD>(GetWindowLongPtrA(original, GWL_STYLE));
    style |= (style & ES_MULTILINE) ? ES_AUTOVSCROLL | WS_VSCROLL : ES_AUTOHSCROLL;
    DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrA(original, GWL_EXSTYLE));
    // One more than the length for the terminator, so an empty field still gets a valid buffer.
    std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(original)) + 1, '\0');
    GetWindowTextA(original, text.data(), static_cast<int>(text.size()));
    HWND field = CreateWindowExA(exStyle, "edit", text.data(), style, place.left, place.top,
                                 place.right - place.left, place.bottom - place.top, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)),
                                 reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE)), nullptr);
    if (!field) {
        LogPrintf("MakeEditScroll: field %i, error %i", controlId, static_cast<int>(GetLastError()));
        return original;
    }
    SendMessageA(field, WM_SETFONT, SendMessageA(original, WM_GETFONT, 0, 0), FALSE);
    // Tab order follows the order of sibling windows, so the new field is inserted right behind
    // the old one while that still exists.
    SetWindowPos(field, original, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DestroyWindow(original);
    return field;
}
