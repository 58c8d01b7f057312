/*
 * Works out how a CSV text is laid out from a sample of its first rows, and judges whether a
 * layout can be used. GuessCsvMapping settles the delimiter, the first row of the table and then
 * counts what each column holds; from names and counts it assigns the date first, then the
 * amounts, the sign, and last the number, memo and description, because each step leaves out
 * columns taken earlier. Where the delimiter, date or amounts cannot be found it returns a default
 * mapping. IsUsableCsvMapping holds the rules for a mapping, and both the test for CSV content and
 * the test of a mapping against a text depend on it.
 */
#include "import/CsvMapping.h"

#include "import/CsvRows.h"
#include "import/ImportText.h"
#include "import/StatementText.h"

#include <cctype>

namespace {

// Rows read to guess from.
constexpr size_t GUESS_ROWS = 200;

// What a header name suggests. For dates and amounts it is checked against the cells before it is
// used; number, memo and description are taken on the name alone.
enum ColumnRole {
    ROLE_NONE,
    ROLE_IGNORE,    // a running balance
    ROLE_DATE,
    ROLE_DEBIT,
    ROLE_CREDIT,
    ROLE_AMOUNT,
    ROLE_NUMBER,
    ROLE_MEMO,
    ROLE_DESCRIPTION,
};

// Trims as well, so that IsOneOf can compare whole names and words.
std::string Lower(const std::string& text)
{
    std::string lower;
    for (char c : Trim(text))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool Has(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

// Matches the whole text, for words too short to search for: "in" would also be found in
// "posting".
bool IsOneOf(const std::string& text, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (text == word)
            return true;
    }
    return false;
}

// Matches anywhere in the text, so "date" also finds "value date".
bool HasAnyOf(const std::string& text, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (Has(text, word))
            return true;
    }
    return false;
}

// What a column's name says it holds.
ColumnRole RoleFromName(const std::string& name)
{
    std::string n = Lower(name);
    if (n.empty())
        return ROLE_NONE;
    // A running balance is never the amount, nor a fee beside the gross and net amounts.
    if (HasAnyOf(n, {"balance", "saldo", "solde", "kontostand"}) || IsOneOf(n, {"fee", "fees"}))
        return ROLE_IGNORE;
    // The first match decides, so the order of these tests matters: "Updated balance" contains
    // "date" but has already been ignored, "Payment date" is a date, and "Debit amount" is a debit
    // rather than an amount.
    if (HasAnyOf(n, {"date", "datum", "fecha", "posted", "buchungstag"}))
        return ROLE_DATE;
    if (HasAnyOf(n, {"debit", "withdrawal", "paid out", "money out", "soll", "charge"}) ||
        IsOneOf(n, {"out", "payment", "payments", "ausgang"}))
        return ROLE_DEBIT;
    // "Credit card" names a card, not money paid in.
    if ((Has(n, "credit") && !Has(n, "card")) || HasAnyOf(n, {"deposit", "paid in", "money in", "haben"}) ||
        IsOneOf(n, {"in", "receipts", "eingang"}))
        return ROLE_CREDIT;
    if (HasAnyOf(n, {"amount", "betrag", "importe", "montant", "bedrag"}) ||
        IsOneOf(n, {"value", "sum", "gross", "net"}))
        return ROLE_AMOUNT;
    // The exclusions keep out names such as "Checking account", which contains "check" but holds
    // no check numbers.
    if (!HasAnyOf(n, {"account", "card", "routing", "sort code", "iban"}) &&
        (HasAnyOf(n, {"check", "cheque", "chk"}) || IsOneOf(n, {"number", "no", "no.", "num", "#"})))
        return ROLE_NUMBER;
    if (HasAnyOf(n, {"memo", "note"}))
        return ROLE_MEMO;
    if (HasAnyOf(n, {"description", "payee", "details", "narrative", "merchant", "name", "text", "beschreibung",
                     "verwendungszweck", "reference", "transaction", "libell", "concepto"}))
        return ROLE_DESCRIPTION;
    return ROLE_NONE;
}

// The order of day, month and year is not settled yet when this is asked, so a text counts if any
// order can read it.
bool IsDateLike(const std::string& text)
{
    ImportDate date;
    for (int order = 0; order < DATE_ORDER_COUNT; ++order) {
        if (ParseImportDate(text, static_cast<DateOrder>(order), date))
            return true;
    }
    return false;
}

// Looks only for a digit from 1 to 9, which works with either decimal mark: "0.00" and "0,00" are
// zero, and so is a text without digits.
bool IsZeroAmount(const std::string& text)
{
    for (char c : text) {
        if (c >= '1' && c <= '9')
            return false;
    }
    return true;
}

// Counts over the trimmed cells of one column in the data rows. One cell may add to several
// counts; decimals and negatives are counted only among the amounts.
struct ColumnStats {
    int m_NonEmpty = 0;
    int m_Dates = 0;
    int m_Amounts = 0;
    int m_Decimals = 0;     // amounts with one or two decimals
    int m_Negatives = 0;
    int m_SignWords = 0;    // debit and credit words
    size_t m_Length = 0;    // total length of the non-empty cells
};

// The delimiter that splits the sample most evenly into two or more columns.
struct DelimiterChoice {
    char m_Delimiter = ',';
    int m_Columns = 0;
    int m_Rows = 0;
};

// Counts, for each delimiter, how many rows have each width, and takes the width shared by the
// most rows. On equal rows the wider split wins: lines like "31.12.2024;Shop;12,50" give three
// columns by semicolon and two by comma, so the semicolon is chosen. If the widths are equal too,
// the delimiter tried first stays. Without any row of two or more cells, m_Columns remains 0 and
// chosenRows is untouched.
DelimiterChoice ChooseDelimiter(const std::string& text, std::vector<CsvRow>& chosenRows)
{
    DelimiterChoice best;
    for (char delimiter : {'\t', ';', ','}) {
        std::vector<CsvRow> rows;
        SplitCsvRows(text, delimiter, GUESS_ROWS, rows, nullptr);
        // Indexed by the number of cells itself, hence the extra element.
        int counts[CSV_MAX_COLUMNS + 1] = {};
        for (const CsvRow& row : rows) {
            if (!IsBlankCsvRow(row) && row.m_Cells.size() >= 2 && row.m_Cells.size() <= CSV_MAX_COLUMNS)
                ++counts[row.m_Cells.size()];
        }
        for (int columns = 2; columns <= CSV_MAX_COLUMNS; ++columns) {
            bool better = counts[columns] > best.m_Rows ||
                          (counts[columns] == best.m_Rows && counts[columns] > 0 && columns > best.m_Columns);
            if (better) {
                best.m_Delimiter = delimiter;
                best.m_Columns = columns;
                best.m_Rows = counts[columns];
                chosenRows = rows;
            }
        }
    }
    return best;
}

bool RowHasDate(const CsvRow& row)
{
    for (const std::string& cell : row.m_Cells) {
        if (IsDateLike(Trim(cell)))
            return true;
    }
    return false;
}

// A header names the columns: no cell of it is a date or an amount with decimals, however
// many cells it has. A first row of data with a date that cannot be read is therefore
// still data, and its line is reported rather than passed over as a header.
bool IsHeaderRow(const CsvRow& row)
{
    for (const std::string& cell : row.m_Cells) {
        std::string text = Trim(cell);
        // An amount without a vote for a decimal mark does not rule out a header, so a name that
        // is merely a number is allowed.
        if (IsDateLike(text) || (LooksLikeAmount(text) && DecimalMarkVote(text) != VOTE_NONE))
            return false;
    }
    return true;
}

} // namespace

