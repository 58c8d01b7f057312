/*
 * Turns the register into positioned texts and rules for each page, without drawing anything.
 * LayOutPages walks the transaction list once to collect body lines with their running balances,
 * MakeFrame fixes the margins and column edges from measured text widths, Paginate cuts the lines
 * into page slices, and a PageWriter per page appends the texts. Pagination predicts heights that
 * the writing step later uses up, so BodyTop, TotalsHeight and InfoLineCount must change together
 * with the y steps in LayOutPages. Text widths come through the TextMeasure callback, so the same
 * input and measure give the same pages on any device.
 */
#include "printing/PrintLayout.h"

#include "transactions/Amount.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace {

const char ELLIPSIS[] = "...";

// The widest texts each fixed column must hold, beside its heading.
const char WIDEST_DATE[] = "00/00/00";
// The sample texts are measured, never printed; they set the least width of their columns.
const char WIDEST_NUMBER[] = "0000";
const char WIDEST_AMOUNT[] = "999,999.99";
const char WIDEST_BALANCE[] = "-9,999,999.99";
// Measured beside WIDEST_BALANCE because an asterisk and a digit need not be equally wide in a
// proportional font.
const char WIDEST_OVERFLOW[] = "-*,***,***.**";

// Indexed by PrintColumn, so the order must match RECONCILE_COL to BALANCE_COL.
const char* const COLUMN_HEADINGS[] = {"R", "Date", "Num", "Description", "Payment", "Deposit", "Balance"};
constexpr int REGISTER_COLUMNS = 7;

// One printed line of the body: a transaction, or the balance carried into a date range.
struct BodyLine {
    // Points into the caller's transaction list, which must stay unchanged while the pages are
    // laid out.
    const TransactionRecord* m_Record;   // null: the balance forward
    double m_Balance;
};

// A run of body lines for one page. The count is 0 for an empty register and for a page that holds
// just the totals.
struct PageSlice {
    size_t m_First;         // first body line
    size_t m_Count;
    bool m_HasTotals;
};

// Where everything goes on a page, in device pixels of the printable area.
struct Frame {
    int m_Left;
    int m_Right;
    int m_Top;
    int m_Bottom;
    int m_Line;             // body line height
    int m_TitleLine;
    int m_Gap;              // space between columns
    int m_ColumnLeft[REGISTER_COLUMNS];
    int m_ColumnRight[REGISTER_COLUMNS];
};

// Record fields have a fixed width and may fill it without a terminator, so the length is bounded
// by the field size.
std::string FieldText(const char* field, size_t width)
{
    return std::string(field, strnlen(field, width));
}

// Account information texts stand on one line: line breaks and other control characters
// become spaces.
std::string OneLine(const std::string& text)
{
    std::string line = text;
    for (char& c : line) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and
        // accented letters would turn into spaces.
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    }
    return line;
}

// A zero amount becomes an empty text, which PageWriter drops, so a payment line leaves its
// deposit cell blank.
std::string RegisterAmount(double amount)
{
    if (amount == 0.0)
        return std::string();
    char text[AMOUNT_TEXT_SIZE];
    FormatAmount(amount, text);
    return InsertThousandsCommas(text);
}

// Unlike RegisterAmount, a zero is formatted too: a balance of nothing is still a balance.
std::string RegisterBalance(double balance)
{
    char text[AMOUNT_TEXT_SIZE];
    FormatBalance(balance, text);
    return InsertThousandsCommas(text);
}

std::string DateText(const DateValue& dates, const char* key)
{
    return std::string(dates.KeyToText(key));
}

int Widest(const TextMeasure& measure, PrintFont font, std::initializer_list<const char*> texts)
{
    int widest = 0;
    for (const char* text : texts)
        widest = std::max(widest, measure(font, text));
    return widest;
}

