// Renaming an account and storing the texts of the account-information dialog, on files
// in memory: the bytes written against hand-written images, and every file operation of
// each failed in turn with a full disk, a denied access and another program holding the
// file. A failure leaves the file as it was and is never reported as success.
#include "AccountFileImages.h"
#include "storage/AccountFileCodec.h"
#include "storage/AccountRename.h"
#include "storage/AcctInfoCreditCard.h"
#include "support/EveryFailure.h"
#include "support/MemoryFileOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string ACCOUNT = "C:\\Docs\\CHECK1.TLR";
const std::string INFO = "C:\\Docs\\CHECK1I.TLR";

// ---- Renaming -------------------------------------------------------------------------

Bytes WornAccountFile()
{
    // The image is a header followed by two records, each block 128 bytes long.
    Bytes file = WornHeader();
    for (const Bytes& record : {OpeningBalanceRecord(), CheckRecord()})
        file.insert(file.end(), record.begin(), record.end());
    return file;
}

// The file with its name field (bytes 2 to 90) holding name and zeros after it.
Bytes WithName(const Bytes& file, const char* name, size_t length)
{
    Bytes renamed = file;
    // Clearing all 89 bytes before the text goes in means that nothing of the old name may survive
    // behind a shorter new one.
    std::fill(renamed.begin() + 2, renamed.begin() + 91, 0);
    PutText(renamed, 2, name, length);
    return renamed;
}

// The header has the same layout in memory as at the start of the file, so its raw bytes can be
// compared with an image.
Bytes HeaderBytes(const ACCOUNTDATA& header)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&header);
    return Bytes(bytes, bytes + RECORD_SIZE);
}

// Holds the decoded header and list that RenameAccount needs, as they are after an account has
// been opened.
struct OpenAccountFile {
    ACCOUNTDATA header;
    TransactionList list;
    explicit OpenAccountFile(const Bytes& file)
    {
        // Starting from -1 shows up a decoder that never sets the count.
        int leftOut = -1;
        EXPECT_TRUE(DecodeAccountFile(file.data(), file.size(), header, list, leftOut));
        EXPECT_EQ(0, leftOut);
    }
};

