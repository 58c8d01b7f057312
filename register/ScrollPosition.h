// The register's scroll-bar position, free of Win32 so it can be tested natively.
#pragma once

// The list index of the focused transaction: while the whole view fits the grid the
// focused row, else the top row index plus the focused row.
int ScrollPositionFor(int visibleCount, int topRowIndex, int focusRow);
