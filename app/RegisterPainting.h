// What the main window paints around the register's cells: the raised frame, the two
// divider lines, the column headings and the balance captions.
#pragma once

#include <windows.h>

// Draws the frame and the dividers at the current grid offset and width.
void PaintFrame(HDC dc);

// Draws the seven headings and the two captions in the font selected into dc.
void PaintHeadings(HDC dc);

// The text colour of a cell about to paint (WM_CTLCOLOREDIT), over what the system chose:
// a balance below zero in red, unless high contrast is on, where the system's colours keep
// the text readable.
void ColourCellText(HDC dc, HWND cell);

// The whole painted register: selects RegisterFont, then the frame and the headings.
// Serves WM_PAINT and WM_PRINTCLIENT, so the register can be painted into any DC.
void PaintRegister(HDC dc);
