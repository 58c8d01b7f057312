// The loads and saves of the three files (account, options, account information) with
// every file operation failed in turn, with a full disk, a denied access and another
// program holding the file: what was on disk before is never lost or changed unless the
// save reported success, and no failure is reported as success.
#include "dates/DateValue.h"
#include "options/OptionsInit.h"
#include "options/PasswordVerifier.h"
#include "storage/AccountFileCodec.h"
#include "storage/AccountFileStore.h"
#include "storage/AcctInfoCreditCard.h"
#include "support/EveryFailure.h"
#include "support/MemoryFileOps.h"
#include "transactions/AccountState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Folder = std::map<std::string, Bytes>;

const std::string ACCOUNT = "C:\\Docs\\CHECK1.TLR";
const std::string INFO = "C:\\Docs\\CHECK1I.TLR";
const std::string OPTIONS = "C:\\Settings\\Options.dta";
const char ACCOUNT_FOLDER[] = "C:\\Docs\\";

// The record starts zeroed so that bytes behind the short texts are the same each time; whole
// files are compared byte by byte. The texts are copied without a length check and must fit their
// fields.
TransactionRecord Record(const char* dateKey, const char* description, double payment)
{
    TransactionRecord record = {};
    std::strcpy(record.dateKey, dateKey);
    record.year = 2024;
    record.dayOfYear = 10;
    std::strcpy(record.description, description);
    record.payment = payment;
    return record;
}

// Builds the expected file by hand instead of through the writer, so that the writer can be
// checked against it: a 128-byte header with the marker at 0 and the name at 2, then the records
// as they lie in memory, 128 bytes each. Two records make 384 bytes.
Bytes AccountImage(const std::vector<TransactionRecord>& records)
{
    Bytes file(128, 0);
    file[0] = ACCOUNT_MARKER;
    std::strcpy(reinterpret_cast<char*>(file.data() + 2), "Household");
    for (const TransactionRecord& record : records) {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
        file.insert(file.end(), bytes, bytes + 128);
    }
    return file;
}

// Every file the run left is one of the start, unchanged, or one it was allowed to write.
void ExpectOnlyAllowedChanges(const MemoryFileOps& ops, const Folder& start, const Folder& allowed,
                              const std::string& step)
{
    for (const auto& file : start) {
        // A file that may be written passes with exactly the allowed bytes, or else with its old
        // ones below. A mixture of the two, or a shortened file, fails.
        if (allowed.count(file.first) && ops.Has(file.first) && ops.File(file.first) == allowed.at(file.first))
            continue;
        ASSERT_TRUE(ops.Has(file.first)) << file.first << " is gone: " << step;
        EXPECT_EQ(file.second, ops.File(file.first)) << file.first << " changed: " << step;
    }
    // This pass goes by name and catches extra files, such as a temporary one left behind. An
    // allowed file that was not written is accepted.
    for (const std::string& name : ops.Names()) {
        if (!start.count(name) && !allowed.count(name))
            ADD_FAILURE() << name << " was left: " << step;
    }
}

// The loads and saves work on global state: the date format, the current path, the information
// texts and their state. Whatever a failed run leaves there would otherwise reach the next test.
class FileLayerFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SharedDate.SetFormat(0);
        std::memset(g_AccountState.m_CurrentPath, 0, sizeof g_AccountState.m_CurrentPath);
        ClearTexts();
    }
    void TearDown() override
    {
        SharedDate.SetFormat(0);
        ClearTexts();
        // A load that failed leaves the state at ACCT_INFO_UNREADABLE, so it is put back for the
        // tests that follow.
        g_AcctInfoState = ACCT_INFO_STORED;
    }
    static void ClearTexts()
    {
        for (std::string& text : g_AcctInfoTexts)
            text.clear();
    }
};

