/*
 * Reads dates in the forms bank files use and works out which number is day, month and year.
 * SplitDate cuts a text into pieces, ReadFixedForm settles the forms that explain themselves, and
 * ReadOrdered reads three bare numbers by a DateOrder. DecideDateOrder picks that order from many
 * texts at once, and ParseImportDate applies it to a single one. The parsing functions may leave a
 * partly filled or invalid date behind when they fail, so the date counts only when they return
 * true.
 */
#include "import/ImportDates.h"

#include "dates/DateValue.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// One piece of a date text.
struct DatePiece {
    int m_Value = 0;
    int m_Digits = 0;           // 0 for a month name
    bool m_AfterApostrophe = false;
};

// 1 to 12 for an English month name or its first three letters, else 0.
int MonthFromName(const std::string& word)
{
    static const char* const names[12] = {"january", "february", "march",     "april",   "may",      "june",
                                          "july",    "august",   "september", "october", "november", "december"};
    if (word.size() < 3)
        return 0;
    std::string lower;
    for (char c : word)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "sept" is neither the full name nor its first three letters, so the loop would miss it.
    if (lower == "sept")
        return 9;
    for (int m = 0; m < 12; ++m) {
        std::string name = names[m];
        if (lower == name || lower == name.substr(0, 3))
            return m + 1;
    }
    return 0;
}

// Splits a date text into its numbers and month name; false when it holds anything else.
// A time ("13:45", or "T" followed by one in the ISO form) ends the date.
bool SplitDate(const std::string& text, std::vector<DatePiece>& pieces)
{
    pieces.clear();
    bool apostrophe = false;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (IsDigit(c)) {
            size_t start = i;
            while (i < text.size() && IsDigit(text[i]))
                ++i;
            // A number before a colon is an hour. It ends the date only once three pieces are
            // there, so "20240105 13:45" is refused.
            if (i < text.size() && text[i] == ':') {
                if (pieces.size() < 3)
                    return false;
                break;
            }
            // Eight digits allow "20240105" in one piece and keep m_Value well inside an int.
            if (i - start > 8)
                return false;
            DatePiece piece;
            piece.m_Digits = static_cast<int>(i - start);
            for (size_t k = start; k < i; ++k)
                piece.m_Value = piece.m_Value * 10 + (text[k] - '0');
            piece.m_AfterApostrophe = apostrophe;
            apostrophe = false;
            pieces.push_back(piece);
        } else if (IsLetter(c)) {
            size_t start = i;
            while (i < text.size() && IsLetter(text[i]))
                ++i;
            std::string word = text.substr(start, i - start);
            if (pieces.size() == 3 && (word == "T" || word == "t"))
                break;
            int month = MonthFromName(word);
            if (month == 0)
                return false;
            DatePiece piece;
            piece.m_Value = month;
            pieces.push_back(piece);
        } else if (c == '\'') {
            apostrophe = true;
            ++i;
        } else if (c == '/' || c == '-' || c == '.' || c == ' ' || c == ',') {
            ++i;
        } else {
            return false;
        }
        if (pieces.size() > 3)
            return false;
    }
    return !apostrophe;
}

// Short years turn at 80: 79 is 2079 and 80 is 1980, but '80 is 2080, as an apostrophe puts the
// year in the 2000s. Three digits, or more than four, give -1 in place of a year.
int YearFrom(const DatePiece& piece)
{
    if (piece.m_Digits == 4)
        return piece.m_Value;
    if (piece.m_Digits > 2)
        return -1;
    if (piece.m_AfterApostrophe)
        return 2000 + piece.m_Value;
    return piece.m_Value >= 80 ? 1900 + piece.m_Value : 2000 + piece.m_Value;
}

enum DateForm {
    FORM_INVALID,
    FORM_FIXED,     // the text itself says which number is which
    FORM_ORDERED,   // three numbers whose order the file decides
};

