/*
 * Runs the options object against real files in a temporary folder and checks both the record in
 * memory and the bytes on disk. The usual path is SavedFile, which loads, changes and saves a
 * known set of values, then a fresh OPTIONS_INIT that loads the result, sometimes after the file
 * was damaged, locked or made to fail through FailingFileOps. The date format, the current account
 * path and the message box hook are globals, so the fixture resets them around each test. The
 * PBKDF2 test needs no file and stands outside the fixture.
 */
#include "dates/DateValue.h"
#include "options/FailingFileOps.h"
#include "options/OptionsInit.h"
#include "options/PasswordVerifier.h"
#include "options/TempFolder.h"
#include "support/LogCapture.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// No test creates this folder; it serves as the text that loading puts before the name of the most
// recent account.
const char* const ACCOUNT_FOLDER = "C:\\Docs\\Accounts\\";

// The 32 bytes before the path field, low byte first: the last eight, 20 03 00 00 and 58 02 00 00,
// are the width 800 and height 600 that ExpectDefaults looks for.
const FileBytes g_DefaultHeader = {
    0xFD, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x03, 0x00, 0x00, 0x58, 0x02, 0x00, 0x00,
};
const FileBytes g_EmptyPasswordScrambled = {0xA5, 0x3D, 0xE9, 0x72, 0xBE, 0x27, 0x96, 0xDF, 0x0C};

std::vector<ShownMessage> g_Shown;

// Stands in for the user and answers OK at once, so a message cannot block the run. Tests that
// demand silence check that g_Shown is still empty.
int RecordMessage(const ShownMessage& message)
{
    g_Shown.push_back(message);
    return IDOK;
}

// There is no bounds check: from + count must not pass the end, so callers check the file size
// first or rely on a save that succeeded.
FileBytes Slice(const FileBytes& bytes, size_t from, size_t count)
{
    return FileBytes(bytes.begin() + from, bytes.begin() + from + count);
}

std::string Hex(const unsigned char* bytes, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        // The high half of the byte goes first, so 0x1f gives "1f", the order in which the
        // expected keys are written.
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 15]);
    }
    return text;
}

bool Contains(const FileBytes& haystack, const std::string& needle)
{
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own m_Folder,
// while the globals have to be reset by hand in SetUp and TearDown.
class OptionsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Shown.clear();
        SetMessageBoxHook(RecordMessage);
        SharedDate.SetFormat(0);
        std::memset(g_AccountState.m_CurrentPath, 0, sizeof g_AccountState.m_CurrentPath);
    }
    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        SharedDate.SetFormat(0);
        std::memset(g_AccountState.m_CurrentPath, 0, sizeof g_AccountState.m_CurrentPath);
    }
    std::string OptionsPath() const { return m_Folder.File("Options.dta"); }

    // The file of a run that ended with date format 2, the window maximised at 10,20
    // sized 640 by 480 and D:\Old\Home.TLR open.
    FileBytes SavedFile()
    {
        OPTIONS_INIT options;
        options.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER);
        // Has to follow LoadOptions, which sets the shared date format itself and would overwrite
        // the 2.
        SharedDate.SetFormat(2);
        options.SetShowState(SIZE_KIND_MAXIMIZED);
        options.m_Record.windowLeft = 10;
        options.m_Record.windowTop = 20;
        options.m_Record.windowWidth = 640;
        options.m_Record.windowHeight = 480;
        // The path is saved as it stands, outside the account folder. It is a later load that
        // moves it, which gives the tests a visible difference between the file and the record.
        std::strcpy(g_AccountState.m_CurrentPath, "D:\\Old\\Home.TLR");
        EXPECT_TRUE(options.SaveOnExit(g_AccountState.m_CurrentPath));
        // Back to 0, so that a later load which leaves 2 in SharedDate must have taken it from the
        // file.
        SharedDate.SetFormat(0);
        return ReadFileBytes(OptionsPath());
    }

    void ExpectDefaults(const OPTIONS_INIT& options, const char* name)
    {
        const OptionsRecord& r = options.m_Record;
        EXPECT_EQ(0, r.dateFormat) << name;
        // Loading has to reset the program's shared date format too, not just the field of the
        // record.
        EXPECT_EQ(0, SharedDate.m_DateFormat) << name;
        EXPECT_EQ(1, r.showState) << name;
        EXPECT_EQ(1, r.startShowState) << name;
        EXPECT_EQ(0, r.windowLeft) << name;
        EXPECT_EQ(0, r.windowTop) << name;
        EXPECT_EQ(800, r.windowWidth) << name;
        EXPECT_EQ(600, r.windowHeight) << name;
        EXPECT_STREQ("", r.mostRecent) << name;
        EXPECT_FALSE(IsPasswordSet(r)) << name;
    }

    void ExpectDefaultFile(const char* name)
    {
        FileBytes bytes = ReadFileBytes(OptionsPath());
        // A failed ASSERT leaves only this helper, and the calling test goes on. It is needed
        // before the slices, which would run past the end of a shorter file.
        ASSERT_EQ(OPTIONS_RECORD_SIZE, bytes.size()) << name;
        EXPECT_EQ(g_DefaultHeader, Slice(bytes, 0, 32)) << name;
        // The first path byte is a NUL less the first key byte, 0x00 - 0x5B = 0xA5, so the path is
        // empty. The filler behind it is not compared.
        EXPECT_EQ(0xA5, bytes[32]) << name;
        EXPECT_EQ(g_EmptyPasswordScrambled, Slice(bytes, 804, 9)) << name;
        // The folder may hold nothing else, which also shows that saving left no temporary file
        // behind.
        EXPECT_EQ((std::vector<std::string>{"Options.dta"}), m_Folder.Names()) << name;
    }

    TempFolder m_Folder;
};