TEST(AccountRenameTest, OnlyTheNameFieldChanges)
{
    const Bytes file = WornAccountFile();
    // The longest name that fits: 88 characters and a terminator fill the 89 bytes of the field.
    const std::string eightyEight(88, 'N');
    // The 91 characters of the cut name lose the last three, "XYZ". The code-page name is eight
    // bytes long, and its bytes above 0x7F must be stored unchanged.
    const struct {
        const char* name;
        std::string newName;
        Bytes expected;
    } cases[] = {
        {"a longer name over a worn one", "Everyday Checking", WithName(file, "Everyday Checking", 17)},
        {"one letter", "H", WithName(file, "H", 1)},
        {"the longest name", eightyEight, WithName(file, eightyEight.c_str(), 88)},
        {"a longer name is cut", eightyEight + "XYZ", WithName(file, eightyEight.c_str(), 88)},
        {"code-page characters", "Caf\xE9 \x80 \xFF", WithName(file, "Caf\xE9 \x80 \xFF", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileOps ops;
        ops.m_Files[ACCOUNT] = file;
        OpenAccountFile account(file);
        FileWriteResult written = RenameAccount(ACCOUNT, account.header, account.list, c.newName);
        EXPECT_TRUE(written.ok);
        EXPECT_EQ(c.expected, ops.File(ACCOUNT));
        // The header in memory has to take the new name exactly as the file did, cut included.
        EXPECT_EQ(Bytes(c.expected.begin(), c.expected.begin() + 128), HeaderBytes(account.header));
        // No temporary file may remain beside the account.
        EXPECT_EQ(std::vector<std::string>{ACCOUNT}, ops.Names());
    }
}

TEST(AccountRenameTest, AFailedWriteKeepsTheOldNameInMemoryAndOnDisk)
{
    const Bytes file = WornAccountFile();
    const Bytes renamed = WithName(file, "Everyday", 8);
    Bytes header;
    bool reported = false;
    // This runs again for each failed step, so it opens a new account from the old image each
    // time. The header is copied out because the account ends with the run.
    auto run = [&](MemoryFileOps&) {
        OpenAccountFile account(file);
        reported = RenameAccount(ACCOUNT, account.header, account.list, "Everyday").ok;
        header = HeaderBytes(account.header);
    };
    ForEveryFailure({{ACCOUNT, file}}, run, [&](MemoryFileOps& ops, const std::string& step) {
        // What RenameAccount reported picks the expected image: the new name on disk and in memory
        // after success, the old one in both after a failure. A mixture fails the test.
        const Bytes& expected = reported ? renamed : file;
        EXPECT_EQ(expected, ops.File(ACCOUNT)) << step;
        EXPECT_EQ(Bytes(expected.begin(), expected.begin() + 128), header) << step;
        EXPECT_TRUE(ops.LeftNoTemporary(ACCOUNT + ".tmp")) << step;
    });
}

// ---- The account-information texts -------------------------------------------------------

const unsigned char SCRAMBLE_KEY[9] = {0x3D, 0x91, 0xE6, 0x28, 0x7F, 0xB4, 0x0C, 0x55, 0xA9};

// The information file of seven texts, laid out by hand.
Bytes InfoFile(const std::vector<std::string>& texts)
{
    // Sixteen fixed bytes come first. Each text follows as a four-byte length, lowest byte first,
    // and then its scrambled characters.
    Bytes file = {0x08, 0x00, 0x00, 0x00, 'P', 'E', 'L', 'D', 'R', 'A', 'V', 'O', 0xCD, 0xAB, 0x11, 0xEF};
    for (const std::string& text : texts) {
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<unsigned char>(text.size() >> (8 * i)));
        // The key starts again with each text and repeats after nine bytes. The subtraction wraps
        // modulo 256: '1' at the start of a text is 0x31 - 0x3D, stored as 0xF4.
        for (size_t i = 0; i < text.size(); ++i)
            file.push_back(static_cast<unsigned char>(static_cast<unsigned char>(text[i]) - SCRAMBLE_KEY[i % 9]));
    }
    return file;
}

// The texts cover line breaks and bytes above 0x7F. The last one is split into two literals
// because the 5 would otherwise be read as part of the hexadecimal escape before it.
const std::string TYPED[ACCT_INFO_TEXT_COUNT] = {
    "First Bank",
    "1 Main St\r\nTown",
    "555-0100",
    "12-345",
    "Ch\xE8que",
    "0.5",
    "\x80 fee\r\n\xA3"
    "5",
};

std::vector<std::string> Typed()
{
    return std::vector<std::string>(std::begin(TYPED), std::end(TYPED));
}

std::vector<std::string> TextsInMemory()
{
    return std::vector<std::string>(std::begin(g_AcctInfoTexts), std::end(g_AcctInfoTexts));
}

// The texts, the state and the pending flag are globals, so they are reset before and after each
// test to keep one from seeing what another left.
class AcctInfoStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        for (std::string& text : g_AcctInfoTexts)
            text.clear();
        // In this state StoreAcctInfoTexts goes on to write the file, which the tests that store
        // without loading first depend on.
        g_AcctInfoState = ACCT_INFO_STORED;
        g_AcctInfoSavePending = false;
    }
};

TEST_F(AcctInfoStoreTest, TheTextsAreWrittenAtOnce)
{
    MemoryFileOps ops;
    ops.m_Files[ACCOUNT] = WornAccountFile();
    ops.m_Files[INFO] = InfoFile(std::vector<std::string>(ACCT_INFO_TEXT_COUNT));
    // Loading first puts the state on the footing of a real information file, here one with seven
    // empty texts.
    AcctInfoCreditCard().LoadSaved(ACCOUNT);
    EXPECT_EQ(ACCT_INFO_SAVED, StoreAcctInfoTexts(ACCOUNT, TYPED));
    EXPECT_EQ(InfoFile(Typed()), ops.File(INFO));
    EXPECT_EQ(Typed(), TextsInMemory());
    EXPECT_FALSE(g_AcctInfoSavePending);
    EXPECT_EQ(WornAccountFile(), ops.File(ACCOUNT));
    EXPECT_EQ((std::vector<std::string>{ACCOUNT, INFO}), ops.Names());
}

