// Texts of an imported statement on their way into account records: the file's bytes
// (UTF-8 or Windows-1252) are cleaned, handed to a converter into the system code page,
// and cut to the bytes a record field holds without splitting a character.
#pragma once

#include "import/Statement.h"
#include "text/TextConverter.h"

#include <cstddef>
#include <cstdint>
#include <string>

bool IsValidUtf8(const char* text, size_t size);
bool HasNonAscii(const char* text, size_t size);
// Each byte that does not belong to a well-formed UTF-8 sequence becomes "?".
std::string RepairUtf8(const std::string& text);
// The UTF-8 bytes of a code point; "?" for one that is not a character.
std::string EncodeUtf8(uint32_t codePoint);

// The text without the blanks at its two ends: spaces and tabs, or the characters given.
std::string Trim(const std::string& text, const char* blanks = " \t");

// Control characters become spaces, runs of spaces become one, and the ends are trimmed.
std::string CleanImportText(const std::string& text);

// A cleaned text of the file in the system code page, cut to at most maxBytes.
std::string ToSystemText(const TextConverter& converter, TextEncoding encoding, const std::string& text,
                         size_t maxBytes);
// Cuts a system code page text to at most maxBytes, never between the two bytes of a
// character, and drops spaces left at its end.
std::string CutSystemText(const TextConverter& converter, const std::string& text, size_t maxBytes);

// A check number as matching compares it: a number of digits without its leading zeros;
// anything that is not only digits (ATM, DEP) is no check number and gives "".
std::string NormalizedCheckNumber(const std::string& text);

// A statement's check number (digits, as NormalizedCheckNumber gives it) as the register
// keeps it: the last IMPORT_NUMBER_TEXT_MAX digits of a longer one ("10002" is "0002").
std::string RegisterCheckNumber(const std::string& number);
// The number matching compares with the register's: RegisterCheckNumber without its
// leading zeros, so that check 10002 meets the typed "0002" or "2".
std::string MatchedCheckNumber(const std::string& number);

// A piece of the file fit to quote in a message: at most 40 printable ASCII characters,
// anything else shown as "?".
std::string QuoteForMessage(const std::string& text);
// "Line 12: text", or the text alone for line 0.
ImportError LineError(int line, const std::string& text);
