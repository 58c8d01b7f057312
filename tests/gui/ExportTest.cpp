// File > Export Account Data on the real program: the command chosen from the File menu,
// the standard Save As dialog driven from the keyboard as a user does (the name typed into
// its field, the type chosen in its list, Enter), the files' bytes against hand-written
// expectations for the three types, the replace question, Cancel, the messages, no open
// account, an account file as the target, and writes that fail.
#include "gui/CommandTestFixture.h"
#include "resources/ResourceIds.h"

#include <commctrl.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace commandtest;
using namespace gui;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* EXPORT_CAPTION = "Export Account Data";
constexpr const char* SAVE_AS_TITLE = "Save As";

// Six dated transactions and an undated one: an opening balance that is a payment, a check
// whose description holds a comma, quotation marks and a Windows-1252 "é" (E9), a formula,
// a voided check of 0.00 and a "£" (A3).
std::vector<Txn> AwkwardTransactions(bool withUndated = true)
{
    std::vector<Txn> txns;
    if (withUndated)
        txns.push_back({"", "", "Undated note", 5.0, 0.0, false});
    txns.push_back(Opening(-250.0, "20231231"));
    txns.push_back({"20240102", "101", "Rent, January", 1200.0, 0.0, true});
    txns.push_back({"20240105", "", "Say \"hi\" to Caf\xE9", 0.0, 1500.0, false});
    txns.push_back({"20240110", "", "=SUM(A1)", 0.30, 0.0, false});
    txns.push_back({"20240111", "102", "Voided", 0.0, 0.0, false});
    txns.push_back({"20240112", "",
                    "Tea \xA3"
                    "3",
                    3.0, 0.0, false});
    return txns;
}

const char ACCOUNT_NAME[] = "Home: Joint";
const char DEFAULT_NAME[] = "Home_ Joint";

const char EXPECTED_CSV[] =
    "\xEF\xBB\xBF"
    "Date,Num,Description,Payment,Deposit,Reconciled,Balance\r\n"
    "2023-12-31,,OPENING BALANCE,250.00,,R,-250.00\r\n"
    "2024-01-02,101,\"Rent, January\",1200.00,,R,-1450.00\r\n"
    "2024-01-05,,\"Say \"\"hi\"\" to Caf\xC3\xA9\",,1500.00,,50.00\r\n"
    "2024-01-10,,'=SUM(A1),0.30,,,49.70\r\n"
    "2024-01-11,102,Voided,,,,49.70\r\n"
    "2024-01-12,,Tea \xC2\xA3"
    "3,3.00,,,46.70\r\n";

const char EXPECTED_QIF[] =
    "!Type:Bank\r\n"
    "D12/31/2023\r\nT-250.00\r\nPOpening Balance\r\nL[Home: Joint]\r\nCX\r\n^\r\n"
    "D01/02/2024\r\nT-1200.00\r\nN101\r\nPRent, January\r\nCX\r\n^\r\n"
    "D01/05/2024\r\nT1500.00\r\nPSay \"hi\" to Caf\xE9\r\n^\r\n"
    "D01/10/2024\r\nT-0.30\r\nP=SUM(A1)\r\n^\r\n"
    "D01/11/2024\r\nT0.00\r\nN102\r\nPVoided\r\n^\r\n"
    "D01/12/2024\r\nT-3.00\r\nPTea \xA3"
    "3\r\n^\r\n";

