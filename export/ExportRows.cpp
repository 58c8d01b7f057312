#include "export/ExportRows.h"

#include "dates/DateValue.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double CENTS_LIMIT = 1e14;   // a trillion, in cents

bool IsBlank(const TransactionRecord& record, int64_t payment, int64_t deposit)
{
    return record.reconciled[0] == '\0' && record.numberText[0] == '\0' && record.description[0] == '\0' &&
           payment == 0 && deposit == 0;
}

} // namespace

int64_t ToCents(double amount)
{
    if (std::isnan(amount))
        return 0;
    double cents = amount * 100.0;
    if (cents > CENTS_LIMIT)
        return static_cast<int64_t>(CENTS_LIMIT);
    if (cents < -CENTS_LIMIT)
        return -static_cast<int64_t>(CENTS_LIMIT);
    int64_t rounded = std::llround(cents);
    // The product itself is rounded, so an amount just below or above a half cent (2.675
    // is 2.67499999...) can land on the half. Near a half, decide by the exact residue,
    // as "%1.2f" in the register does.
    double off = cents - static_cast<double>(rounded);
    if (std::fabs(std::fabs(off) - 0.5) < 1e-6) {
        double exact = std::fma(amount, 100.0, -static_cast<double>(rounded));
        if (exact < -0.5)
            --rounded;
        else if (exact > 0.5)
            ++rounded;
    }
    return rounded;
}

int64_t AddCents(int64_t a, int64_t b)
{
    int64_t sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : -std::numeric_limits<int64_t>::max();
    return sum;
}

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
        row.m_Record = &record;
        row.m_DateKey = record.dateKey;
        row.m_Payment = payment;
        row.m_Deposit = deposit;
        row.m_Amount = AddCents(deposit, -payment);
        m_Balance = AddCents(m_Balance, row.m_Amount);
        row.m_Balance = m_Balance;
        row.m_NumberLength = FieldLength(record.numberText, sizeof record.numberText);
        row.m_DescriptionLength = FieldLength(record.description, sizeof record.description);
        ++m_Exported;
        m_Node = m_Node->next;
        return true;
    }
    return false;
}