// Reads the pieces into a date where their form fixes it.
DateForm ReadFixedForm(const std::vector<DatePiece>& pieces, ImportDate& date)
{
    // 20240105 comes apart by division: 2024, then 202401 % 100 = 1, then 5. FORM_FIXED says only
    // that the places are known; ParseImportDate still checks the date itself.
    if (pieces.size() == 1) {
        const DatePiece& p = pieces[0];
        if (p.m_Digits != 8)
            return FORM_INVALID;
        date.m_Year = p.m_Value / 10000;
        date.m_Month = p.m_Value / 100 % 100;
        date.m_Day = p.m_Value % 100;
        return FORM_FIXED;
    }
    if (pieces.size() != 3)
        return FORM_INVALID;
    int names = 0;
    for (const DatePiece& p : pieces) {
        if (p.m_Digits == 0)
            ++names;
    }
    if (names > 1)
        return FORM_INVALID;
    if (names == 1) {
        // 5 Jan 2024, Jan 5 2024, 2024 Jan 5
        if (pieces[1].m_Digits == 0) {
            // Only four digits make the first piece the year, so "24 Jan 05" is 24 January 2005.
            bool yearFirst = pieces[0].m_Digits == 4;
            date.m_Day = yearFirst ? pieces[2].m_Value : pieces[0].m_Value;
            date.m_Year = YearFrom(yearFirst ? pieces[0] : pieces[2]);
            if ((yearFirst ? pieces[2] : pieces[0]).m_Digits > 2)
                return FORM_INVALID;
        } else if (pieces[0].m_Digits == 0) {
            if (pieces[1].m_Digits > 2)
                return FORM_INVALID;
            date.m_Day = pieces[1].m_Value;
            date.m_Year = YearFrom(pieces[2]);
        } else {
            return FORM_INVALID;
        }
        date.m_Month = pieces[0].m_Digits == 0 ? pieces[0].m_Value : pieces[1].m_Value;
        return FORM_FIXED;
    }
    // The order chosen for the file has no say here: 2024-05-01 is 1 May even under
    // DATE_ORDER_YDM.
    if (pieces[0].m_Digits == 4) {
        // 2024-01-05: a year written first is followed by month and day.
        if (pieces[1].m_Digits > 2 || pieces[2].m_Digits > 2)
            return FORM_INVALID;
        date.m_Year = pieces[0].m_Value;
        date.m_Month = pieces[1].m_Value;
        date.m_Day = pieces[2].m_Value;
        return FORM_FIXED;
    }
    return FORM_ORDERED;
}

// The three numbers read in the given order.
bool ReadOrdered(const std::vector<DatePiece>& pieces, DateOrder order, ImportDate& date)
{
    // Each row gives the places of year, month and day for one DateOrder, so the rows must follow
    // the enum's values: {2, 0, 1} is month, day, year.
    static const int positions[DATE_ORDER_COUNT][3] = {
        // year, month, day
        {2, 0, 1},
        {2, 1, 0},
        {0, 1, 2},
        {0, 2, 1},
    };
    const int* at = positions[order];
    for (int k = 0; k < 3; ++k) {
        const DatePiece& p = pieces[k];
        if (k == at[0]) {
            // A one-digit year passes only in last place, as in 1/5/4 for 2004.
            if (p.m_Digits != 2 && p.m_Digits != 4 && !(p.m_Digits == 1 && k == 2))
                return false;
        } else if (p.m_Digits > 2 || p.m_AfterApostrophe) {
            // An apostrophe marks a year, so 1/5'24 cannot be read with the year first.
            return false;
        }
    }
    date.m_Year = YearFrom(pieces[at[0]]);
    date.m_Month = pieces[at[1]].m_Value;
    date.m_Day = pieces[at[2]].m_Value;
    return IsValidImportDate(date);
}

} // namespace

bool IsValidImportDate(const ImportDate& date)
{
    if (date.m_Year < IMPORT_FIRST_YEAR || date.m_Year > IMPORT_LAST_YEAR)
        return false;
    if (date.m_Month < 1 || date.m_Month > 12)
        return false;
    return date.m_Day >= 1 && date.m_Day <= MonthLength(date.m_Month, date.m_Year);
}

// Needs a valid date. 5 March 2024 gives 5 + 31 + 29 = 65.
int DayOfYear(const ImportDate& date)
{
    int day = date.m_Day;
    for (int m = 1; m < date.m_Month; ++m)
        day += MonthLength(m, date.m_Year);
    return day;
}

int64_t DayNumber(int year, int dayOfYear)
{
    int64_t y = year - 1;
    // Counts the days of the full years before, with their Gregorian leap days, so 1 January of
    // year 1 is 1. 31 December 2023 gives 738885 and 1 January 2024 gives 738886, one apart across
    // the year's end.
    return y * 365 + y / 4 - y / 100 + y / 400 + dayOfYear;
}

