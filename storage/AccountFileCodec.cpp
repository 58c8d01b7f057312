#include "storage/AccountFileCodec.h"

#include "dates/DateValue.h"

#include <cmath>
#include <cstring>

namespace {

template <size_t N>
void CutAtFieldEnd(char (&field)[N])
{
    if (std::memchr(field, '\0', N) == nullptr)
        field[N - 1] = '\0';
}

bool IsStorableAmount(double amount)
{
    return std::isfinite(amount) && amount >= 0.0 && amount <= MAX_STORED_AMOUNT;
}

} // namespace

uint64_t AccountRecordCount(uint64_t fileSize)
{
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

void RepairRecordTexts(TransactionRecord& record)
{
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

bool DecodeAccountFile(const unsigned char* bytes, size_t size, ACCOUNTDATA& header, TransactionList& list,
                       int& leftOut)
{
    leftOut = 0;
    std::memset(&header, 0, sizeof header);
    if (size > 0)
        std::memcpy(&header, bytes, size < RECORD_SIZE ? size : RECORD_SIZE);
    if (size < RECORD_SIZE || header.marker != ACCOUNT_MARKER)
        return false;
    RepairHeaderTexts(header);

    int kept = 0;
    size_t at = RECORD_SIZE;
    for (; at + RECORD_SIZE <= size; at += RECORD_SIZE) {
        TransactionRecord record;
        std::memcpy(&record, bytes + at, RECORD_SIZE);
        RepairRecordTexts(record);
        if (!IsStorableRecord(record)) {
            ++leftOut;
            continue;
        }
        *list.Append()->record = record;
        ++kept;
    }
    if (at < size)
        ++leftOut;
    if (kept == 0)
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
    for (; list.m_SaveCursor && filled + RECORD_SIZE <= capacity; list.m_SaveCursor = list.m_SaveCursor->next) {
        std::memcpy(buffer + filled, list.m_SaveCursor->record, RECORD_SIZE);
        filled += RECORD_SIZE;
    }
    return filled;
}
