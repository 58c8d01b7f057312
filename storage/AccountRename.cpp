/*
 * Renames an account by writing its whole file again from a changed copy of the header.
 */
#include "storage/AccountRename.h"

#include "diag/Log.h"
#include "storage/AccountFileStore.h"

#include <algorithm>
#include <cstring>

void SetAccountName(ACCOUNTDATA& header, const std::string& name)
{
    std::memset(header.accountName, 0, sizeof header.accountName);
    // At most 88 of the 89 cleared bytes are filled, so a terminator remains.
    std::memcpy(header.accountName, name.data(), std::min(name.size(), ACCOUNT_NAME_MAX_LENGTH));
}

FileWriteResult RenameAccount(const std::string& path, ACCOUNTDATA& header, TransactionList& list,
                              const std::string& newName)
{
    ACCOUNTDATA renamed = header;
    SetAccountName(renamed, newName);
    // This also moves the list's save cursor.
    FileWriteResult written = WriteAccountFile(path, renamed, list);
    if (!written.ok) {
        LogPrintf("RenameAccount: error %i\n%s", static_cast<int>(written.error), path.c_str());
        return written;
    }
    header = renamed;
    return written;
}
