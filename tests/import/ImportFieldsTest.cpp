// The field rules every reader shares: texts into the system code page, dates, amounts.
#include "import/ImportAmounts.h"
#include "import/ImportDates.h"
#include "import/ImportText.h"
#include "text/TextConverter.h"

#include "DoubleByteConverter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ImportTextTest, TextsBecomeSystemCodePageBytesCutToTheRecord)
{
    Windows1252Converter cp1252;
    // max counts bytes of the converted text, not of the input: the euro sign is three bytes in
    // UTF-8 and one, 0x80, in the result. The literals are split after the escapes because a hex
    // escape takes in every hex digit that follows, so "\xAC5" would be read as one number.
    struct Case {
        TextEncoding encoding;
        std::string text;
        size_t max;
        std::string expected;
    } cases[] = {
        {TEXT_UTF8,
         "Caf\xC3\xA9 \xE2\x82\xAC"
         "5",
         89,
         "Caf\xE9 \x80"
         "5"},
        {TEXT_UTF8,
         "\xE6\x97\xA5"
         "x",
         89, "?x"},                       // not in the code page
        {TEXT_UTF8, "bad \xC3 byte", 89, "bad ? byte"},                  // not UTF-8
        {TEXT_UTF8, "\xED\xA0\x80", 89, "???"},                          // a surrogate is no character
        {TEXT_WINDOWS_1252, "Caf\xE9\x81", 89, "Caf\xE9?"},
        {TEXT_UTF8, "  two\t\twords\r\nand\x01 more  ", 89, "two words and more"},
        {TEXT_UTF8, "abcdef", 4, "abcd"},
        {TEXT_UTF8, "abc def", 4, "abc"},                                // no space left at the end
        {TEXT_UTF8, "", 89, ""},
    };
    // A valid character missing from the code page becomes one question mark, while an invalid
    // sequence gives one per byte, hence three for the surrogate. Runs of blanks and control
    // characters shrink to one space. Cutting "abc def" at 4 would end in that space, so it is
    // dropped as well and "abc" remains.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ToSystemText(cp1252, c.encoding, c.text, c.max)) << c.text;
}

TEST(ImportTextTest, CuttingNeverSplitsADoubleByteCharacter)
{
    // This converter treats each byte from 0x81 up as the first half of a pair. 0x82 0xA0 and 0x82
    // 0xA1 are therefore two characters of two bytes, and a cut has to walk from the start to know
    // where a pair begins.
    DoubleByteConverter dbcs;
    // Five bytes would end between 0x82 and 0xA1, so the whole last character goes and four bytes
    // remain. With a limit of six the same text fits exactly and stays whole.
    EXPECT_EQ("ab\x82\xA0", CutSystemText(dbcs, "ab\x82\xA0\x82\xA1", 5));
    EXPECT_EQ("ab\x82\xA0\x82\xA1", CutSystemText(dbcs, "ab\x82\xA0\x82\xA1", 6));
    EXPECT_EQ("a", CutSystemText(dbcs, "a\x82\xA0", 2));
    // A lead byte at the very end has no second byte and is dropped.
    EXPECT_EQ("ab", CutSystemText(dbcs, std::string("ab\x82"), 10));
}

TEST(ImportTextTest, NormalizedCheckNumbers)
{
    // An empty result means that there is no check number. Blanks around the digits and leading
    // zeros do not count, so "0000101" from a bank equals "101" in the register. Zero alone gives
    // nothing, and a single letter, as in "12A", rules out the whole text.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"101", "101"}, {"0000101", "101"}, {" 42 ", "42"},       {"0", ""}, {"", ""}, {"ATM", ""},
        {"12A", ""},    {"DEP", ""},        {"123456", "123456"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, NormalizedCheckNumber(c.text)) << c.text;
}

