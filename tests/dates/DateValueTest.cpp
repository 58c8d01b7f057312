/*
 * Checks how typed dates become eight-digit year-month-day keys and how keys become text again, in
 * four field orders. Tables of cases feed one parameterized test for parsing, and the later tests
 * cover what a refusal leaves behind, the patterns, leap years, today's date and the error texts.
 * A DateValue keeps its format and the result of its last Parse, so the format has to be set
 * before parsing or showing a date. The text from KeyToText sits in a buffer that all the objects
 * share, so it must be compared or copied before the next call.
 */
#include "dates/DateValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// One row of the parsing tables. The day of the year is compared only when the text is accepted,
// so refused rows just carry 0.
struct ParseCase {
    int format;
    const char* text;
    const char* key;        // null: the text is refused
    int dayOfYear;
};

// GoogleTest uses this to print the parameter of a failed case; without it the struct would appear
// as raw bytes. It has to stay in the namespace of ParseCase to be found.
std::ostream& operator<<(std::ostream& out, const ParseCase& c)
{
    return out << "format " << c.format << " \"" << c.text << "\"";
}

class DateParseTest : public ::testing::TestWithParam<ParseCase> {};

// Parse returns 1 for an accepted text and 0 for a refused one. A fresh object is used for each
// row, so no row depends on the one before.
TEST_P(DateParseTest, AcceptsOrRefuses)
{
    const ParseCase& c = GetParam();
    DateValue date;
    date.SetFormat(c.format);
    int result = date.Parse(c.text);
    if (!c.key) {
        EXPECT_EQ(0, result);
        return;
    }
    ASSERT_EQ(1, result);
    EXPECT_STREQ(c.key, date.m_Key);
    EXPECT_EQ(c.dayOfYear, date.m_DayOfYear);
    int year = 0, month = 0, day = 0;
    // The expected numbers are cut from the key itself, which spares the tables three more
    // columns: 20080229 gives 2008, 2 and 29.
    ASSERT_EQ(3, sscanf(c.key, "%4d%2d%2d", &year, &month, &day));
    EXPECT_EQ(year, date.m_Year);
    EXPECT_EQ(month, date.m_Month);
    EXPECT_EQ(day, date.m_Day);
}

// clang-format off: a case to a line
INSTANTIATE_TEST_SUITE_P(LeapYearsAndMonthLengths, DateParseTest, ::testing::Values(
    ParseCase{0, "2/29/08", "20080229", 60},
    ParseCase{0, "2/29/07", nullptr, 0},
    ParseCase{0, "2/28/07", "20070228", 59},
    ParseCase{0, "2/29/00", "20000229", 60},
    ParseCase{0, "2/29/100", nullptr, 0},           // 2100 is not a leap year
    ParseCase{0, "2/28/100", "21000228", 59},
    ParseCase{0, "2/29/96", "19960229", 60},
    ParseCase{0, "3/1/08", "20080301", 61},
    ParseCase{0, "3/1/07", "20070301", 60},
    ParseCase{0, "4/31/08", nullptr, 0},
    ParseCase{0, "4/30/08", "20080430", 121},
    ParseCase{0, "1/32/08", nullptr, 0},
    ParseCase{0, "1/31/08", "20080131", 31},
    ParseCase{0, "12/31/08", "20081231", 366},
    ParseCase{0, "12/31/07", "20071231", 365},
    ParseCase{0, "11/31/08", nullptr, 0},
    ParseCase{0, "1/1/08", "20080101", 1}));

// The typed year is an offset: 80 to 99 are added to 1900, anything else to 2000. So 79 gives
// 2079, 100 gives 2100, and a full 1999 gives 3999. The last year that fits the four digits of the
// key is 9999, typed as 7999.
INSTANTIATE_TEST_SUITE_P(YearWindow, DateParseTest, ::testing::Values(
    ParseCase{0, "1/1/80", "19800101", 1},
    ParseCase{0, "1/1/99", "19990101", 1},
    ParseCase{0, "1/1/79", "20790101", 1},
    ParseCase{0, "1/1/0", "20000101", 1},
    ParseCase{0, "1/1/00", "20000101", 1},
    ParseCase{0, "1/1/100", "21000101", 1},
    ParseCase{0, "1/1/1999", "39990101", 1},
    ParseCase{0, "1/1/7999", "99990101", 1},
    ParseCase{0, "12/31/7999", nullptr, 0},         // too long
    ParseCase{0, "1/1/8000", nullptr, 0},           // year 10000 does not fit the key
    ParseCase{0, "1/1/9999", nullptr, 0},
    ParseCase{2, "8000/1/1", nullptr, 0},
    ParseCase{3, "7999/1/1", "99990101", 1}));

