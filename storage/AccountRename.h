// Renaming an account: a new name in the header of its file, and nothing else changed.
#pragma once

#include "storage/SafeFile.h"
#include "transactions/AccountRecords.h"
#include "transactions/TransactionList.h"

#include <cstddef>
#include <string>

// The longest account name, in bytes; the header's field holds it and its terminator.
constexpr size_t ACCOUNT_NAME_MAX_LENGTH = sizeof(ACCOUNTDATA::accountName) - 1;

// Puts name into the header's name field, cut to ACCOUNT_NAME_MAX_LENGTH bytes, with zeros
// after it, so nothing of a longer earlier name stays in the file.
void SetAccountName(ACCOUNTDATA& header, const std::string& name);

// Writes the account file with the new name in its header and the transactions as the list
// holds them. The header in memory takes the new name only once the file is written, so a
// failure leaves the old name in memory as well as on disk.
FileWriteResult RenameAccount(const std::string& path, ACCOUNTDATA& header, TransactionList& list,
                              const std::string& newName);
