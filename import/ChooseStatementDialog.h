// Dialog 24, Choose a Statement: the bank and card statements of a file that holds more
// than one, each with its type, the end of its account number, its number of lines and
// the span of its dates. OK imports the one chosen, Cancel none.
#pragma once

#include "import/Statement.h"

#include <windows.h>

#include <cstddef>

// True on OK, with `chosen` the index of the statement in statement.m_Accounts; the
// first one is chosen when the dialog opens.
bool RunChooseStatementDialog(HWND owner, const Statement& statement, size_t& chosen);

INT_PTR CALLBACK ChooseStatementDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
