// Dialog 23, the import preview: every line of the statement with its date, number,
// description, amount and action, the register transaction a Match marks, and how many
// lines take each action. The user changes a line's action with Space, M, A or S, or with
// a click on its action.
#pragma once

#include "import/ImportMatching.h"
#include "import/Statement.h"

#include <windows.h>

#include <vector>

// Shows the lines with the plan's proposals. OK returns true with choices holding the
// action of every line; Cancel returns false.
bool RunImportPreviewDialog(HWND owner, const Statement& statement, const ImportPlan& plan,
                            std::vector<ImportProposal>& choices);

INT_PTR CALLBACK ImportPreviewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
