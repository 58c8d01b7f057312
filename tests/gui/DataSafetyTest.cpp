// Nothing a user typed or stored is lost, on the real program: saves that fail and are
// tried again at the close, logoff, settings and information files that are held by other
// programs or damaged, damaged account files, text that the keys did not count as a change,
// and a new transaction left without a date. The bytes of the files are read after each step.
#include "gui/CommandTestFixture.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace commandtest;
using namespace gui;

namespace {

using Bytes = std::vector<uint8_t>;

// Both blocks in BLOCKERS lead to this same text, although neither of them fills the disk.
const char SAVE_FAILED[] =
    "Cannot save Tillora data because there is not enough free disk space.\n"
    "Delete files to free disk space and then try again.";

// Without a trailing backslash, unlike DataFolders::AccountFolder; FolderFile puts it in.
std::string AccountFolder()
{
    return DocumentsFolder() + "\\VarnholtSoft\\Tillora";
}

std::string FolderFile(const std::string& name)
{
    return AccountFolder() + "\\" + name;
}

std::string SettingsPath()
{
    return AppDataFolder() + "\\VarnholtSoft\\Tillora\\Options.dta";
}

// The description of the index-th transaction record of an account file image.
std::string DescriptionAt(const Bytes& file, size_t index)
{
    // The 128-byte header comes before record 0, hence index + 1, and the description starts 22
    // bytes into its record. For index 2 that is 128 * 3 + 22 = 406, so the field covers bytes 406
    // to 495.
    size_t at = 128 * (index + 1) + 22;
    if (file.size() < at + 90)
        return "<none>";
    // strnlen stops at the field's 90 bytes, so a description without a terminator does not run on
    // into the payment.
    const char* text = reinterpret_cast<const char*>(file.data() + at);
    return std::string(text, strnlen(text, 90));
}

size_t RecordCount(const Bytes& file)
{
    // The guard keeps the unsigned subtraction from wrapping when the file is shorter than its
    // header. The division drops a partial record: 690 bytes give 562 / 128 = 4.
    return file.size() < 128 ? 0 : (file.size() - 128) / 128;
}

// The date message of the register in the MM/DD/YY format, with today as the example.
std::string DateMessageText()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char today[16];
    snprintf(today, sizeof today, "%02d/%02d/%02d", now.wMonth, now.wDay, now.wYear % 100);
    std::string spaced = today;
    // Each part has two digits, so the slashes are at 2 and 5 and the parts start at 0, 3 and 6:
    // 03/07/24 becomes 03 07 24 and then 030724.
    spaced[2] = spaced[5] = ' ';
    std::string compact = spaced.substr(0, 2) + spaced.substr(3, 2) + spaced.substr(6, 2);
    return std::string("Enter a valid date in one of the following formats: \n\n") + "    MM/DD/YY (i.e. " + today +
           ") - leading zeros not required\n" + "    MM DD YY (i.e. " + spaced + ") - leading zeros not required\n" +
           "    MMDDYY (i.e. " + compact + ") - leading zeros required\n\nOr delete this transaction.";
}

bool HasUndatedRecord(const Bytes& file)
{
    for (size_t i = 0; i < RecordCount(file); ++i) {
        // The yyyymmdd key starts at byte 2 of a record, so a zero there means an empty date.
        if (file[128 * (i + 1) + 2] == 0)
            return true;
    }
    return false;
}

// Adds to CommandTest what these tests share: leading the program to its end, answering the close
// question, sending the logoff messages and working through the password dialogs. The ASSERTs
// inside the helpers leave just the helper, and the calling test goes on.
class DataSafetyTest : public CommandTest {
protected:
    void TearDown() override
    {
        // Takes away the folders that tests put in the way of a save, also when an assertion ended
        // the test early. RemoveDirectoryA fails harmlessly when there is no such folder and never
        // deletes a file, so the results are ignored.
        RemoveDirectoryA((AccountPath() + ".tmp").c_str());
        RemoveDirectoryA((SettingsPath() + ".tmp").c_str());
        CommandTest::TearDown();
    }

    // Exit from the File menu, and the end of the program that follows.
    void ExitProgram()
    {
        // Goes to the menu directly because Choose waits until the program has handled the
        // command, which does not suit a command that ends it.
        EXPECT_TRUE(m_App.ChooseFromMenu(IDM_EXIT));
        ExpectExit();
    }

