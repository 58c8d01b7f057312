// The start-up password and the Options > Password Protect commands on the real program.
// Every check of a password costs a key derivation of 600,000 rounds, so each test keeps
// the number of entries it checks small.
#include "gui/AccountTestFixture.h"

using namespace gui;
using namespace accounttest;

namespace {

// Drives the password dialogs of the running program: creating, changing and removing a password,
// and answering the prompt that follows a choice on the start-up screen. Most scenarios begin with
// StartWithAccount, because the Options menu is used with an account open, and then restart the
// program to see what was kept. Some restarts follow a normal exit and others a kill, which shows
// that a new or removed password is stored at once and not on exit.
const char PROTECT[] = "Password Protect";
const char ERROR_CAPTION[] = "Password Error";
const char INCORRECT[] = "Password Incorrect";
const char LENGTH[] = "Your password needs to be between 1 to 8 characters long.";
const char NEED_AN_ACCOUNT[] = "You need to create an account to open.";

// The assertions in the void helpers leave just the helper, so after a failure the test itself
// goes on with its next step.
class PasswordTest : public AccountTest {
protected:
    // Starts the program and opens an account the test wrote, as a user does before
    // using the Options menu.
    void StartWithAccount()
    {
        // The file must be there before Start, so that Open Existing Account has something to
        // list.
        ASSERT_TRUE(WriteFileBytes(AccountPath("CHECK1.TLR"), AccountBytes("Guarded", {})));
        Start();
        ChooseOnStartupScreen(IDC_START_OPEN);
        HWND list = WaitForNewDialog("Open Existing Account");
        ASSERT_NE(list, nullptr);
        PressAndWaitForClose(list, IDOK);
        ASSERT_EQ(WindowText(Main()), "Tillora - [Guarded]");
    }

    // Options > Create Password with the two entries.
    void CreatePassword(const std::string& first, const std::string& again)
    {
        // The message that follows the second entry is left for the caller to answer. Until that
        // is done, the program is still showing it.
        Choose(IDM_CREATE_PASSWORD);
        HWND create = WaitForNewDialog("Create Password");
        ASSERT_NE(create, nullptr);
        Enter(create, IDC_PASSWORD_EDIT, first);
        PressAndWaitForClose(create, IDOK);
        HWND confirm = WaitForNewDialog("Confirm Password");
        ASSERT_NE(confirm, nullptr);
        Enter(confirm, IDC_PASSWORD_EDIT, again);
        PressAndWaitForClose(confirm, IDOK);
    }

    // The password prompt of the start-up screen, answered with entry.
    HWND AnswerPrompt(const std::string& entry)
    {
        HWND prompt = WaitForNewDialog("Password");
        if (!prompt) {
            // ASSERT macros cannot be used in a function that returns a value, so a missing prompt
            // is recorded as a failure and null is returned. On success the returned handle
            // belongs to a window that has already closed and serves only for comparison.
            ADD_FAILURE() << "no password prompt";
            return nullptr;
        }
        Enter(prompt, IDC_PASSWORD_EDIT, entry);
        PressAndWaitForClose(prompt, IDOK);
        return prompt;
    }

    bool IsMasked(HWND dialog, int control)
    {
        // An edit control answers 0 when it has no mask character and shows its text openly.
        return SendMessageA(Control(dialog, control), EM_GETPASSWORDCHAR, 0, 0) != 0;
    }