// The server time is the moment of the export; ExpectedFile puts the file's own in its place.
const char EXPECTED_OFX[] =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
    "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
    "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n"
    "<DTSERVER>@@@@@@@@@@@@@@\r\n<LANGUAGE>ENG\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n"
    "<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n"
    "<STMTRS>\r\n<CURDEF>USD\r\n<BANKACCTFROM>\r\n<BANKID>000000000\r\n<ACCTID>Home: Joint\r\n"
    "<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n"
    "<BANKTRANLIST>\r\n<DTSTART>20231231120000\r\n<DTEND>20240112120000\r\n"
    "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>20231231120000\r\n<TRNAMT>-250.00\r\n"
    "<FITID>20231231.0.-25000.1\r\n<NAME>OPENING BALANCE\r\n</STMTTRN>\r\n"
    "<STMTTRN>\r\n<TRNTYPE>CHECK\r\n<DTPOSTED>20240102120000\r\n<TRNAMT>-1200.00\r\n"
    "<FITID>20240102.101.-120000.1\r\n<CHECKNUM>101\r\n<NAME>Rent, January\r\n</STMTTRN>\r\n"
    "<STMTTRN>\r\n<TRNTYPE>CREDIT\r\n<DTPOSTED>20240105120000\r\n<TRNAMT>1500.00\r\n"
    "<FITID>20240105.0.150000.1\r\n<NAME>Say \"hi\" to Caf\xE9\r\n</STMTTRN>\r\n"
    "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>20240110120000\r\n<TRNAMT>-0.30\r\n"
    "<FITID>20240110.0.-30.1\r\n<NAME>=SUM(A1)\r\n</STMTTRN>\r\n"
    "<STMTTRN>\r\n<TRNTYPE>CHECK\r\n<DTPOSTED>20240111120000\r\n<TRNAMT>0.00\r\n"
    "<FITID>20240111.102.0.1\r\n<CHECKNUM>102\r\n<NAME>Voided\r\n</STMTTRN>\r\n"
    "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>20240112120000\r\n<TRNAMT>-3.00\r\n"
    "<FITID>20240112.0.-300.1\r\n<NAME>Tea \xA3"
    "3\r\n</STMTTRN>\r\n"
    "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>46.70\r\n<DTASOF>20240112120000\r\n</LEDGERBAL>\r\n"
    "</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";

const char* const TYPE_TEXTS[] = {"CSV, comma-separated (*.csv)", "QIF (*.qif)", "OFX (*.ofx)"};

std::string Text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

std::string InDocuments(const std::string& name)
{
    return DocumentsFolder() + "\\" + name;
}

std::string DoneMessage(const std::string& path, bool withUndated = true)
{
    std::string text = "6 transactions were exported to " + path + ".";
    return withUndated ? text + "\n\n1 transaction without a date was left out." : text;
}

// The expected file of a type; for OFX with the server time the file gives, once that is
// fourteen digits.
std::string ExpectedFile(int type, const std::string& written)
{
    if (type == 0)
        return EXPECTED_CSV;
    if (type == 1)
        return EXPECTED_QIF;
    std::string expected = EXPECTED_OFX;
    size_t at = written.find("<DTSERVER>");
    if (at == std::string::npos || written.size() < at + 24)
        return expected;
    std::string time = written.substr(at + 10, 14);
    if (time.find_first_not_of("0123456789") == std::string::npos)
        expected.replace(expected.find("@@@@@@@@@@@@@@"), 14, time);
    return expected;
}

// The exports of a test, and any left by one that stopped half-way, are removed before and
// after it: the Wine prefix keeps the Documents folder from run to run.
void RemoveExports()
{
    for (const char* pattern : {"*.csv", "*.qif", "*.ofx", "*.txt", "*.tmp"}) {
        for (const std::string& name : ListFiles(DocumentsFolder(), pattern))
            DeleteFileA(InDocuments(name).c_str());
    }
}

class ExportTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        RemoveExports();
    }

    void TearDown() override
    {
        CommandTest::TearDown();
        RemoveExports();
    }

    void OpenAwkwardAccount() { ASSERT_NO_FATAL_FAILURE(OpenAccount(ACCOUNT_NAME, AwkwardTransactions())); }

    // File, then Export Account Data, from the keyboard; returns the Save As dialog.
    HWND ChooseExport()
    {
        Choose(IDM_EXPORT_ACCOUNT);
        return WaitForSaveAs();
    }

    HWND WaitForSaveAs()
    {
        HWND dialog = WaitForDialog(m_App.ProcessId(), SAVE_AS_TITLE);
        if (dialog)
            Settle();
        return dialog;
    }

    // The edit control of the dialog's file name box.
    static HWND NameField(HWND dialog)
    {
        HWND box = Control(dialog, cmb13);
        if (box && WindowClass(box) == "ComboBoxEx32")
            return reinterpret_cast<HWND>(SendMessageA(box, CBEM_GETEDITCONTROL, 0, 0));
        return box ? box : Control(dialog, edt1);
    }

    static HWND TypeList(HWND dialog) { return Control(dialog, cmb1); }

    static std::vector<std::string> TypeListEntries(HWND dialog)
    {
        std::vector<std::string> entries;
        HWND list = TypeList(dialog);
        LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[256] = {};
            if (SendMessageW(list, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof text / sizeof text[0]))
                SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            char narrow[512] = {};
            WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
            entries.push_back(narrow);
        }
        return entries;
    }

    void TypeName(HWND dialog, const std::string& name)
    {
        HWND field = NameField(dialog);
        TypeIntoField(field, name);
        Settle();
        EXPECT_EQ(WindowText(field), name);
    }

    // Tab from the name field to the type list, then Down or Up to the type.
    void ChooseType(HWND dialog, int type)
    {
        HWND list = TypeList(dialog);
        PressKey(NameField(dialog), VK_TAB);
        Settle();
        ASSERT_EQ(FocusedWindow(dialog), list) << "Tab leads from the name to the type list";
        int shown = static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0));
        for (; shown < type; ++shown)
            PressKey(list, VK_DOWN);
        for (; shown > type; --shown)
            PressKey(list, VK_UP);
        Settle();
    }

    // Enter in the control that has the focus: Save.
    void PressEnter(HWND dialog)
    {
        PressKey(FocusedWindow(dialog), VK_RETURN);
        Settle();
    }

    void ExpectInformation(const std::string& text)
    {
        ExpectMessage(EXPORT_CAPTION, text, false, IDI_INFORMATION, IDOK);
    }

    // Exports under the default name as a CSV file and answers the replace question Yes.
    void ExportOverExistingFile()
    {
        HWND dialog = ChooseExport();
        ASSERT_NE(dialog, nullptr);
        PressEnter(dialog);
        AnswerReplaceQuestion(dialog, IDYES);
    }

    // The question the dialog asks before it replaces a file, owned by the dialog.
    void AnswerReplaceQuestion(HWND dialog, int answer)
    {
        MessageBoxInfo box;
        ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), box)) << "no replace question";
        EXPECT_NE(box.text.find("already exists"), std::string::npos) << box.text;
        EXPECT_EQ(box.buttonIds, (std::vector<int>{IDYES, IDNO}));
        EXPECT_EQ(GetWindow(box.window, GW_OWNER), dialog);
        AnswerMessageBox(box, answer);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
        Settle();
    }

    bool SaveAsIsUp() const { return WaitForDialog(m_App.ProcessId(), SAVE_AS_TITLE, 0, 0) != nullptr; }
};

TEST_F(ExportTest, TheDialogStartsInDocumentsWithTheAccountsNameAndTheThreeTypes)
{
    OpenAwkwardAccount();
    HWND focused = FocusedWindow(Main());
    HWND dialog = ChooseExport();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(NameField(dialog)), std::string(DEFAULT_NAME) + ".csv")
        << "the colon, which no file name may hold, becomes _";
    EXPECT_EQ(FocusedWindow(dialog), NameField(dialog));
    EXPECT_EQ(TypeListEntries(dialog), (std::vector<std::string>(std::begin(TYPE_TEXTS), std::end(TYPE_TEXTS))));
    EXPECT_EQ(WindowText(TypeList(dialog)), TYPE_TEXTS[0]);
    EXPECT_EQ(WindowText(Control(dialog, cmb2)), "Documents") << "the folder the dialog shows";
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), Main());

    // Enter saves into the folder shown, with the name and type the dialog proposes.
    PressEnter(dialog);
    std::string path = InDocuments(std::string(DEFAULT_NAME) + ".csv");
    ExpectInformation(DoneMessage(path));
    EXPECT_EQ(Text(ReadFileBytes(path)), EXPECTED_CSV);
    EXPECT_EQ(FocusedWindow(Main()), focused) << "the register has the focus again";
}

