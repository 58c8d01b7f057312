// What the import preview shows and how the user changes it, apart from its window: the
// cells of each line, the action a key or a click gives a line, and the summary.
#pragma once

#include "import/ImportMatching.h"
#include "import/Statement.h"

#include <string>
#include <vector>

enum ImportPreviewColumn {
    PREVIEW_DATE_COLUMN = 0,
    PREVIEW_NUMBER_COLUMN,
    PREVIEW_DESCRIPTION_COLUMN,
    PREVIEW_AMOUNT_COLUMN,
    PREVIEW_ACTION_COLUMN,
    PREVIEW_MATCH_COLUMN,       // the register transaction a Match marks, or why a line is refused
    PREVIEW_COLUMN_COUNT,
};

// The keys that change the focused line's action.
constexpr int PREVIEW_KEY_NEXT = ' ';      // the next action the line can have
constexpr int PREVIEW_KEY_MATCH = 'M';
constexpr int PREVIEW_KEY_ADD = 'A';
constexpr int PREVIEW_KEY_SKIP = 'S';

// Gives a line the action of a key (upper or lower case); a click in the Action column is
// PREVIEW_KEY_NEXT. Match is open only to a line that was proposed a match, and takes that
// transaction; a line imported before keeps its place as already imported, and a refused
// line stays skipped. Returns whether the action changed.
bool ChangeImportAction(ImportProposal& choice, const ImportProposal& proposal, int key);

// A cell of the line as the preview shows it: the date in the program's date format, the
// amount signed with thousands commas, the action's text, and for a Match the register
// transaction's date, number and description; a refused line shows its reason there and
// no amount.
std::string PreviewCellText(const StatementLine& line, const ImportProposal& choice, int column);

// "Match: 3    Add: 2    Skip: 1    Already imported: 4"
std::string ImportSummaryText(const ImportCounts& counts);

// The columns of a statement in the chooser of a file of several: its type ("Checking"),
// the end of its account number ("...8027"), its lines ("3 lines") and the span of its
// dates in the program's date format ("02/05/24 - 02/15/24", empty without lines).
enum StatementChoiceColumn {
    STATEMENT_CHOICE_TYPE = 0,
    STATEMENT_CHOICE_NUMBER,
    STATEMENT_CHOICE_LINES,
    STATEMENT_CHOICE_DATES,
    STATEMENT_CHOICE_COLUMN_COUNT,
};
std::vector<std::string> StatementChoiceCells(const StatementAccount& account);

// Whether applying the choices changes the account at all.
bool ImportChangesAccount(const std::vector<ImportProposal>& choices);
