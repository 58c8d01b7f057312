// Reading an account file into the open account and writing it back, through the one
// reader and the one writer, with the judgement of what was read. No messages: the caller
// tells the user what the result means.
#pragma once

#include "storage/SafeFile.h"
#include "transactions/AccountRecords.h"
#include "transactions/TransactionList.h"

#include <cstdint>
#include <string>

// Far more transactions than a checkbook holds; a larger file is not read.
constexpr uint64_t ACCOUNT_FILE_MAX_SIZE = uint64_t(1) << 30;

enum AccountReadStatus {
    ACCOUNT_READ_OK,
    ACCOUNT_READ_UNREADABLE,        // missing, held by another program, too large, or a read failed
    ACCOUNT_READ_NOT_ACCOUNT,       // shorter than a header, or without the account marker
    ACCOUNT_READ_DAMAGE_NOT_KEPT,   // damaged, and its bytes could not be kept beside it
};

struct [[nodiscard]] AccountReadResult {
    AccountReadStatus status;
    FileReadResult file;
    // A damaged file: the records left out, and the copy of its original bytes.
    int leftOut;
    std::string damagedCopy;
};

// Fills the header and appends the file's transactions to the list, which the caller has
// emptied. A file with records no save could have written, or with a partial last record,
// first has its bytes kept as <path>.damaged (or the next free name), and those records
// are left out; when the copy cannot be written the account is not read at all, so no
// later save can replace the only copy of those bytes.
AccountReadResult ReadAccountFile(const std::string& path, ACCOUNTDATA& header, TransactionList& list);

// Writes the header and every transaction of the list, in list order, crash-safely.
FileWriteResult WriteAccountFile(const std::string& path, const ACCOUNTDATA& header, TransactionList& list);
