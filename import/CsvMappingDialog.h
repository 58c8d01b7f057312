// Dialog 22, the columns of a CSV statement: the first rows of the file, lists of its
// columns to choose the date, description, memo, check number and the amount (one
// column, or money out and money in), how one amount column is signed (and the column of
// debit and credit words), the date order, the separator, the lines before the table, its
// header row and the decimal mark. OK reads the file with the choice; a choice
// that does not read stays in the dialog with the reader's message.
#pragma once

#include "import/CsvMapping.h"
#include "import/StatementFile.h"

#include <windows.h>

struct CsvMappingRequest {
    const StatementText* m_Text = nullptr;
    ImportOptions m_Options;        // the converter and the program's date format
    CsvMapping m_Mapping;           // shown first; on OK, the columns the statement was read with
    Statement m_Statement;          // on OK, the statement read
};

// True on OK, with the mapping and the statement filled; false on Cancel.
bool RunCsvMappingDialog(HWND owner, CsvMappingRequest& request);

INT_PTR CALLBACK CsvMappingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
