/*
 * Converts between typed dates, the key yyyymmdd and the display text. Parse checks the
 * characters, splits the text into three numbers, assigns them to day, month and year by the
 * current format, and writes the fields only once the whole date has proved valid. KeyToText goes
 * the other way, placing pairs of key digits into the slots of the format. Both directions depend
 * on the format stored in the record, and the display text sits in one static buffer that the next
 * conversion overwrites.
 */
#include "dates/DateValue.h"

#include <cstdio>
#include <cstring>
#include <ctime>

DateValue SharedDate;

char DateValue::ms_DisplayText[DATE_TEXT_SIZE];

namespace {

// The longest text has two digits in each number and two separators, as in 05/20/24.
constexpr int MAX_TEXT_LENGTH = 8;
// The shortest text has three single digits and two separators, as in 1/2/3.
constexpr int MIN_TEXT_LENGTH = 5;
constexpr int COMPACT_LENGTH = 6;
constexpr int MAX_YEAR = 9999;

const char* const g_FormatPatterns[DATE_FORMAT_COUNT] = {
    "MM/DD/YY",
    "DD/MM/YY",
    "YY/MM/DD",
    "YY/DD/MM",
};

// Where each typed number goes, by format: the positions (0, 1, 2 in the order typed) of
// the day, the month and the year.
struct NumberOrder {
    int day;
    int month;
    int year;
};
// The rows follow the format indexes. In the last one, YY/DD/MM, the day is number 1, the month
// number 2 and the year number 0, so 24/20/05 is read as 20 May 2024.
const NumberOrder g_NumberOrders[DATE_FORMAT_COUNT] = {
    {1, 0, 2},
    {0, 1, 2},
    {2, 1, 0},
    {1, 2, 0},
};

// Display slots (0, 1, 2 from the left) of the year, month and day digits, by format.
struct SlotOrder {
    int year;
    int month;
    int day;
};
// The inverse view of the same formats: for YY/DD/MM the year goes to slot 0, the month to slot 2
// and the day to slot 1. A change to one format has to be made in the pattern, number and slot
// tables alike.
const SlotOrder g_SlotOrders[DATE_FORMAT_COUNT] = {
    {2, 0, 1},
    {2, 1, 0},
    {0, 1, 2},
    {0, 2, 1},
};

// Indexed by the message kind; the single %s of each text receives the list of accepted forms.
const char* const g_FormatErrorTexts[] = {
    "Enter a valid date in one of the following formats: \n\n%s\n\nOr delete this transaction.",
    "Enter a valid date in one of the following formats: \n\n%s",
    "Enter a valid \"Range From\" date in one of the following formats: \n\n%s",
    "Enter a valid \"Range To\" date in one of the following formats: \n\n%s",
};
constexpr int FORMAT_ERROR_KIND_COUNT = 4;
constexpr int GENERAL_FORMAT_ERROR_KIND = 1;

bool IsSeparator(char c)
{
    return c == '/' || c == ' ';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the three numbers of a text already known to hold only digits and separators.
bool ReadNumbers(const char* text, int length, int (&numbers)[3])
{
    int separators = 0;
    for (int i = 0; i < length; ++i) {
        if (IsSeparator(text[i]))
            ++separators;
    }

    // Without separators the digits are taken in pairs, so 052024 gives 5, 20 and 24. Any length
    // other than six would leave the split ambiguous and is refused.
    if (separators == 0) {
        if (length != COMPACT_LENGTH)
            return false;
        for (int n = 0; n < 3; ++n)
            numbers[n] = (text[2 * n] - '0') * 10 + (text[2 * n + 1] - '0');
        return true;
    }

    if (separators != 2)
        return false;
    int piece = 0;
    int digits = 0;
    numbers[0] = numbers[1] = numbers[2] = 0;
    // Runs one step past the last character so that the end of the text closes the third number.
    // An empty number, as in 1//24 or a text that ends in a separator, fails here. Exactly two
    // separators keep piece at 2 or below whenever a digit is stored.
    for (int i = 0; i <= length; ++i) {
        if (i == length || IsSeparator(text[i])) {
            if (digits == 0)
                return false;
            ++piece;
            digits = 0;
        } else {
            numbers[piece] = numbers[piece] * 10 + (text[i] - '0');
            ++digits;
        }
    }
    return true;
}

int WindowYear(int yearNumber)
{
    // Thus 80 becomes 1980 and 79 becomes 2079. Numbers above 99 also get 2000 added, so 100
    // becomes 2100.
    if (yearNumber >= 80 && yearNumber <= 99)
        return 1900 + yearNumber;
    return 2000 + yearNumber;
}

// Writes the key yyyymmdd of a date whose year is 0 to 9999.
void WriteKey(char (&key)[DATE_KEY_SIZE], int year, int month, int day)
{
    // Splits 2024, 5, 20 into 20, 24, 5, 20 and writes 20240520. The fixed width with leading
    // zeros is what makes keys sort by date when compared as text.
    const int pairs[4] = {year / 100, year % 100, month, day};
    for (int i = 0; i < 4; ++i) {
        key[2 * i] = static_cast<char>('0' + pairs[i] / 10 % 10);
        key[2 * i + 1] = static_cast<char>('0' + pairs[i] % 10);
    }
    key[8] = '\0';
}

// Leaves a slot's character alone where the key has ended, so the zero placed there beforehand
// stays visible.
void CopyPair(char* slot, const char* key, int keyLength, int keyIndex)
{
    for (int i = 0; i < 2; ++i) {
        if (keyIndex + i < keyLength)
            slot[i] = key[keyIndex + i];
    }
}

} // namespace

bool IsLeap(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The month must be 1 to 12, because it indexes the table unchecked; callers test it first.
int MonthLength(int month, int year)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeap(year))
        return 29;
    return lengths[month - 1];
}

