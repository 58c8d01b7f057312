#include "ui/WindowBaseClass.h"

#include "diag/Log.h"
#include "ui/InstanceSubclasser.h"

// The object is still bound while DestroyWindow runs, so the messages this sends arrive at this
// class's own handlers; anything derived is gone by then. Forget comes last and searches by object
// rather than by m_hWnd, so it also finds entries of windows the object was attached to earlier.
WindowBaseClass::~WindowBaseClass()
{
    if (IsWindow(m_hWnd)) {
        if (!DestroyWindow(m_hWnd))
            LogPrintf("WindowBaseClass::~WindowBaseClass: DestroyWindow hWnd %i error %lu", WindowNumber(m_hWnd),
                      GetLastError());
        m_hWnd = nullptr;
    }
    g_InstanceSubclasser.Forget(this);
}

LRESULT WindowBaseClass::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:        OnDestroy(); break;
    case WM_SETFOCUS:       OnSetFocus(); break;
    case WM_KILLFOCUS:      OnKillFocus(); break;
    case WM_PAINT:          OnPaint(wParam); break;
    case WM_SYSCOLORCHANGE: OnSysColorChange(); break;
    case WM_WININICHANGE:   onSettingChange(reinterpret_cast<const char*>(lParam)); break;
    case WM_COMMAND:        OnCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam)); break;
    case WM_LBUTTONDOWN:    RouteLButtonDown(0, wParam, lParam); break;
    case WM_LBUTTONDBLCLK:  RouteLButtonDown(1, wParam, lParam); break;
    case WM_CHAR:           wParam = static_cast<unsigned>(OnChar(LOBYTE(wParam), lParam)); break;
    case WM_KEYDOWN:        wParam = static_cast<unsigned>(OnKeyDown(LOBYTE(wParam), lParam)); break;
    case WM_NOTIFY:         return OnNotify(wParam, lParam);
    default:                break;
    }
    return g_InstanceSubclasser.CallOldProc(m_hWnd, message, wParam, lParam);
}

void WindowBaseClass::TakeFocus()
{
    SetFocus(m_hWnd);
}

void WindowBaseClass::Attach(HWND window)
{
    if (!IsWindow(window))
        return;
    // Set before the procedure is replaced, because WindowProc passes m_hWnd to CallOldProc from
    // the first routed message on.
    m_hWnd = window;
    g_InstanceSubclasser.Subclass(window, InstanceSubclasser::SubclassWndProc, this);
}

void WindowBaseClass::onSettingChange(const char* section)
{
    // The message may carry a null section, which %s must not be given.
    LogPrintf("WindowBaseClass::onSettingChange: pszSection %s", section ? section : "");
}

void WindowBaseClass::OnPaint(WPARAM)
{
}

void WindowBaseClass::OnDestroy()
{
}

void WindowBaseClass::OnCommand(int, HWND, UINT)
{
}

LRESULT WindowBaseClass::OnNotify(WPARAM controlId, LPARAM notification)
{
    LogPrintf("WindowBaseClass::OnNotify: idCtrl %i", static_cast<int>(controlId));
    return g_InstanceSubclasser.CallOldProc(m_hWnd, WM_NOTIFY, controlId, notification);
}

void WindowBaseClass::OnLButtonDown(int doubleClick, int x, int y, UINT keyFlags)
{
    LogPrintf("WindowBaseClass::OnLButtonDown: fDoubleClick %i x %i y %i keyFlags %i", doubleClick, x, y,
              static_cast<int>(keyFlags));
}

void WindowBaseClass::OnSysColorChange()
{
    LogPrintf("WindowBaseClass::OnSysColorChange: ");
}

void WindowBaseClass::OnTimer(UINT_PTR timerId)
{
    LogPrintf("WindowBaseClass::OnTimer: id %i", static_cast<int>(timerId));
}

void WindowBaseClass::OnSetFocus()
{
    LogPrintf("WM_SETFOCUS %i", WindowNumber(m_hWnd));
}

void WindowBaseClass::OnKillFocus()
{
    LogPrintf("WM_KILLFOCUS %i", WindowNumber(m_hWnd));
}

int WindowBaseClass::OnChar(int character, LPARAM)
{
    return character;
}

int WindowBaseClass::OnKeyDown(int key, LPARAM)
{
    return key;
}

void WindowBaseClass::RouteLButtonDown(int doubleClick, WPARAM wParam, LPARAM lParam)
{
    // The cast to short keeps the sign, as the position can be negative while the mouse is
    // captured: 0xFFFB becomes -5, not 65531.
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    OnLButtonDown(doubleClick, x, y, static_cast<UINT>(wParam));
}
