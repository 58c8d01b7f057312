// File > Account Info on the real program: the seven texts typed from the keyboard, saved
// at once and shown again after a restart, with the bytes of the information file checked
// against the file built by hand; Tab, Enter and Esc in the dialog; Cancel; long texts and
// every character of the code page; a save that fails; and both account commands without
// an open account.
#include "gui/AccountCommandsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace accountcommands;
using namespace commandtest;
using namespace gui;

namespace {

const char INFO_TITLE[] = "Checking Account Info";

// Seven empty strings, the state of an account whose information was not filled in.
const std::vector<std::string> NO_TEXTS(INFO_TEXT_COUNT);

class AccountInfoTest : public AccountCommandsTest {
protected:
    // Types a text into the focused field; a line break is typed as the Enter key.
    void TypeLines(HWND dialog, const std::string& text)
    {
        // Each finished line is typed before its Enter, and the last line follows after the loop
        // without one: "a\nb" becomes a, Enter, b. Enter in a one-line field is OK and would close
        // the dialog, so a text with line breaks belongs in a multi-line field.
        std::string line;
        for (char c : text) {
            if (c != '\n') {
                line += c;
                continue;
            }
            Type(dialog, line);
            line.clear();
            PressIn(dialog, VK_RETURN);
        }
        Type(dialog, line);
    }

    // Reads the fields in the order of INFO_FIELDS, so the result can be compared directly with
    // the list a file is built from.
    std::vector<std::string> FieldTexts(HWND dialog) const
    {
        std::vector<std::string> texts;
        for (int id : INFO_FIELDS)
            texts.push_back(FullText(Control(dialog, id)));
        return texts;
    }

    // Opens the dialog, checks that it shows texts, and closes it with Esc.
    void ExpectShown(const std::vector<std::string>& texts)
    {
        // The expected texts need CR LF line breaks, as the edit fields return them. Leaving with
        // Esc keeps the check from saving anything.
        HWND dialog = OpenDialog(IDM_ACCOUNT_INFO, INFO_TITLE);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(Same(FieldTexts(dialog), texts));
        PressIn(dialog, VK_ESCAPE);
        ExpectClosed(dialog);
    }
};

// Line breaks as the dialog hands them over and the file keeps them.
std::string WithCrLf(const std::string& text)
{
    // Expects bare line feeds: "a\nb" becomes a, CR, LF, b, while a text that already has CR LF
    // would get a second CR.
    std::string converted;
    for (char c : text) {
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    return converted;
}

TEST_F(AccountInfoTest, TypedTextsAreSavedAtOnceAndShownAgainAfterARestart)
{
    // A fatal failure inside a helper just returns from that helper; this macro is what makes it
    // end the test as well.
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(3)));
    EXPECT_TRUE(Same(ReadFileBytes(InfoPath()), InfoFileBytes(NO_TEXTS))) << "the opening wrote the empty file";

    // Some literals are split after a hex escape, because the escape takes in as many hex digits
    // as follow: without the break, the a of "al" and the 5 after the pound sign would become part
    // of the character code.
    const std::vector<std::string> typed = {
        "Caisse Populaire",
        "12 Rue de l'\xC9glise\nMontr\xE9"
        "al QC\nCanada",
        "555-0100",
        "00-1234567",
        "Ch\xE8que",
        "1.25",
        "M\xFCnzen \xA3"
        "5\n\x80 20 fee",
    };
    // Remembered before the dialog opens, so the test can check that closing it returns the focus
    // to the same cell.
    HWND cell = FocusedWindow(Main());
    HWND dialog = OpenDialog(IDM_ACCOUNT_INFO, INFO_TITLE);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(FocusedId(dialog), IDC_INFO_INSTITUTION) << "the first field has the focus";
    for (int i = 0; i < INFO_TEXT_COUNT; ++i) {
        SCOPED_TRACE(i);
        TypeLines(dialog, typed[i]);
        EXPECT_TRUE(IsWindow(dialog)) << "Enter in a multi-line field is a new line";
        PressIn(dialog, VK_TAB);
        // After the seventh field there is no next entry in INFO_FIELDS, so Tab is expected to
        // reach OK.
        EXPECT_EQ(FocusedId(dialog), i + 1 < INFO_TEXT_COUNT ? INFO_FIELDS[i + 1] : IDOK) << "Tab walks the fields";
    }
    PressIn(dialog, VK_TAB);
    EXPECT_EQ(FocusedId(dialog), IDCANCEL);
    PressIn(dialog, VK_TAB);
    EXPECT_EQ(FocusedId(dialog), IDC_INFO_INSTITUTION) << "and from the buttons back to the first field";