TEST(ImportTextTest, MessagesQuoteOnlyPrintableAscii)
{
    // The control character and both bytes of the accented letter turn into question marks, one
    // per byte. The literal is split because "\x01b" would be a single escape.
    EXPECT_EQ("a?b\?\?", QuoteForMessage("a\x01"
                                         "b\xC3\xA9"));
    // Quotes stop at 40 characters, and the three dots show that something was left out.
    EXPECT_EQ(std::string(40, 'x') + "...", QuoteForMessage(std::string(50, 'x')));
    EXPECT_EQ("Line 7: bad", LineError(7, "bad").m_Text);
    EXPECT_EQ("bad", LineError(0, "bad").m_Text);
}

// Turns a date into its eight-digit key so that a table row can state it as text. The buffer has
// nine bytes: eight digits and the terminating zero that the string is built from.
std::string Key(const ImportDate& date)
{
    char key[9];
    WriteDateKey(date, key);
    return key;
}

TEST(ImportDatesTest, DateTextsOfBankFiles)
{
    // The order applies only where the text leaves it open. "05-01-2024" under YMD cannot start
    // with its year, so month before day is what remains and it is 1 May. "24/05/01" under YDM is
    // year, day, month: 5 January. Two-digit years turn at 80, so 79 is 2079 and 80 is 1980.
    struct Case {
        const char* text;
        DateOrder order;
        const char* key;    // null: not a date
    } cases[] = {
        {"01/05/24", DATE_ORDER_MDY, "20240105"},
        {"1/5/24", DATE_ORDER_DMY, "20240501"},
        {"12/31/2008", DATE_ORDER_MDY, "20081231"},
        {"31/12/2008", DATE_ORDER_DMY, "20081231"},
        {"1/5'09", DATE_ORDER_MDY, "20090105"},
        {" 1/ 6' 9", DATE_ORDER_MDY, "20090106"},
        {"12/31'99", DATE_ORDER_MDY, "20991231"},               // the apostrophe means the 2000s
        {"1/1/79", DATE_ORDER_MDY, "20790101"},                 // two-digit years as typed dates read
        {"1/1/80", DATE_ORDER_MDY, "19800101"},
        {"2/29/00", DATE_ORDER_MDY, "20000229"},
        {"2024-01-05", DATE_ORDER_DMY, "20240105"},             // a year first is always y-m-d
        {"20240105", DATE_ORDER_MDY, "20240105"},
        {"05.01.2024", DATE_ORDER_DMY, "20240105"},
        {"05-01-2024", DATE_ORDER_YMD, "20240501"},             // a four-digit year last stays last
        {"24/01/05", DATE_ORDER_YMD, "20240105"},
        {"24/05/01", DATE_ORDER_YDM, "20240105"},
        {"5 Jan 2024", DATE_ORDER_MDY, "20240105"},
        {"Jan 5, 2024", DATE_ORDER_DMY, "20240105"},
        {"05-Sep-24", DATE_ORDER_MDY, "20240905"},
        {"2024 March 5", DATE_ORDER_MDY, "20240305"},
        {"2024-01-05T13:45:00", DATE_ORDER_MDY, "20240105"},
        {"05/01/2024 13:45", DATE_ORDER_DMY, "20240105"},
        {"2/29/07", DATE_ORDER_MDY, nullptr},
        {"4/31/2024", DATE_ORDER_MDY, nullptr},
        {"13/13/2024", DATE_ORDER_DMY, nullptr},
        {"0/1/2024", DATE_ORDER_MDY, nullptr},
        {"1/5", DATE_ORDER_MDY, nullptr},
        {"1/2/3/4", DATE_ORDER_MDY, nullptr},
        {"1/5/123", DATE_ORDER_MDY, nullptr},
        {"1/5'", DATE_ORDER_MDY, nullptr},
        {"010524", DATE_ORDER_MDY, nullptr},
        {"5 Foo 2024", DATE_ORDER_MDY, nullptr},
        {"Jan Feb 2024", DATE_ORDER_MDY, nullptr},
        {"1/5/1899", DATE_ORDER_MDY, nullptr},
        {"", DATE_ORDER_MDY, nullptr},
        {"999999999999/1/1", DATE_ORDER_MDY, nullptr},
    };
    for (const Case& c : cases) {
        ImportDate date;
        bool read = ParseImportDate(c.text, c.order, date);
        // ASSERT ends the test at the first row whose outcome is wrong, so the comparison below
        // runs only with a date that was read and a key that is not null.
        ASSERT_EQ(c.key != nullptr, read) << c.text;
        if (read) {
            EXPECT_EQ(c.key, Key(date)) << c.text;
        }
    }
}

