// The About box (dialog 9): product name, version, copyright, the maker's address and a
// link to the maker's web site.
#pragma once

#include <windows.h>

// The maker's web site, opened by the link of the About box.
constexpr char MAKER_WEB_ADDRESS[] = "https://www.varnholtsoft.com/";

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the About box modally; returns 1 (OK), 2 (Esc) or RunModalDialog's failure value.
int RunAboutBox(HWND owner);