// m_DateFormat is public and can be set without SetFormat, so the range is tested again before the
// value indexes the format tables.
int DateValue::CurrentFormat() const
{
    if (m_DateFormat < 0 || m_DateFormat >= DATE_FORMAT_COUNT)
        return DATE_FORMAT_MDY;
    return m_DateFormat;
}

void DateValue::SetFormat(int index)
{
    if (index < 0 || index >= DATE_FORMAT_COUNT)
        index = DATE_FORMAT_MDY;
    m_DateFormat = index;
}

bool DateValue::IsLeapYear() const
{
    return IsLeap(m_Year);
}

int DateValue::Parse(const char* text)
{
    // Cleared ahead of the first test, so that each early return leaves the numeric parts at 0.
    // m_Key is left alone until the date is accepted.
    m_Day = 0;
    m_Month = 0;
    m_Year = 0;
    m_DayOfYear = 0;
    if (!text)
        return 0;

    int length = 0;
    for (; text[length] != '\0'; ++length) {
        // Reaching a ninth character ends the scan, so an overlong text is refused without being
        // read to its end.
        if (length == MAX_TEXT_LENGTH)
            return 0;
        if (!IsDigit(text[length]) && !IsSeparator(text[length]))
            return 0;
    }
    if (length < MIN_TEXT_LENGTH)
        return 0;

    int numbers[3];
    if (!ReadNumbers(text, length, numbers))
        return 0;

    const NumberOrder& order = g_NumberOrders[CurrentFormat()];
    int day = numbers[order.day];
    int month = numbers[order.month];
    int year = WindowYear(numbers[order.year]);
    // Eight characters leave room for a four-digit year number: 1/1/8000 in a format with the year
    // last becomes 10000 and is refused. The month is tested before MonthLength uses it as an
    // index.
    if (year > MAX_YEAR || month < 1 || month > 12)
        return 0;
    if (day < 1 || day > MonthLength(month, year))
        return 0;

    // Adds the full months before this one to the day: 20 May 2024 is 20 + 31 + 29 + 31 + 30 =
    // 141.
    int dayOfYear = day;
    for (int earlier = 1; earlier < month; ++earlier)
        dayOfYear += MonthLength(earlier, year);

    m_Day = static_cast<int16_t>(day);
    m_Month = static_cast<int16_t>(month);
    m_Year = static_cast<int16_t>(year);
    m_DayOfYear = static_cast<int16_t>(dayOfYear);
    WriteKey(m_Key, year, month, day);
    return 1;
}