TEST_F(FileLayerFaultTest, AccountSave)
{
    const Bytes before = AccountImage({Record("20240110", "Rent", 500.0)});
    const Bytes after = AccountImage({Record("20240110", "Rent", 500.0), Record("20240112", "Gas", 40.0)});
    ACCOUNTDATA header;
    // The header comes from the expected image, so a successful save must reproduce that image
    // byte for byte.
    std::memcpy(&header, after.data(), 128);
    const Folder start = {{ACCOUNT, before}};
    // The list is built anew in here because the run is repeated for each failing step.
    auto run = [&](MemoryFileOps& ops) {
        TransactionList list;
        *list.Append()->record = Record("20240110", "Rent", 500.0);
        *list.Append()->record = Record("20240112", "Gas", 40.0);
        FileWriteResult result = WriteAccountFile(ACCOUNT, header, list);
        // The outcome travels to the check as the last log entry. Nothing may be logged after it,
        // as the check reads only the back of the log.
        ops.m_Log.push_back(result.ok ? "saved" : "not saved");
    };
    ForEveryFailure(start, run, [&](MemoryFileOps& ops, const std::string& step) {
        bool saved = ops.m_Log.back() == "saved";
        // Works in both directions: a reported success must have the new bytes on disk, and a
        // reported failure must have left the old ones.
        EXPECT_EQ(saved ? after : before, ops.File(ACCOUNT)) << step;
        ExpectOnlyAllowedChanges(ops, start, {{ACCOUNT, after}}, step);
    });
}

TEST_F(FileLayerFaultTest, AccountLoadOfAWholeFileNeverChangesIt)
{
    const Bytes file = AccountImage({Record("20240110", "Rent", 500.0), Record("20240112", "Gas", 40.0)});
    const Folder start = {{ACCOUNT, file}};
    // Kept outside the run so that the check, which is called separately, sees the result of the
    // latest run.
    AccountReadStatus status = ACCOUNT_READ_OK;
    int count = 0;
    auto run = [&](MemoryFileOps&) {
        ACCOUNTDATA header;
        TransactionList list;
        status = ReadAccountFile(ACCOUNT, header, list).status;
        count = list.Count();
    };
    ForEveryFailure(start, run, [&](MemoryFileOps& ops, const std::string& step) {
        // An operation that fails must not make a sound file look damaged, so unreadable is the
        // only other status accepted.
        EXPECT_TRUE(status == ACCOUNT_READ_OK || status == ACCOUNT_READ_UNREADABLE) << step;
        // The list is all or nothing: a failed read must not hand over one of the two records.
        EXPECT_EQ(status == ACCOUNT_READ_OK ? 2 : 0, count) << step;
        // No file may be written at all, so a copy named as damaged would fail here too.
        ExpectOnlyAllowedChanges(ops, start, {}, step);
    });
}

TEST_F(FileLayerFaultTest, AccountLoadOfADamagedFileKeepsItsBytesBeforeAnythingElse)
{
    // The key has month 13 and day 40, so the record cannot be loaded as a transaction.
    TransactionRecord junk = Record("20241340", "Junk", 1.0);
    Bytes file = AccountImage({Record("20240110", "Rent", 500.0), junk});
    // These 60 bytes are less than a record of 128. They count as one more piece left out, which
    // with the junk record makes the 2 expected below.
    file.insert(file.end(), 60, 0x55);
    const Folder start = {{ACCOUNT, file}};
    AccountReadResult result = {ACCOUNT_READ_OK, {FILE_READ_OK, 0}, 0, {}};
    int count = 0;
    auto run = [&](MemoryFileOps&) {
        ACCOUNTDATA header;
        TransactionList list;
        result = ReadAccountFile(ACCOUNT, header, list);
        count = list.Count();
    };
    ForEveryFailure(start, run, [&](MemoryFileOps& ops, const std::string& step) {
        ExpectOnlyAllowedChanges(ops, start, {{ACCOUNT + ".damaged", file}}, step);
        switch (result.status) {
        // Records may be left out only once the complete file exists as a copy, and the result
        // must name that copy for the caller.
        case ACCOUNT_READ_OK:
            EXPECT_EQ(2, result.leftOut) << step;
            EXPECT_EQ(1, count) << step;
            EXPECT_EQ(ACCOUNT + ".damaged", result.damagedCopy) << step;
            ASSERT_TRUE(ops.Has(ACCOUNT + ".damaged")) << step;
            break;
        case ACCOUNT_READ_UNREADABLE:
        // If the copy could not be written, the load gives no records at all. Handing over the
        // good one would let a later save drop the rest for good.
        case ACCOUNT_READ_DAMAGE_NOT_KEPT:
            EXPECT_EQ(0, count) << step;
            EXPECT_FALSE(ops.Has(ACCOUNT + ".damaged")) << step;
            break;
        default: ADD_FAILURE() << "status " << result.status << " " << step;
        }
    });
}