    // The program ends with exit code 0.
    void ExpectExit()
    {
        // Preset to a value other than 0, so an exit code that was never filled in cannot pass for
        // success.
        DWORD exitCode = 1234;
        ASSERT_TRUE(m_App.WaitForExit(&exitCode));
        EXPECT_EQ(exitCode, 0u);
    }

    // The question a close asks when the changes could not be saved: Yes and No, the
    // warning icon, No the default.
    void AnswerCloseQuestion(int answer)
    {
        MessageBoxInfo box;
        ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), box)) << "no question";
        EXPECT_EQ(box.caption, "Save Account");
        EXPECT_EQ(box.text, "Tillora could not save the changes to " + AccountPath() +
                                ".\n\nClose Tillora anyway and lose them?");
        EXPECT_EQ(box.buttonIds, (std::vector<int>{IDYES, IDNO}));
        EXPECT_TRUE(WaitForSystemIcon(box.iconControl, IDI_WARNING));
        // The button type sits in the low bits of the style, next to unrelated window flags, so it
        // is masked out before the comparison.
        LONG noStyle = GetWindowLongA(GetDlgItem(box.window, IDNO), GWL_STYLE);
        EXPECT_EQ(noStyle & BS_TYPEMASK, BS_DEFPUSHBUTTON) << "No is the default";
        EXPECT_EQ(GetWindow(box.window, GW_OWNER), Main());
        AnswerMessageBox(box, answer);
        // Waiting for the box to vanish keeps a later wait for a message box from finding this one
        // again.
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
    }

    // A system message to the main window, as the session manager sends it.
    LRESULT SendSessionMessage(UINT message, WPARAM wParam)
    {
        DWORD_PTR result = 0;
        // Sent rather than posted, because the reply is what the tests check: TRUE lets logoff go
        // on, FALSE holds it up. The 20-second limit keeps a program stuck in a message box from
        // hanging the test. After a timeout result is still 0, the same as FALSE, so the success
        // of the call is checked separately.
        EXPECT_TRUE(SendMessageTimeoutA(Main(), message, wParam, ENDSESSION_LOGOFF, SMTO_NORMAL, 20000, &result));
        return static_cast<LRESULT>(result);
    }

    HWND WaitForProgramDialog(const char* title)
    {
        // The idle wait lets the dialog finish setting itself up before input goes to it. The
        // handle is null when no dialog came, so callers check it before use.
        HWND dialog = WaitForDialog(m_App.ProcessId(), title);
        m_App.WaitForIdle();
        return dialog;
    }

    // For buttons that close the dialog: it returns once the window is gone, so the next wait
    // cannot pick up the same dialog. CreatePassword depends on this between its two steps.
    void EnterAndPress(HWND dialog, int control, const std::string& text, int button)
    {
        TypeIntoField(Control(dialog, control), text);
        ClickButton(Control(dialog, button));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
        m_App.WaitForIdle();
    }

    // Ends after the confirmation and leaves the message that follows unanswered, since it differs
    // by test: the refusal while the settings file is blocked, "Password Set" otherwise.
    void CreatePassword(const std::string& password)
    {
        Choose(IDM_CREATE_PASSWORD);
        HWND create = WaitForProgramDialog("Create Password");
        ASSERT_NE(create, nullptr);
        EnterAndPress(create, IDC_PASSWORD_EDIT, password, IDOK);
        HWND confirm = WaitForProgramDialog("Confirm Password");
        ASSERT_NE(confirm, nullptr);
        EnterAndPress(confirm, IDC_PASSWORD_EDIT, password, IDOK);
    }
};

// ---- A save that failed ---------------------------------------------------------------

struct Blocker {
    // Goes into the trace, so a failure inside the loop tells which block was in place.
    const char* name;
    // Blocks the account's save; the returned function takes the block away.
    std::function<void()> (*block)(const std::string& accountPath);
};

// No file can be created under a name that a folder already has, so a save that goes through the
// .tmp file fails while the account file itself stays readable. The lambda copies the path because
// the local string is gone by the time it is called.
std::function<void()> BlockWithFolder(const std::string& accountPath)
{
    std::string folder = accountPath + ".tmp";
    EXPECT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    return [folder] { RemoveDirectoryA(folder.c_str()); };
}

