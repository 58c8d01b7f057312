/*
 * Reads an account file straight into the header and the list's own records, and writes both back
 * through a buffer. While reading, one callback lays out where each piece of the file goes and the
 * other judges each piece of records; they share the local counters and verdict. Damage is then
 * settled in a fixed order: the bytes are copied aside first, and only after that are records
 * repaired or removed.
 */
#include "storage/AccountFileStore.h"

#include "diag/Log.h"
#include "storage/AccountFileCodec.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The records are read a transfer chunk at a time and judged as each piece arrives.
constexpr size_t RECORDS_PER_PIECE = FILE_TRANSFER_CHUNK / RECORD_SIZE;

} // namespace

AccountReadResult ReadAccountFile(const std::string& path, ACCOUNTDATA& header, TransactionList& list)
{
    AccountReadResult result = {ACCOUNT_READ_OK, FileReadResult{FILE_READ_OK, 0}, 0, std::string()};
    // The bytes go straight where they are kept: the header, the records of the list in
    // file order, and a partial last record aside.
    size_t headerSize = 0;
    TransactionRecord* records = nullptr;
    size_t count = 0;
    unsigned char partial[RECORD_SIZE];
    size_t partialSize = 0;
    LoadedRecordsVerdict verdict = {0, false};
    // Everything an earlier call could have set is reset here, so a further call starts from an
    // empty list and a clean verdict.
    auto destination = [&](uint64_t size) {
        list.Clear();
        std::memset(&header, 0, sizeof header);
        verdict = LoadedRecordsVerdict{0, false};
        headerSize = size < RECORD_SIZE ? static_cast<size_t>(size) : RECORD_SIZE;
        count = static_cast<size_t>(AccountRecordCount(size));
        // A file of 400 bytes splits into a 128-byte header, 2 records and 16 bytes here; one
        // shorter than a header leaves 0.
        partialSize = static_cast<size_t>(size) - headerSize - count * RECORD_SIZE;
        records = list.AppendRecords(count);
        std::vector<FilePiece> pieces = {{reinterpret_cast<unsigned char*>(&header), headerSize}};
        for (size_t first = 0; first < count; first += RECORDS_PER_PIECE) {
            size_t pieceRecords = std::min(RECORDS_PER_PIECE, count - first);
            pieces.push_back({reinterpret_cast<unsigned char*>(records + first), pieceRecords * RECORD_SIZE});
        }
        pieces.push_back({partial, partialSize});
        return pieces;
    };
    auto judge = [&](size_t piece) {
        // Piece 0 is the header, then come the record pieces, then the partial one, whose first is
        // at or past count. For piece 0 the subtraction wraps, but the test below returns before
        // first is used.
        size_t first = (piece - 1) * RECORDS_PER_PIECE;
        if (piece == 0 || first >= count)
            return;
        LoadedRecordsVerdict part = JudgeLoadedRecords(records + first, std::min(RECORDS_PER_PIECE, count - first));
        verdict.unstorable += part.unstorable;
        verdict.needsRepair = verdict.needsRepair || part.needsRepair;
    };
    result.file = ReadFileInto(path, ACCOUNT_FILE_MAX_SIZE, destination, judge);
    // A read can fail after some records have arrived, so the list is emptied again.
    if (!result.file.Ok()) {
        list.Clear();
        result.status = ACCOUNT_READ_UNREADABLE;
        return result;
    }
    // This comes before the damage check, so a file that is no account never gets a damaged copy
    // made of it.
    if (!IsAccountHeader(header, headerSize)) {
        list.Clear();
        result.status = ACCOUNT_READ_NOT_ACCOUNT;
        return result;
    }

    // A damaged file is kept as it was read, before anything of it is repaired.
    size_t leftOut = verdict.unstorable + (partialSize > 0 ? 1 : 0);
    if (leftOut > 0) {
        result.leftOut = static_cast<int>(leftOut);
        LogPrintf("ReadAccountFile: %i damaged transactions left out\n%s", result.leftOut, path.c_str());
        // These pieces point at the header and list in memory, which still hold the bytes as read.
        // Any repair or removal before the copy is written would change what it keeps.
        std::vector<FilePiece> asRead = {{reinterpret_cast<unsigned char*>(&header), RECORD_SIZE},
                                         {reinterpret_cast<unsigned char*>(records), count * RECORD_SIZE},
                                         {partial, partialSize}};
        FileWriteResult kept = KeepDamagedCopy(path, asRead, result.damagedCopy);
        if (!kept.ok) {
            LogPrintf("ReadAccountFile: the damaged file could not be kept, error %i\n%s", static_cast<int>(kept.error),
                      path.c_str());
            // The unrepaired records must not stay in the list. The header is still repaired, so
            // its texts end within their fields for whoever shows them.
            list.Clear();
            RepairHeaderTexts(header);
            result.status = ACCOUNT_READ_DAMAGE_NOT_KEPT;
            return result;
        }
    }
    RepairHeaderTexts(header);
    // An account without records goes on to the code below, which gives it its one empty
    // transaction.
    if (verdict.unstorable == 0 && !verdict.needsRepair && count > 0)
        return result;
    // Running out of memory here is reported as a file too large to read, with the list emptied
    // rather than half repaired.
    try {
        if (KeepStorableRecords(list, records, count) == count)
            list.Append();
    } catch (const std::bad_alloc&) {
        LogPrintf("ReadAccountFile: out of memory after %i transactions", list.Count());
        list.Clear();
        result.status = ACCOUNT_READ_UNREADABLE;
        result.file = FileReadResult{FILE_READ_TOO_LARGE, 0};
    }
    return result;
}

FileWriteResult WriteAccountFile(const std::string& path, const ACCOUNTDATA& header, TransactionList& list)
{
    bool headerDone = false;
    // The callback takes up the cursor where its last call left it, so it must start at the head
    // and nothing else may move it during the write.
    list.m_SaveCursor = list.m_Head;
    return WriteFileSafely(path, [&](unsigned char* buffer, size_t capacity) {
        size_t filled = 0;
        // Only the first call puts the header in, and its buffer must have room for those 128
        // bytes; the records share what is left of it.
        if (!headerDone) {
            std::memcpy(buffer, &header, RECORD_SIZE);
            headerDone = true;
            filled = RECORD_SIZE;
        }
        return filled + EncodeAccountRecords(list, buffer + filled, capacity - filled);
    });
}
