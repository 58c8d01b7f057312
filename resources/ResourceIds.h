// Every resource, command, dialog and control identifier of the program, by kind.
// Also included by the resource script, so it holds only #defines.
#pragma once

// ---- Resources ---------------------------------------------------------------
#define IDR_ACCELERATORS            1020

// ---- Menu commands (1000 to 1040) --------------------------------------------

// ---- Register cells: control identifier = 1130 + cell index -------------------
#define IDC_FIRST_CELL              1130

// ---- Dialog controls ------------------------------------------------------------
#define IDC_DIALOG_CLOSE            845
