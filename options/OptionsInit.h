// The program's settings: one process-wide OPTIONS_INIT owns the settings record, reads
// the options file once at start-up and writes it when the main window goes away.
#pragma once

#include "options/OptionsRecord.h"

constexpr size_t OPTIONS_PATH_SIZE = 772;

// The size event kinds SetShowState looks at.
constexpr int SIZE_KIND_RESTORED = 0;
constexpr int SIZE_KIND_MAXIMIZED = 2;

class OPTIONS_INIT {
public:
    OPTIONS_INIT();

    // Reads the options file into the record and sets SharedDate's format from it; moves
    // the most recent account into accountFolder (which ends with a separator). A missing
    // or invalid file gives the defaults, which are written at once.
    void LoadOptions(const char* optionsPath, const char* accountFolder);
    // Keeps the window's show state for the next start and the open account as the most
    // recent one, then saves.
    void SaveOnExit();
    // Writes the record with the current date format; on any failure the file stays as it
    // was.
    void SaveOptions();
    // Size event kind 2 (maximised) stores show state 3, kind 0 (restored) stores 1; other
    // kinds leave it.
    void SetShowState(int sizeKind);

    // Read and written in place by the main window, the account code and the password.
    OptionsRecord m_Record;

private:
    char m_Path[OPTIONS_PATH_SIZE] = {};
};

extern OPTIONS_INIT g_Options;
