// The account file's layout: a 128-byte ACCOUNTDATA header, then one 128-byte
// TransactionRecord per transaction in register order. There is no count and no
// checksum; the first byte alone identifies the file.
#pragma once

#include "storage/AccountRecords.h"
#include "transactions/TransactionList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The number of whole transaction records in a file of this size; the bytes of a partial
// last record do not count, and a file shorter than a header holds none.
uint64_t AccountRecordCount(uint64_t fileSize);

// Clears the header and copies the file's first bytes (up to 128) into it. When they are
// a whole header with the account marker, appends one transaction per whole record, in
// file order, to the list (one all-zero transaction for a header-only file) and returns
// true; otherwise returns false and leaves the list alone.
bool DecodeAccountFile(const unsigned char* bytes, size_t size, ACCOUNTDATA& header,
                       TransactionList& list);

// Appends one transaction per whole record in the bytes, in order; a partial record at
// their end is ignored. For the records that follow the first piece of a file read piece
// by piece.
void AppendAccountRecords(const unsigned char* bytes, size_t size, TransactionList& list);

// The complete file: the header, then every record from the list's head to its tail,
// walked with the list's save cursor.
std::vector<unsigned char> EncodeAccountFile(const ACCOUNTDATA& header, TransactionList& list);

// Copies records from the list's save cursor on into the buffer, as many as fit whole,
// and moves the cursor past them; returns the number of bytes filled (0 once the cursor
// has passed the tail). Set the cursor to the head to start a file piece by piece.
size_t EncodeAccountRecords(TransactionList& list, unsigned char* buffer, size_t capacity);

// The file a save writes before it replaces the account file: in the same folder, the
// account path with ".tmp" appended, or, when that would be longer than maxLength, the
// account path with its last character replaced, so any path that opens can be saved.
std::string TemporaryPathFor(const std::string& accountPath, size_t maxLength);
