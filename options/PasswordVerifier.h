// The start-up password, kept as a verifier rather than as text: the options record's
// 9-byte password field holds PASSWORD_SET_MARKER and the first 8 bytes of
// PBKDF2-HMAC-SHA256 of the password over a random 16-byte salt (the record's
// passwordSalt, bytes 788 to 803 of the file), or nine zeros when no password is set.
#pragma once

#include "options/OptionsRecord.h"

#include <cstddef>
#include <string>

constexpr unsigned char PASSWORD_SET_MARKER = 0x01;
constexpr size_t PASSWORD_KEY_SIZE = PASSWORD_FIELD_SIZE - 1;
constexpr size_t PASSWORD_MAX_LENGTH = 8;
constexpr unsigned long long PASSWORD_ITERATIONS = 600000;

enum SetPasswordResult {
    PASSWORD_STORED,
    PASSWORD_BAD_LENGTH,        // not 1 to 8 characters; nothing changed
    PASSWORD_SYSTEM_FAILED,     // no salt or no key from the system; nothing changed
};

// All zero, or the marker followed by a key.
bool IsValidPasswordField(const unsigned char (&field)[PASSWORD_FIELD_SIZE]);
bool IsPasswordSet(const OptionsRecord& record);
// Clears the verifier and its salt.
void ClearPassword(OptionsRecord& record);
// Compares every byte whatever the first difference, so the time taken tells nothing.
bool EqualInConstantTime(const unsigned char* a, const unsigned char* b, size_t size);
// What of a typed entry counts: its first eight characters.
std::string PasswordEntryText(const char* entry);
void StorePasswordKey(OptionsRecord& record, const unsigned char (&salt)[PASSWORD_SALT_SIZE],
                      const unsigned char (&key)[PASSWORD_KEY_SIZE]);
bool MatchesPasswordKey(const OptionsRecord& record, const unsigned char (&key)[PASSWORD_KEY_SIZE]);

// PBKDF2-HMAC-SHA256 through the system's cryptography (CNG); false when it refuses.
bool DerivePasswordKey(const std::string& password, const unsigned char* salt, size_t saltSize,
                       unsigned long long iterations, unsigned char* key, size_t keySize);
// Sets a password of 1 to 8 characters with a new salt.
SetPasswordResult SetPassword(OptionsRecord& record, const char* text);
// True when a password is set and the entry, cut to eight characters, is that password.
bool VerifyPassword(const OptionsRecord& record, const char* entry);
