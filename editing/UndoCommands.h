// Edit > Undo and Redo: the last stored change of the open account taken back or brought
// again, saved at once, with the transaction it touched shown and focused.
#pragma once

#include <windows.h>

// Ctrl+Z (fromKeys) in a cell that has typing of its own to take back gives it to the
// cell, as the edit control's undo; otherwise, and always from the menu, the row being
// edited is stored first and the last stored change is undone.
void UndoLastChange(HWND mainWindow, bool fromKeys);
void RedoLastChange(HWND mainWindow);

// The Undo and Redo items of the menu: named after what they would do, grey when there
// is nothing.
void UpdateUndoMenu(HMENU menu);
