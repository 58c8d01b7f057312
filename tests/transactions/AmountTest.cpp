/*
 * Checks the text form of amounts: formatting with two decimals, masking balances too large to
 * display, inserting commas in place, and validating typed text. The formatters write into a
 * caller's buffer, so small helpers supply one of AMOUNT_TEXT_SIZE and hand back a std::string
 * that the table-driven tests can compare. Typed text goes through separate checks for characters,
 * decimals and range, and the tables record what each of them accepts by itself.
 */
#include "transactions/Amount.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The text is copied into the returned string before the local buffer goes out of scope.
std::string Amount2(Amount a)
{
    char text[AMOUNT_TEXT_SIZE];
    return FormatAmount(a, text);
}

std::string Balance(Amount a)
{
    char text[AMOUNT_TEXT_SIZE];
    return FormatBalance(a, text);
}

std::string Grouped(const char* s)
{
    char text[AMOUNT_TEXT_SIZE];
    // s must fit with its terminator; the rest of the buffer is the room the commas need, since
    // they are inserted in place.
    std::strcpy(text, s);
    return InsertThousandsCommas(text);
}

TEST(FormatAmount, TwoDecimalsWithoutGrouping)
{
    // 0.005 rounds up because the nearest double lies slightly above it. A negative value that
    // rounds to zero keeps its sign, so -0.004 gives "-0.00".
    const struct {
        Amount value;
        const char* text;
    } cases[] = {
        {0.0, "0.00"},     {1234.5, "1234.50"},      {-12.3, "-12.30"},           {0.005, "0.01"},
        {-0.004, "-0.00"}, {999999.99, "999999.99"}, {12345678.9, "12345678.90"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Amount2(c.value), c.text) << c.value;
}

TEST(FormatBalance, StarsBeyondTheDisplayLimit)
{
    // Seven digits before the point is the limit on both sides of zero. Beyond it the stars keep
    // the shape of the widest value, and the minus sign stays. Grouping counts characters rather
    // than digits, so the stars get commas too.
    const struct {
        Amount value;
        const char* text;
        const char* grouped;
    } cases[] = {
        {0.0, "0.00", "0.00"},
        {9999999.99, "9999999.99", "9,999,999.99"},
        {-9999999.99, "-9999999.99", "-9,999,999.99"},
        {10000000.0, "*******.**", "*,***,***.**"},
        {-10000000.0, "-*******.**", "-*,***,***.**"},
        {1e300, "*******.**", "*,***,***.**"},
        {-1234.56, "-1234.56", "-1,234.56"},
    };
    for (const auto& c : cases) {
        std::string text = Balance(c.value);
        EXPECT_EQ(text, c.text) << c.value;
        EXPECT_EQ(Grouped(text.c_str()), c.grouped) << c.value;
    }
}

TEST(InsertThousandsCommas, AtMostTwoCommasCountedFromTheRight)
{
    // A sign does not count as a digit: "-123.45" gets no comma after the minus. With two commas
    // as the maximum, ten digits leave a long first group, as in "1234,567,890.00".
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"0.00", "0.00"},
        {"123.45", "123.45"},
        {"-123.45", "-123.45"},
        {"1234.56", "1,234.56"},
        {"-1234.56", "-1,234.56"},
        {"999999.99", "999,999.99"},
        {"-999999.99", "-999,999.99"},
        {"1000000.00", "1,000,000.00"},
        {"1234567.89", "1,234,567.89"},
        {"-1234567.89", "-1,234,567.89"},
        {"12345678.90", "12,345,678.90"},
        {"1234567890.00", "1234,567,890.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Grouped(c.in), c.out) << c.in;
}

TEST(InsertThousandsCommas, NeverWritesPastTheBuffer)
{
    // Seven characters and the terminator fill all 8 bytes, so there is no room for a comma and
    // the text stays as it is.
    char exact[8] = "1234.56";
    EXPECT_STREQ(InsertThousandsCommas(exact), "1234.56");

    // One spare byte is just enough for the single comma.
    char one[9] = "1234.56";
    EXPECT_STREQ(InsertThousandsCommas(one), "1,234.56");

    // Ten characters and the terminator leave one spare byte of 12. The comma nearest the point
    // goes in first and uses it up, so the millions comma is left out.
    char firstOnly[12] = "1234567.89";
    EXPECT_STREQ(InsertThousandsCommas(firstOnly), "1234,567.89");

    // With no terminator within its 4 bytes the array must come back unchanged; it is read back
    // with an explicit length for the same reason.
    char unterminated[4] = {'1', '2', '3', '4'};
    InsertThousandsCommas(unterminated);
    EXPECT_EQ(std::string(unterminated, 4), "1234");
}

struct CharsCase {
    const char* text;
    // 0 accepts the text and 1 refuses it.
    int result[3];  // register, opening balance, statement balance
};

TEST(CheckAmountChars, AllowedCharactersPerVariant)
{
    // Characters and the place of the minus are judged, not whether the text is a number: "1.2.3"
    // and ",,," pass. A space is accepted for the register alone, a leading minus for the two
    // balances alone.
    const CharsCase cases[] = {
        {"", {0, 0, 0}},    {"12.50", {0, 0, 0}},     {"1,000", {0, 0, 0}}, {"1 000", {0, 1, 1}},
        {"-5", {1, 0, 0}},  {"-5,000.00", {1, 0, 0}}, {"5-", {1, 1, 1}},    {"1-000", {1, 1, 1}},
        {"--5", {1, 1, 1}}, {" -5", {1, 1, 1}},       {"1.2.3", {0, 0, 0}}, {",,,", {0, 0, 0}},
        {"$12", {1, 1, 1}}, {"12a", {1, 1, 1}},       {"+5", {1, 1, 1}},    {"1e5", {1, 1, 1}},
    };
    // Must stay in the order of the result columns, because the loop uses one index for both.
    const AmountVariant variants[] = {AMOUNT_REGISTER, AMOUNT_OPENING_BALANCE, AMOUNT_STATEMENT_BALANCE};
    for (const CharsCase& c : cases)
        for (int v = 0; v < 3; ++v)
            EXPECT_EQ(CheckAmountChars(c.text, variants[v]), c.result[v]) << "'" << c.text << "' variant " << v;
}

struct StripCase {
    AmountVariant variant;
    const char* text;
    // What the call leaves in the buffer; value is what atof then reads from it.
    const char* cleaned;
    Amount value;
    int result;
};

TEST(StripAndCheckAmount, CleansReadsAndChecksTheRange)
{
    // The limits differ by variant: 999,999.99 for the register, -9,999,999.99 to 999,999.99 for
    // an opening balance, and 9,999,999.99 either way for a statement balance. Stripping drops
    // commas, spaces and misplaced minus signs, so "5-3" becomes "53", and the register loses even
    // a leading minus.
    const StripCase cases[] = {
        {AMOUNT_REGISTER, "", "", 0.0, 0},
        {AMOUNT_REGISTER, "1,000", "1000", 1000.0, 0},
        {AMOUNT_REGISTER, "1 000", "1000", 1000.0, 0},
        {AMOUNT_REGISTER, "12.50", "12.50", 12.5, 0},
        {AMOUNT_REGISTER, "999,999.99", "999999.99", 999999.99, 0},
        {AMOUNT_REGISTER, "1000000", "1000000", 1000000.0, 1},
        {AMOUNT_REGISTER, "999999.991", "999999.991", 999999.991, 1},
        {AMOUNT_REGISTER, "-5", "5", 5.0, 0},
        {AMOUNT_REGISTER, "1.2.3", "1.2.3", 1.2, 0},
        {AMOUNT_REGISTER, ",,,", "", 0.0, 0},
        {AMOUNT_OPENING_BALANCE, "-5,000.00", "-5000.00", -5000.0, 0},
        {AMOUNT_OPENING_BALANCE, "1000000", "1000000", 1000000.0, 1},
        {AMOUNT_OPENING_BALANCE, "999,999.99", "999999.99", 999999.99, 0},
        {AMOUNT_OPENING_BALANCE, "-9,999,999.99", "-9999999.99", -9999999.99, 0},
        {AMOUNT_OPENING_BALANCE, "-10000000", "-10000000", -10000000.0, 1},
        {AMOUNT_OPENING_BALANCE, "5-3", "53", 53.0, 0},
        {AMOUNT_OPENING_BALANCE, "-", "-", 0.0, 0},
        {AMOUNT_STATEMENT_BALANCE, "9,999,999.99", "9999999.99", 9999999.99, 0},
        {AMOUNT_STATEMENT_BALANCE, "10000000", "10000000", 10000000.0, 1},
        {AMOUNT_STATEMENT_BALANCE, "-9999999.99", "-9999999.99", -9999999.99, 0},
        {AMOUNT_STATEMENT_BALANCE, "-10,000,000.00", "-10000000.00", -10000000.0, 1},
        {AMOUNT_STATEMENT_BALANCE, "1000000", "1000000", 1000000.0, 0},
        {AMOUNT_STATEMENT_BALANCE, "", "", 0.0, 0},
    };
    for (const StripCase& c : cases) {
        // The text is cleaned in place, so the literal has to be copied into writable memory
        // first.
        char text[32];
        std::strcpy(text, c.text);
        EXPECT_EQ(StripAndCheckAmount(text, c.variant), c.result) << "'" << c.text << "' variant " << c.variant;
        EXPECT_STREQ(text, c.cleaned) << "'" << c.text << "' variant " << c.variant;
        EXPECT_EQ(std::atof(text), c.value) << "'" << c.text << "' variant " << c.variant;
    }
}

TEST(CheckAmountDecimals, AtMostTwoDigitsAfterThePoint)
{
    // Digits are counted, not their value: "10.000" is refused although it equals 10.
    const struct {
        const char* text;
        int result;
    } cases[] = {
        {"", 0},
        {"10", 0},
        {"10.", 0},
        {"10.5", 0},
        {"10.25", 0},
        {".25", 0},
        {"10.004", 1},
        {"10.000", 1},
        {".125", 1},
        {"999999.991", 1},
        // atof stops at a second point, so only the digits before it are decimals.
        {"1.2.345", 0},
        {"1.234.5", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckAmountDecimals(c.text), c.result) << "'" << c.text << "'";
}

TEST(StripAndCheckAmount, HugeDigitStringsAreRefused)
{
    // The largest double has 309 digits, so 400 nines cannot be held as a finite value and must
    // still count as out of range.
    std::string digits(400, '9');
    std::string text = digits;
    EXPECT_EQ(StripAndCheckAmount(&text[0], AMOUNT_STATEMENT_BALANCE), 1);
    // Rebuilt from digits, because the first call worked directly on the characters of text.
    text = "-" + digits;
    EXPECT_EQ(StripAndCheckAmount(&text[0], AMOUNT_OPENING_BALANCE), 1);
}

TEST(FormatAmount, LargestDoubleFitsTheTextSize)
{
    char text[AMOUNT_TEXT_SIZE];
    FormatAmount(-1.7976931348623157e308, text);
    size_t length = std::strlen(text);
    // One minus sign, 309 digits and ".00" make 313 characters; the two commas below bring it to
    // 315, and the buffer must hold the terminator as well.
    EXPECT_EQ(length, 313u);
    EXPECT_EQ(std::strcmp(text + length - 3, ".00"), 0);
    InsertThousandsCommas(text);
    EXPECT_EQ(std::strlen(text), 315u);
}

} // namespace
