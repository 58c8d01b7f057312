// Calendar dates of imported lines: validity, the key yyyymmdd with year and day of year,
// a day count for distances, and the date texts that QIF and CSV files carry, whose order
// of day, month and year is decided once per file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ImportDate {
    int m_Year = 0;
    int m_Month = 0;
    int m_Day = 0;
};

// Years an imported date may have.
constexpr int IMPORT_FIRST_YEAR = 1900;
constexpr int IMPORT_LAST_YEAR = 9999;

bool IsValidImportDate(const ImportDate& date);
int DayOfYear(const ImportDate& date);
// Consecutive numbers for consecutive days.
int64_t DayNumber(int year, int dayOfYear);
// Writes yyyymmdd and a NUL.
void WriteDateKey(const ImportDate& date, char (&key)[9]);

// Reads the first eight digits of an OFX date (yyyymmdd, time and zone ignored).
bool ParseOfxDate(const std::string& text, ImportDate& date);

// The order of the three numbers of a date text such as 05/01/24.
enum DateOrder : uint8_t {
    DATE_ORDER_MDY = 0,
    DATE_ORDER_DMY = 1,
    DATE_ORDER_YMD = 2,
    DATE_ORDER_YDM = 3,
};
constexpr int DATE_ORDER_COUNT = 4;

// The order a file's dates are read in when they leave it open: the one the program's date
// format uses for the day and the month (format index 0 to 3, as DateValue keeps it).
DateOrder FallbackDateOrder(int dateFormat);

// The order that reads every text as a valid date, preferring the fallback when more than
// one does; when none reads all of them, the one that reads most. Texts whose form fixes
// the order (a month name, a four-digit year first, eight digits) do not count.
DateOrder DecideDateOrder(const std::vector<std::string>& texts, DateOrder fallback);

// Reads a date text of a bank file: three numbers split by "/", "-", "." or spaces, the
// year of two or four digits (two digits 80 to 99 are 1980 to 1999, others 2000 to 2079),
// the QIF form with an apostrophe before the year (1/5'09 is in 2009), eight digits
// yyyymmdd, an English month name in place of the month (5 Jan 2024, Jan 5, 2024), and a
// time after the date, which is ignored.
bool ParseImportDate(const std::string& text, DateOrder order, ImportDate& date);
