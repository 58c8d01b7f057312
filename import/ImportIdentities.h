// The identities of imported lines, and the small file beside an account that remembers
// them, so that a line already imported is never imported again. The file also keeps the
// CSV columns chosen for the account's last import.
//
// File layout, version 1 (integers little-endian):
//   offset  size  content
//   0       4     "TLIM"
//   4       2     version, 1
//   6       1     n: length of the owning account's name, 0 to 88
//   7       n     the account's name, as in its header
//   7+n     8     the account's statement date key, as in its header (8 NULs when empty)
//   15+n    1     m: 0, or 22 when a CSV mapping follows
//   16+n    m     the CSV mapping:
//                   0 delimiter (',' ';' or tab), 1 decimal mark (0 point, 1 comma),
//                   2 date order (0 MDY, 1 DMY, 2 YMD, 3 YDM), 3 header row (0 or 1),
//                   4 lines to skip (2 bytes), 6 column count (2 bytes), then 2 bytes each:
//                   8 date, 10 description, 12 amount, 14 debit, 16 credit, 18 number,
//                   20 memo column (0xFFFF for none)
//   16+n+m  4     entry count
//   then the entries, each:
//           1     kind: 1 bank transaction id (FITID), 2 date, amount and text, 3 a CSV
//                 row or QIF record as the file has it
//           4     ordinal among the file's lines with the same identity, from 1
//           8     (kind 2 only) date key yyyymmdd
//           8     (kind 2 only) amount in cents, signed
//           2     t: text length, at most 512
//           t     the FITID, the payee and memo as in the file, or the row's text
//   last    4     CRC-32 (ISO-HDLC) of every byte before it
// Later versions keep the marker, the version and the closing CRC where they are.
// The file never starts with the account marker 0xFE and its name never ends in ".TLR",
// so the account lists never take it for an account.
#pragma once

#include "import/CsvMapping.h"
#include "import/Statement.h"
#include "transactions/AccountRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

constexpr size_t IDENTITY_TEXT_MAX = 512;
constexpr uint16_t IDENTITY_FILE_VERSION = 1;

// The identity of a line with the bank's transaction id.
void SetBankIdIdentity(StatementLine& line, const std::string& bankId);
// The identity of a line without one: its date and amount, which must be set already,
// and its payee and memo as the file has them.
void SetLineIdentity(StatementLine& line, const std::string& payee, const std::string& memo);
// The identity of a CSV row or a QIF record from its cells or lines as the file has them;
// the identity the line has so far becomes its former one.
void SetRowIdentity(StatementLine& line, const std::vector<std::string>& pieces);
// Numbers the lines that share an identity 1, 2, 3, ... in file order, the former
// identities among themselves.
void AssignIdentities(Statement& statement);

class ImportIdentityStore {
public:
    bool Contains(const ImportIdentity& identity) const;
    // Whether the line was imported before: its identity, or its former one, is here.
    bool HoldsLine(const StatementLine& line) const;
    // Adds an identity that is not there yet.
    void Add(const ImportIdentity& identity);
    size_t Count() const { return m_Entries.size(); }
    const std::vector<ImportIdentity>& Entries() const { return m_Entries; }
    void Clear();

    // The account the identities belong to: its name and statement date, which its
    // header keeps unchanged from its creation, so a new account that reuses a file name
    // does not inherit them.
    void SetOwner(const ACCOUNTDATA& header);
    bool BelongsTo(const ACCOUNTDATA& header) const;

    std::string m_OwnerName;
    char m_OwnerDateKey[9] = {};
    bool m_HasCsvMapping = false;
    CsvMapping m_CsvMapping;

private:
    std::vector<ImportIdentity> m_Entries;
    std::unordered_set<std::string> m_Keys;
};

enum IdentityDecodeResult {
    IDENTITIES_OK = 0,
    IDENTITIES_DAMAGED,         // not such a file, cut short or changed
    IDENTITIES_NEWER_VERSION,   // written by a later Tillora
};

std::vector<unsigned char> EncodeIdentityStore(const ImportIdentityStore& store);
// Fills the store from the bytes; on any result but IDENTITIES_OK the store is left empty.
IdentityDecodeResult DecodeIdentityStore(const unsigned char* bytes, size_t size, ImportIdentityStore& store);

uint32_t Crc32(const unsigned char* bytes, size_t size);
