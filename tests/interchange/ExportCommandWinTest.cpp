// Under Wine: the system code page converter with bytes of several code pages, and the
// command's write of the open account through the file-operation seam, each operation of
// the crash-safe writer failing in turn.
#include "interchange/ExportCommand.h"
#include "interchange/SystemCodePage.h"
#include "options/FailingFileOps.h"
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

std::string Utf8(const SystemCodePageConverter& converter, const std::string& text)
{
    std::string out = "<";
    converter.AppendUtf8(text.data(), text.size(), out);
    return out;
}

std::string Windows1252(const SystemCodePageConverter& converter, const std::string& text)
{
    std::string out = "<";
    converter.AppendWindows1252(text.data(), text.size(), out);
    return out;
}

TEST(SystemCodePageTest, TextsOfTheCodePageBecomeUtf8AndWindows1252)
{
    struct Case {
        UINT codePage;
        const char* text;           // bytes of that code page
        const char* utf8;
        const char* windows1252;    // "?" for what Windows-1252 lacks, never a look-alike
    };
    const Case cases[] = {
        {1252,
         "Caf\xE9 \xA3"
         "3 \x80",
         "<Caf\xC3\xA9 \xC2\xA3"
         "3 \xE2\x82\xAC",
         "<Caf\xE9 \xA3"
         "3 \x80"},
        {1252, "\x93quoted\x94 \x85", "<\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\xA6", "<\x93quoted\x94 \x85"},
        // Central European: S caron is in both code pages, A ogonek only in 1250.
        {1250,
         "\x8A"
         "koda \xA5",
         "<\xC5\xA0koda \xC4\x84", "<\x8Akoda ?"},
        // Cyrillic: "Мир" (world) and the euro sign, which 1251 has at 88.
        {1251, "\xCC\xE8\xF0 \x88", "<\xD0\x9C\xD0\xB8\xD1\x80 \xE2\x82\xAC", "<??? \x80"},
        // Shift JIS: "あ" (82 A0) and a katakana whose second byte is a backslash (83 5C).
        {932, "\x82\xA0 \x83\\", "<\xE3\x81\x82 \xE3\x82\xBD", "<? ?"},
    };
    for (const Case& c : cases) {
        SystemCodePageConverter converter(c.codePage);
        EXPECT_EQ(c.utf8, Utf8(converter, c.text)) << c.codePage << " " << c.text;
        EXPECT_EQ(c.windows1252, Windows1252(converter, c.text)) << c.codePage << " " << c.text;
    }
}

// The import direction: texts of a statement file become bytes of the system code page.
TEST(SystemCodePageTest, Utf8AndWindows1252TextsBecomeTheCodePage)
{
    struct Case {
        UINT codePage;
        const char* utf8;
        const char* fromUtf8;           // "?" for what the code page lacks
        const char* windows1252;
        const char* fromWindows1252;
    };
    const Case cases[] = {
        // The euro sign and curly quotation marks; 81 is undefined in Windows-1252.
        {1252, "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D", "Caf\xE9 \x80 \x93q\x94", "Caf\xE9 \x80 \x81",
         "Caf\xE9 \x80 ?"},
        // A Chinese character, four bytes in UTF-8 beyond the first plane: one "?" each.
        {1252,
         "a\xE4\xB8\xAD\xF0\x9F\x98\x80"
         "b",
         "a??b", "abc", "abc"},
        // Central European: S caron at 8A in both; a with acute is E1 in both, the pound only in 1252.
        {1250, "\xC5\xA0koda \xC4\x84", "\x8Akoda \xA5", "\x8A\xE1 \xA3", "\x8A\xE1 ?"},
        // Cyrillic "Мир" and the euro sign, which 1251 has at 88.
        {1251, "\xD0\x9C\xD0\xB8\xD1\x80 \xE2\x82\xAC", "\xCC\xE8\xF0 \x88", "\x80 \xE9", "\x88 ?"},
        // Shift JIS: "あ" becomes 82 A0, a katakana whose second byte is a backslash 83 5C.
        {932, "\xE3\x81\x82 \xE3\x82\xBD", "\x82\xA0 \x83\\", "\xE9", "?"},
    };
    for (const Case& c : cases) {
        SystemCodePageConverter converter(c.codePage);
        EXPECT_EQ(c.fromUtf8, converter.FromUtf8(c.utf8)) << c.codePage << " " << c.utf8;
        EXPECT_EQ(c.fromWindows1252, converter.FromWindows1252(c.windows1252)) << c.codePage << " " << c.windows1252;
    }
}

