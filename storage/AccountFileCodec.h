// The account file's layout: a 128-byte ACCOUNTDATA header, then one 128-byte
// TransactionRecord per transaction in register order. There is no count and no
// checksum; the first byte alone identifies the file.
#pragma once

#include "transactions/AccountRecords.h"
#include "transactions/TransactionList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The largest amount a save can have written, and the largest a record may hold.
constexpr double MAX_STORED_AMOUNT = 9999999.99;

// The number of whole transaction records in a file of this size; the bytes of a partial
// last record do not count, and a file shorter than a header holds none.
uint64_t AccountRecordCount(uint64_t fileSize);

// Whether the bytes start like an account file (the marker), whatever follows.
bool StartsLikeAccountFile(const unsigned char* bytes, size_t size);

// Whether a save could have written this record: payment and deposit finite, 0 or more and
// at most MAX_STORED_AMOUNT, and the date key empty or a real date.
bool IsStorableRecord(const TransactionRecord& record);
// What IsStorableRecord says of the record once RepairRecordTexts has repaired it, judged
// without changing it, so that the bytes as read can still be kept.
bool IsStorableAsRead(const TransactionRecord& record);

// Cuts every text that has no terminator at its field's end, and makes a reconciled mark
// other than "R" an empty one, so the record reads as not reconciled.
void RepairRecordTexts(TransactionRecord& record);
void RepairHeaderTexts(ACCOUNTDATA& header);

// Whether the first `size` bytes of a file (up to 128), read into the header, are a whole
// header with the account marker.
bool IsAccountHeader(const ACCOUNTDATA& header, size_t size);

// The records of a file read in place: the last `count` transactions of the list hold them,
// in file order, from `records` on (TransactionList::AppendRecords).
struct LoadedRecordsVerdict {
    size_t unstorable;      // records a save could not have written
    bool needsRepair;       // a text of a storable record wants RepairRecordTexts
};
// Judges them in one pass without changing them.
LoadedRecordsVerdict JudgeLoadedRecords(const TransactionRecord* records, size_t count);
// Repairs their texts and takes out those a save could not have written, keeping the order
// of the rest; returns how many were taken out. Not needed when the verdict found nothing.
size_t KeepStorableRecords(TransactionList& list, TransactionRecord* records, size_t count);

// Clears the header and copies the file's first bytes (up to 128) into it. When they are a
// whole header with the account marker, appends to the list, in file order, the records a
// save could have written, their texts repaired (one all-zero transaction when none is
// left), and returns true; leftOut is then the number of records left out, a partial last
// record counting as one. Otherwise returns false and leaves the list alone.
bool DecodeAccountFile(const unsigned char* bytes, size_t size, ACCOUNTDATA& header, TransactionList& list,
                       int& leftOut);

// The complete file: the header, then every record from the list's head to its tail,
// walked with the list's save cursor.
std::vector<unsigned char> EncodeAccountFile(const ACCOUNTDATA& header, TransactionList& list);

// Copies records from the list's save cursor on into the buffer, as many as fit whole,
// and moves the cursor past them; returns the number of bytes filled (0 once the cursor
// has passed the tail). Set the cursor to the head to start a file piece by piece.
size_t EncodeAccountRecords(TransactionList& list, unsigned char* buffer, size_t capacity);
