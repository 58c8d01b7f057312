// The account-information file on real files: what a new account gets, what is read back,
// what happens to a missing, damaged, locked or misnamed file, and saves that fail.
#include "options/FailingFileOps.h"
#include "options/TempFolder.h"
#include "storage/AcctInfoCreditCard.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Names = std::vector<std::string>;

// What a save writes when every text is empty: a 16-byte header, then four zero bytes for each of
// the seven texts, 44 bytes in all. Tests that expect a fresh or reset file compare against it
// byte for byte.
const FileBytes g_EmptyInfoFile = {
    0x08, 0x00, 0x00, 0x00, 'P', 'E', 'L', 'D', 'R', 'A', 'V', 'O', 0xCD, 0xAB, 0x11, 0xEF, 0, 0, 0, 0, 0, 0,
    0,    0,    0,    0,    0,   0,   0,   0,   0,   0,   0,   0,   0,    0,    0,    0,    0, 0, 0, 0, 0, 0,
};

// Matches a whole log line exactly, wherever it stands, so other lines may come before or after
// it.
bool Has(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The texts and the state are globals that Save reads and LoadSaved sets, so the fixture clears
// them around each test. The files themselves live in a temporary folder belonging to the fixture.
class AcctInfoFileTest : public ::testing::Test {
protected:
    void SetUp() override { ClearTexts(); }
    void TearDown() override
    {
        ClearTexts();
        // Some tests end with the state unreadable or memory-only, in which Save leaves the file
        // alone. Left so, it would make a later test that saves without loading first fail.
        g_AcctInfoState = ACCT_INFO_STORED;
    }
    static void ClearTexts()
    {
        for (std::string& text : g_AcctInfoTexts)
            text.clear();
    }
    static void FillTexts()
    {
        // One entry per text, in file order; the second has a line break inside, so a round trip
        // must keep CR LF.
        const char* const texts[] = {"First Bank", "1 Main St\r\nTown", "555-0100", "12-345", "Checking", "0.5%",
                                     "Notes"};
        for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
            g_AcctInfoTexts[i] = texts[i];
    }
    // The file of the texts above, as a save writes it.
    FileBytes FilledFile()
    {
        FillTexts();
        // Save writes the file only in a state that allows it, so the state is set before the
        // call.
        g_AcctInfoState = ACCT_INFO_STORED;
        AcctInfoCreditCard().Save(Account());
        return ReadFileBytes(Info());
    }
    std::string Account() const { return m_Folder.File("CHECK1.TLR"); }
    std::string Info() const { return m_Folder.File("CHECK1I.TLR"); }

    TempFolder m_Folder;
};

TEST_F(AcctInfoFileTest, EmptyRecordFileOfANewAccount)
{
    AcctInfoCreditCard().Save(Account());
    EXPECT_EQ(g_EmptyInfoFile, ReadFileBytes(Info()));
    EXPECT_EQ(Names{"CHECK1I.TLR"}, m_Folder.Names());
}

TEST_F(AcctInfoFileTest, SaveThenLoadGivesTheTextsBack)
{
    FileBytes bytes = FilledFile();
    // LoadSaved fills the same globals, so the expected texts are copied out before they are
    // cleared.
    std::string saved[ACCT_INFO_TEXT_COUNT];
    std::copy(std::begin(g_AcctInfoTexts), std::end(g_AcctInfoTexts), saved);
    ClearTexts();
    LogCapture log;
    AcctInfoCreditCard().LoadSaved(Account());
    EXPECT_EQ(ACCT_INFO_STORED, g_AcctInfoState);
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
        EXPECT_EQ(saved[i], g_AcctInfoTexts[i]) << i;
    // The whole log is compared here, so a good load must write this line and nothing else.
    EXPECT_EQ((Lines{"versionNumber -284054579  ms_VersionNumber -284054579"}), log.Lines());
    std::string text(bytes.begin(), bytes.end());
    // The texts are not stored as readable characters.
    EXPECT_EQ(std::string::npos, text.find("First Bank"));
}

TEST_F(AcctInfoFileTest, MissingFileIsCreatedEmpty)
{
    // A text of the account opened before must not show up in, or be saved with, an account that
    // has no information file.
    g_AcctInfoTexts[2] = "left from the last account";
    LogCapture log;
    AcctInfoCreditCard().LoadSaved(Account());
    for (const std::string& text : g_AcctInfoTexts)
        EXPECT_EQ("", text);
    // The load itself creates the file; no Save is called here.
    EXPECT_EQ(g_EmptyInfoFile, ReadFileBytes(Info()));
    Lines lines = log.Lines();
    EXPECT_TRUE(Has(lines, "Initialization::LoadSaved ExceptionBase Exception caught"));
    EXPECT_TRUE(Has(lines, "DeSerializerExceptions Error: "));
    EXPECT_TRUE(Has(lines, "DeSerializer: File not found."));
}

TEST_F(AcctInfoFileTest, ADamagedFileIsKeptThenWrittenFromWhatCouldBeRead)
{
    const char* const texts[] = {"zero", "one", "two", "three", "four", "five", "six"};
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
        g_AcctInfoTexts[i] = texts[i];
    AcctInfoCreditCard().Save(Account());
    const FileBytes whole = ReadFileBytes(Info());
    // Text 3 ends at byte 47; the cut keeps the length of text 4 and two of its bytes.
    FileBytes cut(whole.begin(), whole.begin() + 53);
    // Header 16, then a four-byte length plus the characters for each text: 16 + (4+4) + (4+3) +
    // (4+3) + (4+5) = 47. Texts 4, 5 and 6 are lost and come back as three empty ones, 12 zero
    // bytes.
    FileBytes cutKept(whole.begin(), whole.begin() + 47);
    cutKept.insert(cutKept.end(), 12, 0x00);
    FileBytes wrongTag = whole;
    // Byte 11 is the last letter of the tag; changing only its case must be enough for the tag to
    // be refused.
    wrongTag[11] = 'o';
    FileBytes wrongNumber = whole;
    // Byte 15 is the last byte of the version number, which directly follows the tag.
    wrongNumber[15] = 0xEE;
    struct Case {
        const char* name;
        FileBytes file;
        int textsKept;
        FileBytes written;
        const char* report;
    };
    const Case cases[] = {
        {"cut inside text 4", cut, 4, cutKept, "DeSerializer: Number of bytes read is not correct."},
        {"tag", wrongTag, 0, g_EmptyInfoFile, "Initialization: Version type is incorrect."},
        {"number", wrongNumber, 0, g_EmptyInfoFile, "Initialization: Version number is incorrect."},
    };
    // In each case one load does all the work: it keeps the texts read before the fault, copies
    // the file as found to the .damaged name, and writes the information file anew. The state ends
    // as stored, so later saves go through.
    for (const Case& c : cases) {
        WriteFileBytes(Info(), c.file);
        ClearTexts();
        LogCapture log;
        AcctInfoCreditCard().LoadSaved(Account());
        EXPECT_EQ(ACCT_INFO_STORED, g_AcctInfoState) << c.name;
        for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
            EXPECT_EQ(i < c.textsKept ? texts[i] : "", g_AcctInfoTexts[i]) << c.name << " " << i;
        EXPECT_EQ(c.written, ReadFileBytes(Info())) << c.name;
        EXPECT_EQ(c.file, ReadFileBytes(Info() + ".damaged")) << c.name;
        Lines lines = log.Lines();
        EXPECT_TRUE(Has(lines, "Initialization::LoadSaved ExceptionBase Exception caught")) << c.name;
        EXPECT_TRUE(Has(lines, c.report)) << c.name;
        // Removed so that the next case starts without a kept copy.
        ASSERT_TRUE(DeleteFileA((Info() + ".damaged").c_str()));
    }
}

TEST_F(AcctInfoFileTest, AFileThatCannotBeReadLeavesTheTextsUnknownAndIsNeverWritten)
{
    const FileBytes previous = FilledFile();
    struct Case {
        const char* name;
        FileOpKind kind;
        uint32_t error;
    };
    const Case cases[] = {
        {"open denied", OP_OPEN, ERROR_ACCESS_DENIED},
        {"size fails", OP_GET_SIZE, ERROR_ACCESS_DENIED},
        {"read fails", OP_READ, ERROR_CRC},
    };
    for (const Case& c : cases) {
        ClearTexts();
        {
            // The failure is confined to the load. The Save below runs with working file
            // operations, so the file stays unchanged because of the state, not because the write
            // failed.
            FailingFileOps ops(c.kind, 1, c.error);
            AcctInfoCreditCard().LoadSaved(Account());
            EXPECT_TRUE(ops.Triggered()) << c.name;
        }
        EXPECT_EQ(ACCT_INFO_UNREADABLE, g_AcctInfoState) << c.name;
        // The texts are empty at this point; writing them would wipe out a good file that merely
        // could not be read for a moment.
        AcctInfoCreditCard().Save(Account());
        EXPECT_EQ(previous, ReadFileBytes(Info())) << c.name;
        // No .damaged copy either: a file that cannot be read is not treated as damaged.
        EXPECT_EQ(Names{"CHECK1I.TLR"}, m_Folder.Names()) << c.name;
    }

    // Held by a program that keeps others out for longer than the reader waits.
    HANDLE held = CreateFileA(Info().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    AcctInfoCreditCard().LoadSaved(Account());
    CloseHandle(held);
    EXPECT_EQ(ACCT_INFO_UNREADABLE, g_AcctInfoState);
    // The handle is already closed, so only the unreadable state keeps this Save from writing.
    AcctInfoCreditCard().Save(Account());
    EXPECT_EQ(previous, ReadFileBytes(Info()));

    // Read by a program that lets others read: the texts are there.
    held = CreateFileA(Info().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    ClearTexts();
    AcctInfoCreditCard().LoadSaved(Account());
    CloseHandle(held);
    // A later load that succeeds ends the unreadable state.
    EXPECT_EQ(ACCT_INFO_STORED, g_AcctInfoState);
    EXPECT_EQ("First Bank", g_AcctInfoTexts[0]);
}

TEST_F(AcctInfoFileTest, AnAccountFileOfTheInformationFilesNameIsNeverTouched)
{
    // An account called CHECK1I has the very file name that CHECK1 uses for its information file.
    const FileBytes account = {0xFE, 0x00, 'X', 'I', 0x00};
    WriteFileBytes(Info(), account);
    FillTexts();
    AcctInfoCreditCard().LoadSaved(Account());
    EXPECT_EQ(ACCT_INFO_MEMORY_ONLY, g_AcctInfoState);
    for (const std::string& text : g_AcctInfoTexts)
        EXPECT_EQ("", text);
    g_AcctInfoTexts[0] = "typed this session";
    AcctInfoCreditCard().Save(Account());
    // In the memory-only state the user's text stays for the session although Save writes nothing.
    EXPECT_EQ("typed this session", g_AcctInfoTexts[0]);
    // Deleting looks at the content too, not just the name, or removing CHECK1 would destroy the
    // other account.
    DeleteAcctInfoFile(Account());
    EXPECT_EQ(account, ReadFileBytes(Info()));
    EXPECT_EQ(Names{"CHECK1I.TLR"}, m_Folder.Names());

    // One that turns up while the account is open is not written over either.
    ASSERT_TRUE(DeleteFileA(Info().c_str()));
    AcctInfoCreditCard().LoadSaved(Account());
    EXPECT_EQ(ACCT_INFO_STORED, g_AcctInfoState);
    WriteFileBytes(Info(), account);
    // The state still says stored, so Save has to look at the file again before writing; finding
    // an account there, it switches to memory-only.
    AcctInfoCreditCard().Save(Account());
    EXPECT_EQ(account, ReadFileBytes(Info()));
    EXPECT_EQ(ACCT_INFO_MEMORY_ONLY, g_AcctInfoState);
}

TEST_F(AcctInfoFileTest, DeletingRemovesAnInformationFileEvenWhenReadOnly)
{
    FilledFile();
    // Windows refuses to delete a file with this attribute, so the attribute has to be dealt with
    // first.
    ASSERT_TRUE(SetFileAttributesA(Info().c_str(), FILE_ATTRIBUTE_READONLY));
    DeleteAcctInfoFile(Account());
    EXPECT_TRUE(m_Folder.Names().empty());
}

TEST_F(AcctInfoFileTest, ReadOnlyFileIsReplaced)
{
    // These bytes are neither an information file nor an account. Without a load before it, Save
    // simply replaces them.
    WriteFileBytes(Info(), {1, 2, 3});
    ASSERT_TRUE(SetFileAttributesA(Info().c_str(), FILE_ATTRIBUTE_READONLY));
    AcctInfoCreditCard().Save(Account());
    EXPECT_EQ(g_EmptyInfoFile, ReadFileBytes(Info()));
}

TEST_F(AcctInfoFileTest, FailedSaveLeavesThePreviousFileAndNoTemporaryFile)
{
    const FileBytes previous = FilledFile();
    // A changed text makes any write that slips through visible as a difference from the previous
    // bytes.
    g_AcctInfoTexts[0] = "Other Bank";
    // The first close is that of the look at the file's first byte, before the write.
    const struct {
        FileOpKind kind;
        int nth;
    } steps[] = {{OP_CREATE, 1}, {OP_WRITE, 1}, {OP_SHORT_WRITE, 1}, {OP_FLUSH, 1}, {OP_CLOSE, 2}, {OP_REPLACE, 1}};
    const uint32_t errors[] = {ERROR_DISK_FULL, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION};
    // Six steps with three errors each make 18 failing saves, all starting from the same untouched
    // file.
    for (const auto& step : steps) {
        FileOpKind kind = step.kind;
        for (uint32_t error : errors) {
            {
                FailingFileOps ops(kind, step.nth, error);
                AcctInfoCreditCard().Save(Account());
                EXPECT_TRUE(ops.Triggered()) << kind;
            }
            EXPECT_EQ(previous, ReadFileBytes(Info())) << kind << " " << error;
            EXPECT_EQ(Names{"CHECK1I.TLR"}, m_Folder.Names()) << kind;
        }
    }
    // The failed saves must not block later ones: with nothing failing, the changed text now
    // reaches the file.
    AcctInfoCreditCard().Save(Account());
    EXPECT_NE(previous, ReadFileBytes(Info()));
}

TEST_F(AcctInfoFileTest, FileHeldByAnotherProgramStaysAsItWas)
{
    AcctInfoCreditCard().Save(Account());
    FillTexts();
    // A share mode of 0 keeps all other opens out until the handle is closed, so the filled texts
    // cannot replace the empty file.
    HANDLE held = CreateFileA(Info().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    AcctInfoCreditCard().Save(Account());
    CloseHandle(held);
    EXPECT_EQ(g_EmptyInfoFile, ReadFileBytes(Info()));
    EXPECT_EQ(Names{"CHECK1I.TLR"}, m_Folder.Names());
}

} // namespace
