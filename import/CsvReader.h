// CSV files from banks: the rows of the table (import/CsvRows.h) read into statement lines
// with a CsvMapping.
#pragma once

#include "import/CsvMapping.h"
#include "import/CsvRows.h"
#include "import/StatementText.h"

// Reads the table's rows into statement lines. A row with no digit in its date cell (a
// blank row, a repeated header, a "Total" line) is not a transaction and is passed over;
// any other row must hold a valid date and an amount.
bool ReadCsvStatement(const StatementText& text, const CsvMapping& mapping, const ImportOptions& options,
                      Statement& statement, ImportError& error);
