/*
 * Checks loading and saving of account files on real disk files, comparing them with byte images
 * made independently of the program. A test writes an image into its own temporary folder, loads
 * it into the global g_AccountState through Open, perhaps edits it, and calls SaveAccountFile,
 * which writes to the path held in that state. The fixture swaps message boxes for a recorder and
 * sends the log to a file, so a test can check the bytes, the folder's contents, the message and
 * the log after one call. Failures come from real obstacles, such as a locked file or a directory
 * in the way, or from FailingFileOps, which passes calls to the platform's file operations and
 * fails a chosen one. SetUp and TearDown reset the globals, because they outlive each test.
 */
#include "register/AccountFile.h"

#include "AccountFileImages.h"
#include "diag/Log.h"
#include "storage/AccountFileCodec.h"
#include "storage/AcctInfoCreditCard.h"
#include "storage/FileOps.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The tests expect this same text whatever stops the write: a full disk, a denied access, a
// sharing violation or a locked file.
const char SAVE_FAILED_TEXT[] =
    "Cannot save Tillora data because there is not enough free disk space.\n"
    "Delete files to free disk space and then try again.";
const char NOT_ACCOUNT_TEXT[] = "This is not a Tillora file or the file has been damaged.";

// Filled by RecordMessage. A test that provokes a second message clears it first, because
// ExpectOneMessage requires exactly one entry.
std::vector<ShownMessage> g_Messages;

// Returns IDOK so that the calling code goes on as if the user had pressed OK, with nobody needed
// at the screen.
int RecordMessage(const ShownMessage& message)
{
    g_Messages.push_back(message);
    return IDOK;
}