// A separator is one slash or one space, and the two may be mixed. There must be exactly three
// pieces with nothing before, after or doubled between them. Extra leading zeros are accepted, as
// in 001/5/08, as long as the whole text is not too long.
INSTANTIATE_TEST_SUITE_P(SeparatorsAndPieces, DateParseTest, ::testing::Values(
    ParseCase{0, "1/5/08", "20080105", 5},
    ParseCase{0, "01/05/08", "20080105", 5},
    ParseCase{0, "1 5 08", "20080105", 5},
    ParseCase{0, "1/5 08", "20080105", 5},
    ParseCase{0, "1 5/08", "20080105", 5},
    ParseCase{0, "001/5/08", "20080105", 5},
    ParseCase{0, "1/2/3", "20030102", 2},
    ParseCase{0, "1//08", nullptr, 0},
    ParseCase{0, "/1/5/08", nullptr, 0},
    ParseCase{0, "1/5/08/", nullptr, 0},
    ParseCase{0, "/15/08", nullptr, 0},
    ParseCase{0, "15/08/", nullptr, 0},
    ParseCase{0, "1/2/3/4", nullptr, 0},
    ParseCase{0, "1/508", nullptr, 0},
    ParseCase{0, "01/015", nullptr, 0},             // two pieces only
    ParseCase{0, "001 01", nullptr, 0},
    ParseCase{0, "1 5 08 ", nullptr, 0},
    ParseCase{0, " 1/5/08", nullptr, 0},
    ParseCase{0, "1  5/08", nullptr, 0},
    ParseCase{0, "12.31.08", nullptr, 0},
    ParseCase{0, "12-31-08", nullptr, 0},
    ParseCase{0, "1/5/o8", nullptr, 0},
    ParseCase{0, "1/5/08\t", nullptr, 0},
    ParseCase{0, "+1/5/08", nullptr, 0}));

// Zero is refused as a month or a day, with or without separators: 001508 has month 0 and 120008
// has day 0. A zero year alone is fine, as the year window shows.
INSTANTIATE_TEST_SUITE_P(RangesAndZeros, DateParseTest, ::testing::Values(
    ParseCase{0, "13/01/08", nullptr, 0},
    ParseCase{0, "0/5/08", nullptr, 0},
    ParseCase{0, "5/0/08", nullptr, 0},
    ParseCase{0, "0/0/0", nullptr, 0},
    ParseCase{0, "000000", nullptr, 0},
    ParseCase{0, "001508", nullptr, 0},
    ParseCase{0, "120008", nullptr, 0},
    ParseCase{0, "9999/1/1", nullptr, 0},
    ParseCase{1, "1/9999/8", nullptr, 0}));

// Eight characters is the most that is accepted: 12/31/008 has nine and fails although its numbers
// would make a date. Without separators there must be exactly six digits, so 10508 is refused
// while 1/1/1, also five characters, passes.
INSTANTIATE_TEST_SUITE_P(Lengths, DateParseTest, ::testing::Values(
    ParseCase{0, "", nullptr, 0},
    ParseCase{0, "1/1", nullptr, 0},
    ParseCase{0, "1234", nullptr, 0},
    ParseCase{0, "1/1/", nullptr, 0},
    ParseCase{0, "1/1/1", "20010101", 1},
    ParseCase{0, "10508", nullptr, 0},
    ParseCase{0, "010508", "20080105", 5},
    ParseCase{0, "0105080", nullptr, 0},
    ParseCase{0, "01050800", nullptr, 0},
    ParseCase{0, "01/05/2008", nullptr, 0},
    ParseCase{0, "001/005/8", nullptr, 0},
    ParseCase{0, "12/31/008", nullptr, 0},
    ParseCase{0, "123456789", nullptr, 0},
    ParseCase{0, "1/1/1/1/1/1/1/1/1/1", nullptr, 0}));

// Six digits are cut into pairs and read in the order of the format. In format 3 the text 123108
// is year 12, day 31, month 08, which is day 244 of the leap year 2012.
INSTANTIATE_TEST_SUITE_P(CompactInEveryFormat, DateParseTest, ::testing::Values(
    ParseCase{0, "123108", "20081231", 366},
    ParseCase{1, "123108", nullptr, 0},             // month 31
    ParseCase{2, "123108", nullptr, 0},             // 2012, month 31
    ParseCase{3, "123108", "20120831", 244},
    ParseCase{1, "311208", "20081231", 366},
    ParseCase{2, "081231", "20081231", 366},
    ParseCase{3, "083112", "20081231", 366}));

