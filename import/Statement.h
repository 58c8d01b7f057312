// A bank statement as the import readers hand it on: one line per transaction the bank
// lists, its amount in whole cents, its texts already in the system code page and cut to
// what an account record holds, and how the line is recognised when it comes again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum StatementFormat {
    STATEMENT_UNKNOWN = 0,
    STATEMENT_OFX = 1,      // OFX 1.x (SGML) or 2.x (XML), QFX included
    STATEMENT_QIF = 2,
    STATEMENT_CSV = 3,
};

// The encoding of the file's texts, once any byte-order mark has been read.
enum TextEncoding {
    TEXT_UTF8 = 0,
    TEXT_WINDOWS_1252 = 1,
};

// What tells an imported line from every other, per account. An OFX line is its bank's
// transaction id (FITID), or without one its date, amount and text. A CSV row or a QIF
// record is its own text as the file has it: every cell or line of it, trimmed, in file
// order, so that another choice of columns, date order or decimal mark leaves it the same
// line. The ordinal counts lines of one file that share everything else (1 for the
// first), so that two identical coffees on one day stay two lines.
enum ImportIdentityKind : uint8_t {
    IDENTITY_BANK_ID = 1,
    IDENTITY_LINE = 2,
    IDENTITY_ROW = 3,
};

struct ImportIdentity {
    ImportIdentityKind m_Kind = IDENTITY_LINE;
    uint32_t m_Ordinal = 1;
    char m_DateKey[9] = {};         // IDENTITY_LINE only
    int64_t m_AmountCents = 0;      // IDENTITY_LINE only
    std::string m_Text;             // the FITID, or the line's payee and memo as in the file
};

// Description and check number sizes of an account record, less their NULs.
constexpr size_t IMPORT_DESCRIPTION_MAX = 89;
constexpr size_t IMPORT_NUMBER_TEXT_MAX = 4;
// Payee and memo are kept for the preview up to this many bytes.
constexpr size_t IMPORT_TEXT_MAX = 255;
// The most a payment or deposit can be: 999,999.99.
constexpr int64_t IMPORT_AMOUNT_MAX_CENTS = 99999999;
// A ledger balance is kept up to the statement balance that balancing takes: 9,999,999.99.
constexpr int64_t IMPORT_BALANCE_MAX_CENTS = 999999999;

struct StatementLine {
    char m_DateKey[9] = {};         // yyyymmdd
    uint16_t m_Year = 0;
    uint16_t m_DayOfYear = 0;
    int64_t m_AmountCents = 0;      // negative: paid out; at most IMPORT_AMOUNT_MAX_CENTS either way
    std::string m_CheckNumber;      // digits without leading zeros, or empty
    std::string m_Payee;            // system code page, at most IMPORT_TEXT_MAX bytes
    std::string m_Memo;             // system code page, at most IMPORT_TEXT_MAX bytes
    std::string m_Description;      // what the record gets: the payee, else the memo; at most 89 bytes
    std::string m_BankId;           // FITID as in the file, empty when the line has none
    int m_LineNumber = 0;           // 1-based line of the file where the transaction starts
    size_t m_Account = 0;           // OFX: the index of its statement in m_Accounts
    ImportIdentity m_Identity;
    // A CSV row or QIF record as earlier versions knew it, by its date, amount and mapped
    // texts (IDENTITY_LINE): a line remembered in that form is imported already too.
    bool m_HasFormerIdentity = false;
    ImportIdentity m_FormerIdentity;
    // Why the line cannot be imported (an amount of a part of a cent); empty for a line
    // that can. Such a line is shown and skipped; the others of the file import.
    std::string m_SkipReason;
};

// The kind of account one statement of an OFX file is for.
enum StatementAccountType : uint8_t {
    ACCOUNT_BANK = 0,           // a bank statement that names no type
    ACCOUNT_CHECKING,
    ACCOUNT_SAVINGS,
    ACCOUNT_MONEY_MARKET,
    ACCOUNT_CREDIT_LINE,
    ACCOUNT_DEPOSIT_CERTIFICATE,
    ACCOUNT_CREDIT_CARD,
};

// One bank or credit-card statement of a file (OFX STMTRS or CCSTMTRS): which account,
// its lines and its ledger balance.
struct StatementAccount {
    StatementAccountType m_Type = ACCOUNT_BANK;
    std::string m_AccountId;            // ACCTID, printable ASCII, at most IMPORT_ACCOUNT_ID_MAX
    size_t m_LineCount = 0;
    char m_FirstDateKey[9] = {};        // the span of its lines' dates; empty without lines
    char m_LastDateKey[9] = {};
    bool m_HasLedgerBalance = false;
    int64_t m_LedgerBalanceCents = 0;
    char m_LedgerDateKey[9] = {};
};

constexpr size_t IMPORT_ACCOUNT_ID_MAX = 32;

struct Statement {
    StatementFormat m_Format = STATEMENT_UNKNOWN;
    TextEncoding m_Encoding = TEXT_UTF8;
    std::vector<StatementLine> m_Lines;
    // OFX: the file's bank and card statements, each line's m_Account the index of its
    // own. A file of more than one is imported one statement at a time (KeepStatement).
    std::vector<StatementAccount> m_Accounts;
    bool m_HasLedgerBalance = false;    // OFX LEDGERBAL of the statement imported
    int64_t m_LedgerBalanceCents = 0;
    char m_LedgerDateKey[9] = {};       // its DTASOF, when given
};

// Why a file could not be read: the text to show, naming the line where there is one.
struct ImportError {
    int m_Line = 0;                 // 0 when no single line is to blame
    std::string m_Text;             // complete message, "Line 12: ..." when m_Line is set
};

// Limits of what is read at all.
constexpr size_t IMPORT_MAX_FILE_BYTES = 50u * 1024u * 1024u;
constexpr size_t IMPORT_MAX_LINES = 100000;
