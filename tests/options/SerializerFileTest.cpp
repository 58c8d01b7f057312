/*
 * Runs the serializers and AcctInfoCreditCard against real files in a temporary folder. Save
 * writes the global g_AcctInfoTexts into a companion file next to the account, and LoadSaved reads
 * them back, replacing a missing or damaged file with a fresh one. A write becomes the final file
 * only when it is complete, so the failure tests compare the previous bytes and list the folder
 * for leftovers. Neither Save nor LoadSaved lets these failures escape as exceptions, so the
 * outcome is judged by files, texts and log lines.
 */
#include "options/AllocationProbe.h"
#include "options/FailingFileOps.h"
#include "support/LogCapture.h"
#include "options/TempFolder.h"
#include "storage/AcctInfoCreditCard.h"
#include "storage/Serializer.h"
#include "storage/StorageExceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The layout is the tag's length 8 and its letters, the number 0xEF11ABCD, then seven zero lengths
// for the seven empty texts: 4 + 8 + 4 + 28 = 44 bytes.
const FileBytes g_EmptyInfoFile = {
    0x08, 0x00, 0x00, 0x00, 'P', 'E', 'L', 'D', 'R', 'A', 'V', 'O', 0xCD, 0xAB, 0x11, 0xEF,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

class RecordingSink : public ReportSink {
public:
    void Write(const char* text, int) override { m_Lines.push_back(text); }
    Lines m_Lines;
};

// Looks for a whole line wherever it stands, for tests in which other lines may surround it.
bool Has(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class SerializerFileTest : public ::testing::Test {
protected:
    void SetUp() override { ClearTexts(); }
    void TearDown() override { ClearTexts(); }
    // The texts are global and outlive a test, so they are cleared before and after each one.
    // Tests that expect g_EmptyInfoFile without clearing anything themselves depend on this.
    static void ClearTexts()
    {
        for (std::string& text : g_AcctInfoTexts)
            text.clear();
    }
    static void FillTexts()
    {
        const char* const texts[] = {"First Bank", "1 Main St\r\nTown", "555-0100", "12-345",
                                     "Checking", "0.5%", "Notes"};
        for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
            g_AcctInfoTexts[i] = texts[i];
    }
    std::string Account() const { return m_Folder.File("CHECK1.TLR"); }
    std::string Info() const { return m_Folder.File("CHECK1I.TLR"); }

    TempFolder m_Folder;
};

TEST_F(SerializerFileTest, ValuesReachTheFileInOrder)
{
    std::string path = m_Folder.File("values.bin");
    {
        Serializer out(path);
        out.PutLong(-284054579);
        out.PutString("");
        out.PutBool(true);
        out.PutDouble(1.0);
        // Commit comes after the last value, and the block closes the writer before the file is
        // read. The folder listing at the end shows that no temporary file stays behind.
        out.Commit();
    }
    EXPECT_EQ((FileBytes{0xCD, 0xAB, 0x11, 0xEF, 0, 0, 0, 0, 0xB2, 0xFA, 0xB1, 0xFA, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}),
              ReadFileBytes(path));
    DeSerializer in(path);
    EXPECT_EQ(-284054579, in.GetLong());
    EXPECT_EQ("", in.GetString());
    EXPECT_TRUE(in.GetBool());
    EXPECT_EQ(1.0, in.GetDouble());
    EXPECT_THROW(in.GetLong(), ExceptionsDeSerializer);
    EXPECT_EQ((std::vector<std::string>{"values.bin"}), m_Folder.Names());
}

TEST_F(SerializerFileTest, MissingFolderAndMissingFileThrowCodeZero)
{
    try {
        Serializer out(m_Folder.File("no such folder\\x.bin"));
        FAIL() << "no exception";
    } catch (const ExceptionsSerializer& exception) {
        EXPECT_EQ(SERIALIZER_FILE_NOT_FOUND, exception.Code());
        RecordingSink sink;
        exception.Report(sink);
        EXPECT_EQ((Lines{"ExceptionsSerializer Error: ", "Serializer: File not found."}), sink.m_Lines);
    }
    try {
        DeSerializer in(m_Folder.File("missing.bin"));
        FAIL() << "no exception";
    } catch (const ExceptionsDeSerializer& exception) {
        EXPECT_EQ(DESERIALIZER_FILE_NOT_FOUND, exception.Code());
    }
}

TEST_F(SerializerFileTest, PathsLongerThan259CharactersAreRefused)
{
    // 259 characters and a NUL fill the 260 of MAX_PATH. The folder's own path must be shorter
    // than 259, or the unsigned subtraction wraps round to a huge count.
    std::string longest = m_Folder.Path() + std::string(259 - m_Folder.Path().size(), 'L');
    {
        Serializer out(longest);
        out.PutLong(1);
        out.Commit();
    }
    EXPECT_EQ((FileBytes{1, 0, 0, 0}), ReadFileBytes(longest));
    EXPECT_EQ(1, DeSerializer(longest).GetLong());
    std::string tooLong = longest + "L";
    // The braces matter: with parentheses the statement would declare a variable named tooLong
    // instead of constructing a writer from the path.
    EXPECT_THROW(Serializer{tooLong}, ExceptionsSerializer);
    EXPECT_THROW(DeSerializer{tooLong}, ExceptionsDeSerializer);
    EXPECT_EQ(1u, m_Folder.Names().size());
}

TEST_F(SerializerFileTest, StringLengthsBeyondTheFileTakeNoMemory)
{
    const FileBytes files[] = {{0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}, {0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'},
                               {0x03, 0x00, 0x00, 0x00, 'a', 'b'}};
    std::string path = m_Folder.File("lengths.bin");
    for (const FileBytes& bytes : files) {
        WriteFileBytes(path, bytes);
        DeSerializer in(path);
        AllocationProbe probe;
        try {
            in.GetString();
            // ADD_FAILURE does not leave the function as FAIL would, so the remaining lengths are
            // still tried.
            ADD_FAILURE() << "no exception";
        } catch (const ExceptionsDeSerializer& exception) {
            EXPECT_EQ(DESERIALIZER_READ_SHORT, exception.Code());
        }
        EXPECT_LT(probe.LargestAllocation(), 1024u);
    }
}

// The first string is complete, and then two bytes are left where the next length needs four.
// Values read before the cut must still be right.
TEST_F(SerializerFileTest, FileEndingInsideAStringThrowsReadShort)
{
    std::string path = m_Folder.File("cut.bin");
    WriteFileBytes(path, {0x05, 0x00, 0x00, 0x00, 'a', 'b', 'c', 'd', 'e', 0x01, 0x00});
    DeSerializer in(path);
    EXPECT_EQ("abcde", in.GetString());
    try {
        in.GetLong();
        FAIL() << "no exception";
    } catch (const ExceptionsDeSerializer& exception) {
        EXPECT_EQ(DESERIALIZER_READ_SHORT, exception.Code());
    }
}

// Save is given the account's path but writes CHECK1I.TLR beside it, and it does not create the
// account file itself.
TEST_F(SerializerFileTest, EmptyRecordFileOfANewAccount)
{
    AcctInfoCreditCard().Save(Account());
    EXPECT_EQ(g_EmptyInfoFile, ReadFileBytes(Info()));
    EXPECT_EQ((std::vector<std::string>{"CHECK1I.TLR"}), m_Folder.Names());
}

TEST_F(SerializerFileTest, SaveThenLoadGivesTheTextsBack)
{
    FillTexts();
    AcctInfoCreditCard().Save(Account());
    std::string saved[ACCT_INFO_TEXT_COUNT];
    std::copy(std::begin(g_AcctInfoTexts), std::end(g_AcctInfoTexts), saved);
    ClearTexts();
    LogCapture log;
    AcctInfoCreditCard().LoadSaved(Account());
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
        EXPECT_EQ(saved[i], g_AcctInfoTexts[i]) << i;
    // A successful load logs this single line, so an exception caught on the way would show here.
    EXPECT_EQ((Lines{"versionNumber -284054579  ms_VersionNumber -284054579"}), log.Lines());
    FileBytes bytes = ReadFileBytes(Info());
    std::string text(bytes.begin(), bytes.end());
    // The texts must not be readable in the file, although the tag is.
    EXPECT_EQ(std::string::npos, text.find("First Bank"));
}

TEST_F(SerializerFileTest, MissingFileIsCreatedEmpty)
{
    // The load fails before it reaches this text, so LoadSaved has to clear the old value itself.
    // Otherwise one account's details would be shown, and saved, under another.
    g_AcctInfoTexts[2] = "left from the last account";
    LogCapture log;
    AcctInfoCreditCard().LoadSaved(Account());
    for (const std::string& text : g_AcctInfoTexts)
        EXPECT_EQ("", text);
    EXPECT_EQ(g_EmptyInfoFile, ReadFileBytes(Info()));
    Lines lines = log.Lines();
    EXPECT_TRUE(Has(lines, "Initialization::LoadSaved ExceptionBase Exception caught"));
    EXPECT_TRUE(Has(lines, "DeSerializerExceptions Error: "));
    EXPECT_TRUE(Has(lines, "DeSerializer: File not found."));
}

// Offset 11 is the last letter of the tag and offset 15 the top byte of the number, so each case
// damages one of the two checks. The file is saved anew for each case because the load before has
// replaced it with an empty record.
TEST_F(SerializerFileTest, WrongTagOrNumberIsReplacedByAnEmptyRecord)
{
    struct Case {
        const char* name;
        size_t at;
        unsigned char byte;
        const char* report;
    };
    const Case cases[] = {
        {"tag", 11, 'o', "Initialization: Version type is incorrect."},
        {"number", 15, 0xEE, "Initialization: Version number is incorrect."},
    };
    for (const Case& c : cases) {
        FillTexts();
        AcctInfoCreditCard().Save(Account());
        FileBytes damaged = ReadFileBytes(Info());
        damaged[c.at] = c.byte;
        WriteFileBytes(Info(), damaged);
        LogCapture log;
        AcctInfoCreditCard().LoadSaved(Account());
        for (const std::string& text : g_AcctInfoTexts)
            EXPECT_EQ("", text) << c.name;
        EXPECT_EQ(g_EmptyInfoFile, ReadFileBytes(Info())) << c.name;
        Lines lines = log.Lines();
        EXPECT_TRUE(Has(lines, "Initialization::LoadSaved ExceptionBase Exception caught")) << c.name;
        EXPECT_TRUE(Has(lines, "ExceptionsInitialization Error: ")) << c.name;
        EXPECT_TRUE(Has(lines, c.report)) << c.name;
    }
}

TEST_F(SerializerFileTest, FileCutInsideTextFourKeepsTextsZeroToThree)
{
    const char* const texts[] = {"zero", "one", "two", "three", "four", "five", "six"};
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
        g_AcctInfoTexts[i] = texts[i];
    AcctInfoCreditCard().Save(Account());
    FileBytes whole = ReadFileBytes(Info());
    // Text 3 ends at byte 47; keep the length of text 4 and two of its bytes.
    FileBytes cut(whole.begin(), whole.begin() + 53);
    WriteFileBytes(Info(), cut);
    ClearTexts();
    LogCapture log;
    AcctInfoCreditCard().LoadSaved(Account());
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
        EXPECT_EQ(i < 4 ? texts[i] : "", g_AcctInfoTexts[i]) << i;
    // The texts read before the cut are saved again in the same 47 bytes, and texts 4 to 6 become
    // three zero lengths, 12 bytes. This needs equal texts to give equal bytes on every save.
    FileBytes expected(whole.begin(), whole.begin() + 47);
    expected.insert(expected.end(), 12, 0x00);
    EXPECT_EQ(expected, ReadFileBytes(Info()));
    Lines lines = log.Lines();
    EXPECT_TRUE(Has(lines, "DeSerializer::GetString: bytesRead not correct"));
    EXPECT_TRUE(Has(lines, "Initialization::LoadSaved ExceptionBase Exception caught"));
    EXPECT_TRUE(Has(lines, "DeSerializer: Number of bytes read is not correct."));
}

TEST_F(SerializerFileTest, ReadOnlyFileIsReplaced)
{
    WriteFileBytes(Info(), {1, 2, 3});
    ASSERT_TRUE(SetFileAttributesA(Info().c_str(), FILE_ATTRIBUTE_READONLY));
    AcctInfoCreditCard().Save(Account());
    EXPECT_EQ(g_EmptyInfoFile, ReadFileBytes(Info()));
}

// Breaks a save at each step in turn: creating, each of the 17 writes, flushing, closing and
// replacing. The changed first text makes the new contents differ from the old, so a file replaced
// in spite of the failure would be noticed.
TEST_F(SerializerFileTest, FailedSaveLeavesThePreviousFileAndNoTemporaryFile)
{
    FillTexts();
    AcctInfoCreditCard().Save(Account());
    const FileBytes previous = ReadFileBytes(Info());
    g_AcctInfoTexts[0] = "Other Bank";
    struct Case {
        FileOpKind kind;
        int nth;
    };
    std::vector<Case> cases = {{OP_CREATE, 1}, {OP_FLUSH, 1}, {OP_CLOSE, 1}, {OP_REPLACE, 1}};
    // The tag's length and letters, the number, then a length and the bytes of each text.
    for (int nth = 1; nth <= 17; ++nth) {
        cases.push_back({OP_WRITE, nth});
        cases.push_back({OP_SHORT_WRITE, nth});
    }
    const DWORD errors[] = {ERROR_DISK_FULL, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION};
    for (const Case& c : cases) {
        for (DWORD error : errors) {
            {
                FailingFileOps ops(c.kind, c.nth, error);
                AcctInfoCreditCard().Save(Account());
                // Shows that the chosen operation really took place. Without it, a count beyond
                // the last write would let the case pass with nothing having failed.
                EXPECT_TRUE(ops.Triggered()) << c.kind << " " << c.nth;
            }
            // Read after the block has ended, so the injected failure is no longer active for the
            // test's own file access.
            EXPECT_EQ(previous, ReadFileBytes(Info())) << c.kind << " " << c.nth << " " << error;
            EXPECT_EQ((std::vector<std::string>{"CHECK1I.TLR"}), m_Folder.Names()) << c.kind << " " << c.nth;
        }
    }
    // With no failure set, the same save goes through and changes the file, so the old contents
    // above were kept because of the failures.
    AcctInfoCreditCard().Save(Account());
    EXPECT_NE(previous, ReadFileBytes(Info()));
}

TEST_F(SerializerFileTest, FileHeldByAnotherProgramStaysAsItWas)
{
    AcctInfoCreditCard().Save(Account());
    FillTexts();
    // A share mode of 0 keeps everyone else from opening or replacing the file while the handle is
    // open. It also shuts out the test, so the handle is closed before the contents are compared.
    HANDLE held = CreateFileA(Info().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    AcctInfoCreditCard().Save(Account());
    CloseHandle(held);
    // FillTexts ran after the first save, so a second save that got through would have left a
    // longer file than the empty record.
    EXPECT_EQ(g_EmptyInfoFile, ReadFileBytes(Info()));
    EXPECT_EQ((std::vector<std::string>{"CHECK1I.TLR"}), m_Folder.Names());
}

} // namespace
