/*
 * Handles the stored form of the password inside the options record: one marker byte, eight key
 * bytes and a separate salt. It derives no keys itself; callers pass them in to be stored or
 * compared.
 */
#include "options/PasswordVerifier.h"

#include <cstring>

bool IsValidPasswordField(const unsigned char (&field)[PASSWORD_FIELD_SIZE])
{
    // Key bytes can have any value, so nothing after the marker can be checked.
    if (field[0] == PASSWORD_SET_MARKER)
        return true;
    for (unsigned char byte : field) {
        if (byte != 0)
            return false;
    }
    return true;
}

bool IsPasswordSet(const OptionsRecord& record)
{
    return record.password[0] == PASSWORD_SET_MARKER;
}

void ClearPassword(OptionsRecord& record)
{
    std::memset(record.password, 0, sizeof record.password);
    std::memset(record.passwordSalt, 0, sizeof record.passwordSalt);
}

bool EqualInConstantTime(const unsigned char* a, const unsigned char* b, size_t size)
{
    // Being volatile, it is read and written on each pass, which keeps the loop from being cut
    // short at the first difference.
    volatile unsigned char difference = 0;
    for (size_t i = 0; i < size; ++i)
        difference = difference | static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

std::string PasswordEntryText(const char* entry)
{
    return std::string(entry, strnlen(entry, PASSWORD_MAX_LENGTH));
}

void StorePasswordKey(OptionsRecord& record, const unsigned char (&salt)[PASSWORD_SALT_SIZE],
                      const unsigned char (&key)[PASSWORD_KEY_SIZE])
{
    std::memcpy(record.passwordSalt, salt, PASSWORD_SALT_SIZE);
    record.password[0] = PASSWORD_SET_MARKER;
    std::memcpy(record.password + 1, key, PASSWORD_KEY_SIZE);
}

bool MatchesPasswordKey(const OptionsRecord& record, const unsigned char (&key)[PASSWORD_KEY_SIZE])
{
    // Compared before the marker is tested, so the comparison runs whether or not a password is
    // set.
    bool keyEqual = EqualInConstantTime(record.password + 1, key, PASSWORD_KEY_SIZE);
    return IsPasswordSet(record) && keyEqual;
}
