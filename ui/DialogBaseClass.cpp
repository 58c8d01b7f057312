/*
 * Binds a dialog window to a C++ object and turns the platform's dialog messages into virtual
 * calls. DoModeless passes the object as the initial value; StaticDlgProc takes each message
 * through HandleAtBoundary to RouteToDialog, which attaches the object on WM_INITDIALOG and hands
 * the message to HandleDialogMessage. The handlers at the end are defaults for derived classes to
 * override. A failure recorded while the window is being created is thrown again by DoModeless.
 */
#include "ui/DialogBaseClass.h"

#include "diag/Log.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogRunner.h"
#include "ui/InstanceSubclasser.h"

#include <vector>

namespace {

// The dialog object bound to the window, or null when none is, or when the object has
// been bound to a newer window since.
DialogBaseClass* BoundDialog(HWND window)
{
    // The cast gives null both for a window without an object and for an object that is not a
    // dialog.
    auto* dialog = dynamic_cast<DialogBaseClass*>(g_InstanceSubclasser.FindInstance(window));
    return dialog && dialog->Window() == window ? dialog : nullptr;
}

// WM_INITDIALOG binds the object given as initial value; messages for a window without its
// object get 0.
INT_PTR RouteToDialog(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Attaching comes before the lookup, so that this same WM_INITDIALOG already reaches
    // OnInitDialog. Messages sent earlier, such as WM_SETFONT, find no object.
    if (message == WM_INITDIALOG && lParam)
        reinterpret_cast<DialogBaseClass*>(lParam)->Attach(window);
    DialogBaseClass* dialog = BoundDialog(window);
    if (!dialog)
        return 0;
    return dialog->HandleDialogMessage(message, wParam, lParam);
}

} // namespace

DialogBaseClass::~DialogBaseClass() = default;

HWND DialogBaseClass::DoModeless(HWND owner, DialogId id)
{
    try {
        if (id == -1)
            id = GetDialogId();
        // The scope must exist before the creation call, because WM_INITDIALOG is handled inside
        // that call.
        CallbackFailureScope scope;
        HWND dialog = CreateModelessDialog(owner, id, StaticDlgProc, reinterpret_cast<LPARAM>(this));
        if (scope.Failure()) {
            // A window the object is not bound to is destroyed here; the bound one is left to the
            // catch block below.
            if (dialog != m_hWnd && IsWindow(dialog))
                DestroyWindow(dialog);
            std::rethrow_exception(scope.Failure());
        }
        return dialog;
    } catch (...) {
        LogPrintf("Exception in DialogBaseClass::DoModeless %d (%#x)\n", id, static_cast<unsigned>(id));
        if (IsWindow(m_hWnd))
            DestroyWindow(m_hWnd);
        if (owner)
            EnableWindow(owner, TRUE);
        throw;
    }
}

INT_PTR DialogBaseClass::HandleDialogMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:   return OnInitDialog(wParam, lParam);
    case WM_COMMAND:      return OnDlgCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    case WM_NOTIFY:       return OnDlgNotify(wParam, lParam);
    case WM_DRAWITEM:     return OnDrawItem(wParam, lParam);
    case WM_CTLCOLOREDIT: return OnCtlColorEdit(wParam, lParam);
    case WM_ERASEBKGND:   return OnEraseBkgnd(wParam);
    default:              return OnDialogMessage(message, wParam, lParam);
    }
}

bool DialogBaseClass::SetItemText(int controlId, const char* text)
{
    HWND control = GetDlgItem(m_hWnd, controlId);
    if (!control) {
        LogPrintf("DialogBaseClass::SetItemText: no control %i", controlId);
        return false;
    }
    // Only one window can be locked at a time: unlock only a lock taken here.
    const bool locked = LockWindowUpdate(control) != FALSE;
    const bool set = SetWindowTextA(control, text ? text : "") != FALSE;
    // The error is logged before unlocking, since a later platform call could overwrite it.
    if (!set)
        LogPrintf("DialogBaseClass::SetItemText: control %i error %lu", controlId, GetLastError());
    if (locked)
        LockWindowUpdate(nullptr);
    return set;
}

std::string DialogBaseClass::GetItemText(int controlId) const
{
    const LRESULT length = SendDlgItemMessageA(m_hWnd, controlId, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0)
        return std::string();
    // One byte more for the terminator: a text of 5 bytes needs a buffer of 6, and the call then
    // returns 5. The returned count decides the result, as WM_GETTEXTLENGTH may report more than
    // the text holds.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    const UINT copied = GetDlgItemTextA(m_hWnd, controlId, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), copied);
}

INT_PTR CALLBACK DialogBaseClass::StaticDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("DialogBaseClass::StaticDlgProc", RouteToDialog, window, message, wParam, lParam);
}

void DialogBaseClass::OnDestroy()
{
}

INT_PTR DialogBaseClass::OnDialogMessage(UINT, WPARAM, LPARAM)
{
    return 0;
}

// Returning 1 lets the platform set the first keyboard focus; an override that sets the focus
// itself returns 0.
INT_PTR DialogBaseClass::OnInitDialog(WPARAM, LPARAM)
{
    LogPrintf("DialogBaseClass::OnInitDialog");
    return 1;
}

INT_PTR DialogBaseClass::OnDlgCommand(int id, HWND, UINT)
{
    if ((id == IDOK || id == IDCANCEL) && !EndDialog(m_hWnd, id))
        LogPrintf("DialogBaseClass::OnDlgCommand: EndDialog %i error %lu", id, GetLastError());
    return 0;
}

INT_PTR DialogBaseClass::OnDlgNotify(WPARAM, LPARAM)
{
    return 1;
}

INT_PTR DialogBaseClass::OnDrawItem(WPARAM, LPARAM)
{
    return 0;
}

INT_PTR DialogBaseClass::OnCtlColorEdit(WPARAM, LPARAM)
{
    return 0;
}

INT_PTR DialogBaseClass::OnEraseBkgnd(WPARAM)
{
    return 0;
}
