#include "options/OptionsRecord.h"

#include "options/PasswordVerifier.h"
#include "storage/AccountFolderRules.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const unsigned char g_OptionsScrambleKey[9] = {0x5B, 0xC3, 0x17, 0x8E, 0x42, 0xD9, 0x6A, 0x21, 0xF4};

// The path's walk uses only the first eight key bytes.
constexpr size_t PATH_KEY_LENGTH = 8;

// A name that stays in the folder it is put in: no drive, stream or wildcard characters,
// no trailing dot or space (which the system would drop), and the account extension.
bool IsPlainAccountFileName(const std::string& name)
{
    if (name == "." || name == ".." || !HasAccountExtension(name))
        return false;
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr(":*?\"<>|", c) != nullptr)
            return false;
    }
    return name.back() != '.' && name.back() != ' ';
}

bool IsShowState(int32_t value)
{
    return value == SHOW_STATE_NORMAL || value == SHOW_STATE_MAXIMIZED;
}

} // namespace

void SetDefaultOptions(OptionsRecord& record, int32_t dateFormat)
{
    // Zeroing comes first because zeros already mean something here: an empty path, no password
    // set and a window at position 0, 0.
    std::memset(&record, 0, sizeof record);
    record.marker = OPTIONS_MARKER;
    record.dateFormat = dateFormat;
    record.showState = SHOW_STATE_NORMAL;
    record.startShowState = SHOW_STATE_NORMAL;
    record.windowWidth = 800;
    record.windowHeight = 600;
}

bool DecodeOptionsRecord(const unsigned char* bytes, size_t size, OptionsRecord& record)
{
    if (size != OPTIONS_RECORD_SIZE)
        return false;
    std::memcpy(&record, bytes, sizeof record);
    if (record.marker != OPTIONS_MARKER || record.dateFormat < 0 || record.dateFormat > 3 ||
        !IsShowState(record.showState) || !IsShowState(record.startShowState))
        return false;
    UnscramblePassword(record.password);
    if (!UnscrambleMostRecent(record.mostRecent))
        return false;
    return IsValidPasswordField(record.password);
}

void EncodeOptionsRecord(const OptionsRecord& record, unsigned char (&bytes)[OPTIONS_RECORD_SIZE])
{
    OptionsRecord copy = record;
    // Without a NUL no scrambled terminator would be written, and the next decode would reject the
    // whole record, losing the other settings too.
    if (std::memchr(copy.mostRecent, 0, MOST_RECENT_SIZE) == nullptr)
        std::memset(copy.mostRecent, 0, MOST_RECENT_SIZE);
    ScramblePassword(copy.password);
    ScrambleMostRecent(copy.mostRecent);
    std::memcpy(bytes, &copy, sizeof copy);
}

void ScrambleMostRecent(char (&field)[MOST_RECENT_SIZE])
{
    size_t length = strnlen(field, MOST_RECENT_SIZE);
    // The length is the seed, so with the same C runtime a path gets the same filler at each save.
    // The call also restarts the rand sequence for other users of it.
    std::srand(static_cast<unsigned>(length));
    size_t k = 0;
    size_t i = 0;
    for (; i < MOST_RECENT_SIZE; ++i) {
        // Noted before the subtraction, which changes the NUL as well. For a path of 10 characters
        // the loop scrambles bytes 0 to 10, the NUL with key byte 10 % 8 = 2, and the filler then
        // takes bytes 11 to 755.
        bool isNul = field[i] == 0;
        field[i] = static_cast<char>(static_cast<unsigned char>(field[i]) - g_OptionsScrambleKey[k]);
        k = (k + 1) % PATH_KEY_LENGTH;
        if (isNul)
            break;
    }
    for (++i; i < MOST_RECENT_SIZE; ++i)
        field[i] = static_cast<char>(std::rand() % 254);
}

bool UnscrambleMostRecent(char (&field)[MOST_RECENT_SIZE])
{
    size_t k = 0;
    for (size_t i = 0; i < MOST_RECENT_SIZE; ++i) {
        field[i] = static_cast<char>(static_cast<unsigned char>(field[i]) + g_OptionsScrambleKey[k]);
        k = (k + 1) % PATH_KEY_LENGTH;
        if (field[i] == 0) {
            // Drops the filler, so the plain field holds nothing but zeros after the path.
            std::memset(field + i, 0, MOST_RECENT_SIZE - i);
            return true;
        }
    }
    return false;
}

void ScramblePassword(unsigned char (&field)[PASSWORD_FIELD_SIZE])
{
    // The field and the key are both nine bytes long and must stay so. Results wrap: the set
    // marker 0x01 minus 0x5B is stored as 0xA6, and adding 0x5B gives 0x101, cut back to 0x01.
    for (size_t i = 0; i < PASSWORD_FIELD_SIZE; ++i)
        field[i] = static_cast<unsigned char>(field[i] - g_OptionsScrambleKey[i]);
}

void UnscramblePassword(unsigned char (&field)[PASSWORD_FIELD_SIZE])
{
    for (size_t i = 0; i < PASSWORD_FIELD_SIZE; ++i)
        field[i] = static_cast<unsigned char>(field[i] + g_OptionsScrambleKey[i]);
}

void MoveIntoAccountFolder(char (&mostRecent)[MOST_RECENT_SIZE], const char* accountFolder)
{
    size_t length = strnlen(mostRecent, MOST_RECENT_SIZE);
    if (length == 0)
        return;
    // Walks back to just after the last separator. For "C:\old\home.TLR" it stops at 7, leaving
    // "home.TLR", which with the folder "D:\acc\" becomes "D:\acc\home.TLR".
    size_t nameStart = length;
    while (nameStart > 0 && mostRecent[nameStart - 1] != '\\' && mostRecent[nameStart - 1] != '/')
        --nameStart;
    std::string name(mostRecent + nameStart, length - nameStart);
    size_t folderLength = std::strlen(accountFolder);
    // A length equal to the field size means no NUL was found. The sum must stay below 756 so that
    // one byte remains for the NUL.
    if (length == MOST_RECENT_SIZE || folderLength + name.size() >= MOST_RECENT_SIZE || !IsPlainAccountFileName(name)) {
        std::memset(mostRecent, 0, MOST_RECENT_SIZE);
        return;
    }
    char moved[MOST_RECENT_SIZE] = {};
    std::memcpy(moved, accountFolder, folderLength);
    std::memcpy(moved + folderLength, name.data(), name.size());
    std::memcpy(mostRecent, moved, MOST_RECENT_SIZE);
}

void RememberCurrentAccount(char (&mostRecent)[MOST_RECENT_SIZE], const char* currentPath)
{
    size_t length = strnlen(currentPath, PATH_BUFFER_SIZE);
    if (length == 0) {
        std::memset(mostRecent, 0, MOST_RECENT_SIZE);
        return;
    }
    if (length <= 3 || length >= MOST_RECENT_SIZE)
        return;
    // Clearing first supplies the NUL after the copy. It also means currentPath must not point
    // into mostRecent, or it would be wiped before it is copied.
    std::memset(mostRecent, 0, MOST_RECENT_SIZE);
    std::memcpy(mostRecent, currentPath, length);
}
