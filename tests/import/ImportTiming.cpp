// Times the import command's path under Wine for a statement of 100,000 lines into an
// account of 100,000 transactions: the file read through the one reader, the statement
// read with the system code page converter (against the portable Windows-1252 one), the
// proposals, applying them, the account file and the identity file written, and the
// identity file read back at the next import.
#include "import/ImportIdentityFile.h"
#include "import/ImportMatching.h"
#include "import/StatementFile.h"
#include "storage/AccountCompanions.h"
#include "storage/AccountFileStore.h"
#include "text/SystemCodePage.h"
#include "text/TextConverter.h"

#include "support/WinTiming.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds a synthetic OFX statement and a matching register in memory, then runs them through the
// import stages in order, each between two readings of the clock. The stages share one statement,
// one transaction list and one identity store, so they can't be reordered: the proposals need the
// statement as read, applying changes the list and the store, and saving writes what applying
// left. A failing stage ends the run with exit code 1 before the table is printed.
constexpr int LINES = 100000;

// Line i: a few a day from 1 January 2000, every other one with a UTF-8 payee.
void DateOf(int i, int& year, int& month, int& day)
{
    int n = i / 4;
    year = 2000 + n / 336;
    month = 1 + n % 336 / 28;
    day = 1 + n % 28;
}

int64_t CentsOf(int i)
{
    return i % 5 == 0 ? 30300 : -(1000 + (i % 997) * 37);
}

std::string Statement100k()
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n"
        "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\n";
    // The longest line takes under 130 bytes; snprintf would cut a longer one and leave its
    // elements unclosed.
    char buffer[256];
    for (int i = 0; i < LINES; ++i) {
        int year, month, day;
        DateOf(i, year, month, day);
        int64_t c = CentsOf(i);
        // The sign is printed apart because / and % of a negative number would both come out
        // negative: -1037 becomes "-", 10 and 37.
        int64_t whole = c < 0 ? -c : c;
        std::snprintf(buffer, sizeof buffer,
                      "<STMTTRN><DTPOSTED>%04d%02d%02d</DTPOSTED><TRNAMT>%s%lld.%02lld</TRNAMT><FITID>F%08d</FITID>"
                      "<NAME>%s %d</NAME></STMTTRN>\n",
                      year, month, day, c < 0 ? "-" : "", static_cast<long long>(whole / 100),
                      static_cast<long long>(whole % 100), i, i % 2 ? "Caf\xC3\xA9 M\xC3\xBCller" : "Payee", i % 300);
        text += buffer;
    }
    return text +
           "</BANKTRANLIST><LEDGERBAL><BALAMT>0.00</BALAMT></LEDGERBAL></STMTRS></STMTTRNRS>"
           "</BANKMSGSRSV1></OFX>\n";
}

// The statement's lines typed into the register, every other one a day later, all but
// one in ten, which the import adds.
void FillAccount(ACCOUNTDATA& header, TransactionList& list)
{
    std::memset(&header, 0, sizeof header);
    header.marker = ACCOUNT_MARKER;
    std::strcpy(header.accountName, "Timing");
    std::strcpy(header.statementDateKey, "19991231");
    for (int i = 0; i < LINES; ++i) {
        if (i % 10 == 3)
            continue;
        int year, month, day;
        DateOf(i % 2 ? i : i + 1, year, month, day);
        TransactionRecord& r = *list.Append()->record;
        // Zeroes the whole record first, so that whichever of payment and deposit is not set below
        // stays 0.
        std::memset(&r, 0, sizeof r);
        std::snprintf(r.dateKey, sizeof r.dateKey, "%04d%02d%02d", year, month, day);
        ImportDate date{year, month, day};
        r.year = static_cast<uint16_t>(year);
        r.dayOfYear = static_cast<uint16_t>(DayOfYear(date));
        std::snprintf(r.description, sizeof r.description, "Typed %d", i);
        int64_t c = CentsOf(i);
        (c < 0 ? r.payment : r.deposit) = static_cast<double>(c < 0 ? -c : c) / 100.0;
    }
}