TEST_F(OptionsFileTest, FirstRunWritesTheDefaults)
{
    // A format other than the default, so that the 0 expected below can only come from the load.
    SharedDate.SetFormat(3);
    OPTIONS_INIT options;
    options.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER);
    ExpectDefaults(options, "first run");
    ExpectDefaultFile("first run");
    EXPECT_TRUE(g_Shown.empty());
}

TEST_F(OptionsFileTest, DamagedFilesAreKeptAndGiveTheDefaults)
{
    const FileBytes good = SavedFile();
    ASSERT_EQ(OPTIONS_RECORD_SIZE, good.size());
    // The good file is first cut or zero-padded to size, then bytes are laid over it from offset
    // at. The overlay must fit inside size, which is why the cases of a wrong length have none.
    struct Case {
        const char* name;
        size_t at;
        FileBytes bytes;
        size_t size;
    };
    const Case cases[] = {
        {"812 bytes", 0, {}, 812},
        {"814 bytes", 0, {}, 814},
        {"empty", 0, {}, 0},
        {"marker", 0, {0xFC, 0xFF, 0xFF, 0xFF}, OPTIONS_RECORD_SIZE},
        {"date format 4", 4, {0x04, 0x00, 0x00, 0x00}, OPTIONS_RECORD_SIZE},
        {"date format -1", 4, {0xFF, 0xFF, 0xFF, 0xFF}, OPTIONS_RECORD_SIZE},
        {"show state 2", 8, {0x02, 0x00, 0x00, 0x00}, OPTIONS_RECORD_SIZE},
        {"start show state 2", 12, {0x02, 0x00, 0x00, 0x00}, OPTIONS_RECORD_SIZE},
        {"path without NUL", 32, FileBytes(MOST_RECENT_SIZE, 0x00), OPTIONS_RECORD_SIZE},
        {"password as text", 804, {0x06, 0x9F, 0x4C, 0x72, 0xBE, 0x27, 0x96, 0xDF, 0x0C}, OPTIONS_RECORD_SIZE},
    };
    for (const Case& c : cases) {
        FileBytes file = good;
        file.resize(c.size, 0x00);
        std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + c.at);
        WriteFileBytes(OptionsPath(), file);
        // Set to a value other than the default in each round, so that ExpectDefaults proves the
        // refused file reset it.
        SharedDate.SetFormat(2);
        OPTIONS_INIT options;
        EXPECT_EQ(OPTIONS_DEFAULTS, options.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER)) << c.name;
        ExpectDefaults(options, c.name);
        std::string damaged = OptionsPath() + ".damaged";
        // The refused file must survive byte for byte under the new name, so nothing in it is lost
        // when the defaults are written.
        EXPECT_EQ(file, ReadFileBytes(damaged)) << c.name;
        // Removed before ExpectDefaultFile, which allows only Options.dta in the folder, and so
        // that the next case cannot pass on this round's copy.
        ASSERT_TRUE(DeleteFileA(damaged.c_str())) << c.name;
        ExpectDefaultFile(c.name);
    }
    EXPECT_TRUE(g_Shown.empty());
}

