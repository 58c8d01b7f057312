// The standard Save As dialog of Export Account Data: the three file types, the name that
// follows the chosen type, and the replace question for a file that exists.
#pragma once

#include "export/AccountExport.h"

#include <windows.h>

#include <string>

enum ExportSaveAsResult {
    EXPORT_FILE_CHOSEN,
    EXPORT_CANCELLED,
    EXPORT_DIALOG_FAILED,   // the dialog could not be shown or refused the name; logged
};

struct ExportFileChoice {
    std::string m_Path;     // on entry the name (or path) to start with; on return the file
    ExportFileType m_Type;  // on entry the type to start with; on return the type to write
};

// The user's documents folder, or "" when Windows cannot name it.
std::string DocumentsFolder();

// Shows the dialog over owner, in `folder` unless m_Path names one.
ExportSaveAsResult AskForExportFile(HWND owner, const std::string& folder, ExportFileChoice& choice);
