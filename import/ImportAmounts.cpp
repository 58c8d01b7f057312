/*
 * Turns amount texts into whole cents by way of digit strings, so nothing is rounded.
 * ReadAmountCents first peels signs, currency signs, spaces and parentheses off both ends;
 * SplitNumber then checks what is left and parts it into whole and decimal digits, and ToCents
 * does the arithmetic and the limit check. ReadOfxAmountCents takes the same path with a stricter
 * form. The readers write `cents` only when they return AMOUNT_READ_OK.
 */
#include "import/ImportAmounts.h"

#include "import/ImportText.h"

#include <cstdlib>

namespace {

// No amount of a bank file comes near this; it keeps the arithmetic inside 64 bits.
constexpr int64_t ABSOLUTE_LIMIT_CENTS = 100000000000000000LL;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool StartsWith(const std::string& text, size_t at, const char* prefix)
{
    return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Currency signs in UTF-8 and in Windows-1252.
const char* const g_CurrencySigns[] = {"$", "\xE2\x82\xAC", "\x80", "\xC2\xA3", "\xA3"};

// Length of a currency sign at `at`, or 0.
size_t CurrencySignAt(const std::string& text, size_t at)
{
    for (const char* sign : g_CurrencySigns) {
        if (StartsWith(text, at, sign))
            return std::char_traits<char>::length(sign);
    }
    return 0;
}

// Length in bytes of a blank at `at`, or 0: a no-break space takes two bytes in UTF-8 and one in
// Windows-1252. `at` must lie inside the text.
size_t SpaceAt(const std::string& text, size_t at)
{
    if (text[at] == ' ' || text[at] == '\t')
        return 1;
    if (StartsWith(text, at, "\xC2\xA0"))
        return 2;
    if (static_cast<unsigned char>(text[at]) == 0xA0)
        return 1;
    return 0;
}

// The number between sign, currency and spaces: digits, at most one decimal mark and,
// with grouping, thousands separators between groups of three digits. Gives the digits of
// the whole part and of the decimals, or false for anything else.
bool SplitNumber(const std::string& body, char decimal, bool grouping, std::string& whole, std::string& fraction)
{
    char thousands = decimal == '.' ? ',' : '.';
    bool seenDecimal = false;
    int groupDigits = -1;   // digits since the last thousands separator; -1 before the first
    for (char c : body) {
        if (IsDigit(c)) {
            if (seenDecimal) {
                fraction += c;
            } else {
                whole += c;
                if (groupDigits >= 0)
                    ++groupDigits;
            }
        } else if (c == decimal && !seenDecimal) {
            if (groupDigits >= 0 && groupDigits != 3)
                return false;
            seenDecimal = true;
        } else if (grouping && !seenDecimal && (c == thousands || c == '\'' || c == ' ') && !whole.empty()) {
            // The first group may have one to three digits, each later one exactly three:
            // "1,234,567" passes, "1234,567" and "1,23,456" do not.
            if (groupDigits >= 0 ? groupDigits != 3 : whole.size() > 3)
                return false;
            groupDigits = 0;
        } else {
            return false;
        }
    }
    // No separator follows the last group to check it, so "1,23" is refused here; a decimal mark
    // has already made this check.
    if (groupDigits >= 0 && groupDigits != 3 && !seenDecimal)
        return false;
    return !whole.empty() || !fraction.empty();
}

AmountReadResult ToCents(const std::string& whole, const std::string& fraction, bool negative, int64_t maxCents,
                         int64_t& cents)
{
    // Decimals past the second may only be zeros: "12.500" is 1250 cents, "12.345" is refused
    // rather than rounded.
    for (size_t i = 2; i < fraction.size(); ++i) {
        if (fraction[i] != '0')
            return AMOUNT_READ_FRACTION;
    }
    int64_t value = 0;
    for (char c : whole) {
        value = value * 10 + (c - '0');
        // Checked after each digit, so value stays near 10^16 at most and the multiplication by
        // 100 below cannot overflow, however long the text is.
        if (value > ABSOLUTE_LIMIT_CENTS / 100)
            return AMOUNT_READ_TOO_LARGE;
    }
    value *= 100;
    if (fraction.size() >= 1)
        value += (fraction[0] - '0') * 10;
    if (fraction.size() >= 2)
        value += fraction[1] - '0';
    if (value > maxCents)
        return AMOUNT_READ_TOO_LARGE;
    cents = negative ? -value : value;
    return AMOUNT_READ_OK;
}

} // namespace

AmountReadResult ReadAmountCents(const std::string& text, DecimalMark mark, int64_t maxCents, int64_t& cents)
{
    size_t begin = 0;
    size_t end = text.size();
    bool negative = false;
    bool signSeen = false;
    bool parenthesis = false;
    // Peel sign, currency, spaces and parentheses off both ends.
    for (bool changed = true; changed && begin < end;) {
        changed = false;
        size_t n;
        if ((n = SpaceAt(text, begin)) || (n = CurrencySignAt(text, begin))) {
            begin += n;
            changed = true;
        } else if ((text[begin] == '-' || text[begin] == '+') && !signSeen) {
            // signSeen allows one sign in the whole text, so "-5-" fails: the second sign stays in
            // the number, where SplitNumber refuses it.
            negative = text[begin] == '-';
            signSeen = true;
            ++begin;
            changed = true;
        } else if (text[begin] == '(' && !parenthesis && !signSeen) {
            parenthesis = true;
            ++begin;
            changed = true;
        }
    }
    for (bool changed = true; changed && begin < end;) {
        changed = false;
        size_t last = end - 1;
        // Tried before the one-byte case: the UTF-8 no-break space ends in 0xA0, and taking only
        // that byte would leave a stray 0xC2 behind the number.
        if (end - begin >= 2 && SpaceAt(text, end - 2) == 2) {
            end -= 2;
            changed = true;
        } else if (SpaceAt(text, last) == 1) {
            end = last;
            changed = true;
        } else if (text[last] == '-' && !signSeen) {
            negative = true;
            signSeen = true;
            end = last;
            changed = true;
        } else if (text[last] == ')' && parenthesis) {
            // A pair of parentheses makes the amount negative whatever sign stands inside:
            // "(5.00)" and "(-5.00)" are both -500. Clearing the flag records that the pair was
            // closed.
            parenthesis = false;
            negative = true;
            end = last;
            changed = true;
        } else {
            // The two-byte pound must stand before the one-byte one in g_CurrencySigns, since both
            // end in 0xA3 and the first match is cut off.
            for (const char* sign : g_CurrencySigns) {
                size_t length = std::char_traits<char>::length(sign);
                if (end - begin >= length && text.compare(end - length, length, sign) == 0) {
                    end -= length;
                    changed = true;
                    break;
                }
            }
        }
    }
    if (parenthesis)
        return AMOUNT_READ_NOT_A_NUMBER;
    std::string whole;
    std::string fraction;
    if (!SplitNumber(text.substr(begin, end - begin), mark == DECIMAL_COMMA ? ',' : '.', true, whole, fraction))
        return AMOUNT_READ_NOT_A_NUMBER;
    return ToCents(whole, fraction, negative, maxCents, cents);
}

AmountReadResult ReadOfxAmountCents(const std::string& text, int64_t maxCents, int64_t& cents)
{
    size_t begin = 0;
    bool negative = false;
    if (begin < text.size() && (text[begin] == '-' || text[begin] == '+')) {
        negative = text[begin] == '-';
        ++begin;
    }
    std::string body = text.substr(begin);
    // With grouping off, any comma is taken as the decimal mark: "-12,5" gives -1250, while
    // "1,234.56" fails at the point.
    char decimal = body.find(',') != std::string::npos ? ',' : '.';
    std::string whole;
    std::string fraction;
    if (!SplitNumber(body, decimal, false, whole, fraction))
        return AMOUNT_READ_NOT_A_NUMBER;
    return ToCents(whole, fraction, negative, maxCents, cents);
}

DecimalVote DecimalMarkVote(const std::string& text)
{
    size_t last = text.find_last_of(".,");
    if (last == std::string::npos)
        return VOTE_NONE;
    size_t digits = 0;
    size_t i = last + 1;
    while (i < text.size() && IsDigit(text[i])) {
        ++digits;
        ++i;
    }
    // Three digits after the separator may be a group, so "1,234" gives no vote; neither does
    // ".50", which has no digit before the mark.
    if (digits == 0 || digits > 2 || last == 0 || !IsDigit(text[last - 1]))
        return VOTE_NONE;
    return text[last] == ',' ? VOTE_COMMA : VOTE_POINT;
}

// Each mark catches texts the other refuses: "1.234" has a part of a cent under the point, but is
// 1234 whole units under the comma. A date such as "05.01.2024" fails under both.
bool LooksLikeAmount(const std::string& text)
{
    int64_t cents;
    return ReadAmountCents(text, DECIMAL_POINT, ABSOLUTE_LIMIT_CENTS, cents) == AMOUNT_READ_OK ||
           ReadAmountCents(text, DECIMAL_COMMA, ABSOLUTE_LIMIT_CENTS, cents) == AMOUNT_READ_OK;
}

std::string CentsText(int64_t cents)
{
    // Negated as unsigned, because the lowest int64_t has no positive counterpart.
    uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    std::string fraction = std::to_string(magnitude % 100);
    if (fraction.size() < 2)
        fraction = "0" + fraction;
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

std::string FractionSkipText(const std::string& text)
{
    return "The amount " + QuoteForMessage(text) + " has more than two decimals.";
}

std::string AmountErrorText(const std::string& text, AmountReadResult result)
{
    std::string quoted = "The amount \"" + QuoteForMessage(text) + "\"";
    switch (result) {
    case AMOUNT_READ_FRACTION:  return quoted + " has more than two decimals; Tillora keeps amounts in whole cents.";
    case AMOUNT_READ_TOO_LARGE: return quoted + " is larger than 999,999.99, the most a transaction can hold.";
    default:                    return quoted + " is not a number.";
    }
}
