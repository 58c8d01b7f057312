// Building, running and placing the program's dialogs from their descriptor tables: modal
// dialogs through RunModalDialog, the two modeless ones (Find and Printing) through
// CreateModelessDialog.
#pragma once

#include <windows.h>

#include "ui/DialogTables.h"

// The shared font that PlaceDialog gives every control of a dialog.
enum DialogFontKind {
    DIALOG_FONT_HEADING = 0,    // "Arial Bold", 13 pixels
    DIALOG_FONT_REGISTER = 1,   // "Arial", 13 pixels; also any value other than 0 and 2
    DIALOG_FONT_DIALOG = 2,     // "MS Sans Serif", 12 pixels
};

// A fresh template block for the dialog at the current dialog base units, or null when the
// memory could not be had or the number is outside the catalogue. The caller frees it.
HGLOBAL BuildDialogTemplate(DialogId id);

// Runs the dialog modally (the procedure gets initialValue as WM_INITDIALOG's lParam) and
// returns what the procedure passed to EndDialog, -1 when the platform could not create
// the dialog, or 0 when the template could not be built.
int RunModalDialog(HWND owner, DialogId id, DLGPROC procedure, LPARAM initialValue);

// Creates the dialog modeless; returns its window, or null.
HWND CreateModelessDialog(HWND owner, DialogId id, DLGPROC procedure, LPARAM initialValue);

// Centres the dialog over the main window (moved down by verticalOffset pixels) and, for
// a DialogId of 0 or more, gives each of its controls the font of fontKind.
void PlaceDialog(HWND dialog, DialogId id, int fontKind, int verticalOffset);

// Test-only: with hooks set, template blocks are allocated and freed through them.
struct TemplateMemoryHooks {
    HGLOBAL (*allocate)(UINT flags, SIZE_T bytes) = nullptr;
    HGLOBAL (*release)(HGLOBAL block) = nullptr;
};
void SetTemplateMemoryHooks(const TemplateMemoryHooks& hooks);
