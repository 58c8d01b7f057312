/*
 * Loads and saves an account's identity store and turns the outcomes of reading and decoding into
 * one status. Loading decodes into a second store and hands it over only if its owner matches the
 * header. Saving does not look at how loading went, so a caller must check that status first or it
 * may replace a file whose identities were never read.
 */
#include "import/ImportIdentityFile.h"

#include "diag/Log.h"
#include "storage/AccountCompanions.h"

#include <utility>
#include <vector>

namespace {

IdentityFileResult Result(IdentityFileStatus status, FileReadResult file = FileReadResult{FILE_READ_OK, 0})
{
    return IdentityFileResult{status, file, std::string()};
}

} // namespace

IdentityFileResult LoadImportIdentities(const std::string& accountPath, const ACCOUNTDATA& header,
                                        ImportIdentityStore& store)
{
    store.Clear();
    // Must follow Clear, which wipes the owner too. Every return below then leaves a store that
    // can be saved for this account.
    store.SetOwner(header);
    std::string path = ImportIdentityPathFor(accountPath);
    std::vector<unsigned char> bytes;
    FileReadResult read = ReadWholeFile(path, IDENTITY_FILE_MAX_SIZE, bytes);
    // An account without an identity file is the normal state before its first import, so this is
    // handled ahead of the read failures and not logged.
    if (read.status == FILE_READ_MISSING)
        return Result(IDENTITY_FILE_OK, read);
    if (!read.Ok()) {
        LogPrintf("LoadImportIdentities: status %i, error %i\n%s", static_cast<int>(read.status),
                  static_cast<int>(read.error), path.c_str());
        return Result(IDENTITY_FILE_UNREADABLE, read);
    }

    ImportIdentityStore file;
    switch (DecodeIdentityStore(bytes.data(), bytes.size(), file)) {
    case IDENTITIES_OK:            break;
    case IDENTITIES_NEWER_VERSION: return Result(IDENTITY_FILE_NEWER_VERSION, read);
    case IDENTITIES_DAMAGED:       {
        // The status starts as kept and is changed only if the copy fails.
        IdentityFileResult result = Result(IDENTITY_FILE_DAMAGED_KEPT, read);
        FileWriteResult kept = KeepDamagedCopy(path, bytes, result.keptPath);
        if (!kept.ok) {
            LogPrintf("LoadImportIdentities: damaged, not kept: error %i\n%s", static_cast<int>(kept.error),
                      path.c_str());
            result.status = IDENTITY_FILE_DAMAGED_NOT_KEPT;
        }
        return result;
    }
    }
    // A file left behind by an account that had this file name before is not this
    // account's; the next import replaces it.
    if (file.BelongsTo(header))
        store = std::move(file);
    return Result(IDENTITY_FILE_OK, read);
}

FileWriteResult SaveImportIdentities(const std::string& accountPath, const ImportIdentityStore& store)
{
    std::string path = ImportIdentityPathFor(accountPath);
    FileWriteResult written = WriteFileSafely(path, EncodeIdentityStore(store));
    if (!written.ok)
        LogPrintf("SaveImportIdentities: error %i\n%s", static_cast<int>(written.error), path.c_str());
    return written;
}