TEST(ImportDatesTest, OneOrderPerFileTheProgramsFormatDecidingWhatTheDatesLeaveOpen)
{
    // The fallback is the order of the program's date format. It is used when the texts allow more
    // than one reading, and only as far as they allow it.
    struct Case {
        std::vector<std::string> texts;
        DateOrder fallback;
        DateOrder expected;
    } cases[] = {
        {{"01/05/2024", "01/20/2024"}, DATE_ORDER_DMY, DATE_ORDER_MDY},     // 20 can only be a day
        {{"05/01/2024", "20/01/2024"}, DATE_ORDER_MDY, DATE_ORDER_DMY},
        {{"05/01/2024", "06/01/2024"}, DATE_ORDER_MDY, DATE_ORDER_MDY},     // open: the format decides
        {{"05/01/2024", "06/01/2024"}, DATE_ORDER_DMY, DATE_ORDER_DMY},
        {{"05/01/2024"}, DATE_ORDER_YMD, DATE_ORDER_MDY},                   // YY/MM/DD: month before day
        {{"05/01/2024"}, DATE_ORDER_YDM, DATE_ORDER_DMY},
        {{"24/01/05"}, DATE_ORDER_YMD, DATE_ORDER_YMD},
        {{"24/01/05"}, DATE_ORDER_MDY, DATE_ORDER_DMY},
        {{"2024-01-05", "5 Jan 2024"}, DATE_ORDER_DMY, DATE_ORDER_DMY},     // fixed forms say nothing
        {{"13/01/2024", "01/13/2024", "14/01/2024"}, DATE_ORDER_MDY, DATE_ORDER_DMY},   // most wins
    };
    // In "24/01/05" with fallback MDY, 24 cannot be a month, so the day comes first; under YMD the
    // same text fits the fallback and stays year first. In the last row two dates have the day
    // first and one the month first, so DMY wins by two to one.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, DecideDateOrder(c.texts, c.fallback)) << c.texts[0];
    // Takes the number of the program's date format, 0 to 3. A number outside that range, such as
    // 9, gives MDY instead of an error.
    EXPECT_EQ(DATE_ORDER_MDY, FallbackDateOrder(0));
    EXPECT_EQ(DATE_ORDER_DMY, FallbackDateOrder(1));
    EXPECT_EQ(DATE_ORDER_YMD, FallbackDateOrder(2));
    EXPECT_EQ(DATE_ORDER_YDM, FallbackDateOrder(3));
    EXPECT_EQ(DATE_ORDER_MDY, FallbackDateOrder(9));
}

TEST(ImportDatesTest, OfxDatesAreTheirFirstEightDigits)
{
    // The count of digits matters as well: 8, 10 and 14 are accepted, but 9 is refused although
    // its first eight form a valid date. A refused row has a null key, as does month 13.
    struct Case {
        const char* text;
        const char* key;
    } cases[] = {
        {"20240105", "20240105"},   {"20240105120000", "20240105"}, {"20240105120000.000[-5:EST]", "20240105"},
        {"2024010512", "20240105"}, {"202401051", nullptr},         {"2024010", nullptr},
        {"20241305", nullptr},      {"2024-01-05", nullptr},        {"", nullptr},
    };
    for (const Case& c : cases) {
        ImportDate date;
        bool read = ParseOfxDate(c.text, date);
        ASSERT_EQ(c.key != nullptr, read) << c.text;
        if (read) {
            EXPECT_EQ(c.key, Key(date)) << c.text;
        }
    }
}

