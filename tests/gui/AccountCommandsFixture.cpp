/*
 * Drives the running program through its windows and builds by hand the bytes it is expected to
 * write. A test puts its files in place, opens an account through the start-up screen, and then
 * works on dialogs that OpenDialog returns, typing into whichever control has the focus. Input is
 * largely posted to another process, so the steps end with a wait or with Settle before anything
 * is read back. Helpers that use ASSERT return early on failure, and callers have to check for
 * that. Folders made to block a save are recorded in m_Blocked and removed in TearDown.
 */
#include "gui/AccountCommandsFixture.h"

using namespace gui;

namespace accountcommands {

namespace {

const uint8_t SCRAMBLE_KEY[9] = {0x3D, 0x91, 0xE6, 0x28, 0x7F, 0xB4, 0x0C, 0x55, 0xA9};

// Appends the length as four bytes, lowest first: 300 becomes 2C 01 00 00.
void PutLength(Bytes& bytes, size_t length)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(length >> (8 * i)));
}

} // namespace

// The order matters in three places: it is the order of the texts in the file, of the results of
// FieldTexts, and of the fields as Tab reaches them.
const int INFO_FIELDS[INFO_TEXT_COUNT] = {
    IDC_INFO_INSTITUTION,  IDC_INFO_ADDRESS,       IDC_INFO_PHONE, IDC_INFO_ACCOUNT_NUMBER,
    IDC_INFO_ACCOUNT_TYPE, IDC_INFO_INTEREST_RATE, IDC_INFO_NOTES,
};

const char SAVE_FAILED[] =
    "Cannot save Tillora data because there is not enough free disk space.\n"
    "Delete files to free disk space and then try again.";

Bytes InfoFileBytes(const std::vector<std::string>& texts)
{
    // The tag is stored like a text, its length 8 in four bytes and then its letters, but
    // unscrambled. With the four bytes after it the head takes 16 bytes, so a file of seven empty
    // texts is 16 + 7 * 4 = 44 bytes long.
    Bytes bytes = {0x08, 0x00, 0x00, 0x00, 'P', 'E', 'L', 'D', 'R', 'A', 'V', 'O', 0xCD, 0xAB, 0x11, 0xEF};
    for (const std::string& text : texts) {
        PutLength(bytes, text.size());
        // The key starts over with each text and repeats after nine bytes. The subtraction wraps
        // within a byte: a leading '0' is 0x30, and 0x30 - 0x3D gives 0xF3.
        for (size_t i = 0; i < text.size(); ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint8_t>(text[i]) - SCRAMBLE_KEY[i % 9]));
    }
    return bytes;
}

::testing::AssertionResult Same(const Bytes& actual, const Bytes& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    size_t at = 0;
    // Stops at the first differing byte or at the end of the shorter side. If 3 bytes match the
    // start of 5, the difference is reported at 3, without values because one side has none there.
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    auto result = ::testing::AssertionFailure();
    result << actual.size() << " bytes, expected " << expected.size() << "; first difference at " << at;
    if (at < actual.size() && at < expected.size())
        result << ": " << int(actual[at]) << " instead of " << int(expected[at]);
    return result;
}

::testing::AssertionResult Same(const std::vector<std::string>& actual, const std::vector<std::string>& expected)
{
    // The counts are compared first, so the loop below can index both lists with the same i.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " texts, expected " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected[i])
            continue;
        // The byte version finds the place of the difference. The texts themselves are added just
        // when both are shorter than 300 characters, which keeps a failure on a long note
        // readable.
        auto result = Same(Bytes(actual[i].begin(), actual[i].end()), Bytes(expected[i].begin(), expected[i].end()));
        result << " in text " << i;
        if (actual[i].size() < 300 && expected[i].size() < 300)
            result << ": \"" << actual[i] << "\" instead of \"" << expected[i] << "\"";
        return result;
    }
    return ::testing::AssertionSuccess();
}

// Unblock leaves its path in the list, so a folder may already be gone here; the result of the
// removal is ignored for that reason.
void AccountCommandsTest::TearDown()
{
    for (const std::string& path : m_Blocked)
        RemoveDirectoryA((path + ".tmp").c_str());
    CommandTest::TearDown();
}

std::string AccountCommandsTest::FolderFile(const std::string& name) const
{
    return DocumentsFolder() + "\\VarnholtSoft\\Tillora\\" + name;
}

// The file has to be on disk before the program starts. The new window title shows that the
// account is open, and the wait for the last window of class #32770, the dialog class, shows that
// both dialogs are gone.
void AccountCommandsTest::OpenAccountFile(const Bytes& file, const std::string& name)
{
    ASSERT_TRUE(WriteFileBytes(AccountPath(), file));
    ASSERT_TRUE(m_App.Start());
    ASSERT_NE(m_App.WaitForMainWindow(), nullptr);
    HWND intro = WaitForDialog(m_App.ProcessId(), nullptr, IDC_START_RECENT);
    ASSERT_NE(intro, nullptr);
    Settle();
    ClickButton(Control(intro, IDC_START_OPEN));
    HWND list = WaitForDialog(m_App.ProcessId(), "Open Existing Account");
    ASSERT_NE(list, nullptr);
    Settle();
    ClickButton(Control(list, IDOK));
    std::string title = "Tillora - [" + name + "]";
    ASSERT_TRUE(WaitUntil([&] { return WindowText(Main()) == title; })) << WindowText(Main());
    ASSERT_TRUE(WaitUntil([&] { return ProcessWindows(m_App.ProcessId(), "#32770").empty(); }));
    Settle();
}

