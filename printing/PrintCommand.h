// File > Print: the open account's register on paper, every transaction or a date range,
// through the standard Print dialog and the spooler.
#pragma once

#include <windows.h>

// Runs the command over the open account, owner being the main window: the Print Range
// dialog, the Print dialog, then the pages with the Printing dialog up and owner disabled.
// Tells the user when there is no account, no printer, or the spooler refused the job.
void PrintRegister(HWND owner);