TEST(ImportDatesTest, DayNumbersRunOnAcrossYearEnds)
{
    ImportDate leapEnd{2024, 12, 31};
    // 2024 is a leap year, so its last day is 366 and the next day number belongs to day 1 of
    // 2025.
    EXPECT_EQ(366, DayOfYear(leapEnd));
    EXPECT_EQ(DayNumber(2024, 366) + 1, DayNumber(2025, 1));
    EXPECT_EQ(DayNumber(2023, 365) + 1, DayNumber(2024, 1));
    // 1900 is divisible by 4 but was not a leap year. A day count that gave it 366 days would
    // leave a gap of one before 1901.
    EXPECT_EQ(DayNumber(1900, 365) + 1, DayNumber(1901, 1));
}

TEST(ImportAmountsTest, AmountsOfBankFilesInWholeCents)
{
    // The limit is in cents and is itself allowed: 999999.99 is 99999999 and passes, while
    // 1000000.00 is one cent more and is too large. It holds in the same way for negative amounts.
    const int64_t max = 99999999;
    // The mark says which character is the decimal one; the other may only group thousands. That
    // is why "12.50" under DECIMAL_COMMA is no number: the point would be followed by a group of
    // two digits. Extra decimals pass if they are zeros, so "12.3400" is 1234 cents, but "12.345"
    // is reported as a fraction instead of being rounded.
    struct Case {
        const char* text;
        DecimalMark mark;
        AmountReadResult result;
        int64_t cents;
    } cases[] = {
        {"-45.20", DECIMAL_POINT, AMOUNT_READ_OK, -4520},
        {"45.2", DECIMAL_POINT, AMOUNT_READ_OK, 4520},
        {"+7", DECIMAL_POINT, AMOUNT_READ_OK, 700},
        {".5", DECIMAL_POINT, AMOUNT_READ_OK, 50},
        {"1,234.56", DECIMAL_POINT, AMOUNT_READ_OK, 123456},
        {"1,234,567.00", DECIMAL_POINT, AMOUNT_READ_TOO_LARGE, 0},
        {"1.234,56", DECIMAL_COMMA, AMOUNT_READ_OK, 123456},
        {"-850,00", DECIMAL_COMMA, AMOUNT_READ_OK, -85000},
        {"1'234.50", DECIMAL_POINT, AMOUNT_READ_OK, 123450},
        {"1 234,50", DECIMAL_COMMA, AMOUNT_READ_OK, 123450},
        {"(12.50)", DECIMAL_POINT, AMOUNT_READ_OK, -1250},
        {"12.50-", DECIMAL_POINT, AMOUNT_READ_OK, -1250},
        {"$1,234.56", DECIMAL_POINT, AMOUNT_READ_OK, 123456},
        {"-$12.00", DECIMAL_POINT, AMOUNT_READ_OK, -1200},
        {"12,50 \xE2\x82\xAC", DECIMAL_COMMA, AMOUNT_READ_OK, 1250},
        {"\x80 12,50", DECIMAL_COMMA, AMOUNT_READ_OK, 1250},
        {"\xC2\xA3"
         "3.10",
         DECIMAL_POINT, AMOUNT_READ_OK, 310},
        {" 12.00\xC2\xA0", DECIMAL_POINT, AMOUNT_READ_OK, 1200},
        {"12.3400", DECIMAL_POINT, AMOUNT_READ_OK, 1234},
        {"999999.99", DECIMAL_POINT, AMOUNT_READ_OK, 99999999},
        {"-999999.99", DECIMAL_POINT, AMOUNT_READ_OK, -99999999},
        {"1000000.00", DECIMAL_POINT, AMOUNT_READ_TOO_LARGE, 0},
        {"99999999999999999999999", DECIMAL_POINT, AMOUNT_READ_TOO_LARGE, 0},
        {"12.345", DECIMAL_POINT, AMOUNT_READ_FRACTION, 0},
        {"1,23", DECIMAL_POINT, AMOUNT_READ_NOT_A_NUMBER, 0},          // not a group of three
        {"1234,567.00", DECIMAL_POINT, AMOUNT_READ_NOT_A_NUMBER, 0},
        {"12.50", DECIMAL_COMMA, AMOUNT_READ_NOT_A_NUMBER, 0},
        {"1.2.3", DECIMAL_POINT, AMOUNT_READ_NOT_A_NUMBER, 0},
        {"--5", DECIMAL_POINT, AMOUNT_READ_NOT_A_NUMBER, 0},
        {"-5-", DECIMAL_POINT, AMOUNT_READ_NOT_A_NUMBER, 0},
        {"(5", DECIMAL_POINT, AMOUNT_READ_NOT_A_NUMBER, 0},
        {"abc", DECIMAL_POINT, AMOUNT_READ_NOT_A_NUMBER, 0},
        {"", DECIMAL_POINT, AMOUNT_READ_NOT_A_NUMBER, 0},
        {"$", DECIMAL_POINT, AMOUNT_READ_NOT_A_NUMBER, 0},
    };
    for (const Case& c : cases) {
        int64_t cents = 0;
        ASSERT_EQ(c.result, ReadAmountCents(c.text, c.mark, max, cents)) << c.text;
        // The zeros in the failing rows are only fillers. What is left in cents after a failed
        // read is not checked.
        if (c.result == AMOUNT_READ_OK) {
            EXPECT_EQ(c.cents, cents) << c.text;
        }
    }
}