// Computes the one frame shared by all pages. The fixed columns take their measured widths from
// both sides, and the description gets what is left between them.
Frame MakeFrame(const PageGeometry& geometry, const TextMeasure& measure)
{
    Frame f = {};
    // At least 1, because Paginate divides by the line height.
    f.m_Line = std::max(1, geometry.m_LineHeight);
    f.m_TitleLine = std::max(1, geometry.m_TitleLineHeight);
    f.m_Gap = std::max(1, geometry.m_AverageCharWidth);
    // Half an inch from each edge of the paper, where the printable area allows it.
    const int marginX = std::max(0, geometry.m_DpiX / 2 - geometry.m_OffsetX);
    // The offset is the strip the printer cannot reach. At 600 dpi with an offset of 100 the
    // margin is 300 - 100 = 200 pixels; with an offset above 300 it is 0.
    const int marginY = std::max(0, geometry.m_DpiY / 2 - geometry.m_OffsetY);
    f.m_Left = marginX;
    f.m_Right = std::max(f.m_Left + 1, geometry.m_Width - marginX);
    f.m_Top = marginY;
    f.m_Bottom = std::max(f.m_Top + 1, geometry.m_Height - marginY);

    int width[REGISTER_COLUMNS] = {};
    for (int c = 0; c < REGISTER_COLUMNS; ++c)
        width[c] = measure(PRINT_FONT_BOLD, COLUMN_HEADINGS[c]);
    width[RECONCILE_COL] = std::max(width[RECONCILE_COL], measure(PRINT_FONT_BODY, "R"));
    width[DATE_COL] = std::max(width[DATE_COL], measure(PRINT_FONT_BODY, WIDEST_DATE));
    width[NUM_COL] = std::max(width[NUM_COL], measure(PRINT_FONT_BODY, WIDEST_NUMBER));
    // Measured in bold, the font of the totals, although the transaction lines above them use the
    // body font.
    width[PAYMENT_COL] = std::max(width[PAYMENT_COL], Widest(measure, PRINT_FONT_BOLD, {WIDEST_AMOUNT}));
    width[DEPOSIT_COL] = std::max(width[DEPOSIT_COL], Widest(measure, PRINT_FONT_BOLD, {WIDEST_AMOUNT}));
    width[BALANCE_COL] =
        std::max(width[BALANCE_COL], Widest(measure, PRINT_FONT_BOLD, {WIDEST_BALANCE, WIDEST_OVERFLOW}));

    // The three left columns are placed from the left margin: starting at 200 with a width of 30
    // and a gap of 20, the first spans 200 to 230 and the second starts at 250.
    int x = f.m_Left;
    for (int c = RECONCILE_COL; c <= NUM_COL; ++c) {
        f.m_ColumnLeft[c] = x;
        f.m_ColumnRight[c] = x + width[c];
        x += width[c] + f.m_Gap;
    }
    f.m_ColumnLeft[DESCRIPTION_COL] = x;
    x = f.m_Right;
    // The money columns are placed from the right margin inwards, so x ends one gap to the left of
    // the payment column, which is the description's right edge. On a very narrow page that edge
    // can lie left of the description's start; FitText then gets a negative width and returns an
    // empty text.
    for (int c = BALANCE_COL; c >= PAYMENT_COL; --c) {
        f.m_ColumnRight[c] = x;
        f.m_ColumnLeft[c] = x - width[c];
        x -= width[c] + f.m_Gap;
    }
    f.m_ColumnRight[DESCRIPTION_COL] = x;
    return f;
}

// Must test the same fields as the first-page heading in LayOutPages, or the first page's body
// would start elsewhere than Paginate assumed.
int InfoLineCount(const PrintRequest& request)
{
    return (request.m_Institution.empty() ? 0 : 1) + (request.m_AccountNumber.empty() ? 0 : 1);
}

// Top of the first body line: below the title, the range line, the first page's account
// information, a blank line, the column headings and the rule under them.
int BodyTop(const Frame& f, int infoLines)
{
    // With a top of 200, a title line of 50 and body lines of 40, two information lines give 200 +
    // 50 + 40 * 5 + 20 = 470; a later page gives 390.
    return f.m_Top + f.m_TitleLine + f.m_Line * (1 + infoLines + 2) + f.m_Line / 2;
}