TEST(SystemCodePageTest, LeadBytesAreThoseOfTheCodePage)
{
    SystemCodePageConverter shiftJis(932);
    EXPECT_TRUE(shiftJis.IsLeadByte(0x82));
    EXPECT_TRUE(shiftJis.IsLeadByte(0xE0));
    EXPECT_FALSE(shiftJis.IsLeadByte('\\'));
    EXPECT_FALSE(shiftJis.IsLeadByte(0xA0));
    SystemCodePageConverter western(1252);
    for (int b = 0; b < 256; ++b)
        EXPECT_FALSE(western.IsLeadByte(static_cast<unsigned char>(b))) << b;
    EXPECT_EQ(GetACP(), SystemCodePageConverter().CodePage());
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
        DeleteFileA(m_Path.c_str());
        DeleteFileA((m_Path + ".tmp").c_str());

        g_AccountState.m_List.Clear();
        SetAccountName(g_AccountState.m_Header, "Home");
        TransactionList& list = g_AccountState.m_List;
        AddTransaction(list, true, "20240301", "", "OPENING BALANCE", 0.0, 100.0);
        AddTransaction(list, false, "20240302", "7", "Caf\xE9", 2.5, 0.0);
        AddTransaction(list, false, "", "", "Undated", 1.0, 0.0);
        g_AccountState.m_IsOpen = true;
        g_Messages.clear();
        SetMessageBoxHook(RecordMessage);
    }

    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        g_AccountState.m_List.Clear();
        DeleteFileA(m_Path.c_str());
        DeleteFileA((m_Path + ".tmp").c_str());
        RemoveDirectoryA(m_Folder.c_str());
    }

    bool Export() { return ExportAccountToFile(nullptr, m_Path, EXPORT_CSV, SystemCodePageConverter(1252)); }

    // The one message shown since the last call, with the export's caption and icon.
    std::string OnlyMessage()
    {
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

const char HOME_CSV[] =
    "\xEF\xBB\xBF"
    "Date,Num,Description,Payment,Deposit,Reconciled,Balance\r\n"
    "2024-03-01,,OPENING BALANCE,,100.00,R,100.00\r\n"
    "2024-03-02,7,Caf\xC3\xA9,2.50,,,97.50\r\n";

TEST_F(ExportToFileTest, TheFileIsWrittenAndTheMessageCountsWhatWasLeftOut)
{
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
    for (bool oldFile : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (oldFile ? ", over an older file" : ", a new file"));
            DeleteFileA(m_Path.c_str());
            if (oldFile)
                WriteText(m_Path, "an older export");
            bool exported;
            {
                FailingFileOps ops(c.kind, 1, FILE_ERROR_DISK_FULL);
                exported = Export();
                EXPECT_TRUE(ops.Triggered());
            }
            EXPECT_FALSE(exported);
            EXPECT_EQ(failed, OnlyMessage());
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
    std::string path = m_Folder + "\\" + std::string(300, 'a') + ".csv";
    EXPECT_FALSE(ExportAccountToFile(nullptr, path, EXPORT_QIF, SystemCodePageConverter(1252)));
    EXPECT_EQ("The account could not be exported to " + path + ".", OnlyMessage());
}

} // namespace
