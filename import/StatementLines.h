// One line of a statement made from what a reader found of a transaction in the file.
#pragma once

#include "import/ImportDates.h"
#include "import/Statement.h"
#include "text/TextConverter.h"

#include <cstdint>
#include <string>

// The texts are the file's own, in `encoding`: the payee and the memo are cleaned into the
// system code page and the description is the payee, else the memo. A bank transaction id
// (FITID; empty when the file gives none) is the line's identity, otherwise its date,
// amount, payee and memo are.
StatementLine MakeStatementLine(const ImportDate& date, int64_t cents, const std::string& checkNumber,
                                const std::string& payee, const std::string& memo, const std::string& bankId,
                                const TextConverter& converter, TextEncoding encoding, int lineNumber);
