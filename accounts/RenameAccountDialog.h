// Dialog 11 "Rename Account": the current name and a field for the new one.
#pragma once

#include <windows.h>

#include <string>

// Shows currentName above the field for the new name, which starts with it selected and
// takes at most 88 characters. OK with an empty field says "Account must have a name." and
// stays; OK with a name ends with IDOK and the name in newName; Cancel and Esc end with
// IDCANCEL. Other results are those of RunModalDialog.
int RunRenameAccountDialog(HWND owner, const std::string& currentName, std::string& newName);