// Nobody else can open the account file during the hold, so tests using this block read it before
// the block or after the release. The shared_ptr keeps the hold alive past the return, and it
// makes the lambda copyable, which std::function requires.
std::function<void()> BlockWithHold(const std::string& accountPath)
{
    auto held = std::make_shared<HeldFile>(accountPath, 0);
    EXPECT_TRUE(held->IsHeld());
    return [held] { held->Release(); };
}

const Blocker BLOCKERS[] = {
    {"a folder of the temporary file's name", BlockWithFolder},
    {"the account file held without sharing", BlockWithHold},
};

TEST_F(DataSafetyTest, AFailedSaveIsTriedAgainAtExitAndTheEditReachesTheFile)
{
    // The test framework calls SetUp once per test, so each pass clears the profile and calls it
    // again to give the second block a fresh start.
    for (const Blocker& blocker : BLOCKERS) {
        SCOPED_TRACE(blocker.name);
        ResetUserProfile();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(8)));
        const Bytes before = AccountFile();
        std::function<void()> unblock = blocker.block(AccountPath());
        ClickCell(2, DESCRIPTION);
        TypeIntoCell(2, DESCRIPTION, "Gas");
        // Down leaves the row, and leaving it triggers the save that the block makes fail.
        Press(VK_DOWN);
        ExpectMessage("Error Saving File", SAVE_FAILED, false, IDI_INFORMATION, IDOK);
        // Must come before the file is read, since the second block shuts out this process too.
        unblock();
        EXPECT_EQ(AccountFile(), before);

        // Nothing is edited between the failure and Exit, so "Gas" can reach the file just through
        // the retry at the close.
        ExitProgram();
        Bytes after = AccountFile();
        EXPECT_EQ(DescriptionAt(after, 2), "Gas");
        EXPECT_EQ(RecordCount(after), 8u);
    }
}

TEST_F(DataSafetyTest, AtExitAStillFailingSaveAsksAndNoKeepsTheWindowAndTheEdit)
{
    for (const Blocker& blocker : BLOCKERS) {
        SCOPED_TRACE(blocker.name);
        ResetUserProfile();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(8)));
        const Bytes before = AccountFile();
        std::function<void()> unblock = blocker.block(AccountPath());
        ClickCell(2, DESCRIPTION);
        TypeIntoCell(2, DESCRIPTION, "Gas");
        Press(VK_DOWN);
        ExpectMessage("Error Saving File", SAVE_FAILED, false, IDI_INFORMATION, IDOK);

        // The block is still in place here, so the retry at the close fails as well and the
        // question appears.
        EXPECT_TRUE(m_App.ChooseFromMenu(IDM_EXIT));
        AnswerCloseQuestion(IDNO);
        Settle();
        EXPECT_TRUE(m_App.IsRunning());
        EXPECT_TRUE(IsWindowVisible(Main()));
        EXPECT_EQ(CellText(2, DESCRIPTION), "Gas") << "the edit is still in memory";

        // The close box asks again; Yes ends the program without the change.
        PostMessageA(Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
        AnswerCloseQuestion(IDYES);
        ExpectExit();
        // Released after the program has ended, so no retry can succeed in between; the unchanged
        // file then shows that Yes really dropped the edit.
        unblock();
        EXPECT_EQ(AccountFile(), before);
    }
}

// ---- Logoff -----------------------------------------------------------------------------

