// The main window: its class, its procedure and what it does with each message; the cells
// (app/RegisterCells.h) and the menu commands (app/MenuCommands.h) have files of their own.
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
