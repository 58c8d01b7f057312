// A statement file from its bytes to its lines: the size limit, byte-order marks, the
// format told from the content, and the reader of that format.
#pragma once

#include "import/StatementText.h"

#include <cstddef>
#include <string>

// Refuses a file beyond IMPORT_MAX_FILE_BYTES or of no format Tillora reads; otherwise
// fills the text and its format.
bool PrepareStatementText(const unsigned char* bytes, size_t size, StatementText& text, ImportError& error);

StatementFormat DetectStatementFormat(const std::string& text);

// Reads the prepared file with the reader of its format. For CSV the options' mapping is
// used, or a guess of it when there is none.
bool ReadStatement(const StatementText& text, const ImportOptions& options, Statement& statement, ImportError& error);

// Keeps the lines of one of the statement's accounts, with its ledger balance, and numbers
// their identities anew; `account` is an index into m_Accounts.
void KeepStatement(Statement& statement, size_t account);

// "Checking", "Savings", "Credit card", ... as the statement chooser names the type.
const char* StatementAccountTypeText(StatementAccountType type);
// The account number as the chooser shows it: "...8027", the last four characters.
std::string StatementAccountNumberText(const std::string& accountId);

// PrepareStatementText and ReadStatement in one step.
bool ReadStatementFile(const unsigned char* bytes, size_t size, const ImportOptions& options, Statement& statement,
                       ImportError& error);
