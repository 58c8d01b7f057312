// The registry that binds windows to WindowBaseClass objects: it replaces a window's
// procedure with SubclassWndProc and remembers, per window, the object and the procedure
// that was replaced.
#pragma once

#include <windows.h>

#include "ui/CallbackGuard.h"

#include <cstdint>
#include <map>

class WindowBaseClass;

// The registry's key for a window: the handle's full value, so that no handle is ever
// shortened to fit.
using WindowKey = std::uintptr_t;
WindowKey KeyOfWindow(HWND window);

// A window handle as the log shows it (handles carry 32 significant bits).
int WindowNumber(HWND window);

class InstanceSubclasser {
public:
    InstanceSubclasser() = default;
    virtual ~InstanceSubclasser();
    InstanceSubclasser(const InstanceSubclasser&) = delete;
    InstanceSubclasser& operator=(const InstanceSubclasser&) = delete;

    // Binds the object to the window and installs newProc as its procedure. A window that
    // is subclassed already only gets the new object, so its saved procedure stays the
    // real one. Returns false, keeping no entry, when the procedure cannot be replaced.
    bool Subclass(HWND window, WNDPROC newProc, WindowBaseClass* object);
    // Hands the message to the procedure the window had before Subclass; WM_DESTROY and
    // WM_NCDESTROY remove the subclass first. Without a saved procedure the result is 0.
    LRESULT CallOldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Puts the saved procedure back and forgets the window; false, with both entries kept,
    // when the procedure cannot be put back or the window is not subclassed.
    bool Unsubclass(HWND window);
    // The object bound to the window, or null.
    WindowBaseClass* FindInstance(HWND window) const;
    bool IsSubclassed(HWND window) const;
    // Drops every entry that names the object (restoring the procedure of windows still
    // alive), so that no entry outlives the object it points to.
    void Forget(const WindowBaseClass* object);

    // The procedure Subclass installs for WindowBaseClass objects: routes the message to the
    // bound object's WindowProc, or straight to the saved procedure when the object has
    // moved on to another window.
    static LRESULT CALLBACK SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void EraseEntries(WindowKey key);

    std::map<WindowKey, WindowBaseClass*> m_instances;
    std::map<WindowKey, WNDPROC> m_wndProcSaved;
};

// The one registry of the process.
extern InstanceSubclasser g_InstanceSubclasser;