    // Enter in a one-line field is OK.
    PressIn(dialog, VK_RETURN);
    ExpectClosed(dialog);
    std::vector<std::string> stored;
    for (const std::string& text : typed)
        stored.push_back(WithCrLf(text));
    EXPECT_TRUE(Same(ReadFileBytes(InfoPath()), InfoFileBytes(stored)));
    EXPECT_EQ(FocusedWindow(Main()), cell) << "the focus is back in the register";
    ASSERT_NO_FATAL_FAILURE(ExpectShown(stored));

    ASSERT_NO_FATAL_FAILURE(ExitProgram());
    // Compared again after the exit, to show that closing the program did not change what OK had
    // already saved.
    EXPECT_TRUE(Same(ReadFileBytes(InfoPath()), InfoFileBytes(stored)));
    // The texts shown after this come from a new process, so they were read from the file and not
    // kept in memory.
    ASSERT_NO_FATAL_FAILURE(RestartWithMostRecent("Household"));
    ASSERT_NO_FATAL_FAILURE(ExpectShown(stored));
}

TEST_F(AccountInfoTest, CancelAndEscLeaveTheTextsAndTheFileAsTheyWere)
{
    // These texts go straight into the file, so the address has its CR LF written out here.
    const std::vector<std::string> texts = {"First Bank", "1 Main St\r\nTown", "555-0199", "42", "Checking",
                                            "0.5",        "Opened 2019"};
    // Written before the program opens the account. Opening creates an empty information file when
    // there is none, so a later write would not test reading.
    ASSERT_TRUE(WriteFileBytes(InfoPath(), InfoFileBytes(texts)));
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(3)));
    const Bytes file = ReadFileBytes(InfoPath());
    ASSERT_EQ(file, InfoFileBytes(texts)) << "a stored file is read, not replaced";

    struct Way {
        const char* name;
        int field;          // the field typed into
        bool escape;        // Esc there, or the Cancel button
    };
    const Way ways[] = {
        {"the Cancel button", IDC_INFO_INSTITUTION, false},
        {"Esc in a one-line field", IDC_INFO_PHONE, true},
        {"Esc in a multi-line field", IDC_INFO_NOTES, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        HWND dialog = OpenDialog(IDM_ACCOUNT_INFO, INFO_TITLE);
        ASSERT_NE(dialog, nullptr);
        // From the second round on, this also shows that the word typed and cancelled in the round
        // before did not stay in memory.
        EXPECT_TRUE(Same(FieldTexts(dialog), texts));
        // Tab leaves multi-line fields too, so it can reach any of the fields. Once the dialog is
        // gone FocusedId gives 0, and the IsWindow test is what ends the loop then.
        while (FocusedId(dialog) != way.field && IsWindow(dialog))
            PressIn(dialog, VK_TAB);
        Type(dialog, "changed");
        if (way.escape)
            PressIn(dialog, VK_ESCAPE);
        else
            ClickButton(Control(dialog, IDCANCEL));
        ExpectClosed(dialog);
        // Checked after each way out, so a failure names the one that wrote to the file.
        EXPECT_TRUE(Same(ReadFileBytes(InfoPath()), file));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectShown(texts));
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
    EXPECT_TRUE(Same(ReadFileBytes(InfoPath()), file));
}