// The orders are month-day-year, day-month-year, year-month-day and year-day-month for formats 0
// to 3. The same 1/5/08 therefore gives four different dates, and a text such as 12/31/08 that
// suits one order is refused in another.
INSTANTIATE_TEST_SUITE_P(OrderOfEachFormat, DateParseTest, ::testing::Values(
    ParseCase{0, "1/5/08", "20080105", 5},
    ParseCase{1, "1/5/08", "20080501", 122},
    ParseCase{2, "1/5/08", "20010508", 128},
    ParseCase{3, "1/5/08", "20010805", 217},
    ParseCase{1, "31/12/08", "20081231", 366},
    ParseCase{1, "12/31/08", nullptr, 0},
    ParseCase{1, "29/2/07", nullptr, 0},
    ParseCase{1, "29 2 08", "20080229", 60},
    ParseCase{2, "08/12/31", "20081231", 366},
    ParseCase{2, "08/31/12", nullptr, 0},
    ParseCase{2, "80/2/29", "19800229", 60},
    ParseCase{3, "08/31/12", "20081231", 366},
    ParseCase{3, "08/12/31", nullptr, 0},
    ParseCase{3, "99 31 12", "19991231", 365}));
// clang-format on

TEST(DateParse, RefusalClearsTheNumbersAndKeepsTheLastKey)
{
    DateValue date;
    // A good parse comes first, so that the numbers have something to lose and the key something
    // to keep.
    ASSERT_EQ(1, date.Parse("12/31/08"));
    // Each text fails for a different reason: month out of range, missing piece, empty, too long,
    // and no 29 February in 2007. After any of them the key no longer belongs to the numbers, so
    // callers must look at the result of Parse before using either.
    for (const char* refused : {"13/01/08", "1//08", "", "123456789", "2/29/07"}) {
        EXPECT_EQ(0, date.Parse(refused)) << refused;
        EXPECT_STREQ("20081231", date.m_Key) << refused;
        EXPECT_EQ(0, date.m_Day) << refused;
        EXPECT_EQ(0, date.m_Month) << refused;
        EXPECT_EQ(0, date.m_Year) << refused;
        EXPECT_EQ(0, date.m_DayOfYear) << refused;
    }
    EXPECT_EQ(0, date.Parse(nullptr));
    EXPECT_STREQ("20081231", date.m_Key);
}

TEST(DateParse, ReadsNoFurtherThanNineCharacters)
{
    // An unterminated buffer: a refusal must come from the ninth character alone.
    char text[9] = {'1', '/', '1', '/', '0', '8', '0', '0', '0'};
    DateValue date;
    EXPECT_EQ(0, date.Parse(text));
}

// This reads the program's shared object as it stands, so a test that changes SharedDate and runs
// earlier in the same process would make it fail.
TEST(SharedDate, StartsAllZero)
{
    EXPECT_EQ(0, SharedDate.m_Day);
    EXPECT_EQ(0, SharedDate.m_Month);
    EXPECT_EQ(0, SharedDate.m_Year);
    EXPECT_EQ(0, SharedDate.m_DayOfYear);
    EXPECT_EQ(0, SharedDate.m_DateFormat);
    for (char c : SharedDate.m_Key)
        EXPECT_EQ('\0', c);
}

TEST(DateFormat, SetFormatStoresOnlyTheFourIndexes)
{
    const struct {
        int index;
        int stored;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {7, 0}, {-1, 0}, {INT_MIN, 0}, {INT_MAX, 0}};
    for (const auto& c : cases) {
        DateValue date;
        // Starting from 2 shows that an index out of range resets the format to 0 and does not
        // merely leave the old one in place.
        date.SetFormat(2);
        date.SetFormat(c.index);
        EXPECT_EQ(c.stored, date.m_DateFormat) << c.index;
    }
}

TEST(DateFormat, PatternOfEachFormat)
{
    const char* patterns[] = {"MM/DD/YY", "DD/MM/YY", "YY/MM/DD", "YY/DD/MM"};
    DateValue date;
    for (int format = 0; format < 4; ++format) {
        date.SetFormat(format);
        // The caller supplies the buffer, which needs room for eight characters and the
        // terminator.
        char pattern[DATE_TEXT_SIZE];
        date.FormatPattern(pattern);
        EXPECT_STREQ(patterns[format], pattern);
    }
    // A format stored directly out of range reads as the first one.
    date.m_DateFormat = 9;
    char pattern[DATE_TEXT_SIZE];
    // The range check in SetFormat is not enough here, because the field can be written directly;
    // FormatPattern has to do its own.
    date.FormatPattern(pattern);
    EXPECT_STREQ("MM/DD/YY", pattern);
}