TEST_F(DataSafetyTest, LogoffStoresTheRowBeingEditedAndWritesTheOptions)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(8)));
    // Taken after the account was opened, as the reference for both ends of a logoff: cancelled,
    // the file must equal it; carried out, it must differ.
    const Bytes settingsBefore = ReadFileBytes(SettingsPath());
    ASSERT_EQ(settingsBefore.size(), 813u);

    // The row being edited is stored, without a word, and logoff may go on.
    ClickCell(3, DESCRIPTION);
    TypeIntoCell(3, DESCRIPTION, "Phone");
    // The row has not been left and no key has stored it, so the query itself must do the save.
    EXPECT_EQ(SendSessionMessage(WM_QUERYENDSESSION, 0), TRUE);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(DescriptionAt(AccountFile(), 3), "Phone");
    // FALSE in wParam says that the session is not ending after all.
    SendSessionMessage(WM_ENDSESSION, FALSE);
    EXPECT_EQ(ReadFileBytes(SettingsPath()), settingsBefore) << "a cancelled logoff writes nothing";

    // A save that fails holds logoff up, silently; once it can be saved, logoff goes on.
    ClickCell(5, DESCRIPTION);
    // The folder is the block to use here, because the account file has to be read while the save
    // is failing; a hold would shut that read out.
    std::function<void()> unblock = BlockWithFolder(AccountPath());
    TypeIntoCell(5, DESCRIPTION, "Water");
    const Bytes beforeWater = AccountFile();
    EXPECT_EQ(SendSessionMessage(WM_QUERYENDSESSION, 0), FALSE);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(AccountFile(), beforeWater);
    unblock();
    EXPECT_EQ(SendSessionMessage(WM_QUERYENDSESSION, 0), TRUE);
    EXPECT_EQ(DescriptionAt(AccountFile(), 5), "Water");

    // A row in error does not hold logoff up: the file stays whole, with what it had.
    ClickCell(4, DESCRIPTION);
    TypeIntoCell(4, DESCRIPTION, "Lunch");
    ClickCell(4, PAYMENT);
    // "12x" is no amount, so the row cannot be stored. The comparison of the whole file shows that
    // "Lunch", valid in itself, stays out along with it.
    TypeIntoCell(4, PAYMENT, "12x");
    const Bytes stored = AccountFile();
    EXPECT_EQ(SendSessionMessage(WM_QUERYENDSESSION, 0), TRUE);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(AccountFile(), stored);

    // The session ends: the options are written now, since the window is never destroyed;
    // they remember the open account.
    SendSessionMessage(WM_ENDSESSION, TRUE);
    Bytes settings = ReadFileBytes(SettingsPath());
    EXPECT_EQ(settings.size(), 813u);
    EXPECT_NE(settings, settingsBefore);
}

// ---- The settings file -------------------------------------------------------------------

TEST_F(DataSafetyTest, ASettingsFileHeldByAnotherProgramIsNeverReplacedByTheDefaults)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(3)));
    // Moves a setting away from its default, so a file replaced by the defaults would be noticed:
    // 2 January 2024 must later read 02/01/24, not 01/02/24.
    Choose(IDM_DATE_DDMMYY);
    ExitProgram();
    const Bytes settings = ReadFileBytes(SettingsPath());
    ASSERT_EQ(settings.size(), 813u);

    {
        HeldFile held(SettingsPath(), 0);
        ASSERT_TRUE(held.IsHeld());
        ASSERT_TRUE(m_App.Start());
        MessageBoxInfo box;
        ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), box));
        EXPECT_EQ(box.caption, "Settings");
        EXPECT_EQ(box.text, "Tillora could not read its settings file " + SettingsPath() +
                                ".\n\nClose the program that is using it and start Tillora again.");
        EXPECT_EQ(box.buttonIds, (std::vector<int>{IDOK}));
        EXPECT_TRUE(WaitForSystemIcon(box.iconControl, IDI_INFORMATION));
        // Checked while the box is still open, which shows that the program stops before it
        // creates its main window.
        EXPECT_TRUE(ProcessWindows(m_App.ProcessId(), "TilloraClass").empty()) << "no main window";
        AnswerMessageBox(box, IDOK);
        ExpectExit();
    }
    // Read after the inner scope has ended the hold, because the test could not open the file
    // during it.
    EXPECT_EQ(ReadFileBytes(SettingsPath()), settings);

    // A program that only reads it, letting others read too, keeps nothing from Tillora.
    HeldFile reader(SettingsPath(), FILE_SHARE_READ);
    ASSERT_TRUE(reader.IsHeld());
    ASSERT_TRUE(m_App.Start());
    ASSERT_NE(m_App.WaitForMainWindow(), nullptr);
    // Found by its button for the most recent account, with no title given.
    HWND intro = WaitForDialog(m_App.ProcessId(), nullptr, IDC_START_RECENT);
    ASSERT_NE(intro, nullptr);
    m_App.WaitForIdle();
    ClickButton(Control(intro, IDC_START_RECENT));
    ASSERT_TRUE(WaitUntil([&] { return WindowText(Main()) == "Tillora - [Household]"; }))
        << "the most recent account was remembered";
    m_App.WaitForIdle();
    EXPECT_EQ(CellText(0, DATE), "02/01/24") << "the date format was remembered";
    // The exit writes the options, and a reader that shares the file just for reading would block
    // that write.
    reader.Release();
    ExitProgram();
}

