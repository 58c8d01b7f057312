// Money: a double shown with two decimals, thousands commas in the register, stars
// beyond the display limit, and the checks that clean typed amount texts.
#pragma once

#include <cstddef>
#include <cstdint>

using Amount = double;

// Balances beyond plus or minus this are shown as stars.
constexpr Amount BALANCE_DISPLAY_LIMIT = 9999999.99;
// Largest payment or deposit, and largest opening balance of a new account.
constexpr Amount ENTRY_UPPER_LIMIT = 999999.99;

// Holds the text of any double with two decimals and two commas.
constexpr size_t AMOUNT_TEXT_SIZE = 320;

enum AmountVariant {
    AMOUNT_REGISTER,            // payment and deposit: digits, ".", "," and space
    AMOUNT_OPENING_BALANCE,     // new account: may start with "-"
    AMOUNT_STATEMENT_BALANCE,   // balancing: may start with "-", up to the display limit
};

// "%1.2f" into destination (size bytes, always NUL-terminated); returns destination.
char* FormatAmount(Amount amount, char* destination, size_t size);
// FormatAmount, or "*******.**" / "-*******.**" beyond the display limit.
char* FormatBalance(Amount amount, char* destination, size_t size);
// Groups a text made by FormatAmount or FormatBalance with at most two commas, in place.
// A comma is only inserted when the buffer of size bytes has room for it.
char* InsertThousandsCommas(char* text, size_t size);

// 1 when the text holds a character the variant does not allow, else 0.
int CheckAmountChars(const char* text, AmountVariant variant);
// Removes the characters the variant does not keep, in place, and returns 1 when the
// remaining text reads (atof) as a value outside the variant's range, else 0.
int StripAndCheckAmount(char* text, AmountVariant variant);
// 1 when more than two digits follow the decimal point of a cleaned text, else 0. Money is
// kept in cents; a third decimal would be stored but never shown.
int CheckAmountDecimals(const char* text);

// A stored amount rounded once to the whole cents the register shows for it. A value
// that is not a number counts as 0; one beyond a trillion is held there, so that sums
// of them stay exact.
int64_t ToCents(double amount);
// Sum that stays at the largest value instead of wrapping.
int64_t AddCents(int64_t a, int64_t b);

template <size_t N> char* FormatAmount(Amount amount, char (&destination)[N])
{
    return FormatAmount(amount, destination, N);
}

template <size_t N> char* FormatBalance(Amount amount, char (&destination)[N])
{
    return FormatBalance(amount, destination, N);
}

template <size_t N> char* InsertThousandsCommas(char (&text)[N])
{
    return InsertThousandsCommas(text, N);
}