TEST_F(ExportTest, EachTypeIsWrittenAsTheUserChoosesItInTheDialog)
{
    struct Case {
        const char* typed;      // typed into the name field; null keeps the proposed name
        int type;               // chosen in the type list
        const char* file;       // the file written, in Documents
        int written;            // the type of its bytes
    };
    const Case cases[] = {
        {"March", 0, "March.csv", 0},
        {"March", 1, "March.qif", 1},
        {"March", 2, "March.ofx", 2},
        // Switching the type changes the extension of the proposed name.
        {nullptr, 2, "Home_ Joint.ofx", 2},
        {nullptr, 1, "Home_ Joint.qif", 1},
        // An extension of one of the types, typed after the type was chosen, is that type
        // whatever the list shows.
        {"Statement.qif", 0, "Statement.qif", 1},
        {"Statement.OFX", 1, "Statement.OFX", 2},
        // Any other extension is kept and the type chosen decides.
        {"March.txt", 1, "March.txt", 1},
    };
    OpenAwkwardAccount();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed ? c.typed : "(proposed)") + " as " + TYPE_TEXTS[c.type]);
        HWND dialog = ChooseExport();
        ASSERT_NE(dialog, nullptr);
        ChooseType(dialog, c.type);
        if (c.typed)
            TypeName(dialog, c.typed);
        else
            EXPECT_EQ(WindowText(NameField(dialog)), c.file);
        PressEnter(dialog);
        std::string path = InDocuments(c.file);
        ExpectInformation(DoneMessage(path));
        std::string written = Text(ReadFileBytes(path));
        EXPECT_EQ(written, ExpectedFile(c.written, written));
    }
}

// The register holds no undated transaction here: storing the rows before a command
// stops at one, with the date message.
TEST_F(ExportTest, AnEditBeingTypedIsStoredFirstAndExported)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount(ACCOUNT_NAME, AwkwardTransactions(false)));
    ASSERT_EQ(CellText(2, DESCRIPTION), "Voided");
    ClickCell(2, DESCRIPTION);
    TypeIntoCell(2, DESCRIPTION, "Voided check");
    HWND dialog = ChooseExport();
    ASSERT_NE(dialog, nullptr);
    PressEnter(dialog);
    std::string path = InDocuments(std::string(DEFAULT_NAME) + ".csv");
    ExpectInformation(DoneMessage(path, false));
    std::string expected = EXPECTED_CSV;
    expected.replace(expected.find("Voided"), 6, "Voided check");
    EXPECT_EQ(Text(ReadFileBytes(path)), expected);
}

TEST_F(ExportTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes)
{
    OpenAwkwardAccount();
    std::string path = InDocuments(std::string(DEFAULT_NAME) + ".csv");
    const Bytes old = BytesOf("an older export\r\n");
    ASSERT_TRUE(WriteFileBytes(path, old));

    HWND dialog = ChooseExport();
    ASSERT_NE(dialog, nullptr);
    PressEnter(dialog);
    AnswerReplaceQuestion(dialog, IDNO);
    EXPECT_TRUE(IsWindow(dialog)) << "No goes back to the dialog";
    EXPECT_EQ(ReadFileBytes(path), old);

    PressEnter(dialog);
    AnswerReplaceQuestion(dialog, IDYES);
    ExpectInformation(DoneMessage(path));
    EXPECT_EQ(Text(ReadFileBytes(path)), EXPECTED_CSV);
}

TEST_F(ExportTest, CancelWritesNothingAndSaysNothing)
{
    OpenAwkwardAccount();
    const Bytes account = AccountFile();
    HWND focused = FocusedWindow(Main());
    for (UINT key : {static_cast<UINT>(VK_ESCAPE), 0u}) {
        SCOPED_TRACE(key ? "Escape" : "the Cancel button");
        HWND dialog = ChooseExport();
        ASSERT_NE(dialog, nullptr);
        TypeName(dialog, "Never");
        if (key)
            PressKey(NameField(dialog), key);
        else
            ClickButton(Control(dialog, IDCANCEL));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
        Settle();
        EXPECT_TRUE(NothingPopsUp());
        EXPECT_EQ(FocusedWindow(Main()), focused);
    }
    for (const char* pattern : {"*.csv", "*.qif", "*.ofx", "Never*"})
        EXPECT_TRUE(ListFiles(DocumentsFolder(), pattern).empty()) << pattern;
    EXPECT_EQ(AccountFile(), account);
}

