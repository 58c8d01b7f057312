#include "storage/AccountFile.h"

#include "AccountFileImages.h"
#include "app/AppGlobals.h"
#include "diag/Log.h"
#include "storage/AccountFileCodec.h"
#include "storage/DataFile.h"
#include "storage/FileOps.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"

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

const char SAVE_FAILED_TEXT[] =
    "Cannot save Tillora data because there is not enough free disk space.\n"
    "Delete files to free disk space and then try again.";
const char NOT_ACCOUNT_TEXT[] = "This is not a Tillora file or the file has been damaged.";

std::vector<ShownMessage> g_Messages;

int RecordMessage(const ShownMessage& message)
{
    g_Messages.push_back(message);
    return IDOK;
}

Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadText(const std::string& path)
{
    Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

class AccountFileTest : public ::testing::Test {
protected:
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
        static int s_Folder = 0;
        char temp[MAX_PATH];
        ASSERT_NE(0u, GetTempPathA(MAX_PATH, temp));
        m_Folder = std::string(temp) + "tillora_storage_" + std::to_string(GetCurrentProcessId()) + "_" +
                   std::to_string(++s_Folder) + "\\";
        ASSERT_TRUE(CreateDirectoryA(m_Folder.c_str(), nullptr));
        m_Path = m_Folder + "CHECK1.TLR";
        m_LogPath = std::string(temp) + "tillora_storage_log_" + std::to_string(GetCurrentProcessId()) + ".txt";
        DeleteFileA(m_LogPath.c_str());
        LogTestingState log;
        log.on = true;
        log.path = m_LogPath.c_str();
        LogSetTestingState(log);
        g_Messages.clear();
        SetMessageBoxHook(RecordMessage);
        ResetAccount();
    }

    void TearDown() override
    {
        InstallFileOps(nullptr);
        SetMessageBoxHook(nullptr);
        LogSetTestingState(LogTestingState{});
        DeleteFileA(m_LogPath.c_str());
        ResetAccount();
        for (const std::string& name : FolderFiles()) {
            std::string path = m_Folder + name;
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path.c_str());
        }
        RemoveDirectoryA(m_Folder.c_str());
    }

    static void ResetAccount()
    {
        AccountState& account = g_AccountState;
        account.m_List.Clear();
        account.m_Header = ACCOUNTDATA{};
        account.m_IsOpen = false;
        account.m_Dirty = false;
        account.m_TopRowIndex = 0;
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
        std::snprintf(g_AccountState.m_CurrentPath, sizeof g_AccountState.m_CurrentPath, "%s", path.c_str());
        g_AccountState.m_IsOpen = true;
        return true;
    }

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

    void ExpectOneMessage(const std::string& text, const std::string& caption, HWND owner = g_hWnd,
                          UINT type = MB_OK | MB_ICONINFORMATION)
    {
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

TEST_F(AccountFileTest, LoadAndUnchangedSaveWriteBackSameBytes)
{
    Bytes file = ThreeTransactionFile();
    WriteBytes(m_Path, file);
    ASSERT_TRUE(Open(m_Path));
    EXPECT_TRUE(g_Messages.empty());
    EXPECT_EQ(3, g_AccountState.m_List.Count());
    EXPECT_FALSE(g_DataFile.IsOpen());

    g_AccountState.m_Dirty = true;
    SaveAccountFile();
    EXPECT_TRUE(g_Messages.empty());
    EXPECT_FALSE(g_AccountState.m_Dirty);
    EXPECT_FALSE(g_DataFile.IsOpen());
    EXPECT_EQ(file, ReadBytes(m_Path));
    EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", "CHECK1I.TLR"}), FolderFiles());
}

TEST_F(AccountFileTest, SavedNewAccountHoldsHeaderAndOpeningTransaction)
{
    AccountState& account = g_AccountState;
    Bytes header = NewAccountHeader();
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

    SaveAccountFile();
    EXPECT_TRUE(g_Messages.empty());
    EXPECT_EQ(Concatenate({NewAccountHeader(), OpeningBalanceRecord()}), ReadBytes(m_Path));
}

TEST_F(AccountFileTest, FilesOfEachShapeLoadAsTheyShould)
{
    Bytes three = ThreeTransactionFile();
    Bytes threeAndPartial = three;
    threeAndPartial.insert(threeAndPartial.end(), 50, 0xC3);
    Bytes arbitrary(128 * 4 + 9);
    for (size_t i = 0; i < arbitrary.size(); ++i)
        arbitrary[i] = static_cast<unsigned char>(i * 53 + 200);
    arbitrary[0] = 0xFE;
    Bytes wrongMarker = three;
    wrongMarker[0] = 0xEF;
    Bytes headerOnly = WornHeader();
    Bytes shortFile(headerOnly.begin(), headerOnly.begin() + 127);

    struct Case {
        const char* name;
        Bytes file;
        bool loads;
        int count;
        Bytes saved;   // the file after an unchanged save
    };
    const Case cases[] = {
        {"header only", headerOnly, true, 1, Concatenate({headerOnly, Bytes(128, 0)})},
        {"three records and 50 bytes", threeAndPartial, true, 3, three},
        {"arbitrary bytes after 0xFE", arbitrary, true, 3, Bytes(arbitrary.begin(), arbitrary.begin() + 512)},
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
        EXPECT_FALSE(g_DataFile.IsOpen());
        if (!c.loads) {
            ExpectOneMessage(NOT_ACCOUNT_TEXT, "File Type Error");
            EXPECT_EQ(c.file, ReadBytes(m_Path));
            continue;
        }
        EXPECT_TRUE(g_Messages.empty());
        SaveAccountFile();
        EXPECT_TRUE(g_Messages.empty());
        EXPECT_EQ(c.saved, ReadBytes(m_Path));
    }
}

TEST_F(AccountFileTest, MissingFileCannotBeOpened)
{
    std::string missing = m_Folder + "SAMPLE.TLR";
    EXPECT_FALSE(Open(missing));
    ExpectOneMessage("Unable to open account " + missing + ".", "File Read Error");
    EXPECT_EQ(0, g_AccountState.m_List.Count());
    EXPECT_FALSE(g_DataFile.IsOpen());
    EXPECT_FALSE(Exists(missing));
    std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("DataFile::OpenFileForReading: SetFileAttributes: error 2\r\n"));
    EXPECT_NE(std::string::npos,
              log.find("DataFile::OpenFileForReading: CreateFile: m_hFile -1, error 2\r\n" + missing + "\r\n"));
}