TEST_F(DataSafetyTest, APasswordThatCannotBeSavedIsNotReportedAsSetOrRemoved)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(3)));
    const std::string refusal = "The password could not be saved to " + SettingsPath() + ".";
    // A folder with the temporary file's name makes the settings save fail, the same trick as
    // BlockWithFolder.
    ASSERT_TRUE(CreateDirectoryA((SettingsPath() + ".tmp").c_str(), nullptr));
    CreatePassword("pass");
    ExpectMessage("Password", refusal, false, IDI_INFORMATION, IDOK);
    EXPECT_TRUE(NothingPopsUp()) << "no \"Password Set\"";
    // Used as a probe of the state in memory: the refusal to remove a password shows that the
    // failed save left none set there either.
    Choose(IDM_REMOVE_PASSWORD);
    ExpectMessage("Password Protect", "You have not created a password.", false, IDI_INFORMATION, IDOK);

    ASSERT_TRUE(RemoveDirectoryA((SettingsPath() + ".tmp").c_str()));
    CreatePassword("pass");
    ExpectMessage("Password Set",
                  "Your password has been set. If you forget your password,\nyou can reset it by reinstalling Tillora.",
                  false, IDI_INFORMATION, IDOK);
    const Bytes protectedSettings = ReadFileBytes(SettingsPath());

    // Blocks the file again now that a password is stored, to test the opposite direction.
    ASSERT_TRUE(CreateDirectoryA((SettingsPath() + ".tmp").c_str(), nullptr));
    Choose(IDM_REMOVE_PASSWORD);
    HWND remove = WaitForProgramDialog("Remove Password");
    ASSERT_NE(remove, nullptr);
    EnterAndPress(remove, IDC_PASSWORD_EDIT, "pass", IDOK);
    ExpectMessage("Remove Password", "Are you sure you want to remove password protection?", true, IDI_QUESTION, IDYES);
    ExpectMessage("Password", refusal, false, IDI_INFORMATION, IDOK);
    EXPECT_TRUE(NothingPopsUp()) << "no \"Password protection has been removed.\"";
    EXPECT_EQ(ReadFileBytes(SettingsPath()), protectedSettings);
    // The opposite probe: the program still knows the password, so the failed removal did not take
    // effect in memory.
    Choose(IDM_CREATE_PASSWORD);
    ExpectMessage("Password Protect", "You already have a password.\nSelect \"Change Password\" instead.", false,
                  IDI_INFORMATION, IDOK);
    // The folder still blocks the settings file, so the program is killed instead of being led
    // through an exit that writes it. TearDown removes the folder.
    m_App.Kill();
}

// ---- The account-information file --------------------------------------------------------

