// What importing a statement proposes for each of its lines, and applying the choices to
// the open account. A line matches one of the account's unreconciled transactions with
// the same amount on the same side, dated within IMPORT_MATCH_DAYS days: equal check
// numbers make a strong match, different ones rule the transaction out, and no
// transaction matches two lines. A line without a match is added; a line imported before,
// or one the reader refused, is skipped.
#pragma once

#include "import/ImportIdentities.h"
#include "import/Statement.h"
#include "transactions/AccountRecords.h"
#include "transactions/TransactionList.h"

#include <vector>

constexpr int IMPORT_MATCH_DAYS = 4;

enum ImportAction {
    IMPORT_ADD = 0,     // a new transaction, marked R
    IMPORT_MATCH = 1,   // mark the matched transaction R
    IMPORT_SKIP = 2,    // leave the account alone
};

struct ImportProposal {
    ImportAction m_Action = IMPORT_ADD;
    TransactionNode* m_Match = nullptr;     // the register transaction, for IMPORT_MATCH
    bool m_StrongMatch = false;             // the check numbers are equal
    bool m_AlreadyImported = false;         // skipped because the line was imported before
    bool m_Refused = false;                 // skipped for the line's m_SkipReason; no other action
};

struct ImportCounts {
    int m_Matched = 0;
    int m_Added = 0;
    int m_Skipped = 0;              // already imported ones included
    int m_AlreadyImported = 0;
};

struct ImportPlan {
    std::vector<ImportProposal> m_Lines;    // one per statement line, in statement order
    ImportCounts m_Counts;
};

// The proposal for every line. Lines the store holds (HoldsLine) are skipped as
// already imported, and refused lines as refused; neither takes a transaction. Lines are
// matched in two rounds, first to transactions of the same check number, then the rest.
// Each round takes, per amount and side, the assignment that matches the most lines and
// among those the one of the smallest total distance in days; of equal ones, lines take
// earlier transactions, earlier lines come first, and of transactions on one day the
// first in the register.
ImportPlan ProposeImport(const Statement& statement, const TransactionList& list, const ImportIdentityStore& store);

ImportCounts CountActions(const std::vector<ImportProposal>& proposals);

// "Match", "Add", "Skip" or "Already imported", as the preview shows a line's action.
const char* ImportActionText(const ImportProposal& proposal);

// A transaction record as a save writes it: reconciled, the line's date key with its year
// and day of year, the check number (its last four digits when longer), the
// description, and the amount as a payment (paid out) or a deposit (paid in).
TransactionRecord BuildImportRecord(const StatementLine& line);

// Whole cents of a record's amount as the register shows it: deposit minus payment.
int64_t RecordAmountCents(const TransactionRecord& record);

struct ImportOutcome {
    int m_Marked = 0;
    int m_Added = 0;
};

// Applies the chosen action of every line in one step: matched transactions are marked R,
// added ones are inserted in register order marked R (before any undated transactions at
// the end of the list), and the identities of the matched and added lines go into the
// store. The choices must hold one proposal per line, every match a different,
// unreconciled transaction of the list, and every added line a date, an amount and a
// description a record can hold; otherwise nothing changes and false is returned.
// The caller positions the register's top row afterwards.
bool ApplyImport(const Statement& statement, const std::vector<ImportProposal>& choices, TransactionList& list,
                 ImportIdentityStore& store, ImportOutcome& outcome);
