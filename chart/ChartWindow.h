// View > Balance Chart: a window over the main window that draws the open account's
// balance over time, with the span choice and the date and balance at the cursor above
// the chart and the table of months under it. It follows the open account: every save,
// and every account opened or closed, redraws it.
#pragma once

#include <windows.h>

// Opens the chart window over the main window, or brings it forward when it is open.
void OpenBalanceChart(HWND mainWindow);

// The chart window's keys, for the message loop: Ctrl+C, then Tab, Esc and the arrows as
// in a dialog. True when the message was for the chart window and has been handled.
bool RunChartWindowKeys(MSG& message);
