// The fixed file paths built at start-up: the account folder with the account files in it,
// and the options file. They never change after start-up.
#pragma once

#include "transactions/PathBuffer.h"

#include <cstddef>

constexpr int ACCOUNT_FILE_COUNT = 3;

// "" (the account folder itself), "CHECK1.TLR" (the account Create New Account makes) and
// "SAMPLE.TLR" (a sample account, listed when present).
extern const char* const AccountFileNames[ACCOUNT_FILE_COUNT];

// The account folder followed by each entry of AccountFileNames; entry 0 is the account
// folder itself, ending with a backslash.
extern char AccountFilePaths[ACCOUNT_FILE_COUNT][PATH_BUFFER_SIZE];

// The settings folder followed by "Options.dta".
extern char OptionsFilePath[PATH_BUFFER_SIZE];

// Zero-fills destination (size bytes) and copies first followed by second into it. When the
// two do not fit with their terminator, destination stays empty and the result is false.
bool MakePathText(char* destination, size_t size, const char* first, const char* second);