TEST_F(OptionsFileTest, SaveThenLoadGivesBackEveryField)
{
    FileBytes bytes = SavedFile();
    // Bytes 4 to 15 hold the date format 2, the show state 3 and the start show state 3. The last
    // was 1 while the program ran and is brought up to date by SaveOnExit.
    EXPECT_EQ((FileBytes{0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00}), Slice(bytes, 4, 12));
    OPTIONS_INIT options;
    options.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER);
    const OptionsRecord& r = options.m_Record;
    EXPECT_EQ(2, r.dateFormat);
    EXPECT_EQ(2, SharedDate.m_DateFormat);
    EXPECT_EQ(3, r.showState);
    EXPECT_EQ(3, r.startShowState);
    EXPECT_EQ(10, r.windowLeft);
    EXPECT_EQ(20, r.windowTop);
    EXPECT_EQ(640, r.windowWidth);
    EXPECT_EQ(480, r.windowHeight);
    EXPECT_STREQ("C:\\Docs\\Accounts\\Home.TLR", r.mostRecent);
    // Loading a valid file does not write it back, although the path in memory has moved: the file
    // still says D:\Old\Home.TLR.
    EXPECT_EQ(bytes, ReadFileBytes(OptionsPath()));
}

TEST_F(OptionsFileTest, LoadLogsTheMostRecentPathBeforeItMoves)
{
    SavedFile();
    // Capture starts after SavedFile, so the lines of its own load and save are not among those
    // searched.
    LogCapture log;
    OPTIONS_INIT options;
    options.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER);
    std::vector<std::string> lines = log.Lines();
    EXPECT_NE(lines.end(),
              std::find(lines.begin(), lines.end(), "OPTIONS_INIT::LoadOptions: Most Recent: D:\\Old\\Home.TLR"));
}

TEST_F(OptionsFileTest, ClosingKeepsOrClearsTheMostRecentAccount)
{
    struct Case {
        const char* current;
        const char* expected;
    };
    // "new" keeps the loaded path, an empty path clears it and another path replaces it. For
    // "new", D:\Old\Home.TLR is moved by the load to C:\Docs\Accounts\Home.TLR, saved in that
    // form, and the second load leaves it the same.
    const Case cases[] = {
        {"new", "C:\\Docs\\Accounts\\Home.TLR"},
        {"", ""},
        {"C:\\Docs\\Accounts\\CHECK1.TLR", "C:\\Docs\\Accounts\\CHECK1.TLR"},
    };
    for (const Case& c : cases) {
        SavedFile();
        OPTIONS_INIT options;
        options.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER);
        std::strcpy(g_AccountState.m_CurrentPath, c.current);
        EXPECT_TRUE(options.SaveOnExit(g_AccountState.m_CurrentPath));
        OPTIONS_INIT next;
        next.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER);
        EXPECT_STREQ(c.expected, next.m_Record.mostRecent) << c.current;
    }
}

