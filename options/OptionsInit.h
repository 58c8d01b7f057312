// The program's settings: one process-wide OPTIONS_INIT owns the settings record, reads
// the options file once at start-up and writes it when the main window goes away (and when
// a password command changes the password).
#pragma once

#include "options/OptionsRecord.h"

#include <cstdint>

// Far larger than the record; a larger file is not read.
constexpr uint64_t OPTIONS_FILE_MAX_SIZE = 1 << 20;

// The size event kinds SetShowState looks at.
constexpr int SIZE_KIND_RESTORED = 0;
constexpr int SIZE_KIND_MAXIMIZED = 2;

enum OptionsLoadResult {
    OPTIONS_LOADED,         // the settings of the file
    OPTIONS_DEFAULTS,       // no file, or a damaged one (kept beside it first): the defaults
    OPTIONS_UNREADABLE,     // the file is there but could not be read; nothing is written
};

class OPTIONS_INIT {
public:
    OPTIONS_INIT();

    // Reads the options file into the record and sets SharedDate's format from it; moves
    // the most recent account into accountFolder (which ends with a separator). A missing
    // file gives the defaults, which are written at once; so does a damaged one, after its
    // bytes were kept as <name>.damaged (when they cannot be kept, the file is left alone
    // for the whole run). A file that exists but cannot be read is never written.
    OptionsLoadResult LoadOptions(const char* optionsPath, const char* accountFolder);
    // Keeps the window's show state for the next start and the open account (its path, or
    // empty) as the most recent one, then saves.
    [[nodiscard]] bool SaveOnExit(const char* openAccountPath);
    // Writes the record with the current date format; true when it reached the file. On
    // any failure the file stays as it was.
    [[nodiscard]] bool SaveOptions();
    // Size event kind 2 (maximised) stores show state 3, kind 0 (restored) stores 1; other
    // kinds leave it.
    void SetShowState(int sizeKind);

    const char* Path() const { return m_Path; }

    // Read and written in place by the main window, the account code and the password.
    OptionsRecord m_Record;

private:
    char m_Path[PATH_BUFFER_SIZE] = {};
    bool m_Writable = true;
};

extern OPTIONS_INIT g_Options;