TEST_F(DataSafetyTest, AnAccountNamedLikeAnInformationFileIsListedAndNeverWrittenOrDeleted)
{
    std::vector<Txn> neighbour = Numbered(2);
    neighbour[0].description = "Neighbour's";
    const Bytes neighbourFile = AccountBytes("Neighbour", neighbour);
    // CHECK1I.TLR is the name that the information file of CHECK1.TLR takes. A whole account is
    // placed there before the program starts, so the very first opening of Household meets it.
    ASSERT_TRUE(WriteFileBytes(FolderFile("CHECK1I.TLR"), neighbourFile));
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(4)));
    EXPECT_EQ(ReadFileBytes(FolderFile("CHECK1I.TLR")), neighbourFile);

    ClickCell(1, DESCRIPTION);
    TypeIntoCell(1, DESCRIPTION, "Gas");
    Press(VK_DOWN);
    EXPECT_EQ(DescriptionAt(AccountFile(), 1), "Gas");
    EXPECT_EQ(ReadFileBytes(FolderFile("CHECK1I.TLR")), neighbourFile);

    // The information is edited for the session, in memory, and never written over it.
    Choose(IDM_ACCOUNT_INFO);
    HWND info = WaitForProgramDialog("Checking Account Info");
    ASSERT_NE(info, nullptr);
    EnterAndPress(info, 2320, "First Bank", IDOK);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(ReadFileBytes(FolderFile("CHECK1I.TLR")), neighbourFile);
    Choose(IDM_ACCOUNT_INFO);
    info = WaitForProgramDialog("Checking Account Info");
    ASSERT_NE(info, nullptr);
    // The text is still there when the dialog is opened again, although the file was not touched,
    // so it can come from memory alone.
    EXPECT_EQ(WindowText(Control(info, 2320)), "First Bank");
    ClickButton(Control(info, IDCANCEL));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(info); }));
    Settle();

    // Both are listed; with the neighbour open, deleting the household leaves it alone.
    Choose(IDM_OPEN_ACCOUNT);
    HWND list = WaitForProgramDialog("Open Existing Account");
    ASSERT_NE(list, nullptr);
    HWND listBox = Control(list, IDC_ACCOUNT_LIST);
    ASSERT_EQ(SendMessageA(listBox, LB_GETCOUNT, 0, 0), 2);
    int itemHeight = static_cast<int>(SendMessageA(listBox, LB_GETITEMHEIGHT, 0, 0));
    // Aims at the middle of the second row. With items 16 pixels high, y is 16 + 8 = 24, inside
    // the row from 16 to 31.
    ClickAt(listBox, 10, itemHeight + itemHeight / 2);
    ClickButton(Control(list, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return WindowText(Main()) == "Tillora - [Neighbour]"; }));
    m_App.WaitForIdle();

    Choose(IDM_DELETE_ACCOUNT);
    HWND deleteList = WaitForProgramDialog("Delete Existing Account");
    ASSERT_NE(deleteList, nullptr);
    // OK is pressed on the list as it comes up, without choosing a row; the wait for AccountPath()
    // to vanish shows that Household was the one selected.
    ClickButton(Control(deleteList, IDOK));
    HWND verify = WaitForProgramDialog("Delete Account Verification");
    ASSERT_NE(verify, nullptr);
    ClickButton(Control(verify, IDOK));
    // The file goes some time after the click, so its absence is waited for before the neighbour
    // is checked.
    ASSERT_TRUE(WaitUntil([&] { return !FileExists(AccountPath()); }));
    m_App.WaitForIdle();
    EXPECT_EQ(ReadFileBytes(FolderFile("CHECK1I.TLR")), neighbourFile);
    EXPECT_EQ(WindowText(Main()), "Tillora - [Neighbour]");
    ExitProgram();
    EXPECT_EQ(ReadFileBytes(FolderFile("CHECK1I.TLR")), neighbourFile);
}

TEST_F(DataSafetyTest, AnInformationFileThatCannotBeReadIsNotShownEmptyOrWritten)
{
    // The information file the account's first opening wrote.
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(4)));
    ExitProgram();
    Bytes info = ReadFileBytes(FolderFile("CHECK1I.TLR"));
    ASSERT_EQ(info.size(), 44u);

    // The hold starts between two runs, so the second opening meets an information file that
    // exists but cannot be read. OpenAccount writes CHECK1.TLR anew and leaves this one alone.
    HeldFile held(FolderFile("CHECK1I.TLR"), 0);
    ASSERT_TRUE(held.IsHeld());
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(4)));
    Choose(IDM_ACCOUNT_INFO);
    ExpectMessage("Account Info", "The account information of this account could not be read.", false, IDI_INFORMATION,
                  IDOK);
    ClickCell(1, DESCRIPTION);
    TypeIntoCell(1, DESCRIPTION, "Gas");
    Press(VK_DOWN);
    // The account itself still saves while its information file is out of reach.
    EXPECT_EQ(DescriptionAt(AccountFile(), 1), "Gas");
    // Released with the account still open: from here on a write would succeed, so the second edit
    // shows that the program does not make one.
    held.Release();
    ASSERT_TRUE(FocusIsIn(2, DESCRIPTION)) << "Down went on to the next description, its text selected";
    TypeIntoCell(2, DESCRIPTION, "Rent");
    Press(VK_DOWN);
    EXPECT_EQ(DescriptionAt(AccountFile(), 2), "Rent");
    EXPECT_EQ(ReadFileBytes(FolderFile("CHECK1I.TLR")), info) << "not written while the account is open";
    ExitProgram();
    EXPECT_EQ(ReadFileBytes(FolderFile("CHECK1I.TLR")), info);
}

// ---- A damaged account file ---------------------------------------------------------------

