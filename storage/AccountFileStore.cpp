#include "storage/AccountFileStore.h"

#include "diag/Log.h"
#include "storage/AccountFileCodec.h"

#include <cstring>
#include <new>
#include <vector>

AccountReadResult ReadAccountFile(const std::string& path, ACCOUNTDATA& header, TransactionList& list)
{
    AccountReadResult result = {ACCOUNT_READ_OK, FileReadResult{FILE_READ_OK, 0}, 0, std::string()};
    std::vector<unsigned char> bytes;
    result.file = ReadWholeFile(path, ACCOUNT_FILE_MAX_SIZE, bytes);
    if (!result.file.Ok()) {
        result.status = ACCOUNT_READ_UNREADABLE;
        return result;
    }
    int leftOut = 0;
    try {
        if (!DecodeAccountFile(bytes.data(), bytes.size(), header, list, leftOut)) {
            result.status = ACCOUNT_READ_NOT_ACCOUNT;
            return result;
        }
    } catch (const std::bad_alloc&) {
        LogPrintf("ReadAccountFile: out of memory after %i transactions", list.Count());
        list.Clear();
        result.status = ACCOUNT_READ_UNREADABLE;
        result.file = FileReadResult{FILE_READ_TOO_LARGE, 0};
        return result;
    }
    if (leftOut == 0)
        return result;
    result.leftOut = leftOut;
    LogPrintf("ReadAccountFile: %i damaged transactions left out\n%s", leftOut, path.c_str());
    FileWriteResult kept = KeepDamagedCopy(path, bytes, result.damagedCopy);
    if (!kept.ok) {
        LogPrintf("ReadAccountFile: the damaged file could not be kept, error %i\n%s", static_cast<int>(kept.error),
                  path.c_str());
        list.Clear();
        result.status = ACCOUNT_READ_DAMAGE_NOT_KEPT;
    }
    return result;
}

FileWriteResult WriteAccountFile(const std::string& path, const ACCOUNTDATA& header, TransactionList& list)
{
    bool headerDone = false;
    list.m_SaveCursor = list.m_Head;
    return WriteFileSafely(path, [&](unsigned char* buffer, size_t capacity) {
        size_t filled = 0;
        if (!headerDone) {
            std::memcpy(buffer, &header, RECORD_SIZE);
            headerDone = true;
            filled = RECORD_SIZE;
        }
        return filled + EncodeAccountRecords(list, buffer + filled, capacity - filled);
    });
}
