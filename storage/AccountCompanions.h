// The files that make up an account: the account file and its companions, each named after
// it and kept beside it. Whatever checks, deletes or renames an account's files takes the
// list from here, so a new kind of companion reaches every one of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum AccountCompanionKind {
    INFO_COMPANION,       // the account-information texts (InfoFilePath)
    IDENTITY_COMPANION,   // the identities of the imported statement lines (ImportIdentityPathFor)
};

struct AccountCompanion {
    AccountCompanionKind m_Kind;
    std::string m_Path;
};

// The companions of the account at accountPath, in the order in which they are deleted.
std::vector<AccountCompanion> AccountCompanions(const std::string& accountPath);

// The identity file of an account: its path with ".TLR" replaced by ".TLM" (".TLM"
// appended to a path without that extension), so it has the account path's length.
std::string ImportIdentityPathFor(const std::string& accountPath);

// Deletes the account file, read-only or not, then each of its companions by its own rule.
// Returns the error of the account file, which is logged; when the account file stays, its
// companions stay with it.
uint32_t DeleteAccountFiles(const std::string& accountPath);

// Deletes the account's identity file, read-only or not; FILE_ERROR_NONE also when there
// is none.
uint32_t DeleteImportIdentities(const std::string& accountPath);