// Half a line for the rule and two lines of text, the same steps LayOutPages takes when it writes
// the totals.
int TotalsHeight(const Frame& f)
{
    return f.m_Line / 2 + 2 * f.m_Line;
}

// Fills pages greedily and returns at least one slice, even for no lines. With a bottom of 1000,
// body tops of 470 and 390 and lines of 40, the first page holds 13 lines and later ones 15. So 30
// lines split into 13, 15 and 2 with the totals below the last 2, while 28 lines fill two pages
// and push the totals onto a third.
std::vector<PageSlice> Paginate(size_t lineCount, const Frame& f, int firstPageInfoLines)
{
    std::vector<PageSlice> pages;
    size_t next = 0;
    for (;;) {
        const int bodyTop = BodyTop(f, pages.empty() ? firstPageInfoLines : 0);
        // At least one line a page, even if it does not fit; with a capacity of 0 the loop would
        // never advance.
        const size_t capacity = static_cast<size_t>(std::max(1, (f.m_Bottom - bodyTop) / f.m_Line));
        const size_t count = std::min(capacity, lineCount - next);
        pages.push_back(PageSlice{next, count, false});
        next += count;
        if (next < lineCount)
            continue;
        // The totals follow the last line, on a page of their own when they do not fit
        // below it; a page holding nothing else takes them whatever its size.
        const int room = f.m_Bottom - (bodyTop + static_cast<int>(count) * f.m_Line);
        // A count of 0 here means there were no body lines at all, so another page would gain
        // nothing.
        if (room >= TotalsHeight(f) || count == 0)
            pages.back().m_HasTotals = true;
        else
            pages.push_back(PageSlice{next, 0, true});
        return pages;
    }
}

// Appends to one page by reference. LayOutPages makes a new writer for each page, since adding a
// page to the vector may move the earlier ones.
class PageWriter {
public:
    PageWriter(PrintPage& page, const Frame& frame, const TextMeasure& measure)
        : m_Page(page), m_Frame(frame), m_Measure(measure)
    {
    }

    void Left(PrintColumn column, int line, int x, int y, PrintFont font, const std::string& text)
    {
        if (!text.empty())
            m_Page.m_Texts.push_back(PrintText{column, line, x, y, PRINT_ALIGN_LEFT, font, text});
    }
    void Right(PrintColumn column, int line, int x, int y, PrintFont font, const std::string& text)
    {
        if (!text.empty())
            m_Page.m_Texts.push_back(PrintText{column, line, x, y, PRINT_ALIGN_RIGHT, font, text});
    }
    // A text in a register column: texts are cut to the column's width, money is never cut
    // and stands right-aligned.
    void InColumn(PrintColumn column, int line, int y, PrintFont font, const std::string& text)
    {
        // Relies on the money columns coming last in the register part of PrintColumn. The two
        // heading columns have no entry in the frame's edges and must not be passed here.
        if (column >= PAYMENT_COL) {
            Right(column, line, m_Frame.m_ColumnRight[column], y, font, text);
            return;
        }
        const int width = m_Frame.m_ColumnRight[column] - m_Frame.m_ColumnLeft[column];
        Left(column, line, m_Frame.m_ColumnLeft[column], y, font, FitText(text, width, font, m_Measure));
    }
    // A heading line: a text at the left margin, cut so that it keeps clear of the one at
    // the right margin.
    void HeadingLine(int line, int y, PrintFont leftFont, const std::string& left, const std::string& right)
    {
        // The right text is measured in the body font because it is drawn in it, whatever font the
        // left one has. Two gaps keep them apart.
        const int rightWidth = right.empty() ? 0 : m_Measure(PRINT_FONT_BODY, right) + 2 * m_Frame.m_Gap;
        const int width = m_Frame.m_Right - m_Frame.m_Left - rightWidth;
        Left(HEADING_LEFT_COL, line, m_Frame.m_Left, y, leftFont, FitText(left, width, leftFont, m_Measure));
        Right(HEADING_RIGHT_COL, line, m_Frame.m_Right, y, PRINT_FONT_BODY, right);
    }
    void Rule(int y) { m_Page.m_Rules.push_back(PrintRule{m_Frame.m_Left, m_Frame.m_Right, y}); }

private:
    PrintPage& m_Page;
    const Frame& m_Frame;
    const TextMeasure& m_Measure;
};

} // namespace