// Texts are repaired only after the damaged file was kept, so the copy holds the bytes as
// they were read, also those of records that load repaired.
TEST_F(FileLayerFaultTest, AccountLoadKeepsADamagedFileAsReadBeforeAnyRecordIsRepaired)
{
    TransactionRecord worn = Record("20240110", "Rent", 500.0);
    // Fills the field to its last byte, so the text has no terminating zero.
    std::memset(worn.description, 'd', sizeof worn.description);
    worn.reconciled[0] = 'X';
    TransactionRecord junk = Record("20240110", "Junk", 1.0);
    // A negative amount is not repaired: the record is left out, and that is what makes the load
    // keep a copy.
    junk.deposit = -1.0;
    Bytes file = AccountImage({worn, junk, Record("20240111", "Gas", 20.0)});
    // Declaring this object is enough to put the file functions on files in memory; none of them
    // takes it as an argument.
    MemoryFileOps ops;
    ops.m_Files[ACCOUNT] = file;
    ACCOUNTDATA header;
    TransactionList list;
    AccountReadResult result = ReadAccountFile(ACCOUNT, header, list);
    ASSERT_EQ(ACCOUNT_READ_OK, result.status);
    EXPECT_EQ(1, result.leftOut);
    EXPECT_EQ(file, ops.File(ACCOUNT + ".damaged"));
    ASSERT_EQ(2, list.Count());
    // The text is cut to 89 letters, which leaves room for the terminating zero. The copy checked
    // above still has the full field.
    EXPECT_EQ(std::string(89, 'd'), list.m_Head->record->description);
    EXPECT_STREQ("", list.m_Head->record->reconciled);
    EXPECT_STREQ("Gas", list.m_Tail->record->description);
}

// The file a run of the program leaves: date format 2, the window at 10, 20.
Bytes SavedOptions()
{
    MemoryFileOps ops;
    OPTIONS_INIT options;
    // No file exists yet, so the load gives the defaults. It comes first because SaveOptions takes
    // no path and relies on the one given here.
    EXPECT_EQ(OPTIONS_DEFAULTS, options.LoadOptions(OPTIONS.c_str(), ACCOUNT_FOLDER));
    SharedDate.SetFormat(2);
    options.m_Record.windowLeft = 10;
    options.m_Record.windowTop = 20;
    const unsigned char salt[PASSWORD_SALT_SIZE] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const unsigned char key[PASSWORD_KEY_SIZE] = {0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58};
    // Fixed bytes stand in for a derived key. They are stored only so that IsPasswordSet can later
    // show that the password survived the load.
    StorePasswordKey(options.m_Record, salt, key);
    EXPECT_TRUE(options.SaveOptions());
    // The format is global, so it is reset to keep the caller from starting with the value 2 used
    // for the image.
    SharedDate.SetFormat(0);
    return ops.File(OPTIONS);
}

