/*
 * Implements a link control as a window class whose per-window state hangs from the window's extra
 * bytes. WM_CREATE attaches the state, WM_SETFONT and HLM_SETLINK fill it, and painting and mouse
 * presses read it. The visible text is the ordinary window text, separate from the address that a
 * press opens. The background mode and the opener are process-wide, so they apply to every control
 * of the class. A control whose state could not be allocated still paints its text, but has no
 * link.
 */
#include "extras/HotLinkText.h"

#include "diag/Log.h"
#include "ui/CallbackGuard.h"

#include <shellapi.h>

#include <cstring>
#include <memory>
#include <new>

namespace {

// Owned by its control through the window extra data, from WM_CREATE to WM_DESTROY.
struct HotLinkState {
    // Borrowed from the sender of WM_SETFONT: the control never deletes it, so it must stay valid
    // while the control uses it.
    HFONT m_Font = nullptr;
    std::unique_ptr<char[]> m_Link;
};

int g_HotLinkBackgroundMode = HOT_LINK_WHITE_BACKGROUND;
HotLinkOpener g_HotLinkOpener = nullptr;

constexpr COLORREF HOT_LINK_TEXT_COLOUR = 0xFF0000;    // COLORREF byte order: pure blue
constexpr COLORREF HOT_LINK_WHITE = RGB(255, 255, 255);

// Null before WM_CREATE, after WM_DESTROY and when the allocation failed, so callers that use the
// fields test it first.
HotLinkState* StateOf(HWND window)
{
    return reinterpret_cast<HotLinkState*>(GetWindowLongPtrA(window, 0));
}

void OpenWithShell(HWND owner, const char* address)
{
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteA(owner, nullptr, address, nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteA reports success with a value above 32; smaller values are error codes.
    if (result <= 32)
        LogPrintf("The link was not opened: ShellExecuteA result %lli", static_cast<long long>(result));
}

LRESULT OnCreate(HWND window)
{
    HotLinkState* state = new (std::nothrow) HotLinkState;
    if (!state)
        LogPrintf("A link control has no memory for its state record");
    // A null state is stored as well, and returning 0 lets the window be created without it.
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(state));
    return 0;
}

LRESULT OnDestroy(HWND window)
{
    delete StateOf(window);
    // The slot is cleared so that messages arriving after WM_DESTROY find null instead of the
    // freed record.
    SetWindowLongPtrA(window, 0, 0);
    return 0;
}

LRESULT OnSetFont(HWND window, HFONT font, BOOL redraw)
{
    if (HotLinkState* state = StateOf(window))
        state->m_Font = font;
    if (redraw)
        InvalidateRect(window, nullptr, TRUE);
    return 0;
}

LRESULT OnGetFont(HWND window)
{
    HotLinkState* state = StateOf(window);
    return reinterpret_cast<LRESULT>(state ? state->m_Font : nullptr);
}

LRESULT OnSetLink(HWND window, const char* address)
{
    HotLinkState* state = StateOf(window);
    if (!state)
        return 0;
    // The old address goes first, so if the new one cannot be allocated a press does nothing
    // rather than open the previous address.
    state->m_Link.reset();
    if (!address)
        return 0;
    const size_t length = std::strlen(address);
    // The extra byte holds the terminator, which the memcpy below copies along with the text.
    state->m_Link.reset(new (std::nothrow) char[length + 1]);
    if (state->m_Link)
        std::memcpy(state->m_Link.get(), address, length + 1);
    else
        LogPrintf("A link control has no memory for an address of %lu bytes", static_cast<unsigned long>(length));
    return 0;
}

LRESULT OnButtonDown(HWND window)
{
    HotLinkState* state = StateOf(window);
    if (state && state->m_Link)
        (g_HotLinkOpener ? g_HotLinkOpener : OpenWithShell)(window, state->m_Link.get());
    return 0;
}

// The stored font (the system font when none was set) with its underline turned on; null
// when it cannot be made, and the text is then drawn in the context's current font.
HFONT CreateUnderlinedFont(HWND window)
{
    HotLinkState* state = StateOf(window);
    HGDIOBJ font = state && state->m_Font ? state->m_Font : nullptr;
    LOGFONTA description = {};
    // GetObjectA also fails for a handle that is no longer a font, so a stale one falls back to
    // the system font too.
    if (!font || !GetObjectA(font, sizeof(description), &description))
        GetObjectA(GetStockObject(SYSTEM_FONT), sizeof(description), &description);
    description.lfUnderline = TRUE;
    HFONT underlined = CreateFontIndirectA(&description);
    if (!underlined)
        LogPrintf("A link control has no underlined font: CreateFontIndirectA failed");
    return underlined;
}

// Draws the window text at the client area's corner; the control's edge cuts what does
// not fit. Serves WM_PAINT and WM_PRINTCLIENT.
void PaintHotLink(HWND window, HDC dc)
{
    const int length = GetWindowTextLengthA(window);
    std::unique_ptr<char[]> text(new (std::nothrow) char[length + 1]());
    if (!text) {
        LogPrintf("A link control has no memory for its text of %i characters", length);
        return;
    }
    // The length asked for earlier can be larger than the real one, so TextOutA is given the count
    // actually copied.
    const int copied = GetWindowTextA(window, text.get(), length + 1);

    HFONT underlined = CreateUnderlinedFont(window);
    HGDIOBJ previous = underlined ? SelectObject(dc, underlined) : nullptr;
    // Sets the colour behind the characters only; the rest of the client area is left to the class
    // brush.
    SetBkColor(dc, g_HotLinkBackgroundMode == HOT_LINK_WHITE_BACKGROUND ? HOT_LINK_WHITE : GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, HOT_LINK_TEXT_COLOUR);
    TextOutA(dc, 0, 0, text.get(), copied);
    if (underlined) {
        // A font must not be deleted while it is selected into a device context, so the previous
        // one goes back first.
        SelectObject(dc, previous);
        DeleteObject(underlined);
    }
}

LRESULT OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc)
        PaintHotLink(window, dc);
    // Called even when BeginPaint gave no context, so that each BeginPaint has its EndPaint.
    EndPaint(window, &paint);
    return 0;
}

