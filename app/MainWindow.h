// The main window: the register's cells, the scroll bar, the menu commands and the guards
// that make sure the row being edited is valid and stored before a command runs.
#pragma once

#include <windows.h>

// Added to the x of every control and of everything painted: 0 in a normal window, the
// centring offset when maximised or minimised.
extern int GridOffsetX;
// The width of the painted frame: 800 less the two sizing frames.
extern int GridWidth;
// Set until the main window has painted for the first time.
extern bool FirstPaint;

extern const char MAIN_WINDOW_CLASS_NAME[];

// Registers the main window class "TilloraClass".
void RegisterMainWindowClass(HINSTANCE instance);

// Creates and shows the main window at the remembered place, with its 135 cells and the
// scroll bar; returns the window, or null when it could not be created.
HWND CreateMainWindow(HINSTANCE instance, int showCommand);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Moves every control to its place at the current grid offset.
void LayoutControls();

// Starts the system calculator; tells the user, owned by owner, when it cannot start.
void LaunchCalculator(HWND owner);
