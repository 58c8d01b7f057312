// The date record: the four date formats, parsing of typed dates, the sortable key
// yyyymmdd and the eight-character display text nn/nn/nn.
#pragma once

#include <cstdint>
#include <string>

// Date format indexes, as the options file stores them and the Options menu selects them.
enum DateFormatIndex : int32_t {
    DATE_FORMAT_MDY = 0,    // "MM/DD/YY"
    DATE_FORMAT_DMY = 1,    // "DD/MM/YY"
    DATE_FORMAT_YMD = 2,    // "YY/MM/DD"
    DATE_FORMAT_YDM = 3,    // "YY/DD/MM"
};

constexpr int DATE_FORMAT_COUNT = 4;
constexpr int DATE_KEY_SIZE = 9;       // yyyymmdd and a NUL
constexpr int DATE_TEXT_SIZE = 9;      // nn/nn/nn and a NUL

// Gregorian leap years: every fourth, but of the centuries only every fourth.
bool IsLeap(int year);
// The days of a month, 1 to 12, of the year.
int MonthLength(int month, int year);

class DateValue {
public:
    // Filled by a successful Parse; after a failed one only m_Key is still meaningful
    // (it keeps the last successful date) and the numeric parts are 0.
    int16_t m_Day = 0;
    int16_t m_Month = 0;
    int16_t m_Year = 0;
    char m_Key[DATE_KEY_SIZE] = {};
    int16_t m_DayOfYear = 0;
    int32_t m_DateFormat = DATE_FORMAT_MDY;

    // Returns 1 when text is a valid date in the current format, else 0. Accepts three
    // numbers split by two separators ("/" or space, mixed freely) or six digits, years
    // 80 to 99 as 1980 to 1999 and every other year number as 2000 plus it. A date whose
    // year would pass 9999 is refused so that the key keeps eight digits.
    int Parse(const char* text);

    // The display text of an eight-digit key in the current format. The text lives in one
    // buffer shared by every DateValue and is overwritten by the next call, so callers copy
    // it at once. An empty key is returned as it is, a null one as "". At most the first
    // eight characters of the key are read; missing digits show as 0.
    const char* KeyToText(const char* key) const;

    // Today's local date as a key.
    void TodayKey(char (&destination)[DATE_KEY_SIZE]) const;

    // Stores the format index; one outside 0 to 3 stores 0.
    void SetFormat(int index);

    // The pattern text of the current format, such as "MM/DD/YY".
    void FormatPattern(char (&destination)[DATE_TEXT_SIZE]) const;

    bool IsLeapYear() const;

    // The text of the message that lists the accepted forms, with todayKey as the example.
    // Kind 0: the date of a register row; 1: a statement date; 2 and 3: the first and last
    // date of a range. Any other kind gives the text of kind 1.
    std::string BuildFormatErrorText(int kind, const char* todayKey) const;

private:
    int CurrentFormat() const;

    static char ms_DisplayText[DATE_TEXT_SIZE];
};

// Whether the first eight characters of key are the digits of a real calendar date
// yyyymmdd (years 1 to 9999) and the ninth ends the text.
bool IsValidDateKey(const char (&key)[DATE_KEY_SIZE]);

// The one date record of the process: it carries the program's date format, and every
// caller parses through it and copies out what it needs.
extern DateValue SharedDate;
