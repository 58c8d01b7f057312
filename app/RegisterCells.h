// The register's 135 cells and its scroll bar, children of the main window: created at a
// grid offset, given the register's cell procedure and font, and moved with the grid when
// the window is maximised or restored.
#pragma once

#include <windows.h>

// Creates the cells and the scroll bar at the grid offset offsetX; false (after a log line)
// when one could not be made.
bool CreateRegisterCells(HWND window, int offsetX);
// Every cell gets the register's cell procedure in place of the EDIT one.
void SubclassCells();
// Every cell gets the shared register font.
void GiveCellsTheirFont();
// Moves every control to its place at the current grid offset, unless the controls are
// there already.
void LayoutControls();