TEST_F(FileLayerFaultTest, OptionsLoadNeverFallsBackOverAFileThatIsThere)
{
    const Bytes file = SavedOptions();
    const Folder start = {{OPTIONS, file}};
    OptionsLoadResult result = OPTIONS_LOADED;
    OPTIONS_INIT options;
    auto run = [&](MemoryFileOps&) {
        // A fresh object for each run, so that nothing an earlier run loaded can pass for the
        // result of this one.
        options = OPTIONS_INIT();
        result = options.LoadOptions(OPTIONS.c_str(), ACCOUNT_FOLDER);
    };
    ForEveryFailure(start, run, [&](MemoryFileOps& ops, const std::string& step) {
        // Defaults are right only when there is no file. Taking them after a failed read would let
        // the next save wipe the user's settings and password.
        EXPECT_NE(OPTIONS_DEFAULTS, result) << step;
        if (result == OPTIONS_LOADED) {
            EXPECT_EQ(10, options.m_Record.windowLeft) << step;
            EXPECT_TRUE(IsPasswordSet(options.m_Record)) << step;
        } else {
            // Nothing may be written in this run, not even at its end.
            EXPECT_FALSE(options.SaveOnExit(g_AccountState.m_CurrentPath)) << step;
        }
        ExpectOnlyAllowedChanges(ops, start, {}, step);
    });
}

TEST_F(FileLayerFaultTest, OptionsLoadOfADamagedFileKeepsItBeforeTheDefaults)
{
    Bytes file = SavedOptions();
    // One changed byte is enough for the file to be treated as damaged.
    file[4] = 7;
    const Folder start = {{OPTIONS, file}};
    OptionsLoadResult result = OPTIONS_LOADED;
    bool written = false;
    auto run = [&](MemoryFileOps&) {
        OPTIONS_INIT options;
        result = options.LoadOptions(OPTIONS.c_str(), ACCOUNT_FOLDER);
        // The save follows the load at once because the harm would be done here, when defaults go
        // over a file that was not kept.
        written = options.SaveOptions();
    };
    ForEveryFailure(start, run, [&](MemoryFileOps& ops, const std::string& step) {
        bool kept = ops.Has(OPTIONS + ".damaged");
        if (kept) {
            EXPECT_EQ(file, ops.File(OPTIONS + ".damaged")) << step;
        }
        // The replaced file is harmless only if its bytes live on in the copy. A run that failed
        // before the copy must leave the original alone.
        if (ops.File(OPTIONS) != file) {
            EXPECT_TRUE(kept) << "the damaged file was replaced without a copy: " << step;
        }
        if (!kept) {
            EXPECT_FALSE(written && ops.File(OPTIONS) != file) << step;
        }
        // A damaged file must never count as loaded, whichever step fails.
        EXPECT_TRUE(result == OPTIONS_DEFAULTS || result == OPTIONS_UNREADABLE) << step;
        for (const std::string& name : ops.Names())
            EXPECT_TRUE(name == OPTIONS || name == OPTIONS + ".damaged") << name << " " << step;
    });
}

TEST_F(FileLayerFaultTest, OptionsSave)
{
    const Bytes file = SavedOptions();
    const Folder start = {{OPTIONS, file}};
    Bytes changed;
    {
        // A first save without failures records the bytes that a successful save has to produce.
        MemoryFileOps ops;
        ops.m_Files = start;
        OPTIONS_INIT options;
        ASSERT_EQ(OPTIONS_LOADED, options.LoadOptions(OPTIONS.c_str(), ACCOUNT_FOLDER));
        options.m_Record.windowWidth = 700;
        ASSERT_TRUE(options.SaveOptions());
        changed = ops.File(OPTIONS);
    }
    OPTIONS_INIT options;
    bool saved = false;
    {
        // The load happens here, before any failure is injected, so the runs below fail only
        // operations of the save.
        MemoryFileOps ops;
        ops.m_Files = start;
        ASSERT_EQ(OPTIONS_LOADED, options.LoadOptions(OPTIONS.c_str(), ACCOUNT_FOLDER));
    }
    options.m_Record.windowWidth = 700;
    // The same object is saved again and again, so a failed save must not spoil the next attempt.
    auto run = [&](MemoryFileOps&) { saved = options.SaveOptions(); };
    ForEveryFailure(start, run, [&](MemoryFileOps& ops, const std::string& step) {
        EXPECT_EQ(saved ? changed : file, ops.File(OPTIONS)) << step;
        ExpectOnlyAllowedChanges(ops, start, {{OPTIONS, changed}}, step);
    });
}

