/*
 * Turns the transaction list into export rows and writes their numbers as text. A format calls
 * ExportWalk::Next until it returns false; the walk's counts and balance cover the whole list only
 * then. The number writers build their text from right to left in a local buffer and pass it to
 * Put in one piece.
 */
#include "export/ExportRows.h"

#include "dates/DateValue.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool IsBlank(const TransactionRecord& record, int64_t payment, int64_t deposit)
{
    return record.reconciled[0] == '\0' && record.numberText[0] == '\0' && record.description[0] == '\0' &&
           payment == 0 && deposit == 0;
}

} // namespace

// The search stops at size, so a field filled to its last byte without a NUL is not read past its
// end.
size_t FieldLength(const char* field, size_t size)
{
    const void* nul = std::memchr(field, '\0', size);
    return nul ? static_cast<size_t>(static_cast<const char*>(nul) - field) : size;
}

namespace {

// Writes the decimal digits of `value` backwards, ending before `end`; returns the first.
char* DigitsBefore(char* end, uint64_t value)
{
    static const char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    // Two digits go out per round: 12345 writes 45, then 23, and leaves 1 for the code below. A
    // value of 0 skips the loop and still gives one digit.
    while (value >= 100) {
        const char* pair = pairs + 2 * (value % 100);
        value /= 100;
        *--end = pair[1];
        *--end = pair[0];
    }
    if (value >= 10) {
        *--end = pairs[2 * value + 1];
        *--end = pairs[2 * value];
    } else {
        *--end = static_cast<char>('0' + value);
    }
    return end;
}

uint64_t Magnitude(int64_t value)
{
    // Subtracting as unsigned also works for the lowest int64_t, whose positive value does not fit
    // the signed type.
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

} // namespace

void ExportWriter::PutInteger(int64_t value)
{
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = DigitsBefore(end, Magnitude(value));
    if (value < 0)
        *--p = '-';
    Put(p, static_cast<size_t>(end - p));
}

void ExportWriter::PutCents(int64_t cents)
{
    uint64_t magnitude = Magnitude(cents);
    char digits[28];
    char* end = digits + sizeof digits;
    // The two cent digits are written separately to keep their zeros: -5 gives 5, 0, the full
    // stop, then 0 for the whole part and the sign, so -0.05.
    end[-1] = static_cast<char>('0' + magnitude % 10);
    end[-2] = static_cast<char>('0' + magnitude / 10 % 10);
    end[-3] = '.';
    char* p = DigitsBefore(end - 3, magnitude / 100);
    if (cents < 0)
        *--p = '-';
    Put(p, static_cast<size_t>(end - p));
}

bool IsValidDateKey(const char* key, size_t size)
{
    // The length test comes first, so the loop below reads only bytes inside the field.
    if (FieldLength(key, size) != 8)
        return false;
    int value[8];
    for (int i = 0; i < 8; ++i) {
        if (key[i] < '0' || key[i] > '9')
            return false;
        value[i] = key[i] - '0';
    }
    int year = value[0] * 1000 + value[1] * 100 + value[2] * 10 + value[3];
    int month = value[4] * 10 + value[5];
    int day = value[6] * 10 + value[7];
    // The month is checked before MonthLength is asked about it. 20240231 has eight digits but
    // fails on its day.
    return year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= MonthLength(month, year);
}

bool ExportWalk::Next(ExportRow& row)
{
    for (; m_Node; m_Node = m_Node->next) {
        const TransactionRecord& record = *m_Node->record;
        int64_t payment = ToCents(record.payment);
        int64_t deposit = ToCents(record.deposit);
        if (!IsValidDateKey(record.dateKey, sizeof record.dateKey)) {
            if (!IsBlank(record, payment, deposit))
                ++m_LeftOut;
            continue;
        }
        // The row points into the list's record, so it is good only while that record stays in
        // place unchanged.
        row.m_Record = &record;
        row.m_DateKey = record.dateKey;
        row.m_Payment = payment;
        row.m_Deposit = deposit;
        // A deposit of 10000 and a payment of 3000 give 7000, which then moves the running
        // balance.
        row.m_Amount = AddCents(deposit, -payment);
        m_Balance = AddCents(m_Balance, row.m_Amount);
        row.m_Balance = m_Balance;
        row.m_NumberLength = FieldLength(record.numberText, sizeof record.numberText);
        row.m_DescriptionLength = FieldLength(record.description, sizeof record.description);
        ++m_Exported;
        // Returning skips the loop's own step, so the walk must advance here or it would yield the
        // same row again.
        m_Node = m_Node->next;
        return true;
    }
    return false;
}