TEST_F(AccountFileTest, ReadOnlyAccountOpensAndSaves)
{
    Bytes file = ThreeTransactionFile();
    WriteBytes(m_Path, file);
    ASSERT_TRUE(SetFileAttributesA(m_Path.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(Open(m_Path));
    EXPECT_EQ(0u, GetFileAttributesA(m_Path.c_str()) & FILE_ATTRIBUTE_READONLY);

    ASSERT_TRUE(SetFileAttributesA(m_Path.c_str(), FILE_ATTRIBUTE_READONLY));
    std::strcpy(g_AccountState.m_List.m_Tail->record->description, "Rent!");
    SaveAccountFile();
    EXPECT_TRUE(g_Messages.empty());
    Bytes expected = file;
    expected[128 * 3 + 22 + 4] = '!';
    EXPECT_EQ(expected, ReadBytes(m_Path));
    EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", "CHECK1I.TLR"}), FolderFiles());
}

TEST_F(AccountFileTest, LockedFileCannotBeOpenedOrReplaced)
{
    Bytes file = ThreeTransactionFile();
    WriteBytes(m_Path, file);
    ASSERT_TRUE(Open(m_Path));

    HANDLE lock = CreateFileA(m_Path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, lock);

    g_AccountState.m_List.m_Head->record->deposit = 99.0;
    SaveAccountFile();
    ExpectOneMessage(SAVE_FAILED_TEXT, "Error Saving File");
    EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", "CHECK1I.TLR"}), FolderFiles());

    g_Messages.clear();
    EXPECT_FALSE(Open(m_Path));
    ExpectOneMessage("Unable to open account " + m_Path + ".", "File Read Error");
    EXPECT_NE(std::string::npos, Log().find("CreateFile: m_hFile -1, error 32\r\n" + m_Path));
    CloseHandle(lock);

    EXPECT_EQ(file, ReadBytes(m_Path));
    g_Messages.clear();
    EXPECT_TRUE(Open(m_Path));
    EXPECT_TRUE(g_Messages.empty());
}

TEST_F(AccountFileTest, PathsTooLongForThePathBufferAreRefused)
{
    std::string tooLong = m_Folder + std::string(260 - m_Folder.size(), 'L') + ".TLR";
    ASSERT_GE(tooLong.size(), 260u);
    const std::string refusal = "Unable to open account " + tooLong + ".";

    EXPECT_FALSE(Open(tooLong));
    ExpectOneMessage(refusal, "File Read Error");
    EXPECT_EQ(0, g_AccountState.m_List.Count());

    std::string longest = m_Folder + std::string(255 - m_Folder.size(), 'L') + ".TLR";
    ASSERT_EQ(259u, longest.size());
    Bytes file = ThreeTransactionFile();
    WriteBytes(m_Path, file);
    ASSERT_TRUE(Open(m_Path));
    std::strcpy(g_AccountState.m_CurrentPath, tooLong.c_str());
    g_Messages.clear();
    SaveAccountFile();
    ExpectOneMessage(refusal, "File Read Error");
    EXPECT_EQ(std::set<std::string>{"CHECK1.TLR"}, FolderFiles());

    g_Messages.clear();
    g_DataFile.OpenFileForWriting(tooLong.c_str());
    EXPECT_FALSE(g_DataFile.IsOpen());
    ExpectOneMessage(refusal, "File Read Error");

    // The longest path that fits is saved and loaded like any other.
    std::strcpy(g_AccountState.m_CurrentPath, longest.c_str());
    g_Messages.clear();
    SaveAccountFile();
    EXPECT_TRUE(g_Messages.empty());
    EXPECT_EQ(file, ReadBytes(longest));
    EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", longest.substr(m_Folder.size())}), FolderFiles());
    EXPECT_TRUE(Open(longest));
    EXPECT_EQ(3, g_AccountState.m_List.Count());
}

TEST_F(AccountFileTest, SavingWithNoOpenAccountShowsMessageAndWritesNothing)
{
    std::strcpy(g_AccountState.m_CurrentPath, m_Path.c_str());
    g_AccountState.m_List.Append();
    g_AccountState.m_Dirty = true;
    SaveAccountFile();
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
    ASSERT_TRUE(SetFileAttributesA(leftover.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(Open(m_Path));
    SaveAccountFile();
    EXPECT_TRUE(g_Messages.empty());
    EXPECT_EQ(file, ReadBytes(m_Path));
    EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", "CHECK1I.TLR"}), FolderFiles());
}

// Counts the operations of a save and fails the chosen one with the chosen error, the way
// a full disk, a denied access or another program holding the file would.
class FailingFileOps : public FileOps {
public:
    enum Kind { CREATE, READ, WRITE, FLUSH, CLOSE, REPLACE };

    FailingFileOps(int failAt, DWORD error) : m_FailAt(failAt), m_Error(error) {}

    HANDLE Create(const char* path, DWORD access, DWORD shareMode, DWORD creation) override
    {
        if (Fails(CREATE))
            return SetLastError(m_Error), INVALID_HANDLE_VALUE;
        return FileOps::Create(path, access, shareMode, creation);
    }
    BOOL Read(HANDLE file, void* buffer, DWORD size, DWORD* bytesRead) override
    {
        if (Fails(READ)) {
            FileOps::Read(file, buffer, size / 2, bytesRead);
            return SetLastError(m_Error), FALSE;
        }
        return FileOps::Read(file, buffer, size, bytesRead);
    }
    BOOL Write(HANDLE file, const void* buffer, DWORD size, DWORD* bytesWritten) override
    {
        if (Fails(WRITE)) {
            FileOps::Write(file, buffer, size / 2, bytesWritten);
            return SetLastError(m_Error), FALSE;
        }
        return FileOps::Write(file, buffer, size, bytesWritten);
    }
    BOOL Flush(HANDLE file) override
    {
        if (Fails(FLUSH))
            return SetLastError(m_Error), FALSE;
        return FileOps::Flush(file);
    }
    BOOL Close(HANDLE file) override
    {
        BOOL closed = FileOps::Close(file);
        if (Fails(CLOSE))
            return SetLastError(m_Error), FALSE;
        return closed;
    }
    BOOL Replace(const char* from, const char* to) override
    {
        if (Fails(REPLACE))
            return SetLastError(m_Error), FALSE;
        return FileOps::Replace(from, to);
    }

    std::vector<Kind> m_Seen;
    bool m_Failed = false;

private:
    // Records the operations up to the failing one.
    bool Fails(Kind kind)
    {
        if (m_Failed)
            return false;
        m_Seen.push_back(kind);
        if (static_cast<int>(m_Seen.size()) != m_FailAt)
            return false;
        m_Failed = true;
        return true;
    }

    int m_FailAt;
    DWORD m_Error;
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
    const size_t newSize = 128 * (1 + 3 + 9000);

    const std::vector<FailingFileOps::Kind> steps = {FailingFileOps::CREATE, FailingFileOps::WRITE,
                                                     FailingFileOps::WRITE, FailingFileOps::FLUSH,
                                                     FailingFileOps::CLOSE, FailingFileOps::REPLACE};
    const DWORD errors[] = {ERROR_DISK_FULL, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION};
    for (DWORD error : errors) {
        const std::string code = std::to_string(error);
        const std::string logged[] = {
            "DataFile::OpenFileForWriting: CreateFile: error " + code + "\r\n",
            "DataFile::write bResult 0 lpNumberOfBytesWritten ",
            "DataFile::write bResult 0 lpNumberOfBytesWritten ",
            "DataFile::FlushFile: FlushFileBuffers: error " + code + "\r\n",
            "DataFile::CloseFile: nResult ",
            "SaveAccountFile: MoveFileEx: error " + code + "\r\n",
        };
        for (int failAt = 1; failAt <= static_cast<int>(steps.size()); ++failAt) {
            SCOPED_TRACE("error " + code + ", failing step " + std::to_string(failAt));
            FailingFileOps ops(failAt, error);
            g_Messages.clear();
            DeleteFileA(m_LogPath.c_str());
            g_AccountState.m_Dirty = true;
            InstallFileOps(&ops);
            SaveAccountFile();
            InstallFileOps(nullptr);

            EXPECT_TRUE(ops.m_Failed);
            EXPECT_EQ(std::vector<FailingFileOps::Kind>(steps.begin(), steps.begin() + failAt), ops.m_Seen);
            EXPECT_EQ(file, ReadBytes(m_Path));
            ExpectOneMessage(SAVE_FAILED_TEXT, "Error Saving File");
            EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", "CHECK1I.TLR"}), FolderFiles());
            EXPECT_FALSE(g_AccountState.m_Dirty);
            EXPECT_FALSE(g_DataFile.IsOpen());
            EXPECT_NE(std::string::npos, Log().find(logged[failAt - 1])) << Log();
        }
    }

    // With nothing failing, the same save goes through in these steps.
    FailingFileOps ops(0, 0);
    g_Messages.clear();
    InstallFileOps(&ops);
    SaveAccountFile();
    InstallFileOps(nullptr);
    ASSERT_LE(steps.size(), ops.m_Seen.size());
    EXPECT_EQ(steps, std::vector<FailingFileOps::Kind>(ops.m_Seen.begin(), ops.m_Seen.begin() + steps.size()));
    EXPECT_TRUE(g_Messages.empty());
    Bytes saved = ReadBytes(m_Path);
    ASSERT_EQ(newSize, saved.size());
    EXPECT_EQ(file, Bytes(saved.begin(), saved.begin() + file.size()));
    EXPECT_EQ((std::set<std::string>{"CHECK1.TLR", "CHECK1I.TLR"}), FolderFiles());

    // A load of the same file reads it in two calls.
    FailingFileOps counting(0, 0);
    InstallFileOps(&counting);
    EXPECT_TRUE(Open(m_Path));
    InstallFileOps(nullptr);
    EXPECT_EQ(9003, g_AccountState.m_List.Count());
    EXPECT_EQ(saved, EncodeAccountFile(g_AccountState.m_Header, g_AccountState.m_List));
    EXPECT_EQ((std::vector<FailingFileOps::Kind>{FailingFileOps::CREATE, FailingFileOps::READ,
                                                 FailingFileOps::READ, FailingFileOps::CLOSE}),
              counting.m_Seen);
}

TEST_F(AccountFileTest, FailedReadLoadsNothing)
{
    WriteBytes(m_Path, ThreeTransactionFile());
    FailingFileOps ops(2, ERROR_ACCESS_DENIED);
    InstallFileOps(&ops);
    EXPECT_FALSE(Open(m_Path));
    InstallFileOps(nullptr);
    EXPECT_TRUE(ops.m_Failed);
    EXPECT_EQ(0, g_AccountState.m_List.Count());
    EXPECT_FALSE(g_DataFile.IsOpen());
    ExpectOneMessage("Unable to open account " + m_Path + ".", "File Read Error");
    EXPECT_NE(std::string::npos, Log().find("DataFile::ReadBytes: ReadFile: error 5\r\n"));
}

TEST_F(AccountFileTest, DataFileRecordOperations)
{
    Bytes file = ThreeTransactionFile();
    file.insert(file.end(), 50, 0x44);
    WriteBytes(m_Path, file);
    DataFile data;

    EXPECT_EQ(-1, data.MoveFilePointerPastACCOUNTDATA());
    EXPECT_NE(std::string::npos,
              Log().find("Error: DataFile::MoveFilePointerPastACCOUNTDATA: File is not open \r\n"));

    ASSERT_EQ(1, data.OpenFileForReading(m_Path.c_str()));
    EXPECT_TRUE(data.IsOpen());
    // Held without sharing: nobody else can open the file meanwhile.
    HANDLE other = CreateFileA(m_Path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(INVALID_HANDLE_VALUE, other);
    EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), GetLastError());

    unsigned char buffer[128];
    DWORD got = 0;
    EXPECT_TRUE(data.ReadRecord(buffer, &got));
    EXPECT_EQ(128u, got);
    EXPECT_EQ(WornHeader(), Bytes(buffer, buffer + 128));
    EXPECT_EQ(128, data.MoveFilePointerPastACCOUNTDATA());
    EXPECT_TRUE(data.ReadRecord(buffer, &got));
    EXPECT_EQ(OpeningBalanceRecord(), Bytes(buffer, buffer + 128));
    EXPECT_TRUE(data.ReadRecord(buffer, &got));
    EXPECT_TRUE(data.ReadRecord(buffer, &got));
    EXPECT_TRUE(data.ReadRecord(buffer, &got));
    EXPECT_EQ(50u, got);
    EXPECT_TRUE(data.ReadRecord(buffer, &got));
    EXPECT_EQ(0u, got);
    EXPECT_TRUE(data.CloseFile());
    EXPECT_FALSE(data.IsOpen());
    EXPECT_TRUE(data.CloseFile());

    // Writing record by record gives the file format too.
    std::string written = m_Folder + "SAMPLE.TLR";
    data.OpenFileForWriting(written.c_str());
    ASSERT_TRUE(data.IsOpen());
    Bytes header = NewAccountHeader();
    Bytes record = OpeningBalanceRecord();
    EXPECT_TRUE(data.WriteHeader(header.data()));
    EXPECT_EQ(128, data.MoveFilePointerPastACCOUNTDATA());
    EXPECT_TRUE(data.write(record.data()));
    EXPECT_TRUE(data.CloseFile());
    EXPECT_EQ(Concatenate({header, record}), ReadBytes(written));
    EXPECT_TRUE(g_Messages.empty());
}

TEST_F(AccountFileTest, OpenForWritingFailureShowsSaveMessageAndWritesFailQuietly)
{
    DataFile data;
    data.OpenFileForWriting((m_Folder + "missing\\CHECK1.TLR").c_str());
    EXPECT_FALSE(data.IsOpen());
    ExpectOneMessage(SAVE_FAILED_TEXT, "Error Saving File");
    Bytes record = OpeningBalanceRecord();
    EXPECT_FALSE(data.write(record.data()));
    EXPECT_FALSE(data.WriteHeader(record.data()));
    EXPECT_EQ(1u, g_Messages.size());
    EXPECT_NE(std::string::npos, Log().find("DataFile::write bResult 0 lpNumberOfBytesWritten 0\r\n"));
}

TEST_F(AccountFileTest, CountsRecordsAndExistence)
{
    DataFile data;
    std::string empty = m_Folder + "EMPTY.TLR";
    WriteBytes(empty, {});
    EXPECT_EQ(0u, data.FileCountAcctRecords(empty.c_str()));
    ExpectOneMessage("The file was empty.", "Error: DataFile::FileCountAcctRecords", nullptr, MB_OK);

    struct Case { size_t size; uint64_t count; };
    const Case cases[] = {{50, 0}, {128, 0}, {128 + 128 * 3 + 50, 3}, {128 * 20, 19}};
    for (const Case& c : cases) {
        g_Messages.clear();
        WriteBytes(m_Path, Bytes(c.size, 0xFE));
        EXPECT_EQ(c.count, data.FileCountAcctRecords(m_Path.c_str())) << c.size;
        EXPECT_TRUE(g_Messages.empty());
        EXPECT_FALSE(data.IsOpen());
    }

    g_Messages.clear();
    std::string missing = m_Folder + "NONE.TLR";
    EXPECT_EQ(0u, data.FileCountAcctRecords(missing.c_str()));
    ExpectOneMessage("Unable to open account " + missing + ".", "File Read Error");

    EXPECT_TRUE(data.FileExists(m_Path.c_str()));
    EXPECT_TRUE(data.FileExists(m_Folder.c_str()));
    EXPECT_FALSE(data.FileExists(missing.c_str()));
}

} // namespace