// The options keep only a pointer to the converter. A temporary passed by the caller lives until
// the call returns, which is long enough here.
bool Read(const std::vector<unsigned char>& bytes, const TextConverter& converter, Statement& statement)
{
    ImportOptions options;
    options.m_Converter = &converter;
    ImportError error;
    if (ReadStatementFile(bytes.data(), bytes.size(), options, statement, error))
        return true;
    std::fprintf(stderr, "%s\n", error.m_Text.c_str());
    return false;
}

} // namespace

int main()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends its path with a backslash, so the folder name follows directly.
    std::string folder = std::string(temp) + "tillora_import_timing\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string statementPath = folder + "statement.ofx";
    std::string accountPath = folder + "CHECK1.TLR";

    std::string ofx = Statement100k();
    if (!WriteFileSafely(statementPath, std::vector<unsigned char>(ofx.begin(), ofx.end())).ok)
        return 1;
    ACCOUNTDATA header;
    TransactionList list;
    FillAccount(header, list);

    double start = Now();
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(statementPath, IMPORT_MAX_FILE_BYTES, bytes).Ok())
        return 1;
    double readFile = Now() - start;

    Statement portable;
    start = Now();
    // Read only for comparison; the later stages use the statement from the system converter.
    if (!Read(bytes, Windows1252Converter(), portable))
        return 1;
    double readPortable = Now() - start;

    Statement statement;
    start = Now();
    if (!Read(bytes, SystemCodePageConverter(), statement))
        return 1;
    double readSystem = Now() - start;

    ImportIdentityStore store;
    // The proposal time includes loading the identities, as the command does both.
    start = Now();
    (void)LoadImportIdentities(accountPath, header, store);
    ImportPlan plan = ProposeImport(statement, list, store);
    double propose = Now() - start;

    start = Now();
    ImportOutcome outcome;
    if (!ApplyImport(statement, plan.m_Lines, list, store, outcome))
        return 1;
    double apply = Now() - start;

    start = Now();
    // The identities are written only if the account file was.
    bool saved = WriteAccountFile(accountPath, header, list).ok && SaveImportIdentities(accountPath, store).ok;
    double save = Now() - start;

    ImportIdentityStore again;
    start = Now();
    IdentityFileResult loaded = LoadImportIdentities(accountPath, header, again);
    double load = Now() - start;
    // Checked after the clock has stopped: the identities must come back in the number saved.
    if (!saved || loaded.status != IDENTITY_FILE_OK || again.Count() != store.Count())
        return 1;

    // Computed rather than counted, since the list has grown by the applied lines by now.
    std::printf("Import of %d lines (%zu bytes of OFX) into %d transactions, under Wine:\n", LINES, bytes.size(),
                LINES - LINES / 10);
    std::printf("  read the file          %8.1f ms\n", readFile);
    std::printf("  read the statement     %8.1f ms (portable Windows-1252 converter %.1f ms)\n", readSystem,
                readPortable);
    std::printf("  propose                %8.1f ms (%d matched, %d to add)\n", propose, plan.m_Counts.m_Matched,
                plan.m_Counts.m_Added);
    std::printf("  apply                  %8.1f ms\n", apply);
    std::printf("  save account + lines   %8.1f ms (%d transactions, %zu identities)\n", save, list.Count(),
                store.Count());
    std::printf("  read the lines again   %8.1f ms\n", load);
    // Leaves out the portable read and the reading back, which belong to no single import.
    std::printf("  total                  %8.1f ms\n", readFile + readSystem + propose + apply + save);
    // The files go first, because RemoveDirectoryA removes only an empty folder.
    DeleteFileA(statementPath.c_str());
    DeleteFileA(accountPath.c_str());
    DeleteFileA(ImportIdentityPathFor(accountPath).c_str());
    RemoveDirectoryA(folder.c_str());
    return 0;
}