TEST(DateLeapYear, RuleOfFourHundred)
{
    const struct {
        int year;
        bool leap;
    } cases[] = {{2000, true},  {1900, false}, {2100, false}, {2400, true},  {2008, true},
                 {2007, false}, {1996, true},  {1980, true},  {2079, false}, {9996, true}};
    DateValue date;
    for (const auto& c : cases) {
        // IsLeapYear looks at the stored year, so setting the field is enough. It is also the only
        // way to try 1900, since the earliest year Parse can give is 1980.
        date.m_Year = static_cast<int16_t>(c.year);
        EXPECT_EQ(c.leap, date.IsLeapYear()) << c.year;
    }
}

TEST(DateLeapYear, OfTheParsedYear)
{
    DateValue date;
    ASSERT_EQ(1, date.Parse("3/1/00"));
    EXPECT_TRUE(date.IsLeapYear());
    // 100 stands for 2100, which divides by 100 but not by 400.
    ASSERT_EQ(1, date.Parse("3/1/100"));
    EXPECT_FALSE(date.IsLeapYear());
}

TEST(DateKeyToText, EachFormat)
{
    const char* texts[][2] = {
        {"01/05/08", "12/31/08"},
        {"05/01/08", "31/12/08"},
        {"08/01/05", "08/12/31"},
        {"08/05/01", "08/31/12"},
    };
    DateValue date;
    for (int format = 0; format < 4; ++format) {
        date.SetFormat(format);
        EXPECT_STREQ(texts[format][0], date.KeyToText("20080105")) << format;
        EXPECT_STREQ(texts[format][1], date.KeyToText("20081231")) << format;
    }
    date.SetFormat(0);
    EXPECT_STREQ("01/01/80", date.KeyToText("19800101"));
    // The first two digits of the year are dropped, so 9999 looks the same as 1999 and would be
    // parsed back as 1999.
    EXPECT_STREQ("01/01/99", date.KeyToText("99990101"));
}

TEST(DateKeyToText, EmptyKeyIsReturnedItself)
{
    DateValue date;
    const char empty[9] = {};
    // On plain char pointers EXPECT_EQ compares addresses, so this asks for the very pointer that
    // was passed in. Such a result lives only as long as the caller's key, unlike the shared
    // buffer used for other keys.
    EXPECT_EQ(empty, date.KeyToText(empty));
    EXPECT_STREQ("", date.KeyToText(nullptr));
}

TEST(DateKeyToText, SharesOneBufferThatTheNextCallOverwrites)
{
    DateValue first;
    DateValue second;
    second.SetFormat(1);
    const char* text = first.KeyToText("20080105");
    // The addresses are compared here, not the letters. The text obtained from the first object
    // then changes under its holder, as the next line shows.
    EXPECT_EQ(text, second.KeyToText("20081231"));
    EXPECT_STREQ("31/12/08", text);
}

TEST(DateKeyToText, ShortOrUnterminatedKeysStayInsideTheirBuffer)
{
    DateValue date;
    // Year, month and day come from characters 3-4, 5-6 and 7-8 of the key, and places past its
    // end count as 0. So 2008010 still gives month 01, but its lone day digit 0 becomes 00. No
    // more than eight characters may be read.
    EXPECT_STREQ("00/00/08", date.KeyToText("2008"));
    EXPECT_STREQ("01/00/08", date.KeyToText("2008010"));
    const char unterminated[8] = {'2', '0', '0', '8', '0', '1', '0', '5'};
    EXPECT_STREQ("01/05/08", date.KeyToText(unterminated));
}

TEST(DateKeyToText, ShowsWhatParseStored)
{
    DateValue date;
    for (int format = 0; format < 4; ++format) {
        date.SetFormat(format);
        for (const char* typed : {"010508", "123108", "083112", "311208"}) {
            // Some texts are no date in some formats, such as 123108 with the day first; those
            // pairs are skipped.
            if (!date.Parse(typed))
                continue;
            // The key is copied, so KeyToText works on a buffer of the test's own and not on the
            // object's member.
            char key[DATE_KEY_SIZE];
            std::memcpy(key, date.m_Key, sizeof key);
            std::string shown = date.KeyToText(key);
            // Positions 2 and 5 hold the separators; leaving them out turns 12/31/08 back into
            // 123108.
            std::string compact = shown.substr(0, 2) + shown.substr(3, 2) + shown.substr(6, 2);
            EXPECT_EQ(typed, compact) << format;
        }
    }
}

