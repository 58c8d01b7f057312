// A modeless dialog built from the dialog descriptor tables and bound to its object: the
// dialog's messages are seen first at window level (WindowBaseClass handlers) and then,
// through the dialog manager, at dialog level (the handlers below).
#pragma once

#include <windows.h>

#include <string>

#include "ui/DialogTables.h"
#include "ui/WindowBaseClass.h"

class DialogBaseClass : public WindowBaseClass {
public:
    DialogBaseClass() = default;
    ~DialogBaseClass() override;

    // Creates the dialog (GetDialogId's when id is -1) with this object as its initial
    // value and returns its window, or null when it could not be created. An exception
    // thrown by a handler while the dialog is being created destroys the dialog, enables
    // the owner again and is thrown on to the caller.
    HWND DoModeless(HWND owner, DialogId id = -1);
    // The dialog-level router: WM_INITDIALOG, WM_COMMAND, WM_NOTIFY, WM_DRAWITEM,
    // WM_CTLCOLOREDIT and WM_ERASEBKGND have their own handlers, the rest goes to
    // OnDialogMessage.
    INT_PTR HandleDialogMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Sets the text of the control with drawing locked; a null text sets the empty text.
    // Returns false when the dialog has no such control or the text was refused.
    bool SetItemText(int controlId, const char* text);
    // The control's whole text; empty when there is no such control.
    std::string GetItemText(int controlId) const;

    // The dialog procedure of every framework dialog: WM_INITDIALOG binds the object
    // given as initial value; messages for a window without its object get 0.
    static INT_PTR CALLBACK StaticDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void OnDestroy() override;

    virtual DialogId GetDialogId() = 0;
    virtual INT_PTR OnDialogMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam);
    // Ends the dialog for identifiers 1 and 2.
    virtual INT_PTR OnDlgCommand(int id, HWND control, UINT notification);
    virtual INT_PTR OnDlgNotify(WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnDrawItem(WPARAM wParam, LPARAM lParam);
    // A brush for the edit control, or 0 to keep the platform's colours.
    virtual INT_PTR OnCtlColorEdit(WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnEraseBkgnd(WPARAM wParam);
};
