// Quick fill in the register's cells: a description typed into a Description cell is
// completed from the account's earlier descriptions, taking it brings the earlier amount
// into a new transaction, and + or - in a Num cell puts in the next check number. The
// cell procedure calls these at the messages named.
#pragma once

#include <windows.h>

// A character was typed into a Description cell and the cell has taken it: when the text
// typed, the caret at its end, begins an earlier description, the cell shows that
// description as stored with the part not typed selected; otherwise what was typed.
// Control characters (Backspace among them) propose nothing.
void ProposeDescription(HWND cell, WPARAM character);
// A key or click the register handles is about to leave the cell: a proposal still shown
// is taken, and a new transaction with no amount gets the amount of the earlier one.
void TakeProposal();
// Esc: the cell shows again what was typed before the proposal; false when it shows none.
bool TakeBackProposal(HWND cell);
// Backspace: the same while the part not typed is selected, so that Backspace removes the
// proposal before any character; false otherwise.
bool RemoveSelectedProposal(HWND cell);
// The cell lost the focus, or text was pasted or cut: what it shows is no longer a
// proposal.
void ForgetProposal(HWND cell);
// + (step 1) or - (step -1) typed into a Num cell: the number steps, or an empty cell gets
// the next check number. The character itself is never typed.
void StepCheckNumberCell(HWND cell, int step);
