#include "storage/AccountFileCodec.h"

#include <cstring>

uint64_t AccountRecordCount(uint64_t fileSize)
{
    if (fileSize < RECORD_SIZE)
        return 0;
    return (fileSize - RECORD_SIZE) / RECORD_SIZE;
}

bool DecodeAccountFile(const unsigned char* bytes, size_t size, ACCOUNTDATA& header,
                       TransactionList& list)
{
    std::memset(&header, 0, sizeof header);
    if (size > 0)
        std::memcpy(&header, bytes, size < RECORD_SIZE ? size : RECORD_SIZE);
    if (size < RECORD_SIZE || header.marker != ACCOUNT_MARKER)
        return false;

    if (AccountRecordCount(size) == 0)
        list.Append();
    else
        AppendAccountRecords(bytes + RECORD_SIZE, size - RECORD_SIZE, list);
    return true;
}

void AppendAccountRecords(const unsigned char* bytes, size_t size, TransactionList& list)
{
    for (size_t at = 0; at + RECORD_SIZE <= size; at += RECORD_SIZE)
        std::memcpy(list.Append()->record, bytes + at, RECORD_SIZE);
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

std::string TemporaryPathFor(const std::string& accountPath, size_t maxLength)
{
    static const char suffix[] = ".tmp";
    if (accountPath.empty() || accountPath.size() + sizeof suffix - 1 <= maxLength)
        return accountPath + suffix;
    std::string temporary = accountPath;
    temporary.back() = temporary.back() == '~' ? '_' : '~';
    return temporary;
}