TEST_F(AccountInfoTest, FieldsTakeLongTextsAndEveryCharacterOfTheCodePage)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(3)));
    // Every byte a user can type: DEL is no character to the edit fields.
    std::string codePage;
    // 0x20 to 0xFF is 224 values; without DEL 223 characters remain, which fits the 255 that a
    // one-line field is expected to take.
    for (int c = 0x20; c <= 0xFF; ++c) {
        if (c != 0x7F)
            codePage += static_cast<char>(c);
    }
    std::string manyLines;
    for (int line = 1; line <= 30; ++line)
        manyLines += (line > 1 ? "\n" : "") + std::string("Line ") + std::to_string(line);
    std::string pasted;
    // The sentence is 25 characters long, so 1320 copies make exactly 33000, which is 1000 more
    // than the notes field is expected to keep.
    while (pasted.size() < 33000)
        pasted += "Notes that go on and on. ";

    HWND dialog = OpenDialog(IDM_ACCOUNT_INFO, INFO_TITLE);
    ASSERT_NE(dialog, nullptr);
    // The focus starts in the first field. This Tab leaves the institution empty, and the double
    // Tabs below skip the account number and the interest rate, which gives the three empty
    // strings in the expected list.
    PressIn(dialog, VK_TAB);
    TypeLines(dialog, manyLines);
    PressIn(dialog, VK_TAB);
    // Typed past the limit: of the 300 digits the field should keep 255 and ignore the rest.
    Type(dialog, std::string(300, '7'));
    PressIn(dialog, VK_TAB);
    PressIn(dialog, VK_TAB);
    Type(dialog, codePage);
    PressIn(dialog, VK_TAB);
    PressIn(dialog, VK_TAB);
    ASSERT_EQ(FocusedId(dialog), IDC_INFO_NOTES);
    // Pasted, as Ctrl+V and the field's menu do.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Clipboard text ends at a zero byte, so the block needs one byte more than the text, and
    // clipboard memory has to be allocated as movable.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, pasted.size() + 1);
    ASSERT_NE(block, nullptr);
    memcpy(GlobalLock(block), pasted.c_str(), pasted.size() + 1);
    GlobalUnlock(block);
    // Once this succeeds the block belongs to the system, so the test does not free it. It was
    // unlocked before being handed over.
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    // The program opens the clipboard itself when it handles this message, so the test must have
    // closed it first.
    PostMessageA(Focused(dialog), WM_PASTE, 0, 0);
    Settle();

    std::vector<std::string> expected = {"", WithCrLf(manyLines),    std::string(255, '7'), "", codePage,
                                         "", pasted.substr(0, 32000)};
    EXPECT_TRUE(Same(FieldTexts(dialog), expected));
    ClickButton(Control(dialog, IDOK));
    ExpectClosed(dialog);
    EXPECT_TRUE(Same(ReadFileBytes(InfoPath()), InfoFileBytes(expected)));

    ASSERT_NO_FATAL_FAILURE(ExitProgram());
    ASSERT_NO_FATAL_FAILURE(RestartWithMostRecent("Household"));
    ASSERT_NO_FATAL_FAILURE(ExpectShown(expected));
}

TEST_F(AccountInfoTest, AFailedSaveSaysSoAndTheTextsAreWrittenByTheNextSave)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(3)));
    // The opening has already written a file, so a failed save can be shown to leave it as it was.
    const Bytes before = ReadFileBytes(InfoPath());
    const std::string refusal = "The account information could not be saved to " + InfoPath() + ".";
    // Set up after the account is open, so the opening could still write its file and the first
    // save to fail is the one from the dialog.
    ASSERT_NO_FATAL_FAILURE(Block(InfoPath()));

    HWND dialog = OpenDialog(IDM_ACCOUNT_INFO, INFO_TITLE);
    ASSERT_NE(dialog, nullptr);
    Type(dialog, "First Bank");
    PressIn(dialog, VK_RETURN);
    ExpectMessage("Account Info", refusal, false, IDI_INFORMATION, IDOK);
    // The dialog closes although the save failed, so from here on the typed text exists just in
    // the program's memory.
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(Same(ReadFileBytes(InfoPath()), before));
    std::vector<std::string> kept = NO_TEXTS;
    kept[0] = "First Bank";
    ASSERT_NO_FATAL_FAILURE(ExpectShown(kept)) << "the typed texts are kept in memory";

    // Exit tries again and asks before the texts are given up; No keeps them.
    Choose(IDM_EXIT);
    // Answering No has to leave the program running with the text still unsaved. The message names
    // the account file, although it is the information file that cannot be written.
    ExpectMessage("Save Account",
                  "Tillora could not save the changes to " + AccountPath() + ".\n\nClose Tillora anyway and lose them?",
                  true, IDI_WARNING, IDNO);
    EXPECT_TRUE(m_App.IsRunning());
    EXPECT_TRUE(Same(ReadFileBytes(InfoPath()), before));

    // The next save of the account writes them.
    Unblock(InfoPath());
    // Editing a cell and moving down off its row makes the program save the account, and the
    // information that was still waiting is written along with it.
    ClickCell(1, DESCRIPTION);
    TypeIntoCell(1, DESCRIPTION, "Gas");
    Press(VK_DOWN);
    EXPECT_TRUE(Same(ReadFileBytes(InfoPath()), InfoFileBytes(kept)));
    // Nothing is left unsaved now, so the exit must go through without the question that came up
    // before.
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
    EXPECT_TRUE(Same(ReadFileBytes(InfoPath()), InfoFileBytes(kept)));
}