TEST_F(AcctInfoStoreTest, AFailedWriteKeepsTheTextsForTheNextSave)
{
    const Bytes before = InfoFile(std::vector<std::string>(ACCT_INFO_TEXT_COUNT));
    AcctInfoSaveResult result = ACCT_INFO_SAVED;
    auto run = [&](MemoryFileOps&) {
        // The run before may have left its texts and a pending save in the globals.
        Reset();
        result = StoreAcctInfoTexts(ACCOUNT, TYPED);
    };
    ForEveryFailure({{INFO, before}}, run, [&](MemoryFileOps& ops, const std::string& step) {
        // What was typed has to stay in memory whether or not it reached the disk.
        EXPECT_EQ(Typed(), TextsInMemory()) << step;
        if (result == ACCT_INFO_SAVED) {
            EXPECT_EQ(InfoFile(Typed()), ops.File(INFO)) << step;
            EXPECT_FALSE(g_AcctInfoSavePending) << step;
            // Ends the check of this one step only; the remaining steps still run.
            return;
        }
        EXPECT_EQ(ACCT_INFO_SAVE_FAILED, result) << step;
        EXPECT_EQ(before, ops.File(INFO)) << step;
        EXPECT_TRUE(g_AcctInfoSavePending) << step;
        EXPECT_TRUE(ops.LeftNoTemporary(INFO + ".tmp")) << step;

        // The next save of the account writes them.
        ops.m_FailAt = 0;
        // With the failure switched off, a plain save must write the texts kept in memory; they
        // are not handed over a second time.
        EXPECT_EQ(ACCT_INFO_SAVED, AcctInfoCreditCard().Save(ACCOUNT)) << step;
        EXPECT_EQ(InfoFile(Typed()), ops.File(INFO)) << step;
        EXPECT_FALSE(g_AcctInfoSavePending) << step;
    });
}

// In both cases the file at the information path must stay untouched: in one it is really an
// account, in the other its contents were never seen. The edit is kept in memory only.
TEST_F(AcctInfoStoreTest, TextsThatLiveInMemoryOrCouldNotBeReadAreNotWritten)
{
    const Bytes neighbour = WornAccountFile();
    const Bytes stored = InfoFile(Typed());
    const struct {
        const char* name;
        Bytes info;
        MemoryFileOps::Hold hold;
        AcctInfoState state;
    } cases[] = {
        {"an account file has the information file's name", neighbour, MemoryFileOps::HOLD_NONE, ACCT_INFO_MEMORY_ONLY},
        {"the information file is held by another program", stored, MemoryFileOps::HOLD_EXCLUSIVE,
         ACCT_INFO_UNREADABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        MemoryFileOps ops;
        ops.m_Files[ACCOUNT] = WornAccountFile();
        ops.m_Files[INFO] = c.info;
        // The hold must be in place before loading, because that is where the state is decided.
        ops.m_Holds[INFO] = c.hold;
        AcctInfoCreditCard().LoadSaved(ACCOUNT);
        ASSERT_EQ(c.state, g_AcctInfoState);
        // Only the first text is given; the others are empty strings.
        const std::string edited[ACCT_INFO_TEXT_COUNT] = {"Other Bank"};
        // This result is distinct from a failed save, which would leave the pending flag set.
        EXPECT_EQ(ACCT_INFO_NOT_WRITTEN, StoreAcctInfoTexts(ACCOUNT, edited));
        EXPECT_EQ("Other Bank", g_AcctInfoTexts[0]);
        EXPECT_FALSE(g_AcctInfoSavePending) << "nothing waits for a save that cannot come";
        ops.m_Holds.clear();
        EXPECT_EQ(c.info, ops.File(INFO));
    }
}

TEST_F(AcctInfoStoreTest, OpeningAnAccountEndsAPendingSave)
{
    MemoryFileOps ops;
    // A folder that bears the temporary file's name makes the write fail without counting file
    // operations.
    ops.m_Folders.insert(INFO + ".tmp");
    EXPECT_EQ(ACCT_INFO_SAVE_FAILED, StoreAcctInfoTexts(ACCOUNT, TYPED));
    EXPECT_TRUE(g_AcctInfoSavePending);
    ops.m_Folders.clear();
    ops.m_Files[INFO] = InfoFile(std::vector<std::string>(ACCT_INFO_TEXT_COUNT));
    // Loading drops the pending save and puts the file's seven empty texts in place of the typed
    // ones, so the unsaved edit is gone.
    AcctInfoCreditCard().LoadSaved(ACCOUNT);
    EXPECT_FALSE(g_AcctInfoSavePending);
    EXPECT_EQ(std::vector<std::string>(ACCT_INFO_TEXT_COUNT), TextsInMemory());
}

} // namespace
