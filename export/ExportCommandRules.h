// What the Export Account Data command decides without asking Windows: which type a chosen
// file name stands for, how the name follows a change of type in the Save As dialog, which
// names it refuses, and the sentences that end the command.
#pragma once

#include "export/AccountExport.h"

#include <string>

// Names are bytes of the system code page; no code page has a two-byte character whose
// second byte is a dot, so an extension of ASCII letters is found byte by byte.

// The type a file name of the Save As dialog is written as: a name that ends in ".csv",
// ".qif" or ".ofx" (in any case) is that type whatever the type list shows, so that the
// bytes always match the extension; any other name is the chosen type.
ExportFileType ExportTypeForFileName(const std::string& name, ExportFileType chosen);

// The name after the type was switched to `type`: an extension of one of the three types
// is replaced by the new one; any other name stays as it is (the dialog adds the new
// type's extension to a name without one).
std::string NameForExportType(const std::string& name, ExportFileType type);

// True for a name with the account files' extension ".TLR": an export must never replace
// an account, nor put a file the account list would take for one beside them.
bool IsAccountFileName(const std::string& name);

// "9 transactions were exported to <path>.", with a second sentence naming the
// transactions left out for want of a date when there are any.
std::string ExportDoneMessage(int exported, int leftOut, const std::string& path);
std::string ExportFailedMessage(const std::string& path);
std::string AccountFileRefusedMessage(const std::string& path);
