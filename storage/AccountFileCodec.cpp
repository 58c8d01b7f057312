/*
 * Translates between the bytes of an account file and the header and transaction list in memory.
 * On the way in, the header is checked first, then the records are judged, and those that pass are
 * moved together and repaired in place at the end of the list. On the way out, records are copied
 * byte for byte as they stand. Both encoders walk the list through its one save cursor, so two
 * walks of the same list must not overlap.
 */
#include "storage/AccountFileCodec.h"

#include "dates/DateValue.h"

#include <cmath>
#include <cstring>

namespace {

// A load judges every record of the file. A save zero-fills each field behind its text, so
// the last byte alone mostly answers.
template <size_t N> bool EndsWithinField(const char (&field)[N])
{
    return field[N - 1] == '\0' || std::memchr(field, '\0', N - 1) != nullptr;
}

template <size_t N> void CutAtFieldEnd(char (&field)[N])
{
    // A terminated text keeps its bytes; an unterminated one loses its last byte to the
    // terminator.
    if (!EndsWithinField(field))
        field[N - 1] = '\0';
}

// Whether RepairRecordTexts would change the record.
bool NeedsTextRepair(const TransactionRecord& record)
{
    if (!EndsWithinField(record.reconciled) || !EndsWithinField(record.dateKey) ||
        !EndsWithinField(record.numberText) || !EndsWithinField(record.description))
        return true;
    // Only an empty mark or exactly "R" passes; "RX" and "Y" both want repair.
    return record.reconciled[0] != '\0' && (record.reconciled[0] != 'R' || record.reconciled[1] != '\0');
}

bool IsStorableAmount(double amount)
{
    return std::isfinite(amount) && amount >= 0.0 && amount <= MAX_STORED_AMOUNT;
}

} // namespace

uint64_t AccountRecordCount(uint64_t fileSize)
{
    // Without this test the unsigned subtraction below would wrap to a huge count. A file of 400
    // bytes gives (400 - 128) / 128 = 2 records, with 16 bytes over.
    if (fileSize < RECORD_SIZE)
        return 0;
    return (fileSize - RECORD_SIZE) / RECORD_SIZE;
}

bool StartsLikeAccountFile(const unsigned char* bytes, size_t size)
{
    return size > 0 && bytes[0] == ACCOUNT_MARKER;
}

bool IsStorableRecord(const TransactionRecord& record)
{
    if (!IsStorableAmount(record.payment) || !IsStorableAmount(record.deposit))
        return false;
    return record.dateKey[0] == '\0' || IsValidDateKey(record.dateKey);
}

// A key of eight digits is a date whatever its ninth byte holds: the repair ends a key that
// has no terminator there.
bool IsStorableAsRead(const TransactionRecord& record)
{
    if (!IsStorableAmount(record.payment) || !IsStorableAmount(record.deposit))
        return false;
    if (record.dateKey[0] == '\0')
        return true;
    // The copy gets its own terminator, so IsValidDateKey cannot read past the field, and
    // "20240131X" is judged as "20240131".
    char key[DATE_KEY_SIZE];
    std::memcpy(key, record.dateKey, DATE_KEY_SIZE - 1);
    key[DATE_KEY_SIZE - 1] = '\0';
    return IsValidDateKey(key);
}

void RepairRecordTexts(TransactionRecord& record)
{
    // The cut must come before strcmp, which reads on until it finds a terminator.
    CutAtFieldEnd(record.reconciled);
    if (std::strcmp(record.reconciled, "R") != 0 && record.reconciled[0] != '\0')
        std::memset(record.reconciled, 0, sizeof record.reconciled);
    CutAtFieldEnd(record.dateKey);
    CutAtFieldEnd(record.numberText);
    CutAtFieldEnd(record.description);
}

void RepairHeaderTexts(ACCOUNTDATA& header)
{
    CutAtFieldEnd(header.accountName);
    CutAtFieldEnd(header.statementDateKey);
}

