// What the import command builds on apart from its windows: the identity file beside the
// account read, written and deleted through the file seam, an import taken back, the
// preview's actions, cells and summary, and the column choices of the CSV mapping dialog.
#include "dates/DateValue.h"
#include "import/CsvMappingForm.h"
#include "import/ImportIdentityFile.h"
#include "import/ImportPreview.h"
#include "import/ImportUndo.h"
#include "import/StatementFile.h"
#include "storage/AccountCompanions.h"
#include "text/TextConverter.h"

#include "StatementFixtures.h"
#include "support/MemoryFileOps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The tests hand only ACCOUNT to the import functions and then look under IDENTITIES in the memory
// files, so the step from the account's path to the path beside it, .TLR to .TLM, is checked along
// with the contents.
const char ACCOUNT[] = "C:\\Tillora\\CHECK1.TLR";
const char IDENTITIES[] = "C:\\Tillora\\CHECK1.TLM";

// A header with just the fields that tie an identity file to its account. The memset leaves the
// remaining bytes at zero, so two headers made from the same arguments are equal byte for byte.
// Both texts are copied without a length check and must fit their fields with the terminating
// zero; dateKey is year, month and day as in "20240131".
ACCOUNTDATA Header(const char* name, const char* dateKey)
{
    ACCOUNTDATA header;
    std::memset(&header, 0, sizeof header);
    header.marker = 0xFE;
    std::strcpy(header.accountName, name);
    std::strcpy(header.statementDateKey, dateKey);
    return header;
}

// Sets kind and text only. The ordinal keeps its default, and the byte comparison in the first
// test holds that default to the 1 written in g_HomeFile.
ImportIdentity BankId(const char* fitid)
{
    ImportIdentity identity;
    identity.m_Kind = IDENTITY_BANK_ID;
    identity.m_Text = fitid;
    return identity;
}

// "Home", 31 January 2024, one FITID and the columns of a semicolon file.
ImportIdentityStore HomeStore()
{
    // Whatever is set here has to agree with g_HomeFile below, which spells out the same store by
    // hand. The mapping columns not assigned keep their defaults, and those reach the file too, so
    // a changed default shows up as a byte difference.
    ImportIdentityStore store;
    store.SetOwner(Header("Home", "20240131"));
    store.Add(BankId("F1"));
    store.m_HasCsvMapping = true;
    store.m_CsvMapping.m_Delimiter = ';';
    store.m_CsvMapping.m_ColumnCount = 3;
    store.m_CsvMapping.m_DateColumn = 0;
    store.m_CsvMapping.m_AmountColumn = 2;
    return store;
}

// The hand-written bytes of HomeStore's file.
const Bytes g_HomeFile = {
    'T',  'L',  'I',  'M',  0x01, 0x00,                                 // marker, version 1
    0x04, 'H',  'o',  'm',  'e',  '2',  '0',  '2',  '4',  '0',  '1',  '3',  '1', // owner
    0x16, ';',  0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, // mapping: ';', point, MDY, no header, skip 0, 3 columns
    0x00, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0x01, 0x00, 0x00, 0x00, // one entry
    0x01, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 'F',  '1', // FITID "F1", ordinal 1
};

// Appends the CRC-32 of the bytes given, lowest byte first: a sum of 0x11223344 would be added as
// 44 33 22 11. The sum is taken before the first push_back, so it covers the contents and not
// itself. The parameter is a copy, which leaves g_HomeFile unchanged for the other tests.
Bytes WithCrc(Bytes bytes)
{
    uint32_t crc = Crc32(bytes.data(), bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(crc >> (8 * i)));
    return bytes;
}

// ---- The identity file --------------------------------------------------------------