TEST(DateToday, IsTheLocalDate)
{
    DateValue date;
    char key[DATE_KEY_SIZE];
    // Filling the buffer first shows that TodayKey writes the terminator itself; without one the
    // comparison would run on into the x characters.
    std::memset(key, 'x', sizeof key);
    date.TodayKey(key);
    std::time_t now = std::time(nullptr);
    char expected[16];
    std::strftime(expected, sizeof expected, "%Y%m%d", std::localtime(&now));
    EXPECT_STREQ(expected, key);
    // Showing the key loses the century, and Parse puts it back because the current year lies
    // between 1980 and 2079.
    ASSERT_EQ(1, date.Parse(date.KeyToText(key)));
    EXPECT_STREQ(expected, date.m_Key);
}

// The part that all four kinds of message share. It ends without a newline, since kind 0 adds its
// own blank line before the last sentence.
const char* const g_ListMdy20081231 =
    "    MM/DD/YY (i.e. 12/31/08) - leading zeros not required\n"
    "    MM DD YY (i.e. 12 31 08) - leading zeros not required\n"
    "    MMDDYY (i.e. 123108) - leading zeros required";

// Kind 0 alone offers to delete the transaction, kind 1 is the general text, and kinds 2 and 3
// name the end of the range that was wrong.
TEST(DateFormatError, TextOfEachKindFor31December2008)
{
    DateValue date;
    date.SetFormat(0);
    const std::string list = g_ListMdy20081231;
    EXPECT_EQ("Enter a valid date in one of the following formats: \n\n" + list + "\n\nOr delete this transaction.",
              date.BuildFormatErrorText(0, "20081231"));
    EXPECT_EQ("Enter a valid date in one of the following formats: \n\n" + list,
              date.BuildFormatErrorText(1, "20081231"));
    EXPECT_EQ("Enter a valid \"Range From\" date in one of the following formats: \n\n" + list,
              date.BuildFormatErrorText(2, "20081231"));
    EXPECT_EQ("Enter a valid \"Range To\" date in one of the following formats: \n\n" + list,
              date.BuildFormatErrorText(3, "20081231"));
}

TEST(DateFormatError, ExampleFollowsTheFormat)
{
    DateValue date;
    date.SetFormat(2);
    EXPECT_EQ(
        "Enter a valid date in one of the following formats: \n\n"
        "    YY/MM/DD (i.e. 08/12/31) - leading zeros not required\n"
        "    YY MM DD (i.e. 08 12 31) - leading zeros not required\n"
        "    YYMMDD (i.e. 081231) - leading zeros required\n\n"
        "Or delete this transaction.",
        date.BuildFormatErrorText(0, "20081231"));
    // 5 January makes a swap of day and month visible, because both 05/01 and 01/05 would be
    // dates.
    date.SetFormat(3);
    EXPECT_EQ(
        "Enter a valid date in one of the following formats: \n\n"
        "    YY/DD/MM (i.e. 09/05/01) - leading zeros not required\n"
        "    YY DD MM (i.e. 09 05 01) - leading zeros not required\n"
        "    YYDDMM (i.e. 090501) - leading zeros required",
        date.BuildFormatErrorText(1, "20090105"));
}

TEST(DateFormatError, UnknownKindGetsTheGeneralText)
{
    DateValue date;
    const std::string general = date.BuildFormatErrorText(1, "20081231");
    // Kinds on either side of 0 to 3 are tried, and both get the text of kind 1.
    EXPECT_EQ(general, date.BuildFormatErrorText(4, "20081231"));
    EXPECT_EQ(general, date.BuildFormatErrorText(-1, "20081231"));
}

// Here an empty key gives zeros in each example, whereas KeyToText hands an empty key back as it
// is.
TEST(DateFormatError, EmptyTodayKeyShowsTheZeroDate)
{
    DateValue date;
    EXPECT_EQ(std::string("Enter a valid date in one of the following formats: \n\n") +
                  "    MM/DD/YY (i.e. 00/00/00) - leading zeros not required\n"
                  "    MM DD YY (i.e. 00 00 00) - leading zeros not required\n"
                  "    MMDDYY (i.e. 000000) - leading zeros required",
              date.BuildFormatErrorText(1, ""));
}

} // namespace