bool IsAccountHeader(const ACCOUNTDATA& header, size_t size)
{
    return size >= RECORD_SIZE && header.marker == ACCOUNT_MARKER;
}

LoadedRecordsVerdict JudgeLoadedRecords(const TransactionRecord* records, size_t count)
{
    LoadedRecordsVerdict verdict = {0, false};
    for (size_t i = 0; i < count; ++i) {
        // An unstorable record does not ask for repair, since it is taken out anyway.
        if (!IsStorableAsRead(records[i]))
            ++verdict.unstorable;
        else if (!verdict.needsRepair && NeedsTextRepair(records[i]))
            verdict.needsRepair = true;
    }
    return verdict;
}

size_t KeepStorableRecords(TransactionList& list, TransactionRecord* records, size_t count)
{
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!IsStorableAsRead(records[i]))
            continue;
        // kept never exceeds i, so this overwrites only slots already judged. With the second of
        // three records bad, the third moves from index 2 to index 1.
        if (kept != i)
            records[kept] = records[i];
        RepairRecordTexts(records[kept]);
        ++kept;
    }
    // The survivors now fill the front, so the surplus slots are the list's last ones. This holds
    // only while the records are the tail of the list.
    list.RemoveLast(count - kept);
    return count - kept;
}

bool DecodeAccountFile(const unsigned char* bytes, size_t size, ACCOUNTDATA& header, TransactionList& list,
                       int& leftOut)
{
    leftOut = 0;
    std::memset(&header, 0, sizeof header);
    // A short file fills only part of the cleared header, and IsAccountHeader then refuses it by
    // its size.
    size_t headerSize = size < RECORD_SIZE ? size : RECORD_SIZE;
    if (headerSize > 0)
        std::memcpy(&header, bytes, headerSize);
    if (!IsAccountHeader(header, headerSize))
        return false;
    RepairHeaderTexts(header);

    size_t count = static_cast<size_t>(AccountRecordCount(size));
    TransactionRecord* records = list.AppendRecords(count);
    if (count > 0)
        std::memcpy(static_cast<void*>(records), bytes + RECORD_SIZE, count * RECORD_SIZE);
    size_t removed = KeepStorableRecords(list, records, count);
    // For 400 bytes, 128 + 2 * 128 = 384 is less than 400, so the 16 bytes left count as one
    // record left out.
    bool partialRecord = RECORD_SIZE + count * RECORD_SIZE < size;
    leftOut = static_cast<int>(removed) + (partialRecord ? 1 : 0);
    // This also holds for a file with a header alone, where both numbers are 0.
    if (removed == count)
        list.Append();
    return true;
}

std::vector<unsigned char> EncodeAccountFile(const ACCOUNTDATA& header, TransactionList& list)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(RECORD_SIZE * (1 + static_cast<size_t>(list.Count())));
    const unsigned char* headerBytes = reinterpret_cast<const unsigned char*>(&header);
    bytes.insert(bytes.end(), headerBytes, headerBytes + RECORD_SIZE);
    for (list.m_SaveCursor = list.m_Head; list.m_SaveCursor; list.m_SaveCursor = list.m_SaveCursor->next) {
        const unsigned char* record = reinterpret_cast<const unsigned char*>(list.m_SaveCursor->record);
        bytes.insert(bytes.end(), record, record + RECORD_SIZE);
    }
    return bytes;
}

size_t EncodeAccountRecords(TransactionList& list, unsigned char* buffer, size_t capacity)
{
    size_t filled = 0;
    // The cursor stops at the first record that did not fit, where the next call goes on. A
    // capacity of 300 takes two records, 256 bytes; one below 128 returns 0 even though records
    // remain.
    for (; list.m_SaveCursor && filled + RECORD_SIZE <= capacity; list.m_SaveCursor = list.m_SaveCursor->next) {
        std::memcpy(buffer + filled, list.m_SaveCursor->record, RECORD_SIZE);
        filled += RECORD_SIZE;
    }
    return filled;
}
