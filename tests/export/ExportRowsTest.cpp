/*
 * Checks the pieces that carry amounts, dates and bytes into an export. ToCents turns a double
 * into whole cents, AddCents sums them, and an ExportWriter appends text to a string that the
 * caller owns. CentsText wraps such a writer, so that the tests can compare plain strings.
 */
#include "export/ExportRows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

std::string CentsText(int64_t cents)
{
    std::string text;
    ExportWriter out(text);
    out.PutCents(cents);
    out.Flush();
    return text;
}

TEST(ExportRowsTest, AmountsBecomeTheCentsTheRegisterShows)
{
    struct Case {
        double amount;
        const char* text;
    };
    // The stored double decides the rounding, not the digits typed: 2.675 is held slightly below
    // that value and gives 2.67, while 0.005 is held slightly above and gives 0.01. A zero result
    // carries no minus sign, amounts beyond 1e12 stop there on both sides, and not-a-number counts
    // as zero.
    const Case cases[] = {
        {0.0, "0.00"},
        {0.1, "0.10"},
        {-0.004, "0.00"},
        {-0.005, "-0.01"},
        {0.005, "0.01"},
        {2.675, "2.67"},
        {1.005, "1.00"},
        {1.015, "1.01"},
        {0.285, "0.28"},
        {12.5, "12.50"},
        {-1234.56, "-1234.56"},
        {999999.99, "999999.99"},
        {1e12, "1000000000000.00"},
        {1e300, "1000000000000.00"},
        {-1e300, "-1000000000000.00"},
        {std::numeric_limits<double>::infinity(), "1000000000000.00"},
        {std::numeric_limits<double>::quiet_NaN(), "0.00"},
    };
    for (const Case& c : cases) {
        std::string text = CentsText(ToCents(c.amount));
        char printed[64];
        std::snprintf(printed, sizeof printed, "%1.2f", c.amount);
        EXPECT_EQ(c.text, text) << printed;
    }
}

TEST(ExportRowsTest, CentsOfEveryTypedAmountMatchTheRegistersText)
{
    // Every amount from 0.00 to 100.00 as typed, read the way the register reads it.
    for (int cents = 0; cents <= 10000; ++cents) {
        char typed[16];
        std::snprintf(typed, sizeof typed, "%d.%02d", cents / 100, cents % 100);
        EXPECT_EQ(cents, ToCents(std::atof(typed))) << typed;
    }
}

TEST(ExportRowsTest, SumsStopAtTheLargestValueInsteadOfWrapping)
{
    // The range is symmetric: sums stop at -largest, one above the smallest int64_t, so a total
    // can be negated without overflow.
    const int64_t largest = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(largest, AddCents(largest - 1, 5));
    EXPECT_EQ(-largest, AddCents(-largest, -5));
    EXPECT_EQ(3, AddCents(1, 2));
    EXPECT_EQ("-92233720368547758.07", CentsText(-largest));
    EXPECT_EQ("92233720368547758.07", CentsText(largest));
    EXPECT_EQ("-0.05", CentsText(-5));
}

TEST(ExportRowsTest, WriterKeepsEveryByteInOrderAcrossItsBuffer)
{
    std::string expected;
    std::string written = "start:";
    expected = written;
    {
        ExportWriter out(written);
        for (int i = 0; i < 50000; ++i) {
            char c = static_cast<char>('a' + i % 26);
            out.Put(c);
            expected += c;
            if (i % 997 == 0) {
                // At i = 997 this adds 997 letters J and then -997. Chunks run from empty at i = 0
                // up to 19940 bytes, which mixes writes of very different lengths.
                std::string chunk(static_cast<size_t>(i % 20000), static_cast<char>('A' + i % 26));
                out.Put(chunk);
                expected += chunk;
                out.PutInteger(-i);
                expected += std::to_string(-i);
            }
        }
        EXPECT_EQ(expected.size(), out.Size());
    }
    // Compared only once the writer is gone. Nothing here calls Flush, so its destruction has to
    // deliver whatever is still held back.
    EXPECT_EQ(expected, written);
}

TEST(ExportRowsTest, OnlyKeysOfRealDatesCount)
{
    struct Case {
        const char* key;
        bool valid;
    };
    // 2000 is a leap year because 400 divides it, 1900 is not. A zero year, month or day is
    // refused.
    const Case cases[] = {
        {"20240229", true},  {"20230229", false}, {"20000229", true},  {"19000229", false}, {"20241231", true},
        {"20241232", false}, {"20241301", false}, {"20240001", false}, {"20240100", false}, {"00000101", false},
        {"99991231", true},  {"2024011", false},  {"2024-1-1", false}, {"", false},
    };
    for (const Case& c : cases) {
        char field[9] = {};
        std::snprintf(field, sizeof field, "%s", c.key);
        EXPECT_EQ(c.valid, IsValidDateKey(field, sizeof field)) << c.key;
    }
    char full[9];
    std::memcpy(full, "202401019", 9);   // nine digits, no NUL
    EXPECT_FALSE(IsValidDateKey(full, sizeof full));
}

} // namespace
