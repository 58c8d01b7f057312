// Under Wine: the command's write of the open account through the file-operation seam,
// each operation of the crash-safe writer failing in turn.
#include "export/ExportCommand.h"
#include "options/FailingFileOps.h"
#include "text/SystemCodePage.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"

#include "ExportFixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Filled by RecordMessage in place of message boxes, emptied by SetUp and again by OnlyMessage, so
// that a check sees only what came after the previous one.
std::vector<ShownMessage> g_Messages;

int RecordMessage(const ShownMessage& message)
{
    g_Messages.push_back(message);
    return IDOK;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class ExportToFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        m_Folder = std::string(temp) + "tillora_export_test";
        CreateDirectoryA(m_Folder.c_str(), nullptr);
        m_Path = m_Folder + "\\Home.csv";
        // Files left by a run that was broken off would otherwise pass for results of this one.
        DeleteFileA(m_Path.c_str());
        DeleteFileA((m_Path + ".tmp").c_str());

        g_AccountState.m_List.Clear();
        SetAccountName(g_AccountState.m_Header, "Home");
        TransactionList& list = g_AccountState.m_List;
        // Two dated transactions and an undated one, which must be counted as left out and must
        // not touch the balance.
        AddTransaction(list, true, "20240301", "", "OPENING BALANCE", 0.0, 100.0);
        AddTransaction(list, false, "20240302", "7", "Caf\xE9", 2.5, 0.0);
        AddTransaction(list, false, "", "", "Undated", 1.0, 0.0);
        g_AccountState.m_IsOpen = true;
        g_Messages.clear();
        SetMessageBoxHook(RecordMessage);
    }

    void TearDown() override
    {
        // The hook goes first, so that no later message lands in this test's list. The files must
        // be gone before the folder, as RemoveDirectoryA removes only an empty one.
        SetMessageBoxHook(nullptr);
        g_AccountState.m_List.Clear();
        DeleteFileA(m_Path.c_str());
        DeleteFileA((m_Path + ".tmp").c_str());
        RemoveDirectoryA(m_Folder.c_str());
    }

    // The code page is fixed at 1252, so that the byte E9 is read as é whatever the system's own
    // code page is.
    bool Export() { return ExportAccountToFile(nullptr, m_Path, EXPORT_CSV, SystemCodePageConverter(1252)); }

    // The one message shown since the last call, with the export's caption and icon.
    std::string OnlyMessage()
    {
        // A wrong count fails the test without ending it, so the empty list needs its own way out
        // before back() is called. Success and failure are both expected with the information
        // icon.
        EXPECT_EQ(1u, g_Messages.size());
        if (g_Messages.empty())
            return std::string();
        ShownMessage message = g_Messages.back();
        g_Messages.clear();
        EXPECT_EQ("Export Account Data", message.caption);
        EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONINFORMATION), message.type);
        return message.text;
    }

    std::string m_Folder;
    std::string m_Path;
};

// The whole file for the account of SetUp: E9 has become the UTF-8 bytes C3 A9, and the balance
// runs 100.00, then 100.00 - 2.50 = 97.50. The undated payment of 1.00 appears neither as a row
// nor in the balance.
const char HOME_CSV[] =
    "\xEF\xBB\xBF"
    "Date,Num,Description,Payment,Deposit,Reconciled,Balance\r\n"
    "2024-03-01,,OPENING BALANCE,,100.00,R,100.00\r\n"
    "2024-03-02,7,Caf\xC3\xA9,2.50,,,97.50\r\n";

TEST_F(ExportToFileTest, TheFileIsWrittenAndTheMessageCountsWhatWasLeftOut)
{
    // The older text shows that the export replaces a file and does not append to it.
    WriteText(m_Path, "an older export");
    ASSERT_TRUE(Export());
    EXPECT_EQ(HOME_CSV, ReadText(m_Path));
    EXPECT_EQ("2 transactions were exported to " + m_Path + ".\n\n1 transaction without a date was left out.",
              OnlyMessage());
    EXPECT_FALSE(Exists(m_Path + ".tmp"));
}

TEST_F(ExportToFileTest, EachFailingFileOperationKeepsTheOldFileAndIsReported)
{
    struct Case {
        FileOpKind kind;
        const char* name;
    };
    const Case cases[] = {
        {OP_CREATE, "create"}, {OP_WRITE, "write"}, {OP_SHORT_WRITE, "short write"},
        {OP_FLUSH, "flush"},   {OP_CLOSE, "close"}, {OP_REPLACE, "replace"},
    };
    const std::string failed = "The account could not be exported to " + m_Path + ".";
    // Six operations, once over an older file and once without one, give twelve rounds. The path
    // is cleared at the start of each, so that no round inherits the file of another.
    for (bool oldFile : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (oldFile ? ", over an older file" : ", a new file"));
            DeleteFileA(m_Path.c_str());
            if (oldFile)
                WriteText(m_Path, "an older export");
            // Declared outside the block because the failing operations live only inside it, while
            // the result is checked after they are gone.
            bool exported;
            {
                FailingFileOps ops(c.kind, 1, FILE_ERROR_DISK_FULL);
                exported = Export();
                EXPECT_TRUE(ops.Triggered());
            }
            EXPECT_FALSE(exported);
            EXPECT_EQ(failed, OnlyMessage());
            // A failed export changes nothing: an older file is still there, and where there was
            // none, none appears.
            EXPECT_EQ(oldFile, Exists(m_Path));
            if (oldFile) {
                EXPECT_EQ("an older export", ReadText(m_Path));
            }
            EXPECT_FALSE(Exists(m_Path + ".tmp")) << "no partial file is left";
        }
    }
}

TEST_F(ExportToFileTest, APathTooLongForTheFileLayerIsReportedNotCut)
{
    // The name alone has 304 characters, beyond the 260 of MAX_PATH. The message must still show
    // the full path, since a shortened one would name a different file.
    std::string path = m_Folder + "\\" + std::string(300, 'a') + ".csv";
    EXPECT_FALSE(ExportAccountToFile(nullptr, path, EXPORT_QIF, SystemCodePageConverter(1252)));
    EXPECT_EQ("The account could not be exported to " + path + ".", OnlyMessage());
}

} // namespace
