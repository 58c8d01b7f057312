/*
 * Names the files kept beside an account file and deletes them with it. The account file goes
 * first, and a failure there ends the deletion before any companion is touched.
 */
#include "storage/AccountCompanions.h"

#include "diag/Log.h"
#include "storage/AcctInfoCreditCard.h"
#include "storage/FileOps.h"

std::vector<AccountCompanion> AccountCompanions(const std::string& accountPath)
{
    return {{INFO_COMPANION, InfoFilePath(accountPath)}, {IDENTITY_COMPANION, ImportIdentityPathFor(accountPath)}};
}

std::string ImportIdentityPathFor(const std::string& accountPath)
{
    // The last four characters are compared in upper case, ASCII letters only: "home.tlr" gives
    // "home.TLM", while "home.dat" gives "home.dat.TLM".
    static const char extension[] = ".TLR";
    size_t n = accountPath.size();
    if (n >= 4) {
        bool matches = true;
        for (size_t i = 0; i < 4; ++i) {
            char c = accountPath[n - 4 + i];
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            matches = matches && c == extension[i];
        }
        if (matches)
            return accountPath.substr(0, n - 4) + ".TLM";
    }
    return accountPath + ".TLM";
}

uint32_t DeleteAccountFiles(const std::string& accountPath)
{
    FileOps& ops = CurrentFileOps();
    // Windows refuses to delete a read-only file, so the attribute is cleared first.
    ops.SetNormalAttributes(accountPath.c_str());
    uint32_t error = ops.Delete(accountPath.c_str());
    if (error != FILE_ERROR_NONE) {
        LogPrintf("DeleteAccount: DeleteFile: error %i\n%s", static_cast<int>(error), accountPath.c_str());
        return error;
    }
    // From here the result is success: a companion that cannot be deleted does not change the
    // return value.
    for (const AccountCompanion& companion : AccountCompanions(accountPath)) {
        // A new companion kind needs its own case here, as there is no default deletion.
        switch (companion.m_Kind) {
        case INFO_COMPANION:     DeleteAcctInfoFile(accountPath); break;
        case IDENTITY_COMPANION: DeleteImportIdentities(accountPath); break;
        }
    }
    return FILE_ERROR_NONE;
}

uint32_t DeleteImportIdentities(const std::string& accountPath)
{
    std::string path = ImportIdentityPathFor(accountPath);
    FileOps& ops = CurrentFileOps();
    if (!ops.Exists(path.c_str()))
        return FILE_ERROR_NONE;
    ops.SetNormalAttributes(path.c_str());
    uint32_t error = ops.Delete(path.c_str());
    // The file can vanish between the Exists check and the deletion; being gone already counts as
    // success and is not logged.
    if (error == FILE_ERROR_NOT_FOUND || error == FILE_ERROR_PATH_NOT_FOUND)
        return FILE_ERROR_NONE;
    if (error != FILE_ERROR_NONE)
        LogPrintf("DeleteImportIdentities: error %i\n%s", static_cast<int>(error), path.c_str());
    return error;
}
