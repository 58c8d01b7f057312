/*
 * Turns statement lines, choices and counts into the strings the import preview displays, and
 * works out what a key press does to a line's choice. Each line has two proposals: the one
 * matching made, which is only read here, and the user's current choice, which ChangeImportAction
 * rewrites from it. The cell texts and ImportChangesAccount then read the choices, and the
 * register itself is left unaltered.
 */
#include "import/ImportPreview.h"

#include "dates/DateValue.h"
#include "import/StatementFile.h"
#include "transactions/Amount.h"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace {

std::string BoundedText(const char* text, size_t size)
{
    // The size bounds the scan, so a field filled to its last byte with no terminator is not read
    // past its end.
    return std::string(text, strnlen(text, size));
}

std::string DateText(const char* key)
{
    return SharedDate.KeyToText(key);
}

// Whole cents with two decimals and thousands commas, negative for money paid out.
std::string CentsWithCommas(int64_t cents)
{
    char text[AMOUNT_TEXT_SIZE];
    // Cents become units first: -123456 is passed on as -1234.56. The commas then go into the same
    // buffer.
    FormatAmount(static_cast<double>(cents) / 100.0, text);
    InsertThousandsCommas(text);
    return text;
}

// "01/05/24  101  CHECK 101"
std::string MatchText(const TransactionRecord& record)
{
    std::string text = DateText(record.dateKey);
    std::string number = BoundedText(record.numberText, sizeof record.numberText);
    if (!number.empty())
        text += "  " + number;
    return text + "  " + BoundedText(record.description, sizeof record.description);
}

} // namespace

bool ChangeImportAction(ImportProposal& choice, const ImportProposal& proposal, int key)
{
    if (proposal.m_AlreadyImported || proposal.m_Refused)
        return false;
    // Requiring the transaction as well keeps a Match choice from ever carrying a null m_Match,
    // which ApplyImport rejects.
    bool canMatch = proposal.m_Action == IMPORT_MATCH && proposal.m_Match;
    ImportAction action;
    switch (std::toupper(key)) {
    case PREVIEW_KEY_MATCH:
        if (!canMatch)
            return false;
        action = IMPORT_MATCH;
        break;
    case PREVIEW_KEY_ADD:  action = IMPORT_ADD; break;
    case PREVIEW_KEY_SKIP: action = IMPORT_SKIP; break;
    case PREVIEW_KEY_NEXT:
        // Match, Add, Skip and round again; a line without a match goes between Add and Skip.
        action = choice.m_Action == IMPORT_MATCH ? IMPORT_ADD
                 : choice.m_Action == IMPORT_ADD ? IMPORT_SKIP
                 : canMatch                      ? IMPORT_MATCH
                                                 : IMPORT_ADD;
        break;
    default: return false;
    }
    // Pressing M on a line already set to Match ends here, so true means a real change.
    if (action == choice.m_Action)
        return false;
    // Resetting drops the old transaction and strong flag. Going from Match to Add and back still
    // works because both are copied again from the untouched proposal.
    choice = ImportProposal();
    choice.m_Action = action;
    if (action == IMPORT_MATCH) {
        choice.m_Match = proposal.m_Match;
        choice.m_StrongMatch = proposal.m_StrongMatch;
    }
    return true;
}

std::string PreviewCellText(const StatementLine& line, const ImportProposal& choice, int column)
{
    switch (column) {
    case PREVIEW_DATE_COLUMN:        return DateText(line.m_DateKey);
    case PREVIEW_NUMBER_COLUMN:      return line.m_CheckNumber;
    case PREVIEW_DESCRIPTION_COLUMN: return line.m_Description;
    case PREVIEW_AMOUNT_COLUMN:      return line.m_SkipReason.empty() ? CentsWithCommas(line.m_AmountCents) : std::string();
    case PREVIEW_ACTION_COLUMN:      return ImportActionText(choice);
    case PREVIEW_MATCH_COLUMN:
        if (!line.m_SkipReason.empty())
            return line.m_SkipReason;
        // m_Match points at the register's own node, so that node must still exist when the cell
        // is built.
        return choice.m_Action == IMPORT_MATCH && choice.m_Match ? MatchText(*choice.m_Match->record) : std::string();
    default: return std::string();
    }
}

std::string ImportSummaryText(const ImportCounts& counts)
{
    // m_Skipped includes the lines already imported: 5 skipped with 4 of them imported before
    // shows "Skip: 1" and "Already imported: 4".
    return "Match: " + std::to_string(counts.m_Matched) + "    Add: " + std::to_string(counts.m_Added) +
           "    Skip: " + std::to_string(counts.m_Skipped - counts.m_AlreadyImported) +
           "    Already imported: " + std::to_string(counts.m_AlreadyImported);
}

std::vector<std::string> StatementChoiceCells(const StatementAccount& account)
{
    std::string dates;
    if (account.m_LineCount > 0) {
        dates = DateText(account.m_FirstDateKey);
        // A statement whose lines all fall on one day shows that date once, not a span.
        if (std::strcmp(account.m_FirstDateKey, account.m_LastDateKey) != 0)
            dates += " - " + DateText(account.m_LastDateKey);
    }
    // The cells are positional and must stay in the order of StatementChoiceColumn.
    return {StatementAccountTypeText(account.m_Type), StatementAccountNumberText(account.m_AccountId),
            std::to_string(account.m_LineCount) + (account.m_LineCount == 1 ? " line" : " lines"), dates};
}

bool ImportChangesAccount(const std::vector<ImportProposal>& choices)
{
    for (const ImportProposal& choice : choices) {
        // A Match counts as a change too, since applying it marks the transaction R; an empty list
        // gives false.
        if (choice.m_Action != IMPORT_SKIP)
            return true;
    }
    return false;
}
