// The two 128-byte records of an account file, byte for byte as they are on disk:
// little-endian integers, IEEE 754 doubles at unaligned offsets, NUL-terminated texts.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct TransactionRecord {
    char reconciled[2];       // "R" when reconciled, empty otherwise
    char dateKey[9];          // yyyymmdd, empty while the date is not valid
    uint16_t year;            // 0 without a date
    uint16_t dayOfYear;       // 0 without a date
    char numberText[5];       // check number as typed
    uint16_t number;          // atoi of numberText, modulo 65536
    char description[90];
    double payment;
    double deposit;
};

struct ACCOUNTDATA {
    unsigned char marker;     // always 0xFE
    unsigned char zero;
    char accountName[89];
    double statementBalance;
    char statementDateKey[9];
    uint16_t statementYear;
    uint16_t statementDayOfYear;
    unsigned char reserved[16];
};

#pragma pack(pop)

constexpr size_t RECORD_SIZE = 128;
constexpr unsigned char ACCOUNT_MARKER = 0xFE;

static_assert(sizeof(TransactionRecord) == RECORD_SIZE, "TransactionRecord is 128 bytes");
static_assert(offsetof(TransactionRecord, reconciled) == 0, "reconciled");
static_assert(offsetof(TransactionRecord, dateKey) == 2, "dateKey");
static_assert(offsetof(TransactionRecord, year) == 11, "year");
static_assert(offsetof(TransactionRecord, dayOfYear) == 13, "dayOfYear");
static_assert(offsetof(TransactionRecord, numberText) == 15, "numberText");
static_assert(offsetof(TransactionRecord, number) == 20, "number");
static_assert(offsetof(TransactionRecord, description) == 22, "description");
static_assert(offsetof(TransactionRecord, payment) == 112, "payment");
static_assert(offsetof(TransactionRecord, deposit) == 120, "deposit");

static_assert(sizeof(ACCOUNTDATA) == RECORD_SIZE, "ACCOUNTDATA is 128 bytes");
static_assert(offsetof(ACCOUNTDATA, marker) == 0, "marker");
static_assert(offsetof(ACCOUNTDATA, zero) == 1, "zero");
static_assert(offsetof(ACCOUNTDATA, accountName) == 2, "accountName");
static_assert(offsetof(ACCOUNTDATA, statementBalance) == 91, "statementBalance");
static_assert(offsetof(ACCOUNTDATA, statementDateKey) == 99, "statementDateKey");
static_assert(offsetof(ACCOUNTDATA, statementYear) == 108, "statementYear");
static_assert(offsetof(ACCOUNTDATA, statementDayOfYear) == 110, "statementDayOfYear");
static_assert(offsetof(ACCOUNTDATA, reserved) == 112, "reserved");

inline bool IsReconciled(const TransactionRecord& record)
{
    return record.reconciled[0] == 'R';
}