TEST(ImportIdentityFileTest, WhatIsSavedIsTheFileByteForByteAndReadsBack)
{
    // The object is not passed to the functions under test; they reach it through the file seam.
    // It therefore has to exist before the first load or save of a test.
    MemoryFileOps files;
    ASSERT_TRUE(SaveImportIdentities(ACCOUNT, HomeStore()).ok);
    ASSERT_TRUE(files.Has(IDENTITIES));
    // The expected bytes are written by hand and not taken from the encoder, so a format change
    // made in both the encoder and the decoder still fails here, where a mere round trip would
    // pass.
    EXPECT_EQ(WithCrc(g_HomeFile), files.File(IDENTITIES));
    // The temporary name has to be gone after a successful save, or every import would leave a
    // second file beside the account.
    EXPECT_FALSE(files.Has(std::string(IDENTITIES) + ".tmp"));

    ImportIdentityStore store;
    IdentityFileResult read = LoadImportIdentities(ACCOUNT, Header("Home", "20240131"), store);
    EXPECT_EQ(IDENTITY_FILE_OK, read.status);
    EXPECT_TRUE(store.Contains(BankId("F1")));
    EXPECT_FALSE(store.Contains(BankId("F2")));
    EXPECT_TRUE(store.m_HasCsvMapping);
    EXPECT_EQ(HomeStore().m_CsvMapping, store.m_CsvMapping);
}

