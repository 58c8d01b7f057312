// What the three export formats share: the walk that picks the transactions to write and
// turns their amounts into whole cents, and the small text pieces every format appends.
#pragma once

#include "storage/AccountRecords.h"
#include "transactions/TransactionList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ExportRow {
    const TransactionRecord* m_Record = nullptr;
    char m_DateKey[9] = {};     // a valid yyyymmdd
    int64_t m_Payment = 0;      // cents
    int64_t m_Deposit = 0;      // cents
    int64_t m_Amount = 0;       // deposit minus payment, cents
    int64_t m_Balance = 0;      // running balance over the rows written, cents
    size_t m_NumberLength = 0;
    size_t m_DescriptionLength = 0;
};

struct ExportRows {
    std::vector<ExportRow> m_Rows;
    int m_LeftOut = 0;
    int64_t m_Ending = 0;       // balance after the last row, cents
};

// Every transaction of the list with a valid date, in list order. The running balance
// starts from 0 at the first row written, as the All view's does, and leaves out the
// amounts of the transactions left out so that each file adds up on its own.
ExportRows CollectExportRows(const TransactionList& list);

// A stored amount rounded once to the whole cents the register shows for it. A value
// that is not a number counts as 0; one beyond a trillion is held there, so that sums
// of them stay exact.
int64_t ToCents(double amount);
// Sum that stays at the largest value instead of wrapping.
int64_t AddCents(int64_t a, int64_t b);

// Length of a text field of `size` bytes: up to its NUL, or all of it when there is none.
size_t FieldLength(const char* field, size_t size);

// Cents as [-]digits.dd, with a full stop and no grouping.
void AppendCents(int64_t cents, std::string& out);
// A plain decimal integer.
void AppendInteger(int64_t value, std::string& out);

// True when the key is eight digits of a real date.
bool IsValidDateKey(const char* key, size_t size);
