// OFX 1.x (SGML: a header of KEY:VALUE lines, leaf elements usually not closed) and OFX
// 2.x (XML), QFX included: one reader for all of them. A leaf's value is the text up to
// the next "<", trimmed, with its entities decoded.
#pragma once

#include "import/StatementText.h"

// Reads every STMTTRN of the file, and the ledger balance (LEDGERBAL) of a file that
// holds one statement. Texts are read in the character set the header names.
bool ReadOfxStatement(const StatementText& text, const ImportOptions& options, Statement& statement,
                      ImportError& error);

// Decodes &amp; &lt; &gt; &quot; &apos; &nbsp; and &#n; / &#xh; into the given encoding;
// an "&" that starts none of them stays as it is.
std::string DecodeOfxEntities(const std::string& text, TextEncoding encoding);