TEST_F(OptionsFileTest, ShowStateFollowsSizeEvents)
{
    OPTIONS_INIT options;
    options.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER);
    // The order matters, as each step starts from the state the one before it left: kind 1 must
    // keep the 3 and kind 4 must keep the 1.
    const struct {
        int kind;
        int32_t expected;
    } steps[] = {{SIZE_KIND_MAXIMIZED, 3}, {1, 3}, {SIZE_KIND_RESTORED, 1}, {4, 1}, {SIZE_KIND_MAXIMIZED, 3}};
    for (const auto& step : steps) {
        options.SetShowState(step.kind);
        EXPECT_EQ(step.expected, options.m_Record.showState) << step.kind;
    }
    // Size events leave the start state alone. Only SaveOnExit copies the show state into it, so
    // both read 3 in the file below.
    EXPECT_EQ(1, options.m_Record.startShowState);
    EXPECT_TRUE(options.SaveOnExit(g_AccountState.m_CurrentPath));
    FileBytes bytes = ReadFileBytes(OptionsPath());
    EXPECT_EQ((FileBytes{0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00}), Slice(bytes, 8, 8));
}

TEST_F(OptionsFileTest, ReadOnlyFileIsReadAndReplaced)
{
    SavedFile();
    // Windows refuses to open a read-only file for writing, so the save has to get past the
    // attribute, while the load must not be hindered by it.
    ASSERT_TRUE(SetFileAttributesA(OptionsPath().c_str(), FILE_ATTRIBUTE_READONLY));
    OPTIONS_INIT options;
    options.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER);
    EXPECT_EQ(640, options.m_Record.windowWidth);
    options.m_Record.windowWidth = 700;
    EXPECT_TRUE(options.SaveOptions());
    // The width sits at offset 24, low byte first: 700 is 0x02BC, hence BC 02 00 00.
    EXPECT_EQ((FileBytes{0xBC, 0x02, 0x00, 0x00}), Slice(ReadFileBytes(OptionsPath()), 24, 4));
}

TEST_F(OptionsFileTest, LockedFileOrMissingFolderIsLeftSilently)
{
    const FileBytes previous = SavedFile();
    OPTIONS_INIT options;
    options.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER);
    options.m_Record.windowWidth = 700;
    // Share mode 0 keeps every other open out while the handle lives, so the save cannot replace
    // the file. The handle must be closed before the test reads the file back.
    HANDLE held =
        CreateFileA(OptionsPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_FALSE(options.SaveOptions());
    CloseHandle(held);
    EXPECT_EQ(previous, ReadFileBytes(OptionsPath()));
    EXPECT_EQ((std::vector<std::string>{"Options.dta"}), m_Folder.Names());

    OPTIONS_INIT elsewhere;
    elsewhere.LoadOptions(m_Folder.File("missing\\Options.dta").c_str(), ACCOUNT_FOLDER);
    ExpectDefaults(elsewhere, "missing folder");
    EXPECT_TRUE(g_Shown.empty());
}

TEST_F(OptionsFileTest, FailedSaveLeavesThePreviousFileAndSaysSo)
{
    const FileBytes previous = SavedFile();
    OPTIONS_INIT options;
    options.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER);
    options.m_Record.windowWidth = 700;
    // Each step of a save is failed in turn with each error, 6 x 3 = 18 rounds. OP_SHORT_WRITE
    // does not use the error, so its three rounds are alike.
    const FileOpKind kinds[] = {OP_CREATE, OP_WRITE, OP_SHORT_WRITE, OP_FLUSH, OP_CLOSE, OP_REPLACE};
    const uint32_t errors[] = {ERROR_DISK_FULL, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION};
    for (FileOpKind kind : kinds) {
        for (uint32_t error : errors) {
            {
                // Only the first call fails, so the save must give up on one failure, even a
                // sharing violation. The inner scope ends the failing operations before the file
                // is checked.
                FailingFileOps ops(kind, 1, error);
                EXPECT_FALSE(options.SaveOptions()) << kind << " " << error;
                // Guards against an empty pass: a save that never reached the chosen call would
                // otherwise prove nothing about it.
                EXPECT_TRUE(ops.Triggered()) << kind;
            }
            EXPECT_EQ(previous, ReadFileBytes(OptionsPath())) << kind << " " << error;
            EXPECT_EQ((std::vector<std::string>{"Options.dta"}), m_Folder.Names()) << kind << " " << error;
        }
    }
    EXPECT_TRUE(g_Shown.empty());
    // The same object must still be able to save once the failures stop, so a failed save may not
    // leave it blocked.
    EXPECT_TRUE(options.SaveOptions());
    EXPECT_EQ((FileBytes{0xBC, 0x02, 0x00, 0x00}), Slice(ReadFileBytes(OptionsPath()), 24, 4));
}

