// File > Export Account Data: the account's transactions, in register order, as the bytes
// of a CSV, QIF or OFX file. Writing the bytes to disk is the caller's business.
#pragma once

#include "text/TextConverter.h"
#include "transactions/AccountRecords.h"
#include "transactions/TransactionList.h"

#include <string>

// The file types of the Save As dialog, in the order of its type list.
enum ExportFileType {
    EXPORT_CSV = 0,
    EXPORT_QIF = 1,
    EXPORT_OFX = 2,
};

constexpr int EXPORT_FILE_TYPE_COUNT = 3;

struct ExportInput {
    const ACCOUNTDATA& m_Header;        // for the account's name
    const TransactionList& m_List;      // in register order
    const TextConverter& m_Converter;   // from the system code page
    // The local time of the export as yyyymmddhhmmss, for the OFX server time.
    const char* m_ExportTime;
    // The account number of the account's information, system code page, for the OFX
    // account id; empty when it has none.
    std::string m_AccountNumber = std::string();
};

struct ExportResult {
    std::string m_Bytes;    // the whole file
    int m_Exported = 0;     // transactions written
    // Transactions not written because they have no valid date. A transaction with
    // nothing in it at all, such as the register's blank last one, is not counted.
    int m_LeftOut = 0;
};

ExportResult EncodeAccountExport(ExportFileType type, const ExportInput& input);