// A field added to CsvMapping must be added here too, or mappings that differ only in it compare
// equal.
bool operator==(const CsvMapping& a, const CsvMapping& b)
{
    return a.m_Delimiter == b.m_Delimiter && a.m_DecimalMark == b.m_DecimalMark && a.m_DateOrder == b.m_DateOrder &&
           a.m_HasHeader == b.m_HasHeader && a.m_SkipLines == b.m_SkipLines && a.m_ColumnCount == b.m_ColumnCount &&
           a.m_DateColumn == b.m_DateColumn && a.m_DescriptionColumn == b.m_DescriptionColumn &&
           a.m_AmountColumn == b.m_AmountColumn && a.m_DebitColumn == b.m_DebitColumn &&
           a.m_CreditColumn == b.m_CreditColumn && a.m_NumberColumn == b.m_NumberColumn &&
           a.m_MemoColumn == b.m_MemoColumn && a.m_AmountSign == b.m_AmountSign && a.m_SignColumn == b.m_SignColumn;
}

// After this passes, each column is -1 or below m_ColumnCount, the date has a column, and the
// amounts come either from one column or from separate debit and credit columns, never a mixture.
bool IsUsableCsvMapping(const CsvMapping& m)
{
    if (m.m_Delimiter != ',' && m.m_Delimiter != ';' && m.m_Delimiter != '\t')
        return false;
    if (m.m_DecimalMark != DECIMAL_POINT && m.m_DecimalMark != DECIMAL_COMMA)
        return false;
    if (m.m_DateOrder >= DATE_ORDER_COUNT)
        return false;
    if (m.m_ColumnCount < 1 || m.m_ColumnCount > CSV_MAX_COLUMNS || m.m_SkipLines < 0 ||
        m.m_SkipLines > CSV_MAX_SKIP_LINES)
        return false;
    if (m.m_AmountSign >= AMOUNT_SIGN_COUNT)
        return false;
    // Here -1 stands for a column the file does not have.
    int columns[] = {m.m_DateColumn,   m.m_DescriptionColumn, m.m_AmountColumn, m.m_DebitColumn,
                     m.m_CreditColumn, m.m_NumberColumn,      m.m_MemoColumn,   m.m_SignColumn};
    for (int column : columns) {
        if (column < -1 || column >= m.m_ColumnCount)
            return false;
    }
    bool oneAmount = m.m_AmountColumn >= 0 && m.m_DebitColumn < 0 && m.m_CreditColumn < 0;
    bool twoAmounts =
        m.m_AmountColumn < 0 && m.m_DebitColumn >= 0 && m.m_CreditColumn >= 0 && m.m_DebitColumn != m.m_CreditColumn;
    if (m.m_DateColumn < 0 || !(oneAmount || twoAmounts))
        return false;
    // The sign column matters only with a single amount column; with debit and credit columns it
    // is only held to the range above.
    if (oneAmount && m.m_AmountSign == SIGN_FROM_COLUMN &&
        (m.m_SignColumn < 0 || m.m_SignColumn == m.m_AmountColumn || m.m_SignColumn == m.m_DateColumn))
        return false;
    // The date and the amounts each need a column of their own.
    int used[] = {m.m_DateColumn, m.m_AmountColumn, m.m_DebitColumn, m.m_CreditColumn};
    // Absent columns are all -1 and must not count as shared. The description, number and memo are
    // not compared, so they may share a column.
    for (int i = 0; i < 4; ++i) {
        for (int k = i + 1; k < 4; ++k) {
            if (used[i] >= 0 && used[i] == used[k])
                return false;
        }
    }
    return true;
}

