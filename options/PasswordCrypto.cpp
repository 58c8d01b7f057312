#include "diag/Log.h"
#include "options/PasswordVerifier.h"

#include <windows.h>
#include <bcrypt.h>

#include <vector>

namespace {

// An NTSTATUS is negative for warnings and errors, so success and informational codes both pass.
bool IsSuccess(NTSTATUS status)
{
    return status >= 0;
}

bool GenerateSalt(unsigned char (&salt)[PASSWORD_SALT_SIZE])
{
    NTSTATUS status = BCryptGenRandom(nullptr, salt, sizeof salt, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (!IsSuccess(status)) {
        LogPrintf("No salt for the password: BCryptGenRandom status %lx", static_cast<unsigned long>(status));
        return false;
    }
    return true;
}

} // namespace

bool DerivePasswordKey(const std::string& password, const unsigned char* salt, size_t saltSize,
                       unsigned long long iterations, unsigned char* key, size_t keySize)
{
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    NTSTATUS status =
        BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG);
    if (!IsSuccess(status)) {
        LogPrintf("No key from the password: BCryptOpenAlgorithmProvider status %lx",
                  static_cast<unsigned long>(status));
        return false;
    }
    // CNG takes non-const buffers; copies keep the caller's texts untouched.
    std::vector<UCHAR> passwordBytes(password.begin(), password.end());
    std::vector<UCHAR> saltBytes(salt, salt + saltSize);
    status =
        BCryptDeriveKeyPBKDF2(algorithm, passwordBytes.empty() ? nullptr : passwordBytes.data(),
                              static_cast<ULONG>(passwordBytes.size()), saltBytes.empty() ? nullptr : saltBytes.data(),
                              static_cast<ULONG>(saltBytes.size()), iterations, key, static_cast<ULONG>(keySize), 0);
    SecureZeroMemory(passwordBytes.data(), passwordBytes.size());
    BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!IsSuccess(status)) {
        LogPrintf("No key from the password: BCryptDeriveKeyPBKDF2 status %lx", static_cast<unsigned long>(status));
        return false;
    }
    return true;
}

SetPasswordResult SetPassword(OptionsRecord& record, const char* text)
{
    size_t length = strnlen(text, PASSWORD_MAX_LENGTH + 1);
    if (length < 1 || length > PASSWORD_MAX_LENGTH)
        return PASSWORD_BAD_LENGTH;
    unsigned char salt[PASSWORD_SALT_SIZE];
    unsigned char key[PASSWORD_KEY_SIZE];
    if (!GenerateSalt(salt) ||
        !DerivePasswordKey(std::string(text, length), salt, sizeof salt, PASSWORD_ITERATIONS, key, sizeof key))
        return PASSWORD_SYSTEM_FAILED;
    StorePasswordKey(record, salt, key);
    SecureZeroMemory(key, sizeof key);
    return PASSWORD_STORED;
}

bool VerifyPassword(const OptionsRecord& record, const char* entry)
{
    if (!IsPasswordSet(record))
        return false;
    unsigned char key[PASSWORD_KEY_SIZE];
    // The entry is cut, not refused: if "abcdefgh" is set, typing "abcdefghi" matches too,
    // although SetPassword would reject that text as too long.
    if (!DerivePasswordKey(PasswordEntryText(entry), record.passwordSalt, sizeof record.passwordSalt,
                           PASSWORD_ITERATIONS, key, sizeof key))
        return false;
    bool matches = MatchesPasswordKey(record, key);
    SecureZeroMemory(key, sizeof key);
    return matches;
}
