// Edit > Find and the find message as the main window runs them, over the register.
#pragma once

#include <windows.h>

#include "transactions/FindEngine.h"

// The one find engine of the process, created on first use and bound to the register.
FindEngine& TheFindEngine();

// Command 1040, once its guard has passed: the focused cell's selection becomes the text
// to find, and the Find dialog opens.
void OpenFindDialog(HWND mainWindow);

// The find message: the dialog's text and check boxes become the engine's (TakeFindSettings),
// and the search starts at the register's caret, after the row being edited has been
// checked and stored.
void RunFindFromCaret(HWND mainWindow);
// The search with the engine's text and check boxes from the register's caret, after the
// row being edited has been checked and stored.
void FindNextFromCaret(HWND mainWindow);
// Find Next (F3): the next match of the text searched for last, without the dialog; before
// any search, the Find dialog opens as for Find.
void FindNextOrOpenFind(HWND mainWindow);

// Copies the Find dialog's text and check boxes into the find engine.
void TakeFindSettings();
