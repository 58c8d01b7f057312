// An object that owns one window: the window's messages arrive at virtual handlers, and
// every message is then passed on to the procedure the window had before Attach.
#pragma once

#include <windows.h>

class WindowBaseClass {
public:
    WindowBaseClass() = default;
    // Destroys the window if it is still alive.
    virtual ~WindowBaseClass();
    WindowBaseClass(const WindowBaseClass&) = delete;
    WindowBaseClass& operator=(const WindowBaseClass&) = delete;

    // Routes one message to its handler, then to the window's previous procedure.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void TakeFocus();

    // Binds this object to a live window and subclasses it; a dead window or null changes
    // nothing.
    void Attach(HWND window);
    // The window this object was last bound to; null before the first Attach.
    HWND Window() const { return m_hWnd; }

protected:
    virtual void onSettingChange(const char* section);
    virtual void OnPaint(WPARAM wParam);
    virtual void OnDestroy();
    virtual void OnCommand(int id, HWND control, UINT notification);
    virtual LRESULT OnNotify(WPARAM controlId, LPARAM notification);
    virtual void OnLButtonDown(int doubleClick, int x, int y, UINT keyFlags);
    virtual void OnSysColorChange();
    virtual void OnTimer(UINT_PTR timerId);
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    // The character and key the window's own procedure then receives.
    virtual int OnChar(int character, LPARAM lParam);
    virtual int OnKeyDown(int key, LPARAM lParam);

    HWND m_hWnd = nullptr;

private:
    void RouteLButtonDown(int doubleClick, WPARAM wParam, LPARAM lParam);
};