// Fills the eight digits from the back, padding with zeros: 5 January 2024 gives "20240105", so
// keys of valid dates compare as text in date order. The remainders and the floor of 0 keep each
// part within its own places.
void WriteDateKey(const ImportDate& date, char (&key)[9])
{
    int parts[3] = {date.m_Year % 10000, date.m_Month % 100, date.m_Day % 100};
    int widths[3] = {4, 2, 2};
    int at = 8;
    for (int p = 2; p >= 0; --p) {
        int value = parts[p] < 0 ? 0 : parts[p];
        for (int k = 0; k < widths[p]; ++k, value /= 10)
            key[--at] = static_cast<char>('0' + value % 10);
    }
    key[8] = '\0';
}

// Only the first eight characters make the date: a time or zone after them does not shift it.
bool ParseOfxDate(const std::string& text, ImportDate& date)
{
    if (text.size() < 8)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (!IsDigit(text[i]))
            return false;
    }
    if (text.size() > 8 && IsDigit(text[8]) && text.size() < 10)
        return false;   // nine digits are not a date and a time
    auto number = [&](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    date.m_Year = number(0, 4);
    date.m_Month = number(4, 2);
    date.m_Day = number(6, 2);
    return IsValidImportDate(date);
}

DateOrder FallbackDateOrder(int dateFormat)
{
    // The program's format indexes follow the same order of the three numbers.
    return (dateFormat >= 0 && dateFormat < DATE_ORDER_COUNT) ? static_cast<DateOrder>(dateFormat) : DATE_ORDER_MDY;
}

DateOrder DecideDateOrder(const std::vector<std::string>& texts, DateOrder fallback)
{
    int readable[DATE_ORDER_COUNT] = {};
    int ordered = 0;
    std::vector<DatePiece> pieces;
    for (const std::string& text : texts) {
        ImportDate date;
        // Texts that fix their own form say nothing about the order, so they are not counted.
        if (!SplitDate(text, pieces) || ReadFixedForm(pieces, date) != FORM_ORDERED)
            continue;
        ++ordered;
        for (int order = 0; order < DATE_ORDER_COUNT; ++order) {
            if (ReadOrdered(pieces, static_cast<DateOrder>(order), date))
                ++readable[order];
        }
    }
    // After the fallback, the year-last order with the same sense of day and month, since
    // banks write the year last; the year-first orders come last.
    static const DateOrder preferences[DATE_ORDER_COUNT][DATE_ORDER_COUNT] = {
        {DATE_ORDER_MDY, DATE_ORDER_DMY, DATE_ORDER_YMD, DATE_ORDER_YDM},
        {DATE_ORDER_DMY, DATE_ORDER_MDY, DATE_ORDER_YDM, DATE_ORDER_YMD},
        {DATE_ORDER_YMD, DATE_ORDER_MDY, DATE_ORDER_DMY, DATE_ORDER_YDM},
        {DATE_ORDER_YDM, DATE_ORDER_DMY, DATE_ORDER_MDY, DATE_ORDER_YMD},
    };
    const DateOrder* preference = preferences[fallback];
    DateOrder best = preference[0];
    for (int i = 1; i < DATE_ORDER_COUNT; ++i) {
        // Strictly more, so a tie stays with the earlier preference. With MDY as the fallback,
        // 01/05/24 and 13/05/24 count 1 for MDY and 2 for DMY; DMY wins even if YMD reads both
        // too. With no texts the fallback stands.
        if (readable[preference[i]] > readable[best])
            best = preference[i];
    }
    return best;
}

// Keeps to the order given: under MDY, 13/05/24 is refused, not read as 13 May.
bool ParseImportDate(const std::string& text, DateOrder order, ImportDate& date)
{
    std::vector<DatePiece> pieces;
    if (!SplitDate(text, pieces))
        return false;
    DateForm form = ReadFixedForm(pieces, date);
    if (form == FORM_FIXED)
        return IsValidImportDate(date);
    // Under YMD, 01/05/2024 is read as MDY, 5 January; without the switch ReadOrdered would refuse
    // four digits in the day's place.
    if (form == FORM_ORDERED) {
        // A year of four digits written last leaves only day and month to the order.
        if (pieces[2].m_Digits == 4 && (order == DATE_ORDER_YMD || order == DATE_ORDER_YDM))
            order = order == DATE_ORDER_YMD ? DATE_ORDER_MDY : DATE_ORDER_DMY;
        return ReadOrdered(pieces, order, date);
    }
    return false;
}