TEST(ImportAmountsTest, OfxAmountsTakeEitherDecimalMarkAndNoGrouping)
{
    // No decimal mark is passed, because either one is taken as decimal: "-9,99" is -999 cents. A
    // text with both, such as "1,234.56", is therefore no number here, although the reader above
    // accepts it with DECIMAL_POINT.
    struct Case {
        const char* text;
        AmountReadResult result;
        int64_t cents;
    } cases[] = {
        {"-125.00", AMOUNT_READ_OK, -12500},    {"+12", AMOUNT_READ_OK, 1200},
        {"-9,99", AMOUNT_READ_OK, -999},        {"5.", AMOUNT_READ_OK, 500},
        {"0.001", AMOUNT_READ_FRACTION, 0},     {"1,234.56", AMOUNT_READ_NOT_A_NUMBER, 0},
        {"1 000", AMOUNT_READ_NOT_A_NUMBER, 0}, {"-", AMOUNT_READ_NOT_A_NUMBER, 0},
        {"", AMOUNT_READ_NOT_A_NUMBER, 0},      {"1000000", AMOUNT_READ_TOO_LARGE, 0},
    };
    for (const Case& c : cases) {
        int64_t cents = 0;
        ASSERT_EQ(c.result, ReadOfxAmountCents(c.text, 99999999, cents)) << c.text;
        if (c.result == AMOUNT_READ_OK) {
            EXPECT_EQ(c.cents, cents) << c.text;
        }
    }
}

TEST(ImportAmountsTest, DecimalMarkVotesAndCentsTexts)
{
    // A vote is given only where the text settles the mark. With two different marks the last one
    // is decimal, so "1.234,5" votes for the comma. In "1,234" the three digits may be a group or
    // decimals, so it gives no vote, and neither does a number without a mark.
    EXPECT_EQ(VOTE_COMMA, DecimalMarkVote("-850,00"));
    EXPECT_EQ(VOTE_COMMA, DecimalMarkVote("1.234,5"));
    EXPECT_EQ(VOTE_POINT, DecimalMarkVote("1,234.56"));
    EXPECT_EQ(VOTE_NONE, DecimalMarkVote("1,234"));
    EXPECT_EQ(VOTE_NONE, DecimalMarkVote("120"));
    EXPECT_EQ("12.34", CentsText(1234));
    // Whole units and cents cannot simply be divided and joined: -5 / 100 is 0 and the minus sign
    // would be lost. The second decimal needs its leading zero too.
    EXPECT_EQ("-0.05", CentsText(-5));
    EXPECT_EQ("0.00", CentsText(0));
}

} // namespace
