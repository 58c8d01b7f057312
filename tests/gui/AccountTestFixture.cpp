/*
 * Drives the program from outside, through its windows, and builds the account files the tests put
 * on disk. SetUp prepares an empty profile and folder; a test then writes its files, calls Start
 * and works through dialogs, menu and register, and TearDown ends the process. The helpers share
 * one program object, m_App, and find windows anew by process, title or control. Most actions wait
 * until the program is idle or has handled its input, so the check that follows reads a settled
 * state.
 */
#include "gui/AccountTestFixture.h"
#include "resources/ResourceIds.h"
#include "storage/AccountFileImages.h"

#include <algorithm>
#include <cstring>

using namespace gui;

namespace accounttest {

namespace {

constexpr size_t RECORD_SIZE = 128;

// Message boxes have the same window class as the program's dialogs. The text control with id
// 0xFFFF that Windows gives a message box tells them apart.
bool IsMessageBoxWindow(HWND window)
{
    return GetDlgItem(window, 0xFFFF) != nullptr;
}

} // namespace

Bytes DoubleBytes(double value)
{
    Bytes bytes;
    ::PutDouble(bytes, 0, value);
    return bytes;
}

// Overwrites in place and grows the file when needed, filling gaps with zeros; it never shortens
// it. Four bytes at offset 10 of a 12-byte file make it 14 bytes long.
void Put(Bytes& file, size_t offset, const Bytes& bytes)
{
    if (file.size() < offset + bytes.size())
        file.resize(offset + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Writes no terminating zero. The text ends correctly only where the next byte is zero already.
void PutText(Bytes& file, size_t offset, const std::string& text)
{
    Put(file, offset, Bytes(text.begin(), text.end()));
}

// Keeps the transactions in the order given, without sorting, and leaves the field between date
// and description empty.
Bytes AccountBytes(const std::string& name, const std::vector<Txn>& txns)
{
    std::vector<TransactionImage> images;
    for (const Txn& txn : txns)
        images.push_back({txn.dateKey, "", txn.description, txn.payment, txn.deposit, txn.reconciled});
    return AccountFileImage(AccountHeaderImage(name), images);
}

std::string AccountFolder()
{
    return DocumentsFolder() + "\\VarnholtSoft\\Tillora";
}

std::string AccountPath(const std::string& fileName)
{
    return AccountFolder() + "\\" + fileName;
}

// Lies outside the account folder, so a test that deletes that folder does not touch this file.
std::string OptionsPath()
{
    return AppDataFolder() + "\\VarnholtSoft\\Tillora\\Options.dta";
}

// CreateDirectoryA makes one level at a time, so the parent comes first. The program is not
// started here, which lets a test write its files beforehand.
void AccountTest::SetUp()
{
    ResetUserProfile();
    CreateDirectoryA((DocumentsFolder() + "\\VarnholtSoft").c_str(), nullptr);
    CreateDirectoryA(AccountFolder().c_str(), nullptr);
}

// Runs after a failed test too, so a program left with an open dialog does not disturb the next
// one.
void AccountTest::TearDown()
{
    m_App.Kill();
}

// May be called again after the program has exited; the profile is kept between the runs of one
// test.
void AccountTest::Start()
{
    ASSERT_TRUE(m_App.Start());
    ASSERT_NE(m_App.WaitForMainWindow(), nullptr);
    ASSERT_NE(WaitForStartupScreen(), nullptr);
}

// Recognises the screen by one of its buttons, not by a title. The caller has to check the result
// for null.
HWND AccountTest::WaitForStartupScreen()
{
    HWND screen = WaitForDialog(m_App.ProcessId(), nullptr, IDC_START_RECENT);
    m_App.WaitForIdle();
    return screen;
}

void AccountTest::ChooseOnStartupScreen(int button)
{
    HWND screen = WaitForStartupScreen();
    ASSERT_NE(screen, nullptr);
    PressAndWaitForClose(screen, button);
}

// The odd starting value cannot be mistaken for a successful exit if no code is filled in.
void AccountTest::ExpectExit()
{
    DWORD exitCode = 1234;
    ASSERT_TRUE(m_App.WaitForExit(&exitCode));
    EXPECT_EQ(exitCode, 0u);
}

// Polls until a dialog with exactly this title appears, and returns null if none does. Message
// boxes are skipped because the one that ends account creation has the same caption as the steps
// before it.
HWND AccountTest::WaitForNewDialog(const char* title, HWND previous)
{
    HWND found = nullptr;
    WaitUntil([&] {
        for (HWND candidate : ProcessWindows(m_App.ProcessId(), "#32770")) {
            if (candidate != previous && !IsMessageBoxWindow(candidate) && WindowText(candidate) == title) {
                found = candidate;
                return true;
            }
        }
        return false;
    });
    m_App.WaitForIdle();
    return found;
}

HWND AccountTest::ExpectMessage(const std::string& caption, const std::string& text, int answer, bool yesNo)
{
    MessageBoxInfo box;
    if (!WaitForMessageBox(m_App.ProcessId(), box)) {
        ADD_FAILURE() << "no message box: " << caption << ": " << text;
        return nullptr;
    }
    EXPECT_EQ(box.caption, caption);
    EXPECT_EQ(box.text, text);
    if (yesNo) {
        EXPECT_EQ(box.buttonIds, (std::vector<int>{IDYES, IDNO}));
        EXPECT_TRUE(WaitForSystemIcon(box.iconControl, IDI_QUESTION)) << text;
    } else {
        EXPECT_EQ(box.buttonIds, (std::vector<int>{IDOK}));
        EXPECT_TRUE(WaitForSystemIcon(box.iconControl, IDI_INFORMATION)) << text;
    }
    // The owner must be read before the answer, which destroys the box.
    HWND owner = GetWindow(box.window, GW_OWNER);
    AnswerMessageBox(box, answer);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
    m_App.WaitForIdle();
    return owner;
}

// Settles first, so that a dialog caused by input still waiting has the chance to appear.
bool AccountTest::NothingPopsUp()
{
    Settle();
    return ProcessDialogs(m_App.ProcessId()).empty();
}

void AccountTest::Enter(HWND dialog, int control, const std::string& text)
{
    HWND edit = Control(dialog, control);
    ASSERT_NE(edit, nullptr) << "control " << control;
    TypeIntoField(edit, text);
}

void AccountTest::Press(HWND dialog, int button)
{
    HWND control = Control(dialog, button);
    ASSERT_NE(control, nullptr) << "button " << button;
    ClickButton(control);
}

// Not for a button that raises a message box first: the dialog would not close until that is
// answered.
void AccountTest::PressAndWaitForClose(HWND dialog, int button)
{
    Press(dialog, button);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "button " << button;
    m_App.WaitForIdle();
}

// Expects all three entries to be accepted. Each is read back before OK, so a lost keystroke fails
// here and not later in the file comparison.
void AccountTest::CreateThroughSteps(const std::string& name, const std::string& balance, const std::string& date)
{
    HWND step = nullptr;
    for (const std::string& entry : {name, balance, date}) {
        step = WaitForNewDialog("Create New Account", step);
        ASSERT_NE(step, nullptr) << entry;
        Enter(step, IDC_ENTRY_EDIT, entry);
        Settle();
        ASSERT_EQ(WindowText(Control(step, IDC_ENTRY_EDIT)), entry) << "the field takes what is typed";
        PressAndWaitForClose(step, IDOK);
    }
    ExpectMessage("Create New Account",
                  "You will now need to enter any outstanding transactions\n"
                  "that are not shown on your last statement for this checking account.");
}

std::vector<std::string> AccountTest::ListedNames(HWND listDialog)
{
    std::vector<std::string> names;
    HWND list = Control(listDialog, IDC_ACCOUNT_LIST);
    LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The text crosses the process boundary intact only as UTF-16.
        wchar_t text[256] = {};
        LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        // An entry too long for the buffer is left as an empty string, so the others keep their
        // positions in the result.
        if (length >= 0 && length < static_cast<LRESULT>(sizeof text / sizeof text[0]))
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        char narrow[512] = {};
        WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
        names.push_back(narrow);
    }
    return names;
}

void AccountTest::ClickListItem(HWND listDialog, int index)
{
    HWND list = Control(listDialog, IDC_ACCOUNT_LIST);
    // Aims at the middle of the row: with a height of 16, entry 1 is clicked at 16 + 8 = 24. This
    // holds while the list is not scrolled.
    int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    ClickAt(list, 10, height * index + height / 2);
    m_App.WaitForIdle();
}

void AccountTest::DoubleClickListItem(HWND listDialog, int index)
{
    HWND list = Control(listDialog, IDC_ACCOUNT_LIST);
    int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    LPARAM point = MAKELPARAM(10, height * index + height / 2);
    ClickAt(list, 10, height * index + height / 2);
    // A posted click does not turn into a double-click by itself, so the second press is sent as
    // one. The helper does not wait, because the list may close.
    PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    PostMessageA(list, WM_LBUTTONUP, 0, point);
}

HWND AccountTest::Cell(int cellIndex) const
{
    return Control(Main(), IDC_FIRST_CELL + cellIndex);
}

std::string AccountTest::CellText(int cellIndex) const
{
    return WindowText(Cell(cellIndex));
}

// Types into whichever cell has the focus at that moment, so the result depends on the keys
// pressed before.
void AccountTest::TypeInRegister(const std::string& text)
{
    HWND target = FocusedWindow(Main());
    ASSERT_NE(target, nullptr);
    TypeText(target, text);
    Settle();
}

void AccountTest::PressInRegister(UINT virtualKey)
{
    HWND target = FocusedWindow(Main());
    ASSERT_NE(target, nullptr);
    PressKey(target, virtualKey);
    Settle();
}

void AccountTest::Settle()
{
    // The gui:: prefix is needed because this member hides the function of the same name.
    EXPECT_TRUE(gui::Settle(Cell(ENDING_BALANCE_CELL))) << "the program did not handle its input";
}

void AccountTest::Choose(int command)
{
    EXPECT_TRUE(m_App.ChooseFromMenu(command)) << "command " << command << " from the menu";
    // After Exit the cell that Settle relies on may already be gone.
    if (command != IDM_EXIT)
        Settle();
}

} // namespace accounttest