TEST_F(DataSafetyTest, ADamagedAccountFileIsKeptAndOpensWithoutWhatCouldNotBeRead)
{
    std::vector<Txn> txns = Numbered(6);
    txns[4].reconciled = true;
    Bytes file = AccountBytes("Household", txns);
    const double nan = std::nan("");
    // Record n starts at 128 * (n + 1), so T01 is at 128 * 2. Of the five kinds of damage, three
    // cost a transaction: the NaN, the impossible date and the partial record. The wrong mark and
    // the missing terminator can be read around, so T04 and T05 survive.
    std::memcpy(file.data() + 128 * 2 + 112, &nan, sizeof nan);            // T01: payment NaN
    std::memcpy(file.data() + 128 * 4 + 2, "20241340", 8);                 // T03: no such date
    file[128 * 5] = 'X';                                                   // T04: not an R mark
    std::memset(file.data() + 128 * 6 + 22, 'D', 90);                      // T05: no terminator
    file.insert(file.end(), 50, 0xC3);                                      // a partial record
    // Opening an empty account and exiting makes the settings remember it as the most recent. The
    // damaged bytes then replace its file, and the start-up screen's button opens them.
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", {}));
    ExitProgram();
    ASSERT_TRUE(WriteFileBytes(AccountPath(), file));

    ASSERT_TRUE(m_App.Start());
    ASSERT_NE(m_App.WaitForMainWindow(), nullptr);
    HWND intro = WaitForDialog(m_App.ProcessId(), nullptr, IDC_START_RECENT);
    ASSERT_NE(intro, nullptr);
    m_App.WaitForIdle();
    ClickButton(Control(intro, IDC_START_RECENT));
    const std::string kept = AccountPath() + ".damaged";
    ExpectMessage("Damaged Account File",
                  "The account file " + AccountPath() +
                      " was damaged. 3 transactions could not be read and were "
                      "left out.\n\nThe original file was kept as " +
                      kept + ".",
                  false, IDI_INFORMATION, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(Main()) == "Tillora - [Household]"; }));
    m_App.WaitForIdle();
    // Compared byte for byte, so the copy must also hold the unreadable records and the 50 loose
    // bytes at the end.
    EXPECT_EQ(ReadFileBytes(kept), file);
    std::vector<std::string> shown = Descriptions();
    shown.resize(4);
    // T05 fills all 90 bytes of its field; one is needed for the terminator, so 89 characters
    // remain.
    EXPECT_EQ(shown, (std::vector<std::string>{"T00", "T02", "T04", std::string(89, 'D')}));
    // The payments left are 1.00, 1.02, 1.04 and 1.05, together 4.11. T05 counts in full because
    // the overwritten description ends just before its payment at byte 112.
    EXPECT_EQ(WindowText(Control(Main(), IDC_ENDING_BALANCE)), "-4.11");

    ClickCell(0, DESCRIPTION);
    TypeIntoCell(0, DESCRIPTION, "First");
    Press(VK_DOWN);
    Bytes saved = AccountFile();
    // The save rewrites the file with the four readable transactions, and the lost ones leave no
    // gaps.
    ASSERT_EQ(RecordCount(saved), 4u);
    EXPECT_EQ(DescriptionAt(saved, 0), "First");
    // T04 is now the third record, at 128 * 3, and the mark is the first byte of a record.
    EXPECT_EQ(saved[128 * 3], 0) << "the X mark reads as not reconciled";
    ExitProgram();
    EXPECT_EQ(ReadFileBytes(kept), file);
}

// ---- What the row shows is what is stored --------------------------------------------------

TEST_F(DataSafetyTest, WhatARowShowsWhenItIsLeftIsWhatTheFileHolds)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(8)));
    struct Case {
        const char* name;
        int row;
        std::string typed;      // into the description, its text selected
        bool endFirst;          // the caret moved behind the text first
        bool changed;
    };
    const Case cases[] = {
        {"a space over the text", 1, " ", false, true},
        {"characters above 0x7E", 2, "\xE9\xFC\xA3\x80", false, true},
        {"a space, then Ctrl+Z twice", 3, " \x1A\x1A", false, true},
        {"a space after the text", 4, " ", true, false},
    };
    for (const Case& c : cases) {
        // Read anew for each case, since the cases before it have changed the file.
        const Bytes before = AccountFile();
        ClickCell(c.row, DESCRIPTION);
        if (c.endFirst)
            Press(VK_END);
        HWND cell = Cell(c.row, DESCRIPTION);
        // Posted straight to the cell as WM_CHAR, so the bytes arrive as given. The unsigned char
        // matters: 0xE9 must arrive as 233, not sign-extended to a negative value.
        for (unsigned char ch : c.typed)
            PostMessageA(cell, WM_CHAR, ch, 1);
        Settle();
        std::string shown = CellText(c.row, DESCRIPTION);
        Press(VK_DOWN);
        Bytes after = AccountFile();
        if (c.changed) {
            // The expected text is whatever the cell displayed, not a fixed string, so the test
            // holds for any outcome of the undo. The second check makes sure that something really
            // changed.
            EXPECT_EQ(DescriptionAt(after, static_cast<size_t>(c.row)), shown) << c.name;
            EXPECT_NE(shown, DescriptionAt(before, static_cast<size_t>(c.row))) << c.name;
        } else {
            // A space behind the text leaves the whole file as it was.
            EXPECT_EQ(after, before) << c.name;
        }
    }
    ExitProgram();
}