// A new account that reuses the file name, or an account never imported into, starts
// with nothing remembered, owned by itself; neither reading changes a file.
TEST(ImportIdentityFileTest, NoFileOrAnotherAccountsFileGivesAnEmptyStoreOfThisAccount)
{
    MemoryFileOps files;
    // Same name as the owner in g_HomeFile, but the statement date is 20240229 instead of
    // 20240131. The name alone must not be enough to take over what was remembered.
    const ACCOUNTDATA fresh = Header("Home", "20240229");
    struct Case {
        const char* what;
        bool fileThere;
    } cases[] = {{"no file yet", false}, {"the file of an earlier account", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One set of memory files serves both cases, so the files of the case before are removed
        // first.
        files.m_Files.clear();
        if (c.fileThere)
            files.m_Files[IDENTITIES] = WithCrc(g_HomeFile);
        // The store goes in full, with F1 and a mapping. The checks for zero entries and no
        // mapping pass only if loading clears what the caller had.
        ImportIdentityStore store = HomeStore();
        EXPECT_EQ(IDENTITY_FILE_OK, LoadImportIdentities(ACCOUNT, fresh, store).status);
        EXPECT_EQ(0u, store.Count());
        EXPECT_FALSE(store.m_HasCsvMapping);
        EXPECT_TRUE(store.BelongsTo(fresh));
        // Counts the files afterwards: 0 stays 0 when there was none, and the earlier account's
        // file is still the single one. Loading neither creates a file nor removes the foreign
        // one.
        EXPECT_EQ(c.fileThere ? 1u : 0u, files.m_Files.size());
    }
}

// A damaged file is kept aside before anything replaces it; one that cannot be read, or
// was written by a later Tillora, stops the import and stays as it is.
TEST(ImportIdentityFileTest, DamagedHeldAndNewerFilesAreNeverLost)
{
    // One changed bit in the contents under the old checksum makes the damaged file. The newer one
    // gets its checksum after the version byte is changed; in the other order it would count as
    // damaged and the version case would test nothing.
    Bytes damaged = WithCrc(g_HomeFile);
    damaged[10] ^= 0x20;
    Bytes newer = g_HomeFile;
    newer[4] = 0x02;
    newer = WithCrc(newer);
    // hold is the state of the identity file while it is read, copyBlocked keeps the copy from
    // being written, and status is what loading has to report for that pair.
    struct Case {
        const char* what;
        Bytes file;
        MemoryFileOps::Hold hold;
        bool copyBlocked;
        IdentityFileStatus status;
    } cases[] = {
        {"damaged", damaged, MemoryFileOps::HOLD_NONE, false, IDENTITY_FILE_DAMAGED_KEPT},
        {"damaged, the copy cannot be written", damaged, MemoryFileOps::HOLD_NONE, true,
         IDENTITY_FILE_DAMAGED_NOT_KEPT},
        {"held by another program", WithCrc(g_HomeFile), MemoryFileOps::HOLD_EXCLUSIVE, false,
         IDENTITY_FILE_UNREADABLE},
        {"of a later version", newer, MemoryFileOps::HOLD_NONE, false, IDENTITY_FILE_NEWER_VERSION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFileOps files;
        files.m_Files[IDENTITIES] = c.file;
        files.m_Holds[IDENTITIES] = c.hold;
        std::string copy = std::string(IDENTITIES) + ".damaged";
        // A folder standing at the copy's temporary name makes writing the copy fail, while the
        // identity file itself can still be read. That separates "damaged and kept" from "damaged
        // and not kept".
        if (c.copyBlocked)
            files.m_Folders.insert(copy + ".tmp");
        ImportIdentityStore store = HomeStore();
        IdentityFileResult result = LoadImportIdentities(ACCOUNT, Header("Home", "20240131"), store);
        EXPECT_EQ(c.status, result.status);
        EXPECT_EQ(0u, store.Count());
        // In all four cases the file keeps its exact bytes, also the damaged one: keeping it aside
        // is a copy and not a move.
        EXPECT_EQ(c.file, files.File(IDENTITIES));
        // Only this status promises a copy, and keptPath has to name it. With the other three
        // there must be no ".damaged" file, so the status tells the caller exactly whether one
        // exists.
        if (c.status == IDENTITY_FILE_DAMAGED_KEPT) {
            EXPECT_EQ(copy, result.keptPath);
            ASSERT_TRUE(files.Has(copy));
            EXPECT_EQ(c.file, files.File(copy));
        } else {
            EXPECT_FALSE(files.Has(copy));
        }
    }
}

// Whichever step fails, the file holds either its old bytes and the save says it failed,
// or the new ones and it says it succeeded; the steps that write the file always fail it.
TEST(ImportIdentityFileTest, ASaveThatFailsAtAnyStepLeavesTheFileAsItWasAndSaysSo)
{
    // One entry more than the file on disk, so old and new contents differ and a half-finished
    // save can equal neither.
    ImportIdentityStore more = HomeStore();
    more.Add(BankId("F2"));
    const Bytes before = WithCrc(g_HomeFile);
    // The encoder's result is compared with the whole file, so it already includes the checksum
    // that g_HomeFile needs WithCrc for.
    const Bytes after = EncodeIdentityStore(more);
    int steps = 0;
    {
        // A save without failures counts the file operations, which gives the loop its upper end.
        // The block ends this MemoryFileOps before the loop makes its own.
        MemoryFileOps counting;
        counting.m_Files[IDENTITIES] = before;
        ASSERT_TRUE(SaveImportIdentities(ACCOUNT, more).ok);
        steps = counting.m_Operations;
    }
    std::vector<std::string> failedSaves;
    // Fails operation 1, then 2, and so on up to the last, with fresh files each time. A step
    // added to saving is covered without a change here.
    for (int failAt = 1; failAt <= steps; ++failAt) {
        MemoryFileOps files;
        files.m_Files[IDENTITIES] = before;
        files.m_FailAt = failAt;
        FileWriteResult written = SaveImportIdentities(ACCOUNT, more);
        SCOPED_TRACE(files.m_FailedStep);
        // The result and the contents are judged together: success with the old bytes is as wrong
        // as failure with the new ones.
        EXPECT_EQ(written.ok ? after : before, files.File(IDENTITIES));
        EXPECT_TRUE(files.LeftNoTemporary(std::string(IDENTITIES) + ".tmp"));
        // Keeps the word before the first space of the failed step, which is the operation without
        // its path. If there is no space, find gives npos and substr keeps the whole text.
        if (!written.ok)
            failedSaves.push_back(files.m_FailedStep.substr(0, files.m_FailedStep.find(' ')));
    }
    // The list is exact and in order. A failure at any other step must have left the save
    // successful, and a new step that can fail a save has to be added here.
    EXPECT_EQ((std::vector<std::string>{"create", "write", "flush", "close", "replace"}), failedSaves);
}

TEST(ImportIdentityFileTest, DeletingAnAccountsFileAlsoWhenReadOnlyOrMissing)
{
    MemoryFileOps files;
    // With no file there, the wanted state already exists, so deleting reports no error. An
    // account never imported into can be deleted without a special case.
    EXPECT_EQ(FILE_ERROR_NONE, DeleteImportIdentities(ACCOUNT));

    files.m_Files[IDENTITIES] = WithCrc(g_HomeFile);
    // The account file lies beside the identity file to show that deleting the one leaves the
    // other, although the function is given the account's path.
    files.m_Files[ACCOUNT] = Bytes(128, 0xFE);
    files.m_ReadOnly.insert(IDENTITIES);
    EXPECT_EQ(FILE_ERROR_NONE, DeleteImportIdentities(ACCOUNT));
    EXPECT_FALSE(files.Has(IDENTITIES));
    EXPECT_TRUE(files.Has(ACCOUNT));

    // The file is put back because the delete above removed it. Now another program holds it: the
    // delete must report the sharing violation and leave the file in place.
    files.m_Files[IDENTITIES] = WithCrc(g_HomeFile);
    files.m_Holds[IDENTITIES] = MemoryFileOps::HOLD_EXCLUSIVE;
    EXPECT_EQ(FILE_ERROR_SHARING_VIOLATION, DeleteImportIdentities(ACCOUNT));
    EXPECT_TRUE(files.Has(IDENTITIES));
}

// ---- Taking an import back ----------------------------------------------------------

// mark: the two bytes of the reconciled field.
void AddRecord(TransactionList& list, std::string mark, const char* dateKey, const char* description, double payment)
{
    // Appends a record to the end of the list and fills it in place. The memset comes first
    // because ListBytes compares whole records, and bytes never written would otherwise be
    // arbitrary.
    TransactionRecord& r = *list.Append()->record;
    std::memset(&r, 0, sizeof r);
    // Brings the mark to exactly two bytes, filling with zeros: "R" becomes 'R' and 0, and ""
    // becomes two zeros. A mark given with two bytes, such as 0 and 'X', goes in unchanged.
    mark.resize(2);
    std::memcpy(r.reconciled, mark.data(), 2);
    std::strcpy(r.dateKey, dateKey);
    // "20240105" is cut into 2024, 01 and 05, which gives year 2024 and day of year 5. The month
    // has to be cut to two characters, since atoi would read "0105" as 105. An empty key skips
    // this and leaves year and day at zero.
    if (dateKey[0]) {
        ImportDate date{std::atoi(std::string(dateKey, 4).c_str()), std::atoi(std::string(dateKey + 4, 2).c_str()),
                        std::atoi(dateKey + 6)};
        r.year = static_cast<uint16_t>(date.m_Year);
        r.dayOfYear = static_cast<uint16_t>(DayOfYear(date));
    }
    std::strcpy(r.description, description);
    r.payment = payment;
}

// Joins the raw bytes of the records in list order, including leftover bytes behind short texts.
// It follows next only and says nothing about which nodes hold the records, so the test below
// checks the back links and the two end nodes itself.
std::string ListBytes(const TransactionList& list)
{
    std::string bytes;
    for (const TransactionNode* n = list.m_Head; n; n = n->next)
        bytes.append(reinterpret_cast<const char*>(n->record), sizeof *n->record);
    return bytes;
}

// Four records meet four bank lines. A (125.50 on the 6th) fits rent on the 5th and B (3.75 on the
// 9th) fits coffee on the 10th. C is dated before the first record and D falls between two, so
// taking back has to remove nodes at the head and in the middle.
TEST(ImportUndoTest, AnAppliedImportIsTakenBackByteForByte)
{
    TransactionList list;
    AddRecord(list, "R", "20240101", "OPENING BALANCE", 0);
    AddRecord(list, std::string("\0X", 2), "20240105", "rent", 125.5); // leftover byte after the empty mark
    AddRecord(list, " ", "20240110", "coffee", 3.75); // a mark of a space is no R
    AddRecord(list, "", "", "", 0); // the blank last transaction
    const std::string before = ListBytes(list);
    // The ends are remembered as nodes. An undo that rebuilt the list from copies would give equal
    // bytes but fail the pointer checks, and other holders of these nodes would be left with
    // dangling pointers.
    TransactionNode* head = list.m_Head;
    TransactionNode* tail = list.m_Tail;

    // The options keep only the converter's address, so the converter has to live until the file
    // has been read.
    Windows1252Converter converter;
    ImportOptions options;
    options.m_Converter = &converter;
    Statement statement;
    ImportError error;
    const std::string ofx =
        "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n<OFX><BANKTRANLIST>"
        "<STMTTRN><DTPOSTED>20240106<TRNAMT>-125.50<FITID>A</STMTTRN>"
        "<STMTTRN><DTPOSTED>20240109<TRNAMT>-3.75<FITID>B</STMTTRN>"
        "<STMTTRN><DTPOSTED>20231231<TRNAMT>-1.00<FITID>C<NAME>first</STMTTRN>"
        "<STMTTRN><DTPOSTED>20240107<TRNAMT>-9.00<FITID>D<NAME>between</STMTTRN>"
        "</BANKTRANLIST></OFX>";
    ASSERT_TRUE(
        ReadStatementFile(reinterpret_cast<const unsigned char*>(ofx.data()), ofx.size(), options, statement, error))
        << error.m_Text;
    ImportIdentityStore store;
    ImportPlan plan = ProposeImport(statement, list, store);
    ASSERT_EQ(2, plan.m_Counts.m_Matched);
    ASSERT_EQ(2, plan.m_Counts.m_Added);

    ImportUndo undo;
    // Must run before ApplyImport: it needs the list and the chosen lines as they are before the
    // import changes the matched records and adds nodes.
    undo.Prepare(list, plan.m_Lines);
    ImportOutcome outcome;
    ASSERT_TRUE(ApplyImport(statement, plan.m_Lines, list, store, outcome));
    ASSERT_EQ(6, list.Count());
    // Shows that the import did change the records. Without this, an import that did nothing would
    // let the comparison after Undo pass.
    ASSERT_NE(before, ListBytes(list));

    undo.Undo(list);
    EXPECT_EQ(before, ListBytes(list));
    EXPECT_EQ(4, list.Count());
    EXPECT_EQ(head, list.m_Head);
    EXPECT_EQ(tail, list.m_Tail);
    EXPECT_EQ(nullptr, list.m_Head->previous);
    EXPECT_EQ(nullptr, list.m_Tail->next);
    // Walks from the tail over previous. A removed node that was unlinked in one direction only
    // would still give the right ListBytes but a wrong count here.
    int walkedBack = 0;
    for (const TransactionNode* n = list.m_Tail; n; n = n->previous)
        ++walkedBack;
    EXPECT_EQ(4, walkedBack);
}

// ---- The preview ----------------------------------------------------------------------

ImportProposal Proposal(ImportAction action, TransactionNode* match = nullptr, bool alreadyImported = false)
{
    ImportProposal p;
    p.m_Action = action;
    p.m_Match = match;
    p.m_AlreadyImported = alreadyImported;
    return p;
}

TEST(ImportPreviewTest, KeysAndClicksGiveALineTheActionsItCanHave)
{
    // Only the node's address matters here, as the proposed match; its contents are not filled in.
    TransactionNode node;
    const ImportProposal matched = Proposal(IMPORT_MATCH, &node);
    const ImportProposal added = Proposal(IMPORT_ADD);
    const ImportProposal imported = Proposal(IMPORT_SKIP, nullptr, true);
    ImportProposal refused = Proposal(IMPORT_SKIP);
    refused.m_Refused = true;
    struct Case {
        // The row refers to one of the proposals above instead of copying it. "from" is the action
        // the line has before the key and "to" the one after; "changes" is the expected return
        // value, false also when the key asks for the action already set.
        const char* what;
        const ImportProposal& proposal;
        ImportAction from;
        int key;
        bool changes;
        ImportAction to;
    } cases[] = {
        {"Space after Match", matched, IMPORT_MATCH, ' ', true, IMPORT_ADD},
        {"Space after Add", matched, IMPORT_ADD, ' ', true, IMPORT_SKIP},
        {"Space after Skip, back to the match", matched, IMPORT_SKIP, ' ', true, IMPORT_MATCH},
        {"Space after Skip, no match to go back to", added, IMPORT_SKIP, ' ', true, IMPORT_ADD},
        {"S", matched, IMPORT_MATCH, 'S', true, IMPORT_SKIP},
        {"s in lower case", matched, IMPORT_MATCH, 's', true, IMPORT_SKIP},
        {"A", matched, IMPORT_SKIP, 'A', true, IMPORT_ADD},
        {"M to the proposed match", matched, IMPORT_ADD, 'M', true, IMPORT_MATCH},
        {"M without a proposed match", added, IMPORT_ADD, 'M', false, IMPORT_ADD},
        {"the action it has already", added, IMPORT_ADD, 'A', false, IMPORT_ADD},
        {"another key", added, IMPORT_ADD, 'X', false, IMPORT_ADD},
        {"an imported line stays as it is", imported, IMPORT_SKIP, 'A', false, IMPORT_SKIP},
        {"an imported line and Space", imported, IMPORT_SKIP, ' ', false, IMPORT_SKIP},
        {"a refused line stays skipped", refused, IMPORT_SKIP, 'A', false, IMPORT_SKIP},
        {"a refused line and Space", refused, IMPORT_SKIP, ' ', false, IMPORT_SKIP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The choice is a copy that the key works on, while the proposal stays as it was. In "M to
        // the proposed match" the choice starts at Add with no transaction and has to get the node
        // back from the proposal.
        ImportProposal choice = c.proposal;
        choice.m_Action = c.from;
        choice.m_Match = c.from == IMPORT_MATCH ? c.proposal.m_Match : nullptr;
        EXPECT_EQ(c.changes, ChangeImportAction(choice, c.proposal, c.key));
        EXPECT_EQ(c.to, choice.m_Action);
        // Only a Match holds a transaction, and always the proposed one.
        EXPECT_EQ(c.to == IMPORT_MATCH ? &node : nullptr, choice.m_Match);
    }
}

TEST(ImportPreviewTest, CellsSummaryAndWhetherAnythingChanges)
{
    TransactionList list;
    AddRecord(list, "", "20240105", "Hardware store", 45.2);
    std::strcpy(list.m_Head->record->numberText, "101");
    StatementLine line;
    std::strcpy(line.m_DateKey, "20240106");
    // -123456789 cents must read "-1,234,567.89", which takes the sign, two thousands separators
    // and the cents in one value.
    line.m_AmountCents = -123456789;
    line.m_CheckNumber = "101";
    line.m_Description = "SMITH & SONS";
    const ImportProposal match = Proposal(IMPORT_MATCH, list.m_Head);

    // The date format is shared by the whole process. The 6 January line reads 06/01/24 here and
    // 01/06/24 after the next SetFormat, so cells are formatted when asked for. The test leaves
    // the format at MDY.
    SharedDate.SetFormat(DATE_FORMAT_DMY);
    EXPECT_EQ("06/01/24", PreviewCellText(line, match, PREVIEW_DATE_COLUMN));
    EXPECT_EQ("05/01/24  101  Hardware store", PreviewCellText(line, match, PREVIEW_MATCH_COLUMN));
    SharedDate.SetFormat(DATE_FORMAT_MDY);
    EXPECT_EQ("01/06/24", PreviewCellText(line, match, PREVIEW_DATE_COLUMN));
    EXPECT_EQ("101", PreviewCellText(line, match, PREVIEW_NUMBER_COLUMN));
    EXPECT_EQ("SMITH & SONS", PreviewCellText(line, match, PREVIEW_DESCRIPTION_COLUMN));
    EXPECT_EQ("-1,234,567.89", PreviewCellText(line, match, PREVIEW_AMOUNT_COLUMN));
    EXPECT_EQ("Match", PreviewCellText(line, match, PREVIEW_ACTION_COLUMN));
    line.m_AmountCents = 5;
    EXPECT_EQ("0.05", PreviewCellText(line, match, PREVIEW_AMOUNT_COLUMN));
    EXPECT_EQ("", PreviewCellText(line, Proposal(IMPORT_ADD), PREVIEW_MATCH_COLUMN));
    EXPECT_EQ("Already imported", PreviewCellText(line, Proposal(IMPORT_SKIP, nullptr, true), PREVIEW_ACTION_COLUMN));
    // With a reason set, the match column explains the skip and the amount stays blank, although
    // m_AmountCents still holds the 5 from above.
    line.m_SkipReason = "The amount -12.345 has more than two decimals.";
    EXPECT_EQ("Skip", PreviewCellText(line, Proposal(IMPORT_SKIP), PREVIEW_ACTION_COLUMN));
    EXPECT_EQ(line.m_SkipReason, PreviewCellText(line, Proposal(IMPORT_SKIP), PREVIEW_MATCH_COLUMN));
    EXPECT_EQ("", PreviewCellText(line, Proposal(IMPORT_SKIP), PREVIEW_AMOUNT_COLUMN));

    // Five lines for four counters: the already imported one also has the action Skip but is
    // counted apart, so Skip shows 1 and not 2.
    std::vector<ImportProposal> choices = {match, Proposal(IMPORT_ADD), Proposal(IMPORT_ADD), Proposal(IMPORT_SKIP),
                                           Proposal(IMPORT_SKIP, nullptr, true)};
    EXPECT_EQ("Match: 1    Add: 2    Skip: 1    Already imported: 1", ImportSummaryText(CountActions(choices)));
    EXPECT_TRUE(ImportChangesAccount(choices));
    // Skipped and already imported lines leave the account as it is, so a preview holding nothing
    // else has nothing to apply.
    EXPECT_FALSE(ImportChangesAccount({Proposal(IMPORT_SKIP), Proposal(IMPORT_SKIP, nullptr, true)}));
}

// ---- The CSV mapping dialog's choices ---------------------------------------------------

TEST(CsvMappingFormTest, ColumnsAreOfferedByNumberAndTheTablesFirstRow)
{
    // Rows count from zero and include the blank one: the title is 0, the blank row 1, the
    // headings 2 and the data 3 and 4. Only the row asked for is counted. With ',' at row 2 the
    // answer is 1, although "-3,75" in the next row contains a comma. Rows 5 and -1 do not exist
    // and give 0.
    StatementText text;
    text.m_Text =
        "Export of account 123\r\n\r\nDate;Text;Amount\r\n05.01.2024;Caf\xC3\xA9;-3,75\r\n06.01.2024;Rent;-800\r\n";
    text.m_Format = STATEMENT_CSV;
    EXPECT_EQ(1, CsvTableColumnCount(text, ';', 0));
    EXPECT_EQ(3, CsvTableColumnCount(text, ';', 2));
    EXPECT_EQ(1, CsvTableColumnCount(text, ',', 2));
    EXPECT_EQ(0, CsvTableColumnCount(text, ';', 5));
    EXPECT_EQ(0, CsvTableColumnCount(text, ';', -1));

    Windows1252Converter converter;
    // The preview is already in the system code page, so the two UTF-8 bytes of the accented
    // letter come out as the single byte 0xE9 in the choices below.
    std::vector<std::vector<std::string>> preview = CsvPreview(text, ';', CSV_PREVIEW_ROWS, converter);
    EXPECT_EQ((std::vector<std::string>{"(none)", "1 - Date", "2 - Text", "3 - Amount"}),
              CsvColumnChoices(preview, 2, 3));
    // Four columns are asked for but row 3 has three cells, so the last choice is the bare number.
    // Row 20 lies outside the preview and leaves bare numbers throughout, so a column can still be
    // chosen.
    EXPECT_EQ((std::vector<std::string>{"(none)", "1 - 05.01.2024", "2 - Caf\xE9", "3 - -3,75", "4"}),
              CsvColumnChoices(preview, 3, 4));
    EXPECT_EQ((std::vector<std::string>{"(none)", "1", "2"}), CsvColumnChoices(preview, 20, 2));
    // "(none)" takes the first place in the list, which moves the columns up by one: choice 0
    // means no column, -1, and column 2 stands at place 3 as "3 - Amount". The two functions have
    // to stay inverse to each other.
    EXPECT_EQ(-1, ColumnOfChoice(0));
    EXPECT_EQ(2, ColumnOfChoice(ChoiceOfColumn(2)));
}

} // namespace