TEST_F(OptionsFileTest, AFileThatCannotBeReadIsNeverReplaced)
{
    struct Case {
        const char* name;
        FileOpKind kind;
        uint32_t error;
        OptionsLoadResult result;
    };
    // A sharing or lock violation can pass, and since only the first call fails, a second try
    // loads the file. The other errors are final and give OPTIONS_UNREADABLE.
    const Case cases[] = {
        {"open denied", OP_OPEN, ERROR_ACCESS_DENIED, OPTIONS_UNREADABLE},
        {"size fails", OP_GET_SIZE, ERROR_ACCESS_DENIED, OPTIONS_UNREADABLE},
        {"read fails", OP_READ, ERROR_CRC, OPTIONS_UNREADABLE},
        {"held for a moment", OP_OPEN, ERROR_SHARING_VIOLATION, OPTIONS_LOADED},
        {"a range locked for a moment", OP_READ, ERROR_LOCK_VIOLATION, OPTIONS_LOADED},
    };
    const FileBytes previous = SavedFile();
    for (const Case& c : cases) {
        OPTIONS_INIT options;
        {
            FailingFileOps ops(c.kind, 1, c.error);
            EXPECT_EQ(c.result, options.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER)) << c.name;
        }
        if (c.result == OPTIONS_LOADED) {
            EXPECT_EQ(640, options.m_Record.windowWidth) << c.name;
        } else {
            // After an unreadable load the record holds defaults, not the user's settings, so
            // SaveOnExit must refuse to write them over the file.
            EXPECT_FALSE(options.SaveOnExit(g_AccountState.m_CurrentPath)) << c.name;
        }
        EXPECT_EQ(previous, ReadFileBytes(OptionsPath())) << c.name;
        EXPECT_EQ((std::vector<std::string>{"Options.dta"}), m_Folder.Names()) << c.name;
    }
}

TEST_F(OptionsFileTest, AnotherReaderDoesNotKeepTheSettingsFromBeingRead)
{
    const FileBytes previous = SavedFile();
    struct Case {
        const char* name;
        DWORD share;
        OptionsLoadResult result;
    };
    // Here the handle is held during the whole load, unlike the momentary failures above, so with
    // share mode 0 trying again does not help and the defaults, width 800, remain.
    const Case cases[] = {
        {"a reader that lets others read", FILE_SHARE_READ, OPTIONS_LOADED},
        {"a reader that keeps others out", 0, OPTIONS_UNREADABLE},
    };
    for (const Case& c : cases) {
        HANDLE held = CreateFileA(OptionsPath().c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, held);
        OPTIONS_INIT options;
        EXPECT_EQ(c.result, options.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER)) << c.name;
        EXPECT_EQ(c.result == OPTIONS_LOADED ? 640 : 800, options.m_Record.windowWidth) << c.name;
        CloseHandle(held);
        EXPECT_EQ(previous, ReadFileBytes(OptionsPath())) << c.name;
    }
}

TEST(PasswordKeys, PublishedPbkdf2Sha256Vectors)
{
    struct Case {
        const char* password;
        const char* salt;
        unsigned long long iterations;
        size_t size;
        const char* expected;
    };
    // The same password and salt with 1, 2 and 4096 rounds show that the count is used. The last
    // case asks for 40 bytes, more than the 32 of one SHA-256 block, so a second block is needed
    // and cut to 8 bytes.
    const Case cases[] = {
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const Case& c : cases) {
        unsigned char key[40] = {};
        ASSERT_TRUE(DerivePasswordKey(c.password, reinterpret_cast<const unsigned char*>(c.salt), std::strlen(c.salt),
                                      c.iterations, key, c.size));
        EXPECT_EQ(c.expected, Hex(key, c.size)) << c.password << " " << c.iterations;
    }
}

