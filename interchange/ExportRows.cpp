/*
 * Picks the transactions the export formats write and fixes their cents, so that the encoders
 * agree on rows and balances. CollectExportRows walks the list once, rounding with ToCents and
 * summing with AddCents; the encoders then print with AppendCents and AppendInteger. The rows
 * point to the list's own records, so the list must stay unchanged while they are in use.
 */
#include "interchange/ExportRows.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Doubles hold whole numbers of this size exactly, and llround stays far inside int64_t.
constexpr double CENTS_LIMIT = 1e14;   // a trillion, in cents

bool IsBlank(const TransactionRecord& record, int64_t payment, int64_t deposit)
{
    // Amounts are compared in cents, so a stray 0.004 still counts as blank.
    return record.reconciled[0] == '\0' && record.numberText[0] == '\0' && record.description[0] == '\0' &&
           payment == 0 && deposit == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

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
        // fma rounds only once, at the end, so the residue keeps what the product lost: 2.675
        // gives 267.5, rounded to 268, but the residue is just below -0.5 and the result goes back
        // to 267.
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
    // Only two values of the same sign can overflow, so the sign of b tells the direction. The
    // lower bound is -max, which can itself be negated.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : -std::numeric_limits<int64_t>::max();
    return sum;
}

size_t FieldLength(const char* field, size_t size)
{
    const void* nul = std::memchr(field, '\0', size);
    return nul ? static_cast<size_t>(static_cast<const char*>(nul) - field) : size;
}

void AppendInteger(int64_t value, std::string& out)
{
    char digits[24];
    int n = 0;
    // Subtracting from 0 in unsigned arithmetic also works for the smallest int64_t, whose own
    // negation would overflow.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        out += '-';
    while (n > 0)
        out += digits[--n];
}

void AppendCents(int64_t cents, std::string& out)
{
    uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    // The sign goes out on its own, since the whole part of -5 cents is 0 and would lose it:
    // -0.05.
    if (cents < 0)
        out += '-';
    AppendInteger(static_cast<int64_t>(magnitude / 100), out);
    out += '.';
    out += static_cast<char>('0' + magnitude % 100 / 10);
    out += static_cast<char>('0' + magnitude % 10);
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
    // The month is tested first because DaysInMonth indexes its table with it.
    return year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

ExportRows CollectExportRows(const TransactionList& list)
{
    ExportRows rows;
    rows.m_Rows.reserve(static_cast<size_t>(list.Count()));
    int64_t balance = 0;
    for (const TransactionNode* node = list.m_Head; node; node = node->next) {
        const TransactionRecord& record = *node->record;
        int64_t payment = ToCents(record.payment);
        int64_t deposit = ToCents(record.deposit);
        if (!IsValidDateKey(record.dateKey, sizeof record.dateKey)) {
            // An undated row counts as left out only if it holds something; blank ones are dropped
            // without a count.
            if (!IsBlank(record, payment, deposit))
                ++rows.m_LeftOut;
            continue;
        }
        ExportRow row;
        row.m_Record = &record;
        std::memcpy(row.m_DateKey, record.dateKey, 8);
        row.m_Payment = payment;
        row.m_Deposit = deposit;
        row.m_Amount = AddCents(deposit, -payment);
        balance = AddCents(balance, row.m_Amount);
        row.m_Balance = balance;
        row.m_NumberLength = FieldLength(record.numberText, sizeof record.numberText);
        row.m_DescriptionLength = FieldLength(record.description, sizeof record.description);
        rows.m_Rows.push_back(row);
    }
    rows.m_Ending = balance;
    return rows;
}
