// An account's identity file (ImportIdentityPathFor) read and written through the one
// reader and the one writer. No messages: the import command tells the user what a result
// means.
#pragma once

#include "import/ImportIdentities.h"
#include "storage/SafeFile.h"
#include "transactions/AccountRecords.h"

#include <cstdint>
#include <string>

// Far more than years of imports take; a larger file is not read.
constexpr uint64_t IDENTITY_FILE_MAX_SIZE = uint64_t(256) << 20;

enum IdentityFileStatus {
    // The store holds the file's identities; or there is no file yet, or one left by
    // another account of the same file name, and the store starts empty.
    IDENTITY_FILE_OK,
    IDENTITY_FILE_UNREADABLE,       // there, but held by another program, too large or a read failed
    IDENTITY_FILE_NEWER_VERSION,    // written by a later Tillora
    IDENTITY_FILE_DAMAGED_KEPT,     // damaged: its bytes were kept beside it; the store starts empty
    IDENTITY_FILE_DAMAGED_NOT_KEPT, // damaged, and its bytes could not be kept
};

struct [[nodiscard]] IdentityFileResult {
    IdentityFileStatus status;
    FileReadResult file;
    std::string keptPath;   // IDENTITY_FILE_DAMAGED_KEPT: the copy of the damaged bytes
};

// Fills the store for the account at accountPath, whose header is given; the store is
// owned by that account whatever the result, and empty on any result but OK.
IdentityFileResult LoadImportIdentities(const std::string& accountPath, const ACCOUNTDATA& header,
                                        ImportIdentityStore& store);

// Writes the store crash-safely as the account's identity file.
FileWriteResult SaveImportIdentities(const std::string& accountPath, const ImportIdentityStore& store);
