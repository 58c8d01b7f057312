// File > Export Account Data: the open account's transactions into a CSV, QIF or OFX file
// that the user names in the Save As dialog.
#pragma once

#include "export/AccountExport.h"
#include "text/TextConverter.h"

#include <windows.h>

#include <string>

// The command, after its guard has stored and saved the row being edited; message boxes
// and the dialog are owned by owner.
void ExportAccountData(HWND owner);

// Writes the open account to path as a file of the type, crash-safely, and tells the user
// how it went; true when the file was written.
bool ExportAccountToFile(HWND owner, const std::string& path, ExportFileType type, const TextConverter& converter);
