// Dialog 16 "Password Incorrect", after a wrong password at start: Retry or Quit.
#pragma once

#include <windows.h>

// Runs the dialog owned by owner; returns IDC_RETRY, or anything else for Quit.
int RunPasswordIncorrect(HWND owner);