std::vector<std::string> AccountCommandsTest::ListedAccountNames()
{
    std::vector<std::string> names;
    HWND dialog = OpenDialog(IDM_OPEN_ACCOUNT, "Open Existing Account");
    if (!dialog)
        return names;
    HWND list = Control(dialog, IDC_ACCOUNT_LIST);
    LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The text crosses the process boundary intact only as UTF-16.
        wchar_t text[256] = {};
        // The buffer has room for 255 characters and the terminator. A longer name is not fetched
        // and comes back as an empty string, so the number of names still matches the list.
        if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 256)
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        char narrow[512] = {};
        WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
        names.push_back(narrow);
    }
    ClickButton(Control(dialog, IDCANCEL));
    ExpectClosed(dialog);
    return names;
}

// A dialog that does not appear is recorded as a failure and returned as null, so the caller must
// check before using it.
HWND AccountCommandsTest::OpenDialog(int command, const char* title)
{
    Choose(command);
    HWND dialog = WaitForDialog(m_App.ProcessId(), title);
    EXPECT_NE(dialog, nullptr) << title;
    Settle();
    return dialog;
}

HWND AccountCommandsTest::Focused(HWND dialog) const
{
    return FocusedWindow(dialog);
}

int AccountCommandsTest::FocusedId(HWND dialog) const
{
    HWND focused = Focused(dialog);
    // Gives 0 when nothing has the focus or the focused window is not a direct child of the
    // dialog, for instance after the dialog has closed.
    return focused && GetParent(focused) == dialog ? GetDlgCtrlID(focused) : 0;
}

void AccountCommandsTest::Type(HWND dialog, const std::string& text)
{
    HWND target = Focused(dialog);
    ASSERT_NE(target, nullptr);
    // Going through unsigned char keeps characters above 0x7F positive: 0xE9 is posted as 233, not
    // as a negative number. The target is looked up once, so the whole text goes to one control.
    for (unsigned char c : text)
        PostMessageA(target, WM_CHAR, c, 1);
    Settle();
}

void AccountCommandsTest::PressIn(HWND dialog, UINT virtualKey)
{
    HWND target = Focused(dialog);
    ASSERT_NE(target, nullptr);
    PressKey(target, virtualKey);
    Settle();
}

std::string AccountCommandsTest::FullText(HWND control) const
{
    DWORD_PTR length = 0;
    SendMessageTimeoutA(control, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length);
    // WM_GETTEXT counts the terminator in the buffer size, so "Gas" needs 4, copies 3 and is then
    // cut to 3. If the program does not answer within five seconds, the lengths stay 0 and the
    // result is an empty string.
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_NORMAL, 5000,
                        &copied);
    text.resize(copied);
    return text;
}

void AccountCommandsTest::ExpectClosed(HWND dialog)
{
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "the dialog stays";
    Settle();
}

void AccountCommandsTest::ExitProgram()
{
    EXPECT_TRUE(m_App.ChooseFromMenu(IDM_EXIT));
    // Starts at a value other than 0, so an exit code that was not filled in cannot pass for
    // success.
    DWORD exitCode = 1234;
    ASSERT_TRUE(m_App.WaitForExit(&exitCode));
    EXPECT_EQ(exitCode, 0u);
}

// Writes no account file: it depends on what the previous run left behind, and the tests call
// ExitProgram before it.
void AccountCommandsTest::RestartWithMostRecent(const std::string& name)
{
    ASSERT_TRUE(m_App.Start());
    ASSERT_NE(m_App.WaitForMainWindow(), nullptr);
    HWND intro = WaitForDialog(m_App.ProcessId(), nullptr, IDC_START_RECENT);
    ASSERT_NE(intro, nullptr);
    Settle();
    ClickButton(Control(intro, IDC_START_RECENT));
    std::string title = "Tillora - [" + name + "]";
    ASSERT_TRUE(WaitUntil([&] { return WindowText(Main()) == title; })) << WindowText(Main());
    Settle();
}

void AccountCommandsTest::Block(const std::string& path)
{
    // A file cannot be created under a name a folder already has, so the save fails at its first
    // step and leaves the file at path untouched.
    ASSERT_TRUE(CreateDirectoryA((path + ".tmp").c_str(), nullptr)) << path;
    m_Blocked.push_back(path);
}

void AccountCommandsTest::Unblock(const std::string& path)
{
    EXPECT_TRUE(RemoveDirectoryA((path + ".tmp").c_str())) << path;
}

} // namespace accountcommands
