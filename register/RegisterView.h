// What the register shows besides its rows: the scroll bar beside them, kept in step with
// the list as the rows move, and the refill of the rows from the top row index.
#pragma once

// The range follows the displayed transactions, the position the focused one.
void UpdateScrollBar();
void UpdateScrollPos();

// With an account open: shows the rows from the top row index again, refocuses the
// focused cell when refocus is nonzero, and updates the scroll bar.
void RefreshRegister(int refocus);
