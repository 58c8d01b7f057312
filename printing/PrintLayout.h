// The printed register laid out as pages: which transactions go on which page, and every
// text with its column, its line and its place in device pixels. Portable: the sizes of
// the page and of the fonts come in measured on the device, and the page renderer draws
// what this produces.
#pragma once

#include "dates/DateValue.h"
#include "transactions/TransactionList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Point sizes of the printout's fonts (all "Arial").
constexpr int PRINT_TITLE_POINTS = 12;     // the account name, bold
constexpr int PRINT_BODY_POINTS = 10;      // everything else; column headings in bold

enum PrintFont {
    PRINT_FONT_TITLE = 0,
    PRINT_FONT_BODY = 1,
    PRINT_FONT_BOLD = 2,
};
constexpr int PRINT_FONT_COUNT = 3;

enum PrintAlign {
    PRINT_ALIGN_LEFT = 0,      // x is the left edge of the text
    PRINT_ALIGN_RIGHT = 1,     // x is the right edge
};

// Where a text stands: a column of the register, or the left or right end of a heading line.
enum PrintColumn {
    RECONCILE_COL = 0,
    DATE_COL = 1,
    NUM_COL = 2,
    DESCRIPTION_COL = 3,
    PAYMENT_COL = 4,
    DEPOSIT_COL = 5,
    BALANCE_COL = 6,
    HEADING_LEFT_COL = 7,
    HEADING_RIGHT_COL = 8,
};

// The printable area and the font sizes, as the device reports them.
struct PageGeometry {
    int m_Width = 0;            // printable width in device pixels (HORZRES)
    int m_Height = 0;           // printable height (VERTRES)
    int m_DpiX = 0;             // LOGPIXELSX
    int m_DpiY = 0;             // LOGPIXELSY
    int m_OffsetX = 0;          // paper edge to printable area (PHYSICALOFFSETX)
    int m_OffsetY = 0;          // PHYSICALOFFSETY
    int m_LineHeight = 0;       // body and bold fonts: tmHeight + tmExternalLeading
    int m_TitleLineHeight = 0;  // title font
    int m_AverageCharWidth = 0; // body font's tmAveCharWidth: the space between columns
};

// Width in device pixels of a text drawn in one of the printout's fonts.
using TextMeasure = std::function<int(PrintFont font, const std::string& text)>;

// What to print: every transaction, or those dated from m_FromKey to m_ToKey (yyyymmdd,
// both included).
struct PrintRange {
    bool m_All = true;
    char m_FromKey[DATE_KEY_SIZE] = {};
    char m_ToKey[DATE_KEY_SIZE] = {};
};

struct PrintRequest {
    std::string m_AccountName;
    std::string m_Institution;      // "Financial Institution" of the account information
    std::string m_AccountNumber;    // "Account #"
    PrintRange m_Range;
    int m_DateFormat = DATE_FORMAT_MDY;
    char m_TodayKey[DATE_KEY_SIZE] = {};
    const TransactionList* m_Transactions = nullptr;   // register order; null: none
};

struct PrintText {
    PrintColumn m_Column;
    int m_Line;                 // line of the page, counted from 0 at the top, blank lines too
    int m_X;                    // device pixels inside the printable area; see m_Align
    int m_Y;                    // top of the text
    PrintAlign m_Align;
    PrintFont m_Font;
    std::string m_Text;
};

// A horizontal rule from m_Left to m_Right at m_Y.
struct PrintRule {
    int m_Left;
    int m_Right;
    int m_Y;
};

struct PrintPage {
    std::vector<PrintText> m_Texts;     // in reading order: top to bottom, left to right
    std::vector<PrintRule> m_Rules;
    int m_FirstTransaction = 0;         // index among the printed transactions
    int m_TransactionCount = 0;
    bool m_HasTotals = false;
};

struct PrintDocument {
    std::vector<PrintPage> m_Pages;     // never empty
    int m_TransactionCount = 0;         // transactions in the range
    int64_t m_PaymentCents = 0;         // totals of the range, in whole cents
    int64_t m_DepositCents = 0;
    double m_BalanceForward = 0.0;      // running balance before the first printed line
    double m_EndingBalance = 0.0;       // running balance after the last printed line
};

// Lays out the printout: on every page the heading (account name, range, date printed,
// "Page n of m") and the column headings; on the first page the Financial Institution and
// Account # when they are set; one line per transaction of the range in register order with
// its running balance over the whole register (All view); for a date range first a
// "Balance forward" line; after the last line the totals of the range and the ending balance.
PrintDocument LayOutPages(const PrintRequest& request, const PageGeometry& geometry, const TextMeasure& measure);

// The text itself when it is at most width pixels wide, else its longest beginning that
// fits with "..." after it (trailing spaces dropped), else as much of "..." as fits.
std::string FitText(const std::string& text, int width, PrintFont font, const TextMeasure& measure);

// Whole cents as the register shows money: two decimals, commas between thousands.
std::string FormatCents(int64_t cents);

// The date keys of the first and last dated transactions in register order, or empty keys.
void FindDateSpan(const TransactionList& list, char (&firstKey)[DATE_KEY_SIZE], char (&lastKey)[DATE_KEY_SIZE]);

// The page indexes in the order the sheets go to the printer when the program makes the
// copies itself: collated, one whole copy after the other; else each page copies times.
std::vector<int> SheetOrder(int pageCount, int copies, bool collated);

// Whether a record's date lies in the range (a record without a date only in the whole
// register).
bool IsInPrintRange(const TransactionRecord& record, const PrintRange& range);
