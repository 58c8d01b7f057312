// The senders of register commands: each event fills the one process-wide GridCommand and
// hands a copy to the register's command processor (EditWindw::ProcessCommand).
#pragma once

// Returns what ProcessCommand returns; 0 while another command is being processed (its
// message boxes run nested message loops, and no second command starts meanwhile).
int SendGridCommand(int kind, int subKind, int key, int index);
int SendGridKey(int key, int cellIndex);
bool IsProcessingGridCommand();

// The main window's scroll-bar events (WM_VSCROLL): event code and thumb position.
void RunScrollBarEvent(int code, int position);

// Edit > Insert Date.
void InsertDateCommand();

// Esc in a cell: the focused row as it was when the user entered it.
void RestoreRowOnEscape();
