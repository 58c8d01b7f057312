// The start-up screen (dialog 7): two pictures and the four start-up choices.
#pragma once

#include <windows.h>

INT_PTR CALLBACK IntroDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the start-up screen modally; returns the button chosen (1032 create, 1033 open,
// 1034 open the most recently used account, 2 quit or Esc), or RunModalDialog's failure
// value (0 or -1).
int RunIntroScreen(HWND owner);
