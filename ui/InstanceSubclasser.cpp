#include "ui/InstanceSubclasser.h"

#include "diag/Log.h"
#include "ui/WindowBaseClass.h"

#include <vector>

InstanceSubclasser g_InstanceSubclasser;

namespace {

WNDPROC ReplaceWindowProc(HWND window, WNDPROC procedure)
{
    return reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

// The bound object's WindowProc, or the saved procedure when the object has moved on.
LRESULT RouteToObject(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowBaseClass* object = g_InstanceSubclasser.FindInstance(window);
    // An object can be attached to a second window while the first still has its entry. Its
    // WindowProc would forward the first window's messages to the second, so they go to the saved
    // procedure instead.
    if (object && object->Window() == window)
        return object->WindowProc(message, wParam, lParam);
    return g_InstanceSubclasser.CallOldProc(window, message, wParam, lParam);
}

} // namespace

WindowKey KeyOfWindow(HWND window)
{
    return reinterpret_cast<WindowKey>(window);
}

int WindowNumber(HWND window)
{
    return static_cast<int>(static_cast<uint32_t>(KeyOfWindow(window)));
}

InstanceSubclasser::~InstanceSubclasser()
{
    m_instances.clear();
    m_wndProcSaved.clear();
}

bool InstanceSubclasser::Subclass(HWND window, WNDPROC newProc, WindowBaseClass* object)
{
    const WindowKey key = KeyOfWindow(window);
    // Replacing the procedure a second time would save newProc as the previous one, and
    // CallOldProc would then call back into the subclass without end.
    if (m_wndProcSaved.count(key)) {
        LogPrintf("InstanceSubclasser::Subclass: hWnd %i is subclassed already", WindowNumber(window));
        m_instances[key] = object;
        return true;
    }
    m_instances[key] = object;
    const WNDPROC previous = ReplaceWindowProc(window, newProc);
    if (!previous) {
        LogPrintf("InstanceSubclasser::Subclass: SetWindowLongPtrA hWnd %i error %lu", WindowNumber(window),
                  GetLastError());
        // The binding was entered before the replacement, so a failure has to take it out again.
        m_instances.erase(key);
        return false;
    }
    m_wndProcSaved[key] = previous;
    return true;
}

LRESULT InstanceSubclasser::CallOldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WindowKey key = KeyOfWindow(window);
    const auto saved = m_wndProcSaved.find(key);
    if (saved == m_wndProcSaved.end() || !saved->second) {
        LogPrintf("InstanceSubclasser::CallOldProc: No m_wndProcSaved hWnd %i", WindowNumber(window));
        return 0;
    }
    // Copied now, because the removal below erases the entry that saved points to, and the message
    // must still be delivered afterwards.
    const WNDPROC procedure = saved->second;
    // Once WM_DESTROY has restored the procedure, WM_NCDESTROY goes straight to it and does not
    // pass here. It arrives here when that restoring failed, or when WM_DESTROY was not forwarded.
    if (message == WM_DESTROY || message == WM_NCDESTROY) {
        // A window in its last message cannot be restored any more; its entries must not
        // outlive it, as the handle may later name another window.
        if (!Unsubclass(window) && message == WM_NCDESTROY)
            EraseEntries(key);
    }
    return CallWindowProcA(procedure, window, message, wParam, lParam);
}

bool InstanceSubclasser::Unsubclass(HWND window)
{
    const WindowKey key = KeyOfWindow(window);
    const auto saved = m_wndProcSaved.find(key);
    if (saved == m_wndProcSaved.end()) {
        LogPrintf("InstanceSubclasser::Unsubclass: No m_wndProcSaved hWnd %i", WindowNumber(window));
        return false;
    }
    // On failure the entries stay, since the window still runs the subclass procedure and
    // CallOldProc needs the saved one.
    if (!ReplaceWindowProc(window, saved->second)) {
        LogPrintf("InstanceSubclasser::Unsubclass: SetWindowLongPtrA hWnd %i error %lu", WindowNumber(window),
                  GetLastError());
        return false;
    }
    EraseEntries(key);
    return true;
}

WindowBaseClass* InstanceSubclasser::FindInstance(HWND window) const
{
    const auto found = m_instances.find(KeyOfWindow(window));
    return found == m_instances.end() ? nullptr : found->second;
}

bool InstanceSubclasser::IsSubclassed(HWND window) const
{
    return m_wndProcSaved.count(KeyOfWindow(window)) != 0;
}

void InstanceSubclasser::Forget(const WindowBaseClass* object)
{
    // The keys are collected first because Unsubclass and EraseEntries remove elements from
    // m_instances, which would invalidate the iterator of a loop running over it.
    std::vector<WindowKey> keys;
    for (const auto& entry : m_instances) {
        if (entry.second == object)
            keys.push_back(entry.first);
    }
    for (const WindowKey key : keys) {
        HWND window = reinterpret_cast<HWND>(key);
        if (!IsWindow(window) || !Unsubclass(window))
            EraseEntries(key);
    }
}

void InstanceSubclasser::EraseEntries(WindowKey key)
{
    m_instances.erase(key);
    m_wndProcSaved.erase(key);
}

LRESULT CALLBACK InstanceSubclasser::SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("InstanceSubclasser::SubclassWndProc", RouteToObject, window, message, wParam, lParam);
}