// ---- A new transaction without a date -------------------------------------------------------

TEST_F(DataSafetyTest, ANewTransactionLeftWithoutADateIsRemoved)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(8)));
    const Bytes before = AccountFile();
    const std::vector<std::string> rows = Descriptions();

    // Left by a click into another row: no date message, the row is gone, the click lands
    // in the transaction that was aimed at.
    ClickCell(3, DATE);
    // Puts an empty row where the focus is and moves the rest down, so T03 goes from row 3 to row
    // 4.
    Choose(IDM_NEW_TRANSACTION);
    ASSERT_TRUE(FocusIsIn(3, DATE));
    ASSERT_EQ(CellText(4, DESCRIPTION), "T03");
    ClickCell(6, DESCRIPTION);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(Descriptions(), rows);
    // Row 6 showed T05 while the new row was there. Its removal moves T05 up to row 5, and the
    // focus has to follow the transaction, not the row number.
    EXPECT_TRUE(FocusIsIn(5, DESCRIPTION));
    Choose(IDM_VIEW_ALL);
    EXPECT_TRUE(NothingPopsUp());

    // Left upward.
    ClickCell(2, DATE);
    Choose(IDM_NEW_TRANSACTION);
    ASSERT_TRUE(FocusIsIn(2, DATE));
    Press(VK_UP);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(Descriptions(), rows);
    // Row 1 lies above the removed row, so its number does not shift.
    EXPECT_TRUE(FocusIsIn(1, DATE));

    // Left for a menu command.
    ClickCell(5, DATE);
    Choose(IDM_NEW_TRANSACTION);
    ASSERT_TRUE(FocusIsIn(5, DATE));
    Choose(IDM_VIEW_ALL);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_EQ(Descriptions(), rows);

    // A save after all of it writes no undated transaction.
    ClickCell(0, DESCRIPTION);
    // The removals are followed by a real edit, because leaving a changed row is what makes the
    // program write the file.
    TypeIntoCell(0, DESCRIPTION, "First");
    Press(VK_DOWN);
    Bytes saved = AccountFile();
    EXPECT_EQ(RecordCount(saved), RecordCount(before));
    EXPECT_FALSE(HasUndatedRecord(saved));
    ExitProgram();
}

TEST_F(DataSafetyTest, ACommandDoesNotRunPastARowWithoutAValidDate)
{
    std::vector<Txn> txns = Numbered(8);
    // Reconciled transactions do not show in the Current view, so "Hidden" turns up in the rows
    // just when View All has really run.
    txns[6].reconciled = true;
    txns[6].description = "Hidden";
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    const Bytes before = AccountFile();

    // Every cell of row 2 emptied, the date last: the date message on the click, and again
    // on View All.
    for (int field : {DESCRIPTION, PAYMENT, DATE}) {
        ClickCell(2, field);
        // Clicking into the cell has selected its text, so one backspace empties it. The clicks
        // stay within row 2, so the row is not left until the click into row 5.
        TypeIntoCell(2, field, "\b");
    }
    ClickCell(5, DESCRIPTION);
    // Unlike a new transaction, a stored one that has been emptied is not removed silently; the
    // message holds the user in the row.
    ExpectMessage("Incorrect Date Format", DateMessageText(), false, IDI_INFORMATION, IDOK);
    Choose(IDM_VIEW_ALL);
    ExpectMessage("Incorrect Date Format", DateMessageText(), false, IDI_INFORMATION, IDOK);
    for (const std::string& description : Descriptions())
        EXPECT_NE(description, "Hidden") << "the view stayed Current";
    EXPECT_TRUE(FocusIsIn(2, DATE));
    EXPECT_EQ(AccountFile(), before);
    // Killed with the row still undated, so the file holds just what the program had written by
    // then.
    m_App.Kill();
    EXPECT_FALSE(HasUndatedRecord(AccountFile()));
}

} // namespace