const char* DateValue::KeyToText(const char* key) const
{
    if (!key)
        return "";
    if (key[0] == '\0')
        return key;

    // The bounded length keeps the read within eight characters even when no NUL follows them.
    int keyLength = static_cast<int>(strnlen(key, MAX_TEXT_LENGTH));
    // The template brings the slashes, the NUL and the fallback zeros. Slots start at 0, 3 and 6,
    // and the year pair is read from key index 2, past the century: 20240520 shows as 05/20/24 in
    // format 0.
    std::memcpy(ms_DisplayText, "00/00/00", DATE_TEXT_SIZE);
    const SlotOrder& slots = g_SlotOrders[CurrentFormat()];
    CopyPair(ms_DisplayText + 3 * slots.year, key, keyLength, 2);
    CopyPair(ms_DisplayText + 3 * slots.month, key, keyLength, 4);
    CopyPair(ms_DisplayText + 3 * slots.day, key, keyLength, 6);
    return ms_DisplayText;
}

void DateValue::TodayKey(char (&destination)[DATE_KEY_SIZE]) const
{
    std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (!local) {
        // An empty key stands for a failed clock conversion; BuildFormatErrorText then falls back
        // to its zero date.
        destination[0] = '\0';
        return;
    }
    WriteKey(destination, local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
}

void DateValue::FormatPattern(char (&destination)[DATE_TEXT_SIZE]) const
{
    std::memcpy(destination, g_FormatPatterns[CurrentFormat()], DATE_TEXT_SIZE);
}

std::string DateValue::BuildFormatErrorText(int kind, const char* todayKey) const
{
    char pattern[DATE_TEXT_SIZE];
    FormatPattern(pattern);
    // Without a usable today's key the examples show the zero date.
    char today[DATE_TEXT_SIZE] = "00/00/00";
    // Copied out at once because KeyToText returns the shared buffer. The empty key is excluded
    // first, since it would come back as itself and be shorter than the nine bytes copied.
    if (todayKey && todayKey[0] != '\0')
        std::memcpy(today, KeyToText(todayKey), DATE_TEXT_SIZE);

    char spacedPattern[DATE_TEXT_SIZE];
    char spacedToday[DATE_TEXT_SIZE];
    std::memcpy(spacedPattern, pattern, DATE_TEXT_SIZE);
    std::memcpy(spacedToday, today, DATE_TEXT_SIZE);
    spacedPattern[2] = spacedPattern[5] = ' ';
    spacedToday[2] = spacedToday[5] = ' ';

    // Skips positions 2 and 5, where the separators stand in each format. The zeroed seventh byte
    // ends the text.
    const int compactPositions[] = {0, 1, 3, 4, 6, 7};
    char compactPattern[7] = {};
    char compactToday[7] = {};
    for (int i = 0; i < 6; ++i) {
        compactPattern[i] = pattern[compactPositions[i]];
        compactToday[i] = today[compactPositions[i]];
    }

    char forms[256];
    snprintf(forms, sizeof forms,
             "    %s (i.e. %s) - leading zeros not required\n"
             "    %s (i.e. %s) - leading zeros not required\n"
             "    %s (i.e. %s) - leading zeros required",
             pattern, today, spacedPattern, spacedToday, compactPattern, compactToday);

    if (kind < 0 || kind >= FORMAT_ERROR_KIND_COUNT)
        kind = GENERAL_FORMAT_ERROR_KIND;
    char message[512];
    snprintf(message, sizeof message, g_FormatErrorTexts[kind], forms);
    return message;
}

bool IsValidDateKey(const char (&key)[DATE_KEY_SIZE])
{
    if (key[DATE_KEY_SIZE - 1] != '\0')
        return false;
    for (int i = 0; i < DATE_KEY_SIZE - 1; ++i) {
        if (!IsDigit(key[i]))
            return false;
    }
    auto number = [&key](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + (key[i] - '0');
        return value;
    };
    int year = number(0, 4);
    int month = number(4, 2);
    int day = number(6, 2);
    // The month range is tested before MonthLength is called, and the short-circuit keeps a month
    // of 00 or 13 from indexing its table.
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= MonthLength(month, year);
}
