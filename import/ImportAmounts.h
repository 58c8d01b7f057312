// Amount texts of bank files read exactly into whole cents, never through a double.
#pragma once

#include <cstdint>
#include <string>

enum AmountReadResult {
    AMOUNT_READ_OK = 0,
    AMOUNT_READ_NOT_A_NUMBER,
    AMOUNT_READ_FRACTION,       // a part of a cent: more than two decimals that are not zeros
    AMOUNT_READ_TOO_LARGE,      // beyond the limit the caller gave
};

enum DecimalMark : uint8_t {
    DECIMAL_POINT = 0,      // 1,234.56
    DECIMAL_COMMA = 1,      // 1.234,56
};

// A signed amount: a leading "+" or "-", a trailing "-" or parentheses for a negative one,
// a currency sign ($, the euro, the pound) before or after the number, spaces, and the
// thousands separators of the decimal mark (the other of "." and ",", an apostrophe or a
// space) between digits.
AmountReadResult ReadAmountCents(const std::string& text, DecimalMark mark, int64_t maxCents, int64_t& cents);

// An OFX amount: a sign, digits and one "." or "," as the decimal mark; no grouping.
AmountReadResult ReadOfxAmountCents(const std::string& text, int64_t maxCents, int64_t& cents);

// What a text says about the file's decimal mark: a last separator followed by one or two
// digits is a decimal mark ("12,50" votes for the comma, "1,234.50" for the point).
enum DecimalVote {
    VOTE_NONE,
    VOTE_POINT,
    VOTE_COMMA,
};
DecimalVote DecimalMarkVote(const std::string& text);

// True when the text reads as an amount with either mark.
bool LooksLikeAmount(const std::string& text);

// The message for an amount text that could not be read: "The amount "x" is not a number."
std::string AmountErrorText(const std::string& text, AmountReadResult result);

// Why a line whose amount has a part of a cent is skipped: "The amount -12.345 has more
// than two decimals."
std::string FractionSkipText(const std::string& text);

// "12.34" or "-0.05": whole cents as a text with two decimals.
std::string CentsText(int64_t cents);