// One text for each slot, none of them empty, so a lost text can be noticed.
void FillTexts()
{
    const char* const texts[] = {"First Bank", "1 Main St", "555-0100", "12-345", "Checking", "0.5%", "Notes"};
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
        g_AcctInfoTexts[i] = texts[i];
}

// Also leaves the texts and the state set in memory. InformationSave builds on that when it
// changes a single text.
Bytes SavedInfo()
{
    MemoryFileOps ops;
    FillTexts();
    // Set explicitly so that the image does not depend on a state left by an earlier load.
    g_AcctInfoState = ACCT_INFO_STORED;
    AcctInfoCreditCard().Save(ACCOUNT);
    return ops.File(INFO);
}

TEST_F(FileLayerFaultTest, InformationLoadNeverEmptiesAFileThatIsThere)
{
    const Bytes file = SavedInfo();
    const Folder start = {{ACCOUNT, AccountImage({})}, {INFO, file}};
    auto run = [&](MemoryFileOps&) {
        // The save after the load is the point of the test: after a failed load the texts in
        // memory are not those of the file, and writing them would empty it.
        AcctInfoCreditCard().LoadSaved(ACCOUNT);
        AcctInfoCreditCard().Save(ACCOUNT);
    };
    ForEveryFailure(start, run, [&](MemoryFileOps& ops, const std::string& step) {
        if (g_AcctInfoState == ACCT_INFO_STORED)
            EXPECT_EQ("First Bank", g_AcctInfoTexts[0]) << step;
        else
            EXPECT_EQ(ACCT_INFO_UNREADABLE, g_AcctInfoState) << step;
        // Saving what was just loaded gives the same bytes, so the allowed content equals the old
        // one and the file may not change in any run.
        ExpectOnlyAllowedChanges(ops, start, {{INFO, file}}, step);
    });
}

TEST_F(FileLayerFaultTest, InformationLoadOfADamagedFileKeepsItFirst)
{
    Bytes file = SavedInfo();
    // The texts lie in order, so a cut at the end spares the first one. That is why the check can
    // ask for "First Bank" whenever the state is stored.
    file.resize(file.size() - 3);
    const Folder start = {{ACCOUNT, AccountImage({})}, {INFO, file}};
    auto run = [&](MemoryFileOps&) { AcctInfoCreditCard().LoadSaved(ACCOUNT); };
    ForEveryFailure(start, run, [&](MemoryFileOps& ops, const std::string& step) {
        bool kept = ops.Has(INFO + ".damaged");
        if (kept) {
            EXPECT_EQ(file, ops.File(INFO + ".damaged")) << step;
        }
        // The file may be rewritten from what could be read, but only after the damaged bytes were
        // copied.
        if (ops.File(INFO) != file) {
            EXPECT_TRUE(kept) << "the damaged file was replaced without a copy: " << step;
        }
        if (g_AcctInfoState == ACCT_INFO_STORED) {
            EXPECT_EQ("First Bank", g_AcctInfoTexts[0]) << step;
        }
        EXPECT_EQ(AccountImage({}), ops.File(ACCOUNT)) << step;
    });
}

TEST_F(FileLayerFaultTest, InformationSave)
{
    const Bytes file = SavedInfo();
    // SavedInfo left the other six texts in memory, so only this one differs in the new file.
    g_AcctInfoTexts[0] = "Other Bank";
    Bytes changed;
    {
        MemoryFileOps ops;
        AcctInfoCreditCard().Save(ACCOUNT);
        changed = ops.File(INFO);
    }
    const Folder start = {{INFO, file}};
    auto run = [&](MemoryFileOps&) {
        // The state is set again for each run so that all of them start alike.
        g_AcctInfoState = ACCT_INFO_STORED;
        AcctInfoCreditCard().Save(ACCOUNT);
    };
    ForEveryFailure(start, run, [&](MemoryFileOps& ops, const std::string& step) {
        // The run passes on no result of the save, so either complete version is accepted, but no
        // partial one and no leftover file.
        ExpectOnlyAllowedChanges(ops, start, {{INFO, changed}}, step);
    });
}

} // namespace
