/*
 * Formats amounts for display, checks typed amount texts and turns stored doubles into whole
 * cents. Typed text is cleaned by StripAndCheckAmount before CheckAmountDecimals counts its
 * decimals, and the comma grouping works on the finished output of the formatters. Sums are meant
 * to run on the integers from ToCents, joined by AddCents, so that rounding happens once per
 * amount.
 */
#include "transactions/Amount.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr double CENTS_LIMIT = 1e14;   // a trillion, in cents

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of text within size bytes, or size when there is no NUL in them.
size_t BoundedLength(const char* text, size_t size)
{
    const void* nul = std::memchr(text, '\0', size);
    return nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : size;
}

// Inserts a comma at position pos of a text of length length, if the buffer has room.
bool InsertComma(char* text, size_t length, size_t pos, size_t size)
{
    // The longer text needs room for the comma and the NUL.
    if (length + 2 > size)
        return false;
    // The count of length - pos + 1 moves the terminating NUL along with the tail.
    std::memmove(text + pos + 1, text + pos, length - pos + 1);
    text[pos] = ',';
    return true;
}

bool AllowsSign(AmountVariant variant)
{
    return variant == AMOUNT_OPENING_BALANCE || variant == AMOUNT_STATEMENT_BALANCE;
}

Amount UpperLimit(AmountVariant variant)
{
    return variant == AMOUNT_STATEMENT_BALANCE ? BALANCE_DISPLAY_LIMIT : ENTRY_UPPER_LIMIT;
}

} // namespace

char* FormatAmount(Amount amount, char* destination, size_t size)
{
    if (size > 0)
        std::snprintf(destination, size, "%1.2f", amount);
    return destination;
}

char* FormatBalance(Amount amount, char* destination, size_t size)
{
    if (size == 0)
        return destination;
    if (amount > BALANCE_DISPLAY_LIMIT)
        std::snprintf(destination, size, "%s", "*******.**");
    else if (amount < -BALANCE_DISPLAY_LIMIT)
        std::snprintf(destination, size, "%s", "-*******.**");
    else
        FormatAmount(amount, destination, size);
    return destination;
}

char* InsertThousandsCommas(char* text, size_t size)
{
    size_t length = BoundedLength(text, size);
    // Without a NUL inside the buffer the text has no known end, so it stays untouched.
    if (length == size)
        return text;
    bool negative = text[0] == '-';
    // The last six characters are three digits, the point and two decimals. "1234567.89" has 10
    // characters and becomes "1234,567.89"; now 11 long, it gets its second comma at position 1:
    // "1,234,567.89". A minus sign raises both thresholds by one, so "-123.45" gets no comma.
    if ((length > 6 && !negative) || (length > 7 && negative)) {
        if (!InsertComma(text, length, length - 6, size))
            return text;
        ++length;
        if ((length > 10 && !negative) || (length > 11 && negative))
            InsertComma(text, length, length - 10, size);
    }
    return text;
}

int CheckAmountChars(const char* text, AmountVariant variant)
{
    for (size_t i = 0; text[i] != '\0'; ++i) {
        char c = text[i];
        if (IsDigit(c) || c == '.' || c == ',')
            continue;
        if (c == ' ' && variant == AMOUNT_REGISTER)
            continue;
        if (c == '-' && i == 0 && AllowsSign(variant))
            continue;
        return 1;
    }
    return 0;
}

int StripAndCheckAmount(char* text, AmountVariant variant)
{
    size_t kept = 0;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        char c = text[i];
        // The sign is tested at its position in the typed text, so a minus after a leading space
        // is dropped. "1,234.50" becomes "1234.50".
        if (IsDigit(c) || c == '.' || (c == '-' && i == 0 && AllowsSign(variant)))
            text[kept++] = c;
    }
    text[kept] = '\0';
    // A text with nothing left is accepted; the caller finds it empty.
    if (kept == 0)
        return 0;
    Amount value = std::atof(text);
    return (value > UpperLimit(variant) || value < -BALANCE_DISPLAY_LIMIT) ? 1 : 0;
}

int CheckAmountDecimals(const char* text)
{
    const char* point = std::strchr(text, '.');
    if (!point)
        return 0;
    size_t decimals = 0;
    while (IsDigit(point[1 + decimals]))
        ++decimals;
    return decimals > 2 ? 1 : 0;
}

int64_t ToCents(double amount)
{
    // NaN fails both limit comparisons below and would reach llround, whose result for it is
    // unspecified.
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
        // fma rounds only once, so it keeps the residue that the product lost. For 2.675 the
        // product is 267.5 and rounds to 268; the exact residue lies just below -0.5, so the
        // result steps back to 267.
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
    // Only two numbers of the same sign can overflow, so the sign of b tells which end was passed.
    // The negative end is minus the maximum, which can still be negated.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : -std::numeric_limits<int64_t>::max();
    return sum;
}
