// Marks where each step of the program's start-up ends. The program itself records
// nothing: only a timing build installs a hook (tests/gui/StartupTicksHook.cpp), so a
// step's mark costs a test of one pointer.
#pragma once

using StartupTickHook = void (*)(const char* step);

void SetStartupTickHook(StartupTickHook hook);
void StartupTick(const char* step);