TEST_F(OptionsFileTest, PasswordIsKeptAsAVerifierOnly)
{
    OPTIONS_INIT options;
    options.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER);
    // An empty entry and one of nine characters are refused, and the record must stay without a
    // password.
    EXPECT_EQ(PASSWORD_BAD_LENGTH, SetPassword(options.m_Record, ""));
    EXPECT_EQ(PASSWORD_BAD_LENGTH, SetPassword(options.m_Record, "123456789"));
    EXPECT_FALSE(IsPasswordSet(options.m_Record));
    EXPECT_FALSE(VerifyPassword(options.m_Record, ""));

    ASSERT_EQ(PASSWORD_STORED, SetPassword(options.m_Record, "Tlr-8chr"));
    EXPECT_TRUE(IsPasswordSet(options.m_Record));
    const OptionsRecord firstSet = options.m_Record;
    ASSERT_TRUE(options.SaveOptions());
    FileBytes bytes = ReadFileBytes(OptionsPath());

    // Neither the text nor its scrambled form is anywhere in the file.
    unsigned char scrambled[PASSWORD_FIELD_SIZE] = {'T', 'l', 'r', '-', '8', 'c', 'h', 'r', 0};
    ScramblePassword(scrambled);
    EXPECT_FALSE(Contains(bytes, "Tlr-8chr"));
    EXPECT_FALSE(Contains(bytes, "Tlr"));
    EXPECT_FALSE(Contains(bytes, std::string(reinterpret_cast<char*>(scrambled), 4)));
    // The salt is stored plain in the last 16 bytes of the most-recent field.
    EXPECT_EQ(FileBytes(firstSet.passwordSalt, firstSet.passwordSalt + PASSWORD_SALT_SIZE),
              Slice(bytes, 788, PASSWORD_SALT_SIZE));
    // An all-zero salt is what a cleared password leaves, so this shows that a salt was really
    // made.
    EXPECT_NE(FileBytes(PASSWORD_SALT_SIZE, 0), Slice(bytes, 788, PASSWORD_SALT_SIZE));

    OPTIONS_INIT next;
    next.LoadOptions(OptionsPath().c_str(), ACCOUNT_FOLDER);
    // Compares the whole record, so the unused bytes after the path must also come back exactly as
    // they were.
    EXPECT_EQ(0, std::memcmp(&firstSet, &next.m_Record, sizeof firstSet));
    EXPECT_TRUE(VerifyPassword(next.m_Record, "Tlr-8chr"));
    // Checking looks at the first eight characters only, so a longer entry passes, although
    // SetPassword refuses to store one. Case and a missing last character still count.
    EXPECT_TRUE(VerifyPassword(next.m_Record, "Tlr-8chrXYZ"));
    EXPECT_FALSE(VerifyPassword(next.m_Record, "tlr-8chr"));
    EXPECT_FALSE(VerifyPassword(next.m_Record, "Tlr-8ch"));

    // Storing the same password again must draw a new salt, and with it the verifier changes too.
    ASSERT_EQ(PASSWORD_STORED, SetPassword(next.m_Record, "Tlr-8chr"));
    EXPECT_NE(0, std::memcmp(firstSet.passwordSalt, next.m_Record.passwordSalt, PASSWORD_SALT_SIZE));
    EXPECT_NE(0, std::memcmp(firstSet.password, next.m_Record.password, PASSWORD_FIELD_SIZE));

    // Clearing wipes both the salt and the verifier. The salt is stored plain and reads as zeros,
    // while the nine zeros of the password field appear scrambled.
    ClearPassword(next.m_Record);
    ASSERT_TRUE(next.SaveOptions());
    FileBytes cleared = ReadFileBytes(OptionsPath());
    EXPECT_EQ(g_EmptyPasswordScrambled, Slice(cleared, 804, 9));
    EXPECT_EQ(FileBytes(PASSWORD_SALT_SIZE, 0), Slice(cleared, 788, PASSWORD_SALT_SIZE));
    EXPECT_FALSE(VerifyPassword(next.m_Record, "Tlr-8chr"));
}

} // namespace