// A file that cannot be opened gives an empty result, the same as an empty file, so tests that
// care about the difference also check Exists or FolderFiles.
Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncation matters when a path is reused: the table of file shapes writes an empty file over one
// of 512 bytes.
void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// True for directories as well as files, and false whenever the attributes cannot be read.
bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Reads in binary, so the log keeps the \r\n line ends that the tests search for.
std::string ReadText(const std::string& path)
{
    Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

class AccountFileTest : public ::testing::Test {
protected:
    // One hidden window serves the whole suite. It is the owner that ExpectOneMessage looks for
    // unless told otherwise.
    static void SetUpTestSuite()
    {
        g_hWnd = CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    static void TearDownTestSuite()
    {
        DestroyWindow(g_hWnd);
        g_hWnd = nullptr;
    }

    void SetUp() override
    {
        // Keeps counting from test to test, and together with the process ID gives each test its
        // own folder, even when two runs share the temporary directory.
        static int s_Folder = 0;
        char temp[MAX_PATH];
        ASSERT_NE(0u, GetTempPathA(MAX_PATH, temp));
        // The closing backslash lets file names be appended to m_Folder directly, as in m_Folder +
        // name.
        m_Folder = std::string(temp) + "tillora_storage_" + std::to_string(GetCurrentProcessId()) + "_" +
                   std::to_string(++s_Folder) + "\\";
        ASSERT_TRUE(CreateDirectoryA(m_Folder.c_str(), nullptr));
        m_Path = m_Folder + "CHECK1.TLR";
        // The log lies beside the test folder, not in it, so the exact lists compared with
        // FolderFiles hold no log file. Its name is the same for every test of the process, hence
        // the deletion that follows.
        m_LogPath = std::string(temp) + "tillora_storage_log_" + std::to_string(GetCurrentProcessId()) + ".txt";
        DeleteFileA(m_LogPath.c_str());
        LogTestingState log;
        log.on = true;
        // This points into m_LogPath, so that string must not change until TearDown has set
        // another logging state.
        log.path = m_LogPath.c_str();
        LogSetTestingState(log);
        g_Messages.clear();
        SetMessageBoxHook(RecordMessage);
        ResetAccount();
    }

    void TearDown() override
    {
        // A FailingFileOps is a local of the test body and is already destroyed here, so it must
        // not stay installed for the clean-up or the next test.
        InstallFileOps(nullptr);
        SetMessageBoxHook(nullptr);
        LogSetTestingState(LogTestingState{});
        DeleteFileA(m_LogPath.c_str());
        ResetAccount();
        for (const std::string& name : FolderFiles()) {
            std::string path = m_Folder + name;
            // DeleteFileA refuses read-only files, and some tests create them. RemoveDirectoryA in
            // turn needs an empty folder, so the files have to go first.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path.c_str());
        }
        RemoveDirectoryA(m_Folder.c_str());
    }

    // Puts the globals back to no open account. Open calls this before each load, so a count of 0
    // after a failed load means that the load itself added nothing, not that an earlier list was
    // missed.
    static void ResetAccount()
    {
        AccountState& account = g_AccountState;
        account.m_List.Clear();
        account.m_Header = ACCOUNTDATA{};
        account.m_IsOpen = false;
        account.m_Dirty = false;
        account.m_SavePending = false;
        account.m_TopRowIndex = 0;
        g_AcctInfoState = ACCT_INFO_STORED;
        account.m_ViewMode = VIEW_CURRENT;
        std::memset(account.m_CurrentPath, 0, sizeof account.m_CurrentPath);
    }

    // Opens the account the way opening it from the menu does: load, then mark it open
    // at its path.
    bool Open(const std::string& path)
    {
        ResetAccount();
        if (!LoadAccountFile(path.c_str()))
            return false;
        // SaveAccountFile is given no path and writes to the one stored here. A test that calls it
        // without Open has to fill in both this field and m_IsOpen.
        std::snprintf(g_AccountState.m_CurrentPath, sizeof g_AccountState.m_CurrentPath, "%s", path.c_str());
        g_AccountState.m_IsOpen = true;
        return true;
    }

    // Returns a set so that comparisons do not depend on the order in which Windows lists the
    // entries. Subdirectories are included, and the result is empty when the folder cannot be
    // searched.
    std::set<std::string> FolderFiles() const
    {
        std::set<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((m_Folder + "*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            std::string name = found.cFileName;
            if (name != "." && name != "..")
                names.insert(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return names;
    }

    // The default owner is evaluated at each call, so it is the window that SetUpTestSuite has
    // created by then.
    void ExpectOneMessage(const std::string& text, const std::string& caption, HWND owner = g_hWnd,
                          UINT type = MB_OK | MB_ICONINFORMATION)
    {
        // Guards the g_Messages[0] accesses below. A failure here leaves this helper but not the
        // calling test, which runs on.
        ASSERT_EQ(1u, g_Messages.size()) << text;
        EXPECT_EQ(text, g_Messages[0].text);
        EXPECT_EQ(caption, g_Messages[0].caption);
        EXPECT_EQ(owner, g_Messages[0].owner);
        EXPECT_EQ(type, g_Messages[0].type);
    }

    std::string Log() const { return ReadText(m_LogPath); }

    std::string m_Folder;
    std::string m_Path;
    std::string m_LogPath;
};

// The image has 512 bytes, a header and three records of 128 each, with leftovers after the NULs
// and nonzero reserved bytes. Equality after the save therefore shows that bytes without meaning
// to the program survive too.
TEST_F(AccountFileTest, LoadAndUnchangedSaveWriteBackSameBytes)
{
    Bytes file = ThreeTransactionFile();
    WriteBytes(m_Path, file);
    ASSERT_TRUE(Open(m_Path));
    EXPECT_TRUE(g_Messages.empty());
    EXPECT_EQ(3, g_AccountState.m_List.Count());

    // Set by hand so that the false value expected below must come from the save.
    g_AccountState.m_Dirty = true;
    EXPECT_TRUE(SaveAccountFile(nullptr));
    EXPECT_TRUE(g_Messages.empty());
    EXPECT_FALSE(g_AccountState.m_Dirty);
    EXPECT_FALSE(g_AccountState.m_SavePending);
    EXPECT_EQ(file, ReadBytes(m_Path));
    // The exact list also shows that the save left no temporary file behind.
    EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", "CHECK1I.TLR"}), FolderFiles());
}

// Builds the account in memory without loading, at a path where no file exists yet. The fields not
// set here, such as number and payment, are compared with zero bytes, so Append must hand out a
// zeroed record.
TEST_F(AccountFileTest, SavedNewAccountHoldsHeaderAndOpeningTransaction)
{
    AccountState& account = g_AccountState;
    Bytes header = NewAccountHeader();
    // Works because m_Header has the same 128-byte layout as the file's header.
    std::memcpy(&account.m_Header, header.data(), 128);
    TransactionRecord& opening = *account.m_List.Append()->record;
    std::strcpy(opening.reconciled, "R");
    std::strcpy(opening.dateKey, "20240131");
    opening.year = 2024;
    opening.dayOfYear = 31;
    std::strcpy(opening.description, "OPENING BALANCE");
    opening.deposit = 1234.5;
    std::strcpy(account.m_CurrentPath, m_Path.c_str());
    account.m_IsOpen = true;

    SaveAccountFile(nullptr);
    EXPECT_TRUE(g_Messages.empty());
    EXPECT_EQ(Concatenate({NewAccountHeader(), OpeningBalanceRecord()}), ReadBytes(m_Path));
}

TEST_F(AccountFileTest, FilesOfEachShapeLoadAsTheyShould)
{
    Bytes three = ThreeTransactionFile();
    Bytes arbitraryHeader = three;
    // Fills bytes 1 to 90 with a varied pattern, for example 253 at byte 1 and 306 - 256 = 50 at
    // byte 2. The marker at 0 and the balance from 91 on stay as they were.
    for (size_t i = 1; i < 91; ++i)
        arbitraryHeader[i] = static_cast<unsigned char>(i * 53 + 200);
    // The name field is 89 bytes wide and starts at 2, so this is its last byte and the name is
    // sure to end inside the field.
    arbitraryHeader[90] = 0;
    Bytes wrongMarker = three;
    wrongMarker[0] = 0xEF;
    Bytes headerOnly = WornHeader();
    // One byte short of a complete header, the longest file that must be refused for its length.
    Bytes shortFile(headerOnly.begin(), headerOnly.begin() + 127);

    struct Case {
        const char* name;
        Bytes file;
        bool loads;
        int count;
        Bytes saved;   // the file after an unchanged save
    };
    // A header with no records loads as one blank transaction, so its count is 1 and an unchanged
    // save adds 128 zero bytes. Refused files have an empty last entry, which the loop never
    // compares.
    const Case cases[] = {
        {"header only", headerOnly, true, 1, Concatenate({headerOnly, Bytes(128, 0)})},
        {"arbitrary header bytes after 0xFE", arbitraryHeader, true, 3, arbitraryHeader},
        {"wrong marker", wrongMarker, false, 0, {}},
        {"empty", {}, false, 0, {}},
        {"127 bytes", shortFile, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(m_Path, c.file);
        g_Messages.clear();
        ASSERT_EQ(c.loads, Open(m_Path));
        EXPECT_EQ(c.count, g_AccountState.m_List.Count());
        if (!c.loads) {
            ExpectOneMessage(NOT_ACCOUNT_TEXT, "File Type Error");
            // A refused file must stay on disk exactly as it was.
            EXPECT_EQ(c.file, ReadBytes(m_Path));
            continue;
        }
        EXPECT_TRUE(g_Messages.empty());
        EXPECT_TRUE(SaveAccountFile(nullptr));
        EXPECT_TRUE(g_Messages.empty());
        EXPECT_EQ(c.saved, ReadBytes(m_Path));
    }
}

// Puts a good check after the two bad records, so the load has to carry on past damage instead of
// stopping at it.
TEST_F(AccountFileTest, ADamagedFileIsKeptAndOpensWithoutWhatCouldNotBeRead)
{
    Bytes nan = CheckRecord();
    // Read as little-endian this payment is 0x7FF8000000000000, which is a NaN and not an amount.
    PutBytes(nan, 112, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x7F});
    Bytes badDate = RentRecord();
    // Month 13 and day 40 do not exist. Only the key changes; the stored year 2024 and day 41
    // remain valid.
    PutText(badDate, 2, "20241340", 9);
    Bytes file = Concatenate({WornHeader(), OpeningBalanceRecord(), nan, badDate, CheckRecord()});
    // A tail of 50 bytes is too short for a 128-byte record. It counts as one lost transaction,
    // which with the NaN and the bad date makes the 3 in the message.
    file.insert(file.end(), 50, 0xC3);
    WriteBytes(m_Path, file);

    ASSERT_TRUE(Open(m_Path));
    const std::string kept = m_Path + ".damaged";
    ExpectOneMessage("The account file " + m_Path +
                         " was damaged. 3 transactions could not be read and were left "
                         "out.\n\nThe original file was kept as " +
                         kept + ".",
                     "Damaged Account File");
    EXPECT_EQ(2, g_AccountState.m_List.Count());
    EXPECT_EQ(file, ReadBytes(kept));
    EXPECT_EQ(file, ReadBytes(m_Path)) << "nothing is written before a save";

    EXPECT_TRUE(SaveAccountFile(nullptr));
    // The save drops the damaged parts from the account file, so from here on the kept copy is the
    // one place that still has them.
    EXPECT_EQ(Concatenate({WornHeader(), OpeningBalanceRecord(), CheckRecord()}), ReadBytes(m_Path));

    // Opening the same damage again keeps a second copy beside the first.
    WriteBytes(m_Path, file);
    g_Messages.clear();
    ASSERT_TRUE(Open(m_Path));
    ASSERT_EQ(1u, g_Messages.size());
    // The second copy gets a 2 after its name, because the first one must not be overwritten.
    EXPECT_NE(std::string::npos, g_Messages[0].text.find("kept as " + kept + "2."));
    EXPECT_EQ(file, ReadBytes(kept));
    EXPECT_EQ(file, ReadBytes(kept + "2"));
    EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", "CHECK1I.TLR", "CHECK1.TLR.damaged", "CHECK1.TLR.damaged2"}),
              FolderFiles());
}

TEST_F(AccountFileTest, ADamagedFileWhoseCopyCannotBeWrittenIsNotOpened)
{
    Bytes file = ThreeTransactionFile();
    file.insert(file.end(), 50, 0xC3);
    WriteBytes(m_Path, file);
    // A directory with this name stands in the way of the temporary file for the copy, so the
    // original cannot be preserved and the load must fail instead of dropping data.
    CreateDirectoryA((m_Path + ".damaged.tmp").c_str(), nullptr);
    EXPECT_FALSE(Open(m_Path));
    ExpectOneMessage("Unable to open account " + m_Path + ".", "File Read Error");
    EXPECT_EQ(0, g_AccountState.m_List.Count());
    EXPECT_EQ(file, ReadBytes(m_Path));
    // TearDown deletes files only, and this directory would keep it from removing the test folder.
    RemoveDirectoryA((m_Path + ".damaged.tmp").c_str());
}

TEST_F(AccountFileTest, MissingFileCannotBeOpened)
{
    std::string missing = m_Folder + "SAMPLE.TLR";
    EXPECT_FALSE(Open(missing));
    ExpectOneMessage("Unable to open account " + missing + ".", "File Read Error");
    EXPECT_EQ(0, g_AccountState.m_List.Count());
    EXPECT_FALSE(Exists(missing));
    // Error 2 is the Windows code ERROR_FILE_NOT_FOUND.
    EXPECT_NE(std::string::npos, Log().find("LoadAccountFile: status 1, error 2\r\n" + missing + "\r\n"));
}

TEST_F(AccountFileTest, ReadOnlyAccountOpensAndSaves)
{
    Bytes file = ThreeTransactionFile();
    WriteBytes(m_Path, file);
    ASSERT_TRUE(SetFileAttributesA(m_Path.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(Open(m_Path));
    EXPECT_NE(0u, GetFileAttributesA(m_Path.c_str()) & FILE_ATTRIBUTE_READONLY) << "reading changes nothing";

    // The last record's description is "Rent", so the new character replaces its NUL at index 4.
    // The byte after it was already zero, which leaves a single changed byte in the file.
    std::strcpy(g_AccountState.m_List.m_Tail->record->description, "Rent!");
    EXPECT_TRUE(SaveAccountFile(nullptr));
    EXPECT_EQ(0u, GetFileAttributesA(m_Path.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(g_Messages.empty());
    Bytes expected = file;
    // Skips the header and two records (128 * 3), then 22 to the description and 4 into it, which
    // is byte 410.
    expected[128 * 3 + 22 + 4] = '!';
    EXPECT_EQ(expected, ReadBytes(m_Path));
    EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", "CHECK1I.TLR"}), FolderFiles());
}

TEST_F(AccountFileTest, LockedFileCannotBeOpenedOrReplaced)
{
    Bytes file = ThreeTransactionFile();
    WriteBytes(m_Path, file);
    ASSERT_TRUE(Open(m_Path));

    // Share mode 0 refuses every other open of the file until the handle is closed, including
    // those made by this process.
    HANDLE lock = CreateFileA(m_Path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, lock);

    // Makes the account in memory differ from the file, so a save that got through would show in
    // the byte comparison at the end.
    g_AccountState.m_List.m_Head->record->deposit = 99.0;
    EXPECT_FALSE(SaveAccountFile(nullptr));
    ExpectOneMessage(SAVE_FAILED_TEXT, "Error Saving File");
    EXPECT_TRUE(g_AccountState.m_SavePending);
    EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", "CHECK1I.TLR"}), FolderFiles());

    // A close request tries again without a message; still locked, nothing is written.
    g_Messages.clear();
    EXPECT_FALSE(RetryPendingSave(nullptr));
    EXPECT_TRUE(g_Messages.empty());
    EXPECT_TRUE(g_AccountState.m_SavePending);

    g_Messages.clear();
    EXPECT_FALSE(Open(m_Path));
    ExpectOneMessage("Unable to open account " + m_Path + ".", "File Read Error");
    // Error 32 is ERROR_SHARING_VIOLATION, caused by the handle that the test holds.
    EXPECT_NE(std::string::npos, Log().find("LoadAccountFile: status 2, error 32\r\n" + m_Path));
    CloseHandle(lock);

    // Has to wait until the lock is closed, because ReadBytes could not open the file before that.
    EXPECT_EQ(file, ReadBytes(m_Path));
    g_Messages.clear();
    EXPECT_TRUE(Open(m_Path));
    EXPECT_TRUE(g_Messages.empty());
}

TEST_F(AccountFileTest, PathsTooLongForThePathBufferAreRefused)
{
    // Gives 260 + 4 = 264 characters, whatever the length of the temporary folder's path.
    std::string tooLong = m_Folder + std::string(260 - m_Folder.size(), 'L') + ".TLR";
    ASSERT_GE(tooLong.size(), 260u);
    const std::string refusal = "Unable to open account " + tooLong + ".";

    EXPECT_FALSE(Open(tooLong));
    ExpectOneMessage(refusal, "File Read Error");
    EXPECT_EQ(0, g_AccountState.m_List.Count());

    // Gives 255 + 4 = 259 characters, which with the NUL exactly fill a buffer of MAX_PATH (260)
    // bytes.
    std::string longest = m_Folder + std::string(255 - m_Folder.size(), 'L') + ".TLR";
    ASSERT_EQ(259u, longest.size());
    Bytes file = ThreeTransactionFile();
    WriteBytes(m_Path, file);
    ASSERT_TRUE(Open(m_Path));
    std::strcpy(g_AccountState.m_CurrentPath, tooLong.c_str());
    g_Messages.clear();
    EXPECT_FALSE(SaveAccountFile(nullptr));
    ExpectOneMessage(refusal, "File Read Error");
    // The refusal comes before anything is written, so not even CHECK1I.TLR appears, which other
    // failed saves do leave.
    EXPECT_EQ(std::set<std::string>{"CHECK1.TLR"}, FolderFiles());

    // The longest path that fits is saved and loaded like any other.
    std::strcpy(g_AccountState.m_CurrentPath, longest.c_str());
    g_Messages.clear();
    EXPECT_TRUE(SaveAccountFile(nullptr));
    EXPECT_TRUE(g_Messages.empty());
    EXPECT_EQ(file, ReadBytes(longest));
    EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", longest.substr(m_Folder.size())}), FolderFiles());
    EXPECT_TRUE(Open(longest));
    EXPECT_EQ(3, g_AccountState.m_List.Count());
}

// The path, a transaction and the dirty flag are all present, so m_IsOpen alone makes the save
// refuse. The dirty flag is cleared even so.
TEST_F(AccountFileTest, SavingWithNoOpenAccountShowsMessageAndWritesNothing)
{
    std::strcpy(g_AccountState.m_CurrentPath, m_Path.c_str());
    g_AccountState.m_List.Append();
    g_AccountState.m_Dirty = true;
    EXPECT_FALSE(SaveAccountFile(nullptr));
    ExpectOneMessage("There is no open account to save.", "File Error");
    EXPECT_FALSE(g_AccountState.m_Dirty);
    EXPECT_TRUE(FolderFiles().empty());
}

TEST_F(AccountFileTest, LeftoverTemporaryFileIsRemovedAtNextSave)
{
    Bytes file = ThreeTransactionFile();
    WriteBytes(m_Path, file);
    std::string leftover = m_Path + ".tmp";
    WriteBytes(leftover, Bytes(300, 0xEE));
    // Read-only makes the leftover harder to get rid of, since it can be neither overwritten nor
    // deleted until that attribute is cleared.
    ASSERT_TRUE(SetFileAttributesA(leftover.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(Open(m_Path));
    SaveAccountFile(nullptr);
    EXPECT_TRUE(g_Messages.empty());
    EXPECT_EQ(file, ReadBytes(m_Path));
    EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", "CHECK1I.TLR"}), FolderFiles());
}

// Counts the operations of a save on real files and fails the chosen one with the chosen
// error, the way a full disk, a denied access or another program holding the file would.
class FailingFileOps : public FileOps {
public:
    // The operations that are counted and can fail. GetSize, MoveNew, Delete, SetNormalAttributes,
    // Exists and Pause go straight through and never appear in m_Seen.
    enum Kind { OPEN, CREATE, READ, WRITE, FLUSH, CLOSE, REPLACE };

    // failAt counts from 1. With 0 nothing fails, because m_Seen already holds one entry at the
    // first comparison, and the object then just records the calls.
    FailingFileOps(int failAt, uint32_t error) : m_FailAt(failAt), m_Error(error) {}

    uint32_t OpenForReading(const char* path, FileHandle* file) override
    {
        return Fails(OPEN) ? m_Error : Real().OpenForReading(path, file);
    }
    uint32_t CreateForWriting(const char* path, FileHandle* file) override
    {
        return Fails(CREATE) ? m_Error : Real().CreateForWriting(path, file);
    }
    uint32_t Read(FileHandle file, void* buffer, uint32_t size, uint32_t* bytesRead) override
    {
        if (Fails(READ)) {
            // Half the data really arrives before the error is returned, so a caller that ignored
            // the result would be working with a partly filled buffer.
            Real().Read(file, buffer, size / 2, bytesRead);
            return m_Error;
        }
        return Real().Read(file, buffer, size, bytesRead);
    }
    uint32_t Write(FileHandle file, const void* buffer, uint32_t size, uint32_t* bytesWritten) override
    {
        if (Fails(WRITE)) {
            // Leaves a half-written file on disk, so the save has a real partial file to clean up.
            Real().Write(file, buffer, size / 2, bytesWritten);
            return m_Error;
        }
        return Real().Write(file, buffer, size, bytesWritten);
    }
    uint32_t Flush(FileHandle file) override { return Fails(FLUSH) ? m_Error : Real().Flush(file); }
    uint32_t Close(FileHandle file) override
    {
        // The real handle is closed even when a failure is reported. Left open, it could keep the
        // temporary file from being deleted afterwards.
        uint32_t closed = Real().Close(file);
        return Fails(CLOSE) ? m_Error : closed;
    }
    uint32_t GetSize(FileHandle file, uint64_t* size) override { return Real().GetSize(file, size); }
    uint32_t Replace(const char* from, const char* to) override
    {
        return Fails(REPLACE) ? m_Error : Real().Replace(from, to);
    }
    uint32_t MoveNew(const char* from, const char* to) override { return Real().MoveNew(from, to); }
    uint32_t Delete(const char* path) override { return Real().Delete(path); }
    uint32_t SetNormalAttributes(const char* path) override { return Real().SetNormalAttributes(path); }
    bool Exists(const char* path) override { return Real().Exists(path); }
    void Pause(uint32_t milliseconds) override { Real().Pause(milliseconds); }

    // Includes the failing operation and stops growing after it.
    std::vector<Kind> m_Seen;
    // Lets a test confirm that the chosen step was reached at all.
    bool m_Failed = false;

private:
    static FileOps& Real() { return PlatformFileOps(); }

    // Records the operations up to the failing one.
    bool Fails(Kind kind)
    {
        // After the one failure everything runs normally and unrecorded, so the clean-up works on
        // real files. With failAt 2 a save records CREATE, then WRITE, which fails; the close that
        // follows is not added.
        if (m_Failed)
            return false;
        m_Seen.push_back(kind);
        if (static_cast<int>(m_Seen.size()) != m_FailAt)
            return false;
        m_Failed = true;
        return true;
    }

    int m_FailAt;
    uint32_t m_Error;
};

TEST_F(AccountFileTest, FailureAtAnyStepOfSaveKeepsPreviousFile)
{
    Bytes file = ThreeTransactionFile();
    WriteBytes(m_Path, file);
    ASSERT_TRUE(Open(m_Path));
    // Enough transactions that the new file needs two writes.
    for (int i = 0; i < 9000; ++i) {
        TransactionRecord& record = *g_AccountState.m_List.Append()->record;
        std::snprintf(record.description, sizeof record.description, "Transaction %i", i);
        record.payment = i;
    }
    // 9004 blocks of 128 bytes, 1152512 bytes in total.
    const size_t newSize = 128 * (1 + 3 + 9000);

    // The order is part of the test: the new file is written, flushed and closed before it
    // replaces the old one, so until the last step the previous file is untouched.
    const std::vector<FailingFileOps::Kind> steps = {FailingFileOps::CREATE, FailingFileOps::WRITE,
                                                     FailingFileOps::WRITE,  FailingFileOps::FLUSH,
                                                     FailingFileOps::CLOSE,  FailingFileOps::REPLACE};
    const uint32_t errors[] = {ERROR_DISK_FULL, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION};
    for (uint32_t error : errors) {
        const std::string code = std::to_string(error);
        // Holds one line for each entry of steps, in the same order, so failAt - 1 selects it. The
        // two writes log the same text.
        const std::string logged[] = {
            "WriteFileSafely: CreateFile: error " + code + "\r\n",
            "WriteFileSafely: WriteFile: error " + code + "\r\n",
            "WriteFileSafely: WriteFile: error " + code + "\r\n",
            "WriteFileSafely: FlushFileBuffers: error " + code + "\r\n",
            "WriteFileSafely: CloseHandle: error " + code + "\r\n",
            "WriteFileSafely: MoveFileEx: error " + code + "\r\n",
        };
        for (int failAt = 1; failAt <= static_cast<int>(steps.size()); ++failAt) {
            SCOPED_TRACE("error " + code + ", failing step " + std::to_string(failAt));
            FailingFileOps ops(failAt, error);
            g_Messages.clear();
            // Starts the log afresh, so a line found below cannot come from an earlier pass.
            DeleteFileA(m_LogPath.c_str());
            // The previous failed save cleared this flag and set m_SavePending instead. The
            // transactions stay in memory, so each pass tries to write the same data.
            g_AccountState.m_Dirty = true;
            InstallFileOps(&ops);
            EXPECT_FALSE(SaveAccountFile(nullptr));
            InstallFileOps(nullptr);

            EXPECT_TRUE(ops.m_Failed);
            // Equality with the first failAt steps shows that the save got exactly this far and in
            // this order.
            EXPECT_EQ(std::vector<FailingFileOps::Kind>(steps.begin(), steps.begin() + failAt), ops.m_Seen);
            EXPECT_EQ(file, ReadBytes(m_Path));
            ExpectOneMessage(SAVE_FAILED_TEXT, "Error Saving File");
            EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", "CHECK1I.TLR"}), FolderFiles());
            EXPECT_FALSE(g_AccountState.m_Dirty);
            EXPECT_TRUE(g_AccountState.m_SavePending);
            EXPECT_NE(std::string::npos, Log().find(logged[failAt - 1])) << Log();
        }
    }

    // With nothing failing, the same save goes through in these steps.
    FailingFileOps ops(0, 0);
    g_Messages.clear();
    InstallFileOps(&ops);
    EXPECT_TRUE(SaveAccountFile(nullptr));
    InstallFileOps(nullptr);
    EXPECT_FALSE(g_AccountState.m_SavePending);
    // The save may go on to further operations after these six. The check makes sure that there
    // are at least six before the range below is taken.
    ASSERT_LE(steps.size(), ops.m_Seen.size());
    EXPECT_EQ(steps, std::vector<FailingFileOps::Kind>(ops.m_Seen.begin(), ops.m_Seen.begin() + steps.size()));
    EXPECT_TRUE(g_Messages.empty());
    Bytes saved = ReadBytes(m_Path);
    ASSERT_EQ(newSize, saved.size());
    // The original 512 bytes come first and unchanged, with the 9000 added records after them.
    EXPECT_EQ(file, Bytes(saved.begin(), saved.begin() + file.size()));
    EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", "CHECK1I.TLR"}), FolderFiles());

    // A load of the same file reads its header, then its records straight into the list in
    // two calls.
    FailingFileOps counting(0, 0);
    InstallFileOps(&counting);
    EXPECT_TRUE(Open(m_Path));
    InstallFileOps(nullptr);
    EXPECT_EQ(9003, g_AccountState.m_List.Count());
    // Encoding the loaded list again gives the saved bytes, so nothing was lost or shifted where
    // one read of the records ends and the next begins.
    EXPECT_EQ(saved, EncodeAccountFile(g_AccountState.m_Header, g_AccountState.m_List));
    EXPECT_EQ((std::vector<FailingFileOps::Kind>{FailingFileOps::OPEN, FailingFileOps::READ, FailingFileOps::READ,
                                                 FailingFileOps::READ, FailingFileOps::CLOSE}),
              counting.m_Seen);
}

TEST_F(AccountFileTest, FailedReadLoadsNothing)
{
    WriteBytes(m_Path, ThreeTransactionFile());
    // The open is operation 1, so 2 is the read of the header, before a record has been read.
    FailingFileOps ops(2, ERROR_ACCESS_DENIED);
    InstallFileOps(&ops);
    EXPECT_FALSE(Open(m_Path));
    InstallFileOps(nullptr);
    EXPECT_TRUE(ops.m_Failed);
    EXPECT_EQ(0, g_AccountState.m_List.Count());
    ExpectOneMessage("Unable to open account " + m_Path + ".", "File Read Error");
    // Error 5 is ERROR_ACCESS_DENIED, the code handed to ops above.
    EXPECT_NE(std::string::npos, Log().find("ReadFile: status 4, error 5\r\n"));
}

} // namespace