// For "Date;Text;Amount" followed by "31.12.2024;Shop;-12,50", the semicolon gives two rows of
// three cells, the first row is the header, and the names put the date in column 0, the
// description in 1 and the amount in 2, with a decimal comma. The date format serves only as the
// fallback for the order of the dates.
CsvMapping GuessCsvMapping(const std::string& text, int dateFormat)
{
    CsvMapping mapping;
    std::vector<CsvRow> rows;
    DelimiterChoice choice = ChooseDelimiter(text, rows);
    if (choice.m_Columns < 2)
        return mapping;
    const size_t columns = static_cast<size_t>(choice.m_Columns);
    mapping.m_Delimiter = choice.m_Delimiter;
    mapping.m_ColumnCount = choice.m_Columns;

    // The table starts at the first row of its width; rows before it are skipped. A header
    // just before that row belongs to the table, though a separator at its end gives it
    // one more cell than the rows of data.
    size_t start = 0;
    while (start < rows.size() && rows[start].m_Cells.size() != columns)
        ++start;
    if (start >= rows.size() || start > CSV_MAX_SKIP_LINES)
        return CsvMapping();
    // A header "Date;Text;Amount;" splits into four cells where the data has three. Without its
    // empty last cell it is three wide, so the start moves back onto it. This is tried only when
    // the first row of the usual width is not a header already.
    if (start > 0 && !IsHeaderRow(rows[start])) {
        const CsvRow& before = rows[start - 1];
        size_t cells = before.m_Cells.size();
        while (cells > 0 && Trim(before.m_Cells[cells - 1]).empty())
            --cells;
        if (cells == columns && before.m_Cells.size() > columns && IsHeaderRow(before))
            --start;
    }
    mapping.m_SkipLines = static_cast<int>(start);
    mapping.m_HasHeader = IsHeaderRow(rows[start]);
    // Taken from the starting row, so it is 4 for such a header although the data has 3 columns.
    // CsvMappingFits measures the same row and needs this number.
    mapping.m_ColumnCount = static_cast<int>(rows[start].m_Cells.size());

    std::vector<const CsvRow*> data;
    // Rows of another width or without a date, such as a line of totals, would distort the counts.
    // The pointers stay good because rows is not changed from here on.
    for (size_t r = start + (mapping.m_HasHeader ? 1 : 0); r < rows.size(); ++r) {
        if (rows[r].m_Cells.size() == columns && RowHasDate(rows[r]))
            data.push_back(&rows[r]);
    }
    if (data.empty())
        return CsvMapping();

    std::vector<ColumnStats> stats(columns);
    for (const CsvRow* row : data) {
        for (size_t c = 0; c < columns; ++c) {
            std::string cell = Trim(row->m_Cells[c]);
            if (cell.empty())
                continue;
            ColumnStats& s = stats[c];
            ++s.m_NonEmpty;
            s.m_Length += cell.size();
            if (IsDateLike(cell))
                ++s.m_Dates;
            if (IsDebitCreditWord(cell))
                ++s.m_SignWords;
            if (LooksLikeAmount(cell)) {
                ++s.m_Amounts;
                if (DecimalMarkVote(cell) != VOTE_NONE)
                    ++s.m_Decimals;
                // An amount in parentheses counts as negative, like one with a minus sign.
                if (cell.find_first_of("-(") != std::string::npos)
                    ++s.m_Negatives;
            }
        }
    }
    // A column holds dates or amounts when nine in ten of its cells do, or, when its name
    // says so, most of them; the odd cell that is neither is then reported by its line.
    auto mostly = [](int part, int whole, bool named) { return named ? part * 2 > whole : part * 10 >= whole * 9; };
    // Of ten filled cells an unnamed column needs nine dates, a named one six.
    auto isDateColumn = [&](size_t c, bool named) {
        return stats[c].m_NonEmpty > 0 && mostly(stats[c].m_Dates, stats[c].m_NonEmpty, named);
    };
    auto isAmountColumn = [&](size_t c, bool named) {
        const ColumnStats& s = stats[c];
        // Requiring decimals in at least half of the amounts keeps out columns of whole numbers,
        // such as check numbers. The date column is excluded as well, so it must be settled before
        // this is called.
        return s.m_NonEmpty > 0 && mostly(s.m_Amounts, s.m_NonEmpty, named) && s.m_Decimals * 2 >= s.m_Amounts &&
               static_cast<int>(c) != mapping.m_DateColumn;
    };

    // Names first, each checked against what its cells hold.
    std::vector<ColumnRole> roles(columns, ROLE_NONE);
    if (mapping.m_HasHeader) {
        // The header may be wider than the data; its extra cells get no role.
        for (size_t c = 0; c < columns && c < rows[start].m_Cells.size(); ++c)
            roles[c] = RoleFromName(rows[start].m_Cells[c]);
    }
    auto firstNamed = [&](ColumnRole role) {
        for (size_t c = 0; c < columns; ++c) {
            if (roles[c] == role)
                return static_cast<int>(c);
        }
        return -1;
    };
    int namedDate = firstNamed(ROLE_DATE);
    if (namedDate >= 0 && isDateColumn(static_cast<size_t>(namedDate), true))
        mapping.m_DateColumn = namedDate;
    // Without a named column that really holds dates, the leftmost column that passes the stricter
    // test is used, whatever its name.
    for (size_t c = 0; c < columns && mapping.m_DateColumn < 0; ++c) {
        if (isDateColumn(c, false))
            mapping.m_DateColumn = static_cast<int>(c);
    }
    if (mapping.m_DateColumn < 0)
        return CsvMapping();

    int namedDebit = firstNamed(ROLE_DEBIT);
    int namedCredit = firstNamed(ROLE_CREDIT);
    int namedAmount = firstNamed(ROLE_AMOUNT);
    // An empty column is accepted here, since the sample may hold no deposits, or no withdrawals,
    // at all. Decimals are not required either, because both names together are evidence enough.
    auto amountsOrEmpty = [&](int c, bool named) {
        if (c < 0 || c == mapping.m_DateColumn)
            return false;
        const ColumnStats& s = stats[static_cast<size_t>(c)];
        return s.m_NonEmpty == 0 || mostly(s.m_Amounts, s.m_NonEmpty, named);
    };
    // Both names are needed; a debit column alone would leave the money paid in without a source.
    if (namedDebit >= 0 && namedCredit >= 0 && amountsOrEmpty(namedDebit, true) && amountsOrEmpty(namedCredit, true)) {
        mapping.m_DebitColumn = namedDebit;
        mapping.m_CreditColumn = namedCredit;
    } else if (namedAmount >= 0 && isAmountColumn(static_cast<size_t>(namedAmount), true)) {
        mapping.m_AmountColumn = namedAmount;
    } else {
        // Two neighbouring columns of which each row fills one: paid out, then paid in.
        for (size_t c = 0; c + 1 < columns && mapping.m_DebitColumn < 0; ++c) {
            if (roles[c] == ROLE_IGNORE || roles[c + 1] == ROLE_IGNORE || stats[c].m_NonEmpty == 0 ||
                stats[c + 1].m_NonEmpty == 0 || !isAmountColumn(c, false) || !isAmountColumn(c + 1, false))
                continue;
            bool exclusive = true;
            for (const CsvRow* row : data) {
                std::string a = Trim(row->m_Cells[c]);
                std::string b = Trim(row->m_Cells[c + 1]);
                // Zero counts as not filled, so a row with "12.50" and "0.00" still fills just one
                // of the two. A row that fills both, or neither, rules the pair out.
                bool hasA = !a.empty() && !IsZeroAmount(a);
                bool hasB = !b.empty() && !IsZeroAmount(b);
                if (hasA == hasB) {
                    exclusive = false;
                    break;
                }
            }
            if (exclusive) {
                mapping.m_DebitColumn = static_cast<int>(c);
                mapping.m_CreditColumn = static_cast<int>(c + 1);
            }
        }
        // Reached when neither the names nor a pair of columns gave the amounts.
        if (mapping.m_DebitColumn < 0) {
            // One signed column: filled in every row, preferring one that has negative amounts.
            int full = -1;
            int signedFull = -1;
            int any = -1;
            for (size_t c = 0; c < columns; ++c) {
                if (roles[c] == ROLE_IGNORE || !isAmountColumn(c, false))
                    continue;
                int column = static_cast<int>(c);
                if (any < 0)
                    any = column;
                if (stats[c].m_NonEmpty == static_cast<int>(data.size())) {
                    if (full < 0)
                        full = column;
                    if (signedFull < 0 && stats[c].m_Negatives > 0)
                        signedFull = column;
                }
            }
            // Best is a full column with negatives, then any full one, then any column of amounts.
            // Within each group the leftmost wins, so an amount is preferred to an unnamed running
            // balance on its right.
            mapping.m_AmountColumn = signedFull >= 0 ? signedFull : full >= 0 ? full : any;
        }
    }
    // The debit and credit columns are set together, so testing one covers both.
    if (mapping.m_AmountColumn < 0 && mapping.m_DebitColumn < 0)
        return CsvMapping();

    // Reads the mapping by reference and so sees each column as soon as it is assigned; the steps
    // below depend on their order. The description is assigned last and needs no test here.
    auto taken = [&](int c) {
        return c == mapping.m_DateColumn || c == mapping.m_AmountColumn || c == mapping.m_DebitColumn ||
               c == mapping.m_CreditColumn || c == mapping.m_SignColumn || c == mapping.m_NumberColumn ||
               c == mapping.m_MemoColumn;
    };
    // Amounts that are never negative beside a column of only debit and credit words take
    // their sign from that column.
    if (mapping.m_AmountColumn >= 0 && stats[static_cast<size_t>(mapping.m_AmountColumn)].m_Negatives == 0) {
        // Every filled cell must be such a word, for example "DR" or "CR"; a single other text
        // leaves the column free to be the description.
        for (size_t c = 0; c < columns && mapping.m_SignColumn < 0; ++c) {
            if (!taken(static_cast<int>(c)) && stats[c].m_NonEmpty > 0 && stats[c].m_SignWords == stats[c].m_NonEmpty) {
                mapping.m_AmountSign = SIGN_FROM_COLUMN;
                mapping.m_SignColumn = static_cast<int>(c);
            }
        }
    }
    // Unlike firstNamed, this passes over columns in use, as a column named for one thing may have
    // been taken as the amount for what its cells hold.
    auto firstFree = [&](ColumnRole role) {
        for (size_t c = 0; c < columns; ++c) {
            if (roles[c] == role && !taken(static_cast<int>(c)))
                return static_cast<int>(c);
        }
        return -1;
    };
    mapping.m_NumberColumn = firstFree(ROLE_NUMBER);
    mapping.m_MemoColumn = firstFree(ROLE_MEMO);
    mapping.m_DescriptionColumn = firstFree(ROLE_DESCRIPTION);
    if (mapping.m_DescriptionColumn < 0) {
        // The column of the longest texts that are neither dates nor amounts.
        double longest = 0.0;
        for (size_t c = 0; c < columns; ++c) {
            int column = static_cast<int>(c);
            const ColumnStats& s = stats[c];
            if (taken(column) || roles[c] == ROLE_IGNORE || s.m_NonEmpty == 0 || s.m_Amounts == s.m_NonEmpty ||
                s.m_Dates == s.m_NonEmpty)
                continue;
            // The average over filled cells keeps a column with many short codes from beating one
            // with fewer but longer texts. On a tie the leftmost stays.
            double average = static_cast<double>(s.m_Length) / s.m_NonEmpty;
            if (average > longest) {
                longest = average;
                mapping.m_DescriptionColumn = column;
            }
        }
    }

    // The decimal mark the amounts vote for, and the order of the dates.
    int commaVotes = 0;
    int pointVotes = 0;
    std::vector<std::string> dates;
    for (const CsvRow* row : data) {
        for (int column : {mapping.m_AmountColumn, mapping.m_DebitColumn, mapping.m_CreditColumn}) {
            if (column < 0)
                continue;
            DecimalVote vote = DecimalMarkVote(Trim(row->m_Cells[static_cast<size_t>(column)]));
            // Each comparison adds 1 or 0. The comma needs more votes than the point, so a tie, or
            // amounts without any vote, gives the point.
            commaVotes += vote == VOTE_COMMA;
            pointVotes += vote == VOTE_POINT;
        }
        dates.push_back(Trim(row->m_Cells[static_cast<size_t>(mapping.m_DateColumn)]));
    }
    mapping.m_DecimalMark = commaVotes > pointVotes ? DECIMAL_COMMA : DECIMAL_POINT;
    mapping.m_DateOrder = DecideDateOrder(dates, FallbackDateOrder(dateFormat));
    return mapping;
}

