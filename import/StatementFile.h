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

// PrepareStatementText and ReadStatement in one step.
bool ReadStatementFile(const unsigned char* bytes, size_t size, const ImportOptions& options, Statement& statement,
                       ImportError& error);