std::string FitText(const std::string& text, int width, PrintFont font, const TextMeasure& measure)
{
    if (measure(font, text) <= width)
        return text;
    const std::string dots = ELLIPSIS;
    if (measure(font, dots) > width) {
        std::string part;
        // Not even the dots fit: as many as possible are kept, possibly none.
        while (part.size() < dots.size() && measure(font, part + '.') <= width)
            part += '.';
        return part;
    }
    auto cut = [&](size_t length) {
        std::string head = text.substr(0, length);
        while (!head.empty() && head.back() == ' ')
            head.pop_back();
        return head + dots;
    };
    // The widest fitting beginning: the width of cut(n) never shrinks as n grows.
    size_t fits = 0;
    // Binary search between a length known to fit (0, just the dots) and one treated as too wide
    // (the whole text). For 10 characters of which 6 fit with the dots, it tries 5, 7 and 6 and
    // returns cut(6).
    size_t tooWide = text.size();
    while (tooWide - fits > 1) {
        const size_t middle = fits + (tooWide - fits) / 2;
        if (measure(font, cut(middle)) <= width)
            fits = middle;
        else
            tooWide = middle;
    }
    return cut(fits);
}

std::string FormatCents(int64_t cents)
{
    const bool negative = cents < 0;
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose positive
    // counterpart does not fit in the signed type.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    std::string whole = std::to_string(magnitude / 100);
    // Commas go in from the right, so the positions still to come do not shift. For -1234567
    // cents, whole goes from 12345 to 12,345 and the result is -12,345.67.
    for (size_t i = whole.size(); i > 3; i -= 3)
        whole.insert(i - 3, 1, ',');
    const unsigned fraction = static_cast<unsigned>(magnitude % 100);
    std::string text = negative ? "-" : "";
    text += whole;
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    return text;
}

// Takes the dates in list order and does not compare them, so the span is the earliest and latest
// date just when the list is sorted by date.
void FindDateSpan(const TransactionList& list, char (&firstKey)[DATE_KEY_SIZE], char (&lastKey)[DATE_KEY_SIZE])
{
    firstKey[0] = '\0';
    lastKey[0] = '\0';
    for (const TransactionNode* node = list.m_Head; node; node = node->next) {
        const char* key = node->record->dateKey;
        if (key[0] == '\0')
            continue;
        // The first key is set once; the last key is overwritten by each later dated record. With
        // a single dated record both are equal.
        if (firstKey[0] == '\0') {
            std::memcpy(firstKey, key, DATE_KEY_SIZE - 1);
            firstKey[DATE_KEY_SIZE - 1] = '\0';
        }
        std::memcpy(lastKey, key, DATE_KEY_SIZE - 1);
        lastKey[DATE_KEY_SIZE - 1] = '\0';
    }
}

// For 2 pages and 3 copies, collated gives 0 1 0 1 0 1 and uncollated 0 0 0 1 1 1. No pages or no
// copies give an empty list.
std::vector<int> SheetOrder(int pageCount, int copies, bool collated)
{
    std::vector<int> sheets;
    if (pageCount <= 0 || copies <= 0)
        return sheets;
    sheets.reserve(static_cast<size_t>(pageCount) * static_cast<size_t>(copies));
    for (int outer = 0; outer < (collated ? copies : pageCount); ++outer) {
        for (int inner = 0; inner < (collated ? pageCount : copies); ++inner)
            sheets.push_back(collated ? inner : outer);
    }
    return sheets;
}

