// The password asked at start and the Options > Password Protect commands. The password
// is one for the program, kept in the options record as a verifier (never as text).
#pragma once

#include <windows.h>

// What CheckPassword tells the start-up screen.
enum PasswordCheckResult {
    PASSWORD_GO_ON = 0,         // no password is set, or the right one was entered
    PASSWORD_GO_BACK = 1,       // the user cancelled: show the start-up screen again
    PASSWORD_QUIT = 2,          // the user chose Quit after a wrong password
};

// Asks for the password (dialog 15) when one is set; a wrong entry shows dialog 16, whose
// Retry asks again.
int CheckPassword(HWND mainWindow);

// Create Password (dialogs 13 and 14), Change Password (18 and 19), Remove Password (17).
// Each tells the user what it did; a change is written to the options file at once.
void CreatePassword(HWND mainWindow);
void ChangePassword(HWND mainWindow);
void RemovePassword(HWND mainWindow);
