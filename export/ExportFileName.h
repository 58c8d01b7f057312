// The file name the Save As dialog of Export Account Data starts with: the account's
// name made safe as a Windows file name, and the extension of the chosen file type.
#pragma once

#include "export/AccountExport.h"
#include "text/TextConverter.h"

#include <string>

// ".csv", ".qif" or ".ofx".
const char* ExportExtension(ExportFileType type);

// The account's name (system code page) with every character that a Windows file name
// may not hold (\ / : * ? " < > | and control characters) and every trailing dot or
// space replaced by "_", and "_" added after a name that Windows keeps for a device
// (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9), then the extension. The second byte
// of a two-byte character is left alone. An empty name gives "Account".
std::string ExportFileName(const char* accountName, size_t size, ExportFileType type, const TextConverter& converter);
