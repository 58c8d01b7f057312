#include "gui/AccountTestFixture.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cstring>

using namespace gui;

namespace accounttest {

namespace {

constexpr size_t RECORD_SIZE = 128;

bool IsMessageBoxWindow(HWND window)
{
    return GetDlgItem(window, 0xFFFF) != nullptr;
}

} // namespace

Bytes DoubleBytes(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Bytes bytes;
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return bytes;
}

void Put(Bytes& file, size_t offset, const Bytes& bytes)
{
    if (file.size() < offset + bytes.size())
        file.resize(offset + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

void PutText(Bytes& file, size_t offset, const std::string& text)
{
    Put(file, offset, Bytes(text.begin(), text.end()));
}

Bytes AccountBytes(const std::string& name, const std::vector<Txn>& txns)
{
    Bytes file(RECORD_SIZE * (1 + txns.size()), 0);
    file[0] = 0xFE;
    PutText(file, 2, name);
    for (size_t i = 0; i < txns.size(); ++i) {
        const Txn& txn = txns[i];
        size_t at = RECORD_SIZE * (1 + i);
        if (txn.reconciled)
            file[at] = 'R';
        PutText(file, at + 2, txn.dateKey);
        if (!txn.dateKey.empty()) {
            int year = std::stoi(txn.dateKey.substr(0, 4));
            file[at + 11] = static_cast<uint8_t>(year & 0xFF);
            file[at + 12] = static_cast<uint8_t>(year >> 8);
            file[at + 13] = 1;
        }
        PutText(file, at + 22, txn.description);
        Put(file, at + 112, DoubleBytes(txn.payment));
        Put(file, at + 120, DoubleBytes(txn.deposit));
    }
    return file;
}

std::string AccountFolder()
{
    return DocumentsFolder() + "\\VarnholtSoft\\Tillora";
}

std::string AccountPath(const std::string& fileName)
{
    return AccountFolder() + "\\" + fileName;
}

std::string OptionsPath()
{
    return AppDataFolder() + "\\VarnholtSoft\\Tillora\\Options.dta";
}

void AccountTest::SetUp()
{
    ResetUserProfile();
    CreateDirectoryA((DocumentsFolder() + "\\VarnholtSoft").c_str(), nullptr);
    CreateDirectoryA(AccountFolder().c_str(), nullptr);
}

void AccountTest::TearDown()
{
    m_App.Kill();
}

void AccountTest::Start()
{
    ASSERT_TRUE(m_App.Start());
    ASSERT_NE(m_App.WaitForMainWindow(), nullptr);
    ASSERT_NE(WaitForStartupScreen(), nullptr);
}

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

void AccountTest::ExpectExit()
{
    DWORD exitCode = 1234;
    ASSERT_TRUE(m_App.WaitForExit(&exitCode));
    EXPECT_EQ(exitCode, 0u);
}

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
        EXPECT_TRUE(WaitUntil([&] { return ShowsSystemIcon(box.iconControl, IDI_QUESTION); }, 3000)) << text;
    } else {
        EXPECT_EQ(box.buttonIds, (std::vector<int>{IDOK}));
        EXPECT_TRUE(WaitUntil([&] { return ShowsSystemIcon(box.iconControl, IDI_INFORMATION); }, 3000)) << text;
    }
    HWND owner = GetWindow(box.window, GW_OWNER);
    AnswerMessageBox(box, answer);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
    m_App.WaitForIdle();
    return owner;
}

bool AccountTest::NothingPopsUp(DWORD waitMs)
{
    std::vector<HWND> before = ProcessWindows(m_App.ProcessId(), "#32770");
    bool appeared = WaitUntil([&] {
        for (HWND candidate : ProcessWindows(m_App.ProcessId(), "#32770")) {
            if (std::find(before.begin(), before.end(), candidate) == before.end() || IsMessageBoxWindow(candidate))
                return true;
        }
        return false;
    }, waitMs);
    return !appeared;
}

void AccountTest::Enter(HWND dialog, int control, const std::string& text)
{
    HWND edit = Control(dialog, control);
    ASSERT_NE(edit, nullptr) << "control " << control;
    DWORD_PTR result = 0;
    SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, 5000, &result);
}

void AccountTest::Press(HWND dialog, int button)
{
    HWND control = Control(dialog, button);
    ASSERT_NE(control, nullptr) << "button " << button;
    ClickButton(control);
}

void AccountTest::PressAndWaitForClose(HWND dialog, int button)
{
    Press(dialog, button);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "button " << button;
    m_App.WaitForIdle();
}

void AccountTest::CreateThroughSteps(const std::string& name, const std::string& balance, const std::string& date)
{
    HWND nameStep = WaitForNewDialog("Create New Account");
    ASSERT_NE(nameStep, nullptr);
    Enter(nameStep, IDC_ENTRY_EDIT, name);
    PressAndWaitForClose(nameStep, IDOK);
    HWND balanceStep = WaitForNewDialog("Create New Account", nameStep);
    ASSERT_NE(balanceStep, nullptr);
    Enter(balanceStep, IDC_ENTRY_EDIT, balance);
    PressAndWaitForClose(balanceStep, IDOK);
    HWND dateStep = WaitForNewDialog("Create New Account", balanceStep);
    ASSERT_NE(dateStep, nullptr);
    Enter(dateStep, IDC_ENTRY_EDIT, date);
    PressAndWaitForClose(dateStep, IDOK);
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

// A text limit posted to the ending-balance cell behind the input goes through the same
// queue; once the cell reports it, everything posted before it has been handled.
void AccountTest::Settle()
{
    HWND marker = Cell(ENDING_BALANCE_CELL);
    WPARAM mark = 700000 + ++m_SettleMark;
    PostMessageA(marker, EM_SETLIMITTEXT, mark, 0);
    EXPECT_TRUE(WaitUntil([&] {
        DWORD_PTR limit = 0;
        SendMessageTimeoutA(marker, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, 5000, &limit);
        return limit == mark;
    })) << "the program did not handle its input";
}

void AccountTest::Choose(int command)
{
    ChooseMenuCommand(Main(), command);
}

} // namespace accounttest