// The menu is out of reach while the start-up screen is up, so the commands are posted.
TEST_F(AccountInfoTest, BothAccountCommandsWithoutAnOpenAccountOnlySaySo)
{
    // No account file is written beforehand, so the program stays at its start-up screen with
    // nothing open.
    ASSERT_TRUE(m_App.Start());
    ASSERT_NE(m_App.WaitForMainWindow(), nullptr);
    HWND intro = WaitForDialog(m_App.ProcessId(), nullptr, IDC_START_RECENT);
    ASSERT_NE(intro, nullptr);
    Settle();
    const struct {
        int command;
        const char* caption;
    } commands[] = {{IDM_ACCOUNT_INFO, "Account Info"}, {IDM_RENAME_ACCOUNT, "Rename Account"}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.caption);
        // Posting returns at once. A sent command would not return until the message box had been
        // answered, and the test could not get to answering it.
        PostCommand(Main(), command.command);
        ExpectMessage(command.caption, "There is no open account.", false, IDI_INFORMATION, IDOK);
        // The message has been answered by now, so the start-up screen must be the one dialog
        // left; a second handle in the list would be an account dialog opened by mistake.
        EXPECT_EQ(ProcessDialogs(m_App.ProcessId()), std::vector<HWND>{intro}) << "no dialog but the start-up screen";
    }
    EXPECT_TRUE(ListFiles(DocumentsFolder() + "\\VarnholtSoft\\Tillora", "*.TLR").empty()) << "nothing was written";
    // Cancel on the start-up screen is its Quit button, so the program ends without having opened
    // an account.
    ClickButton(Control(intro, IDCANCEL));
    DWORD exitCode = 1234;
    ASSERT_TRUE(m_App.WaitForExit(&exitCode));
}

TEST_F(AccountInfoTest, Screenshots)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Numbered(3)));
    HWND dialog = OpenDialog(IDM_ACCOUNT_INFO, INFO_TITLE);
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::string> texts = {"Parkside Savings Bank",
                                            "200 Harbor Street\nSpringfield, IL 62701",
                                            "(217) 555-0142",
                                            "0041-778902",
                                            "Everyday Checking",
                                            "0.25",
                                            "Statement on the 28th.\nOverdraft line up to $500."};
    // The seven Tabs leave the focus on OK, so the loop below walks on to the first field and the
    // picture shows the focus there.
    for (int i = 0; i < INFO_TEXT_COUNT; ++i) {
        TypeLines(dialog, texts[i]);
        PressIn(dialog, VK_TAB);
    }
    while (FocusedId(dialog) != IDC_INFO_INSTITUTION && IsWindow(dialog))
        PressIn(dialog, VK_TAB);
    // The result is ignored, because the folder may exist from an earlier run; a folder that is
    // really missing shows up when SaveBmp fails.
    CreateDirectoryA(WindowsPath(SCREENSHOT_DIR).c_str(), nullptr);
    // The dialog is painted before the capture, so the picture does not show a half-drawn window.
    PaintNow(dialog);
    Capture info = CaptureSettled(WindowRect(dialog));
    EXPECT_TRUE(info.SaveBmp(WindowsPath(SCREENSHOT_DIR) + "\\account-info.bmp"));
    ClickButton(Control(dialog, IDOK));
    ExpectClosed(dialog);

    HWND rename = OpenDialog(IDM_RENAME_ACCOUNT, "Rename Account");
    ASSERT_NE(rename, nullptr);
    Type(rename, "Household Checking");
    PaintNow(rename);
    Capture renaming = CaptureSettled(WindowRect(rename));
    EXPECT_TRUE(renaming.SaveBmp(WindowsPath(SCREENSHOT_DIR) + "\\rename-account.bmp"));
    // The new name was typed for the picture; Cancel leaves the account under its old one.
    ClickButton(Control(rename, IDCANCEL));
    ExpectClosed(rename);
}

} // namespace