LRESULT OnPrintClient(HWND window, HDC dc)
{
    PaintHotLink(window, dc);
    return 0;
}

LRESULT HandleHotLinkMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:      return OnCreate(window);
    case WM_DESTROY:     return OnDestroy(window);
    // The redraw flag of WM_SETFONT is in the low word of lParam.
    case WM_SETFONT:     return OnSetFont(window, reinterpret_cast<HFONT>(wParam), LOWORD(lParam));
    case WM_GETFONT:     return OnGetFont(window);
    case HLM_SETLINK:    return OnSetLink(window, reinterpret_cast<const char*>(wParam));
    case WM_LBUTTONDOWN: return OnButtonDown(window);
    case WM_PAINT:       return OnPaint(window);
    case WM_PRINTCLIENT: return OnPrintClient(window, reinterpret_cast<HDC>(wParam));
    default:             return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

bool RegisterHotLinkClass(HINSTANCE instance, const char* cursorName, int backgroundMode)
{
    g_HotLinkBackgroundMode = backgroundMode;

    HCURSOR cursor = static_cast<HCURSOR>(LoadImageA(instance, cursorName, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    if (!cursor) {
        LogPrintf("RegisterHotLinkClass: cursor %s not loaded, error %lu", cursorName, GetLastError());
        cursor = LoadCursor(nullptr, IDC_HAND);
    }

    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = HotLinkWndProc;
    // Reserves the one pointer at offset 0 that StateOf reads; without it the state could not be
    // stored.
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.hInstance = instance;
    windowClass.hCursor = cursor;
    // With a null brush the default WM_ERASEBKGND handling erases nothing, so in the other modes
    // only the text's own cells are filled.
    windowClass.hbrBackground =
        backgroundMode == HOT_LINK_WHITE_BACKGROUND ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)) : nullptr;
    windowClass.lpszClassName = HOT_LINK_CLASS_NAME;
    if (!RegisterClassExA(&windowClass)) {
        LogPrintf("RegisterHotLinkClass: RegisterClassExA failed, error %lu", GetLastError());
        return false;
    }
    return true;
}

LRESULT CALLBACK HotLinkWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("HotLinkWndProc", HandleHotLinkMessage, window, message, wParam, lParam);
}

void SetHotLinkOpener(HotLinkOpener opener)
{
    g_HotLinkOpener = opener;
}
