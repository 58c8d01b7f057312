/*
 * Turns QIF text into statement lines in two passes. The first walks the lines, follows which
 * section it is in and gathers the fields of bank records with their line numbers. Once every
 * record is known to have a date and an amount, the date order and decimal mark are settled for
 * the whole file, and the second pass parses the values with them. The first error ends the
 * reading.
 */
#include "import/QifReader.h"

#include "import/ImportAmounts.h"
#include "import/ImportDates.h"
#include "import/ImportIdentities.h"
#include "import/StatementLines.h"

#include <cctype>

namespace {

// The line number doubles as the presence flag: lines count from 1, so 0 means not seen, while an
// empty text with a line set was there but blank.
struct QifField {
    std::string m_Text;
    int m_Line = 0;
};

struct QifRecord {
    int m_Line = 0;
    QifField m_Date, m_Amount, m_Number, m_Payee, m_Memo;
    // Lets a "^" with no fields before it pass without adding a record.
    bool m_HasField = false;
    std::vector<std::string> m_Lines;   // every line of it, for its identity
};

enum QifSection {
    SECTION_NONE,
    SECTION_BANK,
    SECTION_ACCOUNT,    // an !Account block, up to its "^"
    SECTION_OTHER,      // a !Type this reader does not import
};

std::string Lower(const std::string& text)
{
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Cuts only the end: the first character of a line is its field code, so leading blanks must stay.
std::string TrimEnd(const std::string& text)
{
    size_t end = text.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The first value wins, even an empty one: after a bare "P", a later "PShop" in the same record is
// ignored.
void Keep(QifField& field, const std::string& text, int line)
{
    if (field.m_Line == 0) {
        field.m_Text = text;
        field.m_Line = line;
    }
}

} // namespace

bool ReadQifStatement(const StatementText& text, const ImportOptions& options, Statement& statement, ImportError& error)
{
    statement.m_Format = STATEMENT_QIF;
    statement.m_Encoding = text.m_Encoding;
    const std::string& t = text.m_Text;

    std::vector<QifRecord> records;
    QifRecord current;
    QifSection section = SECTION_NONE;
    bool sawBank = false;
    std::string otherType;
    int otherTypeLine = 0;

    // Closes the open record and starts a blank one. With 100000 records stored, the next one that
    // has a field is refused.
    auto finish = [&]() -> bool {
        if (current.m_HasField) {
            if (records.size() >= IMPORT_MAX_LINES) {
                error = TooManyLinesError(current.m_Line);
                return false;
            }
            records.push_back(current);
        }
        current = QifRecord();
        return true;
    };

    int lineNumber = 0;
    for (size_t at = 0; at < t.size();) {
        size_t end = t.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = t.size();
        std::string line = TrimEnd(t.substr(at, end - at));
        ++lineNumber;
        // Steps over one line end. "\r\n" is taken as a pair, or it would count as two lines and
        // shift the numbers in error messages.
        at = end;
        if (at < t.size())
            at += (t[at] == '\r' && at + 1 < t.size() && t[at + 1] == '\n') ? 2 : 1;
        if (line.empty())
            continue;

        if (line[0] == '!') {
            std::string header = Lower(line);
            if (header.compare(0, 6, "!type:") == 0) {
                // A new header also closes a record that lacks its "^". Fields are gathered only
                // in a bank section, so no other section leaves one open.
                if (section == SECTION_BANK && !finish())
                    return false;
                std::string type = Trim(header.substr(6));
                if (type == "bank") {
                    section = SECTION_BANK;
                    sawBank = true;
                } else {
                    section = SECTION_OTHER;
                    if (otherTypeLine == 0) {
                        // Cut from the line as written, so that the message keeps its case;
                        // lowercasing leaves the length alone, so the offset fits both.
                        otherType = Trim(line.substr(6));
                        otherTypeLine = lineNumber;
                    }
                }
            } else if (header.compare(0, 8, "!account") == 0) {
                if (section == SECTION_BANK && !finish())
                    return false;
                section = SECTION_ACCOUNT;
            }
            continue;
        }
        // Without this, the block's fields could pass for a transaction. After its "^", lines are
        // passed over until the next header.
        if (section == SECTION_ACCOUNT) {
            if (line[0] == '^')
                section = SECTION_NONE;
            continue;
        }
        if (section != SECTION_BANK)
            continue;

        char code = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
        std::string value = line.substr(1);
        if (code == '^') {
            if (!finish())
                return false;
            continue;
        }
        if (!current.m_HasField) {
            current.m_HasField = true;
            current.m_Line = lineNumber;
        }
        current.m_Lines.push_back(line);
        switch (code) {
        case 'D': Keep(current.m_Date, Trim(value), lineNumber); break;
        case 'T': Keep(current.m_Amount, Trim(value), lineNumber); break;
        // T and U fill the same field, so the one that comes first gives the amount.
        case 'U':
            if (current.m_Amount.m_Line == 0)
                Keep(current.m_Amount, Trim(value), lineNumber);
            break;
        case 'N': Keep(current.m_Number, value, lineNumber); break;
        case 'P': Keep(current.m_Payee, value, lineNumber); break;
        case 'M': Keep(current.m_Memo, value, lineNumber); break;
        default:  break;     // cleared status, category, address, splits
        }
    }
    // The last record may end with the file instead of a "^".
    if (section == SECTION_BANK && !finish())
        return false;
    // A bank section without records is a valid, empty statement. A file with no such section
    // fails, naming the first other type met.
    if (!sawBank) {
        error = otherTypeLine > 0 ? LineError(otherTypeLine, "The file holds transactions of the type \"" +
                                                                 QuoteForMessage(otherType) +
                                                                 "\". Tillora imports bank transactions (!Type:Bank).")
                                  : LineError(0, "The file holds no bank transactions (!Type:Bank).");
        return false;
    }

    std::vector<std::string> dates;
    int commaVotes = 0;
    int pointVotes = 0;
    for (const QifRecord& record : records) {
        if (record.m_Date.m_Line == 0) {
            error = LineError(record.m_Line, "The transaction has no date (D).");
            return false;
        }
        if (record.m_Amount.m_Line == 0) {
            error = LineError(record.m_Line, "The transaction has no amount (T).");
            return false;
        }
        dates.push_back(record.m_Date.m_Text);
        DecimalVote vote = DecimalMarkVote(record.m_Amount.m_Text);
        commaVotes += vote == VOTE_COMMA;
        pointVotes += vote == VOTE_POINT;
    }
    DateOrder order = DecideDateOrder(dates, FallbackDateOrder(options.m_DateFormat));
    // A tie gives the point: 3 votes for the comma against 2 choose the comma, 2 against 2 the
    // point.
    DecimalMark mark = commaVotes > pointVotes ? DECIMAL_COMMA : DECIMAL_POINT;
    const TextConverter& converter = *options.m_Converter;

    for (const QifRecord& record : records) {
        ImportDate date;
        if (!ParseImportDate(record.m_Date.m_Text, order, date)) {
            error = LineError(record.m_Date.m_Line,
                              "The date \"" + QuoteForMessage(record.m_Date.m_Text) + "\" is not a valid date.");
            return false;
        }
        int64_t cents = 0;
        AmountReadResult read = ReadAmountCents(record.m_Amount.m_Text, mark, IMPORT_AMOUNT_MAX_CENTS, cents);
        // An amount with part of a cent does not fail the file: its line is added and gets a skip
        // reason below.
        if (read != AMOUNT_READ_OK && read != AMOUNT_READ_FRACTION) {
            error = LineError(record.m_Amount.m_Line, AmountErrorText(record.m_Amount.m_Text, read));
            return false;
        }
        statement.m_Lines.push_back(MakeStatementLine(date, cents, record.m_Number.m_Text, record.m_Payee.m_Text,
                                                      record.m_Memo.m_Text, std::string(), converter, text.m_Encoding,
                                                      record.m_Line));
        StatementLine& line = statement.m_Lines.back();
        SetRowIdentity(line, record.m_Lines);
        if (read == AMOUNT_READ_FRACTION)
            line.m_SkipReason = FractionSkipText(record.m_Amount.m_Text);
    }
    return true;
}
