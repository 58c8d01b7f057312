// What the register shows besides its rows: the scroll bar beside them, kept in step with
// the list as the rows move, and the refill of the rows from the top row index.
#pragma once

// The range follows the displayed transactions, the position the focused one.
void UpdateScrollBar();
void UpdateScrollPos();

// With an account open: shows the rows from the top row index again, refocuses the
// focused cell when refocus is nonzero, and updates the scroll bar.
void RefreshRegister(int refocus);
// With an account open: the rows from the list's top node, the focus into the last filled
// row (field -1 keeps the row's field), and the scroll bar; after the top row rule.
void ShowRegisterFromTop(int focusField);