CsvMapping GuessCsvMapping(const StatementText& text, int dateFormat)
{
    return GuessCsvMapping(text.m_Text, dateFormat);
}

// Looks at one row only, the one right after the skipped ones: with m_SkipLines 2, three rows are
// split and the third must have m_ColumnCount cells. The usability test comes first because it
// also rules out a negative m_SkipLines, which the casts would turn into a huge number.
bool CsvMappingFits(const CsvMapping& mapping, const StatementText& text)
{
    if (!IsUsableCsvMapping(mapping))
        return false;
    std::vector<CsvRow> rows;
    SplitCsvRows(text.m_Text, mapping.m_Delimiter, static_cast<size_t>(mapping.m_SkipLines) + 1, rows, nullptr);
    size_t at = static_cast<size_t>(mapping.m_SkipLines);
    return at < rows.size() && rows[at].m_Cells.size() == static_cast<size_t>(mapping.m_ColumnCount);
}

// The whole cell must be the word, whatever its case, so "Debit card purchase" does not count.
bool IsDebitCreditWord(const std::string& text)
{
    std::string word = Lower(text);
    return IsOneOf(word, {"debit", "credit", "dr", "cr", "d", "c"});
}

// These words must also be in IsDebitCreditWord, or a column that uses them is never recognised as
// the sign column.
bool IsCreditWord(const std::string& text)
{
    std::string word = Lower(text);
    return IsOneOf(word, {"credit", "cr", "c"});
}

// Any date format will do here: it affects only the fallback order of the dates, not whether the
// columns are found.
bool LooksLikeCsv(const std::string& text)
{
    return IsUsableCsvMapping(GuessCsvMapping(text, 0));
}

// Splits by the caller's delimiter, not a guessed one. Rows keep their own number of cells, so the
// caller cannot assume equal widths. The text is converted for display only here; the guessing
// above works on the cells as they were split.
std::vector<std::vector<std::string>> CsvPreview(const StatementText& text, char delimiter, size_t maxRows,
                                                 const TextConverter& converter)
{
    std::vector<CsvRow> rows;
    SplitCsvRows(text.m_Text, delimiter, maxRows, rows, nullptr);
    std::vector<std::vector<std::string>> preview;
    for (const CsvRow& row : rows) {
        std::vector<std::string> cells;
        for (const std::string& cell : row.m_Cells)
            cells.push_back(ToSystemText(converter, text.m_Encoding, cell, CSV_PREVIEW_CELL_MAX));
        preview.push_back(std::move(cells));
    }
    return preview;
}
