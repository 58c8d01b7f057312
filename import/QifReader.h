// QIF bank files: a !Type:Bank section of records of one-letter fields (D date, T or U
// amount, N number, P payee, M memo, C cleared), each record ended by "^".
#pragma once

#include "import/StatementText.h"

// Reads the records of every !Type:Bank section; !Account blocks, !Option lines and
// sections of other types are passed over. The order of the dates and the decimal mark
// of the amounts are decided once for the whole file.
bool ReadQifStatement(const StatementText& text, const ImportOptions& options, Statement& statement,
                      ImportError& error);