TEST_F(ExportTest, WithNoAccountOpenTheCommandSaysSo)
{
    ASSERT_TRUE(m_App.Start());
    ASSERT_NE(m_App.WaitForMainWindow(), nullptr);
    HWND intro = WaitForDialog(m_App.ProcessId(), nullptr, IDC_START_RECENT);
    ASSERT_NE(intro, nullptr);
    Settle();
    // The start-up screen keeps the menu out of reach; the command itself is sent.
    PostCommand(Main(), IDM_EXPORT_ACCOUNT);
    ExpectInformation("There is no open account.");
    EXPECT_FALSE(SaveAsIsUp());
    EXPECT_TRUE(IsWindow(intro)) << "the start-up screen stays";
}

TEST_F(ExportTest, AnAccountFileIsNeverReplacedByAnExport)
{
    OpenAwkwardAccount();
    const Bytes account = AccountFile();
    HWND dialog = ChooseExport();
    ASSERT_NE(dialog, nullptr);
    TypeName(dialog, AccountPath());
    PressEnter(dialog);
    MessageBoxInfo replace;
    ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), replace)) << "no replace question";
    AnswerMessageBox(replace, IDYES);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(replace.window); }));
    Settle();
    ExpectInformation("Tillora keeps its accounts in .TLR files, so the export cannot be written to " + AccountPath() +
                      ".\n\nChoose another name.");

    // The dialog comes back, in the account folder, for another name.
    dialog = WaitForSaveAs();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(NameField(dialog)), "CHECK1.TLR");
    TypeName(dialog, "Household copy");
    PressEnter(dialog);
    std::string copy = DocumentsFolder() + "\\VarnholtSoft\\Tillora\\Household copy.csv";
    ExpectInformation(DoneMessage(copy));
    EXPECT_EQ(Text(ReadFileBytes(copy)), EXPECTED_CSV);
    DeleteFileA(copy.c_str());
    EXPECT_EQ(AccountFile(), account);
}

TEST_F(ExportTest, AFailedWriteSaysSoKeepsTheOldFileAndLeavesNoPartialFile)
{
    OpenAwkwardAccount();
    std::string path = InDocuments(std::string(DEFAULT_NAME) + ".csv");
    std::string temporary = path + ".tmp";
    const Bytes old = BytesOf("an older export\r\n");
    const std::string failed = "The account could not be exported to " + path + ".";

    {
        SCOPED_TRACE("the temporary file cannot be created: a folder has its name");
        ASSERT_TRUE(CreateDirectoryA(temporary.c_str(), nullptr));
        HWND dialog = ChooseExport();
        ASSERT_NE(dialog, nullptr);
        PressEnter(dialog);
        ExpectInformation(failed);
        EXPECT_FALSE(FileExists(path)) << "no file where there was none";
        EXPECT_TRUE(DirectoryExists(temporary));
        RemoveDirectoryA(temporary.c_str());
    }
    {
        SCOPED_TRACE("the old file cannot be replaced: another program holds it");
        ASSERT_TRUE(WriteFileBytes(path, old));
        auto held = std::make_unique<HeldFile>(path);
        ASSERT_TRUE(held->IsHeld());
        ExportOverExistingFile();
        ExpectInformation(failed);
        held.reset();
        EXPECT_EQ(ReadFileBytes(path), old);
        EXPECT_FALSE(FileExists(temporary)) << "the temporary file is removed again";
    }
    {
        SCOPED_TRACE("once nothing stands in the way, the export replaces the old file");
        ExportOverExistingFile();
        ExpectInformation(DoneMessage(path));
        EXPECT_EQ(Text(ReadFileBytes(path)), EXPECTED_CSV);
        EXPECT_FALSE(FileExists(temporary));
    }
}

} // namespace
