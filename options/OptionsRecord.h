// The settings record: the whole content of the options file and the settings in memory,
// byte for byte. Integers are 32-bit little-endian; the two text fields are plain in
// memory and scrambled only in the copy that goes to the file.
#pragma once

#include "transactions/PathBuffer.h"

#include <cstddef>
#include <cstdint>

constexpr size_t OPTIONS_RECORD_SIZE = 813;
constexpr int32_t OPTIONS_MARKER = -3;

// The most-recent field is one path buffer: the path with its NUL and filler in its first
// 756 bytes, and the password's salt in its last 16, so a most recent path is at most 755
// characters long.
constexpr size_t PASSWORD_SALT_SIZE = 16;
constexpr size_t MOST_RECENT_SIZE = PATH_BUFFER_SIZE - PASSWORD_SALT_SIZE;
constexpr size_t PASSWORD_FIELD_SIZE = 9;

constexpr int32_t SHOW_STATE_NORMAL = 1;
constexpr int32_t SHOW_STATE_MAXIMIZED = 3;

#if defined(__BYTE_ORDER__)
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the record is read in place");
#endif

#pragma pack(push, 1)

struct OptionsRecord {
    int32_t marker;
    int32_t dateFormat;         // 0 to 3
    int32_t showState;          // follows the window during the run
    int32_t startShowState;     // given to the main window when it is created
    int32_t windowLeft;
    int32_t windowTop;
    int32_t windowWidth;
    int32_t windowHeight;
    char mostRecent[MOST_RECENT_SIZE];
    // Bytes 788 to 803 of the file: never scrambled, ignored by readers of the path.
    unsigned char passwordSalt[PASSWORD_SALT_SIZE];
    // Not the password's text: all zero, or PASSWORD_SET_MARKER and 8 bytes of its key.
    unsigned char password[PASSWORD_FIELD_SIZE];
};

#pragma pack(pop)

static_assert(sizeof(OptionsRecord) == OPTIONS_RECORD_SIZE, "OptionsRecord is 813 bytes");
static_assert(offsetof(OptionsRecord, marker) == 0, "marker");
static_assert(offsetof(OptionsRecord, dateFormat) == 4, "dateFormat");
static_assert(offsetof(OptionsRecord, showState) == 8, "showState");
static_assert(offsetof(OptionsRecord, startShowState) == 12, "startShowState");
static_assert(offsetof(OptionsRecord, windowLeft) == 16, "windowLeft");
static_assert(offsetof(OptionsRecord, windowTop) == 20, "windowTop");
static_assert(offsetof(OptionsRecord, windowWidth) == 24, "windowWidth");
static_assert(offsetof(OptionsRecord, windowHeight) == 28, "windowHeight");
static_assert(offsetof(OptionsRecord, mostRecent) == 32, "mostRecent");
static_assert(offsetof(OptionsRecord, passwordSalt) == 788, "passwordSalt");
static_assert(offsetof(OptionsRecord, password) == 804, "password");

// The record of a first run, with the given date format.
void SetDefaultOptions(OptionsRecord& record, int32_t dateFormat);

// Decodes a file's bytes into a plain record: accepted only when there are exactly 813
// bytes, the marker is -3, the date format is 0 to 3, both show states are 1 or 3, the
// path ends within its field and the password field is empty or set. On false the record
// holds no meaning.
bool DecodeOptionsRecord(const unsigned char* bytes, size_t size, OptionsRecord& record);

// The file's bytes of a plain record: the password scrambled, then the path (a path
// without a NUL in its field is written as an empty one).
void EncodeOptionsRecord(const OptionsRecord& record, unsigned char (&bytes)[OPTIONS_RECORD_SIZE]);

// The field scramblings. The path uses the first eight key bytes, its NUL included, then
// fills the rest of its field with pseudo-random bytes 0 to 253 seeded by its length;
// unscrambling stops at the NUL, clears what follows and returns false when there is none.
void ScrambleMostRecent(char (&field)[MOST_RECENT_SIZE]);
bool UnscrambleMostRecent(char (&field)[MOST_RECENT_SIZE]);
void ScramblePassword(unsigned char (&field)[PASSWORD_FIELD_SIZE]);
void UnscramblePassword(unsigned char (&field)[PASSWORD_FIELD_SIZE]);

// Puts the file name of a most recent path into the account folder (which ends with a
// separator): the text after the last backslash or slash, or all of it. An empty path
// stays empty; one whose name is not a plain ".TLR" file name (no "..", drive, stream or
// wildcard) or that would not fit the field becomes empty.
void MoveIntoAccountFolder(char (&mostRecent)[MOST_RECENT_SIZE], const char* accountFolder);

// Remembers the account open at the end of a run: a path of more than three characters
// is stored; an empty one clears the field; "new" (an account not yet saved) and a path
// too long for the field leave it as it was.
void RememberCurrentAccount(char (&mostRecent)[MOST_RECENT_SIZE], const char* currentPath);