bool IsInPrintRange(const TransactionRecord& record, const PrintRange& range)
{
    if (range.m_All)
        return true;
    const char* key = record.dateKey;
    constexpr size_t digits = DATE_KEY_SIZE - 1;
    // Keys are yyyymmdd, so comparing them as text orders them by date. A range whose start lies
    // after its end matches nothing.
    return key[0] != '\0' && std::strncmp(key, range.m_FromKey, digits) >= 0 &&
           std::strncmp(key, range.m_ToKey, digits) <= 0;
}

PrintDocument LayOutPages(const PrintRequest& request, const PageGeometry& geometry, const TextMeasure& measure)
{
    PrintDocument document;
    DateValue dates;
    dates.SetFormat(request.m_DateFormat);
    const PrintRange& range = request.m_Range;

    // The running balance over the whole register, as the All view shows it, so that the
    // first printed line carries everything above it.
    std::vector<BodyLine> lines;
    // Holds the place of the balance forward line; its amount is known after the walk and filled
    // in then.
    if (!range.m_All)
        lines.push_back(BodyLine{nullptr, 0.0});
    bool printedAny = false;
    double running = 0.0;
    for (const TransactionNode* node = request.m_Transactions ? request.m_Transactions->m_Head : nullptr; node;
         node = node->next) {
        const TransactionRecord& record = *node->record;
        const double before = running;
        // Records outside the range are added too, otherwise the printed balances would not match
        // the whole register.
        running = SnapBalance(record.deposit - record.payment + running);
        if (IsInPrintRange(record, range)) {
            // The first printed record settles the balance forward as the balance just before it,
            // including any record above it that lies outside the range.
            if (!printedAny)
                document.m_BalanceForward = before;
            printedAny = true;
            lines.push_back(BodyLine{&record, running});
            document.m_EndingBalance = running;
            // Totals are summed in whole cents, so they do not gather the rounding errors of
            // adding doubles.
            document.m_PaymentCents = AddCents(document.m_PaymentCents, ToCents(record.payment));
            document.m_DepositCents = AddCents(document.m_DepositCents, ToCents(record.deposit));
            ++document.m_TransactionCount;
        } else if (!printedAny && !range.m_All &&
                   std::strncmp(record.dateKey, range.m_FromKey, DATE_KEY_SIZE - 1) < 0) {
            // Provisional, for a range that matches nothing: it follows the records dated before
            // the range, and undated ones, whose empty key compares lower. With a deposit of 100
            // before the range and a payment of 30 after it, both the balance forward and the
            // ending balance are 100.
            document.m_BalanceForward = running;
        }
    }
    if (!printedAny)
        document.m_EndingBalance = document.m_BalanceForward;
    if (!range.m_All)
        lines.front().m_Balance = document.m_BalanceForward;

    const Frame frame = MakeFrame(geometry, measure);
    const int infoLines = InfoLineCount(request);
    // Pages are cut before any heading is written, because each heading shows the total page
    // count.
    const std::vector<PageSlice> slices = Paginate(lines.size(), frame, infoLines);

    const std::string rangeText =
        range.m_All ? std::string("All transactions")
                    : "From " + DateText(dates, range.m_FromKey) + " to " + DateText(dates, range.m_ToKey);
    const std::string printedText = "Printed " + DateText(dates, request.m_TodayKey);
    const std::string pageCount = std::to_string(slices.size());

    for (size_t p = 0; p < slices.size(); ++p) {
        const PageSlice& slice = slices[p];
        document.m_Pages.emplace_back();
        PrintPage& page = document.m_Pages.back();
        PageWriter writer(page, frame, measure);

        // The line number and y advance together; the half-line spaces around rules move y alone.
        int line = 0;
        int y = frame.m_Top;
        writer.HeadingLine(line++, y, PRINT_FONT_TITLE, OneLine(request.m_AccountName),
                           "Page " + std::to_string(p + 1) + " of " + pageCount);
        y += frame.m_TitleLine;
        writer.HeadingLine(line++, y, PRINT_FONT_BODY, rangeText, printedText);
        y += frame.m_Line;
        if (p == 0) {
            if (!request.m_Institution.empty()) {
                writer.HeadingLine(line++, y, PRINT_FONT_BODY,
                                   "Financial Institution: " + OneLine(request.m_Institution), "");
                y += frame.m_Line;
            }
            if (!request.m_AccountNumber.empty()) {
                writer.HeadingLine(line++, y, PRINT_FONT_BODY, "Account #: " + OneLine(request.m_AccountNumber), "");
                y += frame.m_Line;
            }
        }
        ++line;
        y += frame.m_Line;
        for (int c = 0; c < REGISTER_COLUMNS; ++c)
            writer.InColumn(static_cast<PrintColumn>(c), line, y, PRINT_FONT_BOLD, COLUMN_HEADINGS[c]);
        ++line;
        y += frame.m_Line;
        writer.Rule(y + frame.m_Line / 4);
        y += frame.m_Line / 2;

        int transactionsHere = 0;
        for (size_t i = slice.m_First; i < slice.m_First + slice.m_Count; ++i) {
            const BodyLine& body = lines[i];
            if (body.m_Record) {
                const TransactionRecord& r = *body.m_Record;
                if (transactionsHere++ == 0)
                    page.m_FirstTransaction = static_cast<int>(i) - (range.m_All ? 0 : 1);
                writer.InColumn(RECONCILE_COL, line, y, PRINT_FONT_BODY, IsReconciled(r) ? "R" : "");
                writer.InColumn(DATE_COL, line, y, PRINT_FONT_BODY, DateText(dates, r.dateKey));
                writer.InColumn(NUM_COL, line, y, PRINT_FONT_BODY, FieldText(r.numberText, sizeof r.numberText));
                writer.InColumn(DESCRIPTION_COL, line, y, PRINT_FONT_BODY,
                                FieldText(r.description, sizeof r.description));
                writer.InColumn(PAYMENT_COL, line, y, PRINT_FONT_BODY, RegisterAmount(r.payment));
                writer.InColumn(DEPOSIT_COL, line, y, PRINT_FONT_BODY, RegisterAmount(r.deposit));
            } else {
                writer.InColumn(DESCRIPTION_COL, line, y, PRINT_FONT_BODY, "Balance forward");
            }
            writer.InColumn(BALANCE_COL, line, y, PRINT_FONT_BODY, RegisterBalance(body.m_Balance));
            ++line;
            y += frame.m_Line;
        }
        page.m_TransactionCount = transactionsHere;
        // A page without transactions gets the index just past the last one.
        if (transactionsHere == 0)
            page.m_FirstTransaction = document.m_TransactionCount;

        if (slice.m_HasTotals) {
            page.m_HasTotals = true;
            writer.Rule(y + frame.m_Line / 4);
            y += frame.m_Line / 2;
            writer.InColumn(DESCRIPTION_COL, line, y, PRINT_FONT_BOLD, "Total payments and deposits");
            // FormatCents writes a zero total as 0.00, where RegisterAmount would leave the cell
            // empty.
            writer.InColumn(PAYMENT_COL, line, y, PRINT_FONT_BOLD, FormatCents(document.m_PaymentCents));
            writer.InColumn(DEPOSIT_COL, line, y, PRINT_FONT_BOLD, FormatCents(document.m_DepositCents));
            ++line;
            y += frame.m_Line;
            writer.InColumn(DESCRIPTION_COL, line, y, PRINT_FONT_BOLD, "Ending balance");
            writer.InColumn(BALANCE_COL, line, y, PRINT_FONT_BOLD, RegisterBalance(document.m_EndingBalance));
        }
    }
    return document;
}