    void ExitProgram()
    {
        // Exit is chosen from the main window's menu, so the start-up screen must be gone by then.
        Choose(IDM_EXIT);
        ExpectExit();
    }
};

TEST_F(PasswordTest, WithoutAPasswordTheChoicesActAtOnceAndChangeAndRemoveSaySo)
{
    // No account file exists in this first run, so the choice fails with a message about accounts.
    // The start-up screen is usable again afterwards, which the following cancel relies on.
    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    EXPECT_EQ(ExpectMessage("Open Existing Account", NEED_AN_ACCOUNT), Main()) << "no password prompt first";
    ChooseOnStartupScreen(IDC_DIALOG_CANCEL);
    ExpectExit();

    StartWithAccount();
    Choose(IDM_CHANGE_PASSWORD);
    EXPECT_EQ(ExpectMessage(PROTECT, "You do not have a password.\nSelect \"Create Password\" instead."), Main());
    Choose(IDM_REMOVE_PASSWORD);
    EXPECT_EQ(ExpectMessage(PROTECT, "You have not created a password."), Main());
    ExitProgram();
}

TEST_F(PasswordTest, ASetPasswordIsAskedAtTheNextStart)
{
    StartWithAccount();
    Choose(IDM_CREATE_PASSWORD);
    HWND create = WaitForNewDialog("Create Password");
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(IsMasked(create, IDC_PASSWORD_EDIT));
    // The two entries lie just outside the range of 1 to 8 characters: 0 and 9. The length is
    // judged on OK and not while typing, so the field must hold all nine digits first.
    for (const char* refused : {"", "123456789"}) {
        Enter(create, IDC_PASSWORD_EDIT, refused);
        Settle();
        EXPECT_EQ(WindowText(Control(create, IDC_PASSWORD_EDIT)), refused) << "the field takes all that is typed";
        // Press is used without waiting for the dialog to close, because a refused entry leaves it
        // open beneath the message.
        Press(create, IDOK);
        EXPECT_EQ(ExpectMessage(ERROR_CAPTION, LENGTH), create) << refused;
        ASSERT_TRUE(IsWindow(create));
    }
    Enter(create, IDC_PASSWORD_EDIT, "Secret12");
    PressAndWaitForClose(create, IDOK);
    HWND confirm = WaitForNewDialog("Confirm Password");
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(IsMasked(confirm, IDC_PASSWORD_EDIT));
    Enter(confirm, IDC_PASSWORD_EDIT, "Secret21");
    PressAndWaitForClose(confirm, IDOK);
    ExpectMessage(ERROR_CAPTION, "The two passwords you entered do not match.\nTry again.");
    // The reopened dialog has the same title as the one just closed, so the old handle is passed
    // along to tell them apart.
    create = WaitForNewDialog("Create Password", create);
    ASSERT_NE(create, nullptr) << "the first entry is asked again";
    Enter(create, IDC_PASSWORD_EDIT, "Secret12");
    PressAndWaitForClose(create, IDOK);
    confirm = WaitForNewDialog("Confirm Password", confirm);
    ASSERT_NE(confirm, nullptr);
    Enter(confirm, IDC_PASSWORD_EDIT, "Secret12");
    PressAndWaitForClose(confirm, IDOK);
    ExpectMessage(
        "Password Set",
        "Your password has been set. If you forget your password,\nyou can reset it by reinstalling Tillora.");
    Choose(IDM_CREATE_PASSWORD);
    ExpectMessage(PROTECT, "You already have a password.\nSelect \"Change Password\" instead.");
    // Killing the program skips its normal exit, so the prompt at the next start proves that the
    // password was written when it was set.
    m_App.Kill();

    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    HWND prompt = WaitForNewDialog("Password");
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(GetWindowLongA(Control(prompt, IDC_PASSWORD_EDIT), GWL_STYLE) & ES_PASSWORD);
    EXPECT_EQ(WindowText(Control(prompt, IDC_LABEL_1)), "Enter Password:");
    // Cancelling the prompt opens nothing and leads back to the start-up screen, where the choice
    // can be made again.
    PressAndWaitForClose(prompt, IDCANCEL);
    ChooseOnStartupScreen(IDC_START_OPEN);
    // This differs from the password only in the case of its first letter.
    AnswerPrompt("secret12");
    HWND incorrect = WaitForNewDialog(INCORRECT);
    ASSERT_NE(incorrect, nullptr);
    EXPECT_EQ(WindowText(Control(incorrect, IDC_LABEL_1)), "The password you entered is not correct.");
    PressAndWaitForClose(incorrect, IDC_RETRY);
    // The prompt accepts a longer entry and compares its first eight characters, here Secret12,
    // whereas creating a password refuses nine.
    AnswerPrompt("Secret12 and more");
    HWND list = WaitForNewDialog("Open Existing Account");
    ASSERT_NE(list, nullptr) << "the first eight characters are the password";
    PressAndWaitForClose(list, IDOK);
    EXPECT_EQ(WindowText(Main()), "Tillora - [Guarded]");
    ExitProgram();
}

TEST_F(PasswordTest, QuitAfterAWrongPasswordClosesTheProgramAndWritesTheOptions)
{
    StartWithAccount();
    CreatePassword("pass", "pass");
    ExpectMessage(
        "Password Set",
        "Your password has been set. If you forget your password,\nyou can reset it by reinstalling Tillora.");
    ExitProgram();
    Bytes account = ReadFileBytes(AccountPath("CHECK1.TLR"));

    Start();
    // With the options file deleted after start-up, the one found after quitting must have been
    // written by the quit itself.
    ASSERT_TRUE(DeleteFileA(OptionsPath().c_str()));
    ChooseOnStartupScreen(IDC_START_RECENT);
    AnswerPrompt("PASS");
    HWND incorrect = WaitForNewDialog(INCORRECT);
    ASSERT_NE(incorrect, nullptr);
    PressAndWaitForClose(incorrect, IDC_DIALOG_CANCEL);
    ExpectExit();
    EXPECT_EQ(ReadFileBytes(OptionsPath()).size(), 813u);
    EXPECT_EQ(ReadFileBytes(AccountPath("CHECK1.TLR")), account) << "nothing was opened";

    // The rewritten file has to carry both the password and the most recent account, since this
    // start depends on each of them.
    Start();
    ChooseOnStartupScreen(IDC_START_RECENT);
    AnswerPrompt("pass");
    EXPECT_TRUE(WaitUntil([&] { return WindowText(Main()) == "Tillora - [Guarded]"; }))
        << "the password and the most recent account were both kept";
    ExitProgram();
}

TEST_F(PasswordTest, ChangeAndRemoveCheckTheOldPasswordAndSaySo)
{
    StartWithAccount();
    CreatePassword("old", "old");
    ExpectMessage(
        "Password Set",
        "Your password has been set. If you forget your password,\nyou can reset it by reinstalling Tillora.");

    Choose(IDM_CHANGE_PASSWORD);
    HWND change = WaitForNewDialog("Change Password");
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(IsMasked(change, IDC_PASSWORD_EDIT));
    EXPECT_TRUE(IsMasked(change, IDC_NEW_PASSWORD_EDIT));
    struct Refusal {
        const char* oldEntry;
        const char* newEntry;
        const char* caption;
        const char* text;
    };
    // Each row must leave the dialog open for the next. The last one has valid lengths in both
    // fields, so it is refused for its case alone.
    const Refusal refusals[] = {
        {"", "new", ERROR_CAPTION, "Your old password needs to be between 1 to 8 characters long."},
        {"old", "", ERROR_CAPTION, "Your new password needs to be between 1 to 8 characters long."},
        {"old", "123456789", ERROR_CAPTION, "Your new password needs to be between 1 to 8 characters long."},
        {"OLD", "new", INCORRECT, "The old password you entered is not correct."},
    };
    for (const Refusal& r : refusals) {
        Enter(change, IDC_PASSWORD_EDIT, r.oldEntry);
        Enter(change, IDC_NEW_PASSWORD_EDIT, r.newEntry);
        Press(change, IDOK);
        EXPECT_EQ(ExpectMessage(r.caption, r.text), change) << r.text;
        ASSERT_TRUE(IsWindow(change));
    }
    Enter(change, IDC_PASSWORD_EDIT, "old");
    Enter(change, IDC_NEW_PASSWORD_EDIT, "new");
    PressAndWaitForClose(change, IDOK);
    HWND confirm = WaitForNewDialog("Confirm New Password");
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(IsMasked(confirm, IDC_PASSWORD_EDIT));
    Enter(confirm, IDC_PASSWORD_EDIT, "neW");
    PressAndWaitForClose(confirm, IDOK);
    ExpectMessage(ERROR_CAPTION, "The two passwords you entered do not match.");

    // A mismatch here ends the change, so the command is chosen again, while creation brings its
    // first dialog back by itself. Entering old once more shows that the failed attempt left the
    // old password in force.
    Choose(IDM_CHANGE_PASSWORD);
    change = WaitForNewDialog("Change Password", change);
    ASSERT_NE(change, nullptr);
    Enter(change, IDC_PASSWORD_EDIT, "old");
    Enter(change, IDC_NEW_PASSWORD_EDIT, "new");
    PressAndWaitForClose(change, IDOK);
    confirm = WaitForNewDialog("Confirm New Password", confirm);
    ASSERT_NE(confirm, nullptr);
    Enter(confirm, IDC_PASSWORD_EDIT, "new");
    PressAndWaitForClose(confirm, IDOK);
    ExpectMessage("New Password Set",
                  "Your new password has been set. If you forget your password,\nyou can reset it by reinstalling "
                  "Tillora.");

    Choose(IDM_REMOVE_PASSWORD);
    HWND remove = WaitForNewDialog("Remove Password");
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(IsMasked(remove, IDC_PASSWORD_EDIT));
    // The old password is tried first to show that the change has replaced it.
    Enter(remove, IDC_PASSWORD_EDIT, "old");
    Press(remove, IDOK);
    EXPECT_EQ(ExpectMessage(INCORRECT, "The password you entered is not correct."), remove)
        << "the old password no longer counts";
    Enter(remove, IDC_PASSWORD_EDIT, "new");
    PressAndWaitForClose(remove, IDOK);
    ExpectMessage("Remove Password", "Are you sure you want to remove password protection?", IDNO, true);

    // Answering No kept the protection, so the command must ask for the password again.
    Choose(IDM_REMOVE_PASSWORD);
    remove = WaitForNewDialog("Remove Password", remove);
    ASSERT_NE(remove, nullptr);
    Enter(remove, IDC_PASSWORD_EDIT, "new");
    PressAndWaitForClose(remove, IDOK);
    ExpectMessage("Remove Password", "Are you sure you want to remove password protection?", IDYES, true);
    ExpectMessage("Remove Password", "Password protection has been removed.");
    // As with creation, the kill shows that the removal was stored at once and did not wait for
    // the exit.
    m_App.Kill();

    Start();
    ChooseOnStartupScreen(IDC_START_OPEN);
    EXPECT_NE(WaitForNewDialog("Open Existing Account"), nullptr) << "no prompt any more";
}

} // namespace
