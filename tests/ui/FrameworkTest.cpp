// The window and dialog classes on real windows: plain windows of a test class whose own
// procedure records what reaches it, and the Find dialog (20) driven through a small
// derived dialog class.
#include "ui/CallbackGuard.h"
#include "ui/DialogBaseClass.h"
#include "ui/InstanceSubclasser.h"
#include "ui/WindowBaseClass.h"

#include "diag/Log.h"
#include "resources/ResourceIds.h"
#include "ui/DialogRunner.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const TEST_CLASS = "FrameworkTestWindow";
// Differs from the 7 that the derived handlers return and from 0, so the result of a sent
// WM_NOTIFY shows who answered it.
constexpr LRESULT OWN_NOTIFY_RESULT = 99;

// What the test class's own procedure received.
struct SeenMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Filled in order of arrival by every window of the test class, the owner included, so tests
// filter it by handle through SeenBy. Messages of the framework dialogs do not show up here,
// because those windows belong to another class.
std::vector<SeenMessage> g_Seen;

// The registry and the window procedure as the window's own procedure finds them in its
// last two messages.
struct LastMessageView {
    bool bound = false;
    bool subclassed = false;
    WNDPROC procedure = nullptr;
};
// Both maps are read with operator[]. A window whose message never came yields a default view with
// a null procedure, so comparing the procedure with TestWindowProc also proves that the message
// arrived.
std::map<HWND, LastMessageView> g_AtDestroy;
std::map<HWND, LastMessageView> g_AtNcDestroy;

// TearDown expects this to be empty, so a message box raised through the hook fails the test that
// caused it.
std::vector<ShownMessage> g_Shown;

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

LastMessageView ViewOf(HWND window)
{
    LastMessageView view;
    view.bound = g_InstanceSubclasser.FindInstance(window) != nullptr;
    view.subclassed = g_InstanceSubclasser.IsSubclassed(window);
    // The A form matches RegisterClassA. Reading the procedure with the other character set could
    // give a conversion handle in place of the real address, and comparisons with TestWindowProc
    // would fail.
    view.procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    return view;
}

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_Seen.push_back(SeenMessage{window, message, wParam, lParam});
    switch (message) {
    case WM_DESTROY:   g_AtDestroy[window] = ViewOf(window); break;
    case WM_NCDESTROY: g_AtNcDestroy[window] = ViewOf(window); break;
    case WM_NOTIFY:    return OWN_NOTIFY_RESULT;
    default:           break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Another procedure installed over a subclassed window that hides the window's end from
// everything below it.
LRESULT CALLBACK HidingEndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Calling DefWindowProcA directly cuts SubclassWndProc out of the window's last two messages,
    // so it gets no chance to remove its entries. All other messages still go through it.
    if (message == WM_DESTROY || message == WM_NCDESTROY)
        return DefWindowProcA(window, message, wParam, lParam);
    return InstanceSubclasser::SubclassWndProc(window, message, wParam, lParam);
}

// Records nothing. The registry test needs only an address that differs from both TestWindowProc
// and SubclassWndProc.
LRESULT CALLBACK OtherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// Returns copies, so the result stays valid when later messages make g_Seen grow.
std::vector<SeenMessage> SeenBy(HWND window, UINT message)
{
    std::vector<SeenMessage> seen;
    for (const SeenMessage& m : g_Seen) {
        if (m.window == window && m.message == message)
            seen.push_back(m);
    }
    return seen;
}

int RecordMessage(const ShownMessage& message)
{
    g_Shown.push_back(message);
    return IDOK;
}

// Compares whole lines, not parts of them. An expected line must therefore carry its full text,
// down to a trailing blank where the logged value is empty.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Gives the handle in the form the log lines use. WindowNumber ignores bits above the lower 32, so
// this text is for reading and must not serve as a key.
std::string Number(HWND window)
{
    return std::to_string(WindowNumber(window));
}

// A plain window object that records what its handlers were given.
class RecordingWindow : public WindowBaseClass {
public:
    struct Command {
        int id;
        HWND control;
        UINT notification;
    };
    std::vector<Command> commands;
    int timerCalls = 0;
    int destroyCalls = 0;
    bool boundAtDestroy = false;
    // Key and character codes are not negative, so -1 matches none of them and an object left at
    // its defaults sends everything to the base handlers.
    int keyFrom = -1;
    int keyTo = -1;
    int charFrom = -1;
    int charTo = -1;
    bool keepNotify = false;
    bool throwOnKey = false;

protected:
    void OnCommand(int id, HWND control, UINT notification) override
    {
        commands.push_back(Command{id, control, notification});
    }
    void OnTimer(UINT_PTR) override { ++timerCalls; }
    void OnDestroy() override
    {
        ++destroyCalls;
        // Looked up while the handler is running, which shows whether the registry entry still
        // exists at that moment. After DestroyWindow has returned it would be too late to tell.
        boundAtDestroy = g_InstanceSubclasser.FindInstance(m_hWnd) == this;
    }
    LRESULT OnNotify(WPARAM controlId, LPARAM notification) override
    {
        // Returning without the base call is what keeps the notification from the saved procedure,
        // since the base handler does the passing on.
        if (keepNotify)
            return 7;
        return WindowBaseClass::OnNotify(controlId, notification);
    }
    int OnKeyDown(int key, LPARAM lParam) override
    {
        if (throwOnKey)
            throw std::runtime_error("key handler failed");
        return key == keyFrom ? keyTo : WindowBaseClass::OnKeyDown(key, lParam);
    }
    int OnChar(int character, LPARAM lParam) override
    {
        return character == charFrom ? charTo : WindowBaseClass::OnChar(character, lParam);
    }
};

// A concrete framework dialog that records both levels of its messages.
class TestDialog : public DialogBaseClass {
public:
    // GetDialogId returns this, so one class can stand for different dialogs. Set it before the
    // dialog is shown.
    DialogId dialogId = DLG_FIND;
    int initCalls = 0;
    bool boundAtInit = false;
    bool boundAtDestroy = false;
    // Four overrides fill this: OnInitDialog, OnDlgCommand, OnDlgNotify and OnDialogMessage. A new
    // dialog level override that does not push here would leave a gap that SawAtDialogLevel cannot
    // see.
    std::vector<UINT> dialogLevel;                  // every message at dialog level, in order
    std::vector<std::string> order;                 // "window" and "dialog" per WM_COMMAND
    std::vector<std::pair<int, INT_PTR>> commands;  // clicks: identifier and base result
    std::vector<int> postAtInit;                    // WM_COMMAND identifiers posted to itself
    int dlgNotifyCalls = 0;
    bool keepNotify = false;
    bool throwOnInit = false;
    bool throwOnCommand = false;

protected:
    DialogId GetDialogId() override { return dialogId; }
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        ++initCalls;
        dialogLevel.push_back(WM_INITDIALOG);
        boundAtInit = g_InstanceSubclasser.FindInstance(m_hWnd) == this && g_InstanceSubclasser.IsSubclassed(m_hWnd);
        PlaceDialog(m_hWnd, GetDialogId(), DIALOG_FONT_DIALOG, 0);
        if (throwOnInit)
            throw std::runtime_error("init failed");
        for (int id : postAtInit)
            PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        return DialogBaseClass::OnInitDialog(wParam, lParam);
    }
    void OnCommand(int, HWND, UINT) override { order.push_back("window"); }
    INT_PTR OnDlgCommand(int id, HWND control, UINT notification) override
    {
        order.push_back("dialog");
        dialogLevel.push_back(WM_COMMAND);
        if (throwOnCommand)
            throw std::runtime_error("command failed");
        const INT_PTR result = DialogBaseClass::OnDlgCommand(id, control, notification);
        if (notification == BN_CLICKED)
            commands.emplace_back(id, result);
        return result;
    }
    LRESULT OnNotify(WPARAM controlId, LPARAM notification) override
    {
        if (keepNotify)
            return 7;
        return DialogBaseClass::OnNotify(controlId, notification);
    }
    INT_PTR OnDlgNotify(WPARAM wParam, LPARAM lParam) override
    {
        ++dlgNotifyCalls;
        dialogLevel.push_back(WM_NOTIFY);
        return DialogBaseClass::OnDlgNotify(wParam, lParam);
    }
    void OnDestroy() override { boundAtDestroy = g_InstanceSubclasser.FindInstance(m_hWnd) == this; }
    INT_PTR OnDialogMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        dialogLevel.push_back(message);
        return DialogBaseClass::OnDialogMessage(message, wParam, lParam);
    }
};

bool SawAtDialogLevel(const TestDialog& dialog, UINT message)
{
    return std::count(dialog.dialogLevel.begin(), dialog.dialogLevel.end(), message) != 0;
}

// Empties the queue of this thread for all its windows and then returns; it does not wait for new
// messages. Passing null leaves out the dialog key handling.
void PumpMessages(HWND dialog)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // IsWindow is asked again for each message, because handling the one before may have
        // destroyed the dialog. When IsDialogMessageA returns true it has already processed the
        // message, and dispatching it again would deliver it twice.
        if (dialog && IsWindow(dialog) && IsDialogMessageA(dialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

class FrameworkTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, because a second RegisterClassA with the same class name
    // would fail. g_hInstance comes first, since the class and every test window are created with
    // it.
    static void SetUpTestSuite()
    {
        g_hInstance = GetModuleHandleA(nullptr);
        InitDialogControlTables();
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = TestWindowProc;
        windowClass.hInstance = g_hInstance;
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = TEST_CLASS;
        ASSERT_NE(0, RegisterClassA(&windowClass));
    }

    void SetUp() override
    {
        g_Seen.clear();
        g_AtDestroy.clear();
        g_AtNcDestroy.clear();
        g_Shown.clear();
        SetMessageBoxHook(RecordMessage);
        m_Owner = CreateWindowExA(0, TEST_CLASS, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 400, nullptr,
                                  nullptr, g_hInstance, nullptr);
        ASSERT_NE(nullptr, m_Owner);
        g_hWnd = m_Owner;
        GetWindowRect(m_Owner, &RememberedRect);
    }

    void TearDown() override
    {
        // The objects of a test are locals and are gone by now, and their destructors take live
        // windows with them. What remains here is mainly windows without an object. IsWindow skips
        // those already destroyed and the null that a failed ShowDialog recorded.
        for (HWND window : m_Windows) {
            if (IsWindow(window))
                DestroyWindow(window);
        }
        DestroyWindow(m_Owner);
        PumpMessages(nullptr);
        g_hWnd = nullptr;
        SetMessageBoxHook(nullptr);
        // Checked last, after the windows were destroyed and the queue was emptied, so a box
        // recorded up to the removal of the hook counts too.
        EXPECT_TRUE(g_Shown.empty());
    }

    HWND CreateTestWindow()
    {
        HWND window = CreateWindowExA(0, TEST_CLASS, "Plain", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                      g_hInstance, nullptr);
        EXPECT_NE(nullptr, window);
        m_Windows.push_back(window);
        return window;
    }

    // With -1 the dialog comes from GetDialogId. The result may be null, so callers must check it
    // before use. If DoModeless throws, nothing is recorded in m_Windows, and the test has to see
    // to the window itself.
    HWND ShowDialog(TestDialog& dialog, DialogId id = -1)
    {
        HWND window = dialog.DoModeless(m_Owner, id);
        m_Windows.push_back(window);
        return window;
    }

    HWND m_Owner = nullptr;
    std::vector<HWND> m_Windows;
};

// Binding

TEST_F(FrameworkTest, InitDialogBindsTheObjectAndSubclassesTheDialog)
{
    LogCapture log;
    TestDialog dialog;
    EXPECT_EQ(nullptr, dialog.Window());

    HWND window = ShowDialog(dialog);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(window, dialog.Window());
    EXPECT_EQ(&dialog, g_InstanceSubclasser.FindInstance(window));
    EXPECT_TRUE(g_InstanceSubclasser.IsSubclassed(window));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(InstanceSubclasser::SubclassWndProc), GetWindowLongPtrA(window, GWLP_WNDPROC));
    EXPECT_TRUE(dialog.boundAtInit);
    EXPECT_EQ(1, dialog.initCalls);
    ASSERT_FALSE(dialog.dialogLevel.empty());
    EXPECT_EQ(static_cast<UINT>(WM_INITDIALOG), dialog.dialogLevel.front());

    char title[64] = {};
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ("Find", title);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "DialogBaseClass::OnInitDialog"));
}

TEST_F(FrameworkTest, DialogProcedureAnswersWindowsWithoutObjectWithZero)
{
    HWND window = CreateTestWindow();
    TestDialog dialog;
    EXPECT_EQ(0, DialogBaseClass::StaticDlgProc(window, WM_SETFONT, 0, 0));
    EXPECT_EQ(0, DialogBaseClass::StaticDlgProc(window, WM_COMMAND, IDOK, 0));
    // Binding needs the object's address in lParam. With 0 there is nothing to bind, so the call
    // answers 0 and leaves no entry behind.
    EXPECT_EQ(0, DialogBaseClass::StaticDlgProc(window, WM_INITDIALOG, 0, 0));
    EXPECT_EQ(nullptr, g_InstanceSubclasser.FindInstance(window));

    // The same message with an object address binds the window, runs OnInitDialog and returns its
    // answer. The IDOK sent earlier was dropped, not kept for later, which is why no command is
    // recorded below.
    EXPECT_EQ(1, DialogBaseClass::StaticDlgProc(window, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&dialog)));
    EXPECT_EQ(window, dialog.Window());
    EXPECT_EQ(&dialog, g_InstanceSubclasser.FindInstance(window));
    EXPECT_EQ(1, dialog.initCalls);
    EXPECT_TRUE(dialog.commands.empty());
}

TEST_F(FrameworkTest, DoModelessTakesTheGivenDialogOrGetDialogId)
{
    struct Case {
        DialogId given;
        DialogId own;
        const char* title;
    };
    // In the third row the argument wins: DLG_PASSWORD is given while GetDialogId would answer
    // DLG_FIND, and the title is "Password". In the first two rows -1 leaves the choice to
    // GetDialogId.
    const Case cases[] = {
        {-1, DLG_FIND, "Find"},
        {-1, DLG_PASSWORD, "Password"},
        {DLG_PASSWORD, DLG_FIND, "Password"},
        {DLG_ACCOUNT_INFO, DLG_FIND, "Checking Account Info"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TestDialog dialog;
        dialog.dialogId = c.own;
        HWND window = ShowDialog(dialog, c.given);
        ASSERT_NE(nullptr, window);
        char title[64] = {};
        GetWindowTextA(window, title, sizeof title);
        EXPECT_STREQ(c.title, title);
        DestroyWindow(window);
    }
}

TEST_F(FrameworkTest, DoModelessOfAnUnknownDialogReturnsNoWindow)
{
    TestDialog dialog;
    dialog.dialogId = 99;
    // Creation fails before WM_INITDIALOG, so the object is never bound: Window() stays null and
    // no handler runs. The failure is reported by the null result, not by an exception.
    EXPECT_EQ(nullptr, dialog.DoModeless(m_Owner));
    EXPECT_EQ(nullptr, dialog.Window());
    EXPECT_EQ(0, dialog.initCalls);
}

TEST_F(FrameworkTest, TheSameObjectCanBeShownAgain)
{
    TestDialog dialog;
    HWND first = ShowDialog(dialog);
    ASSERT_NE(nullptr, first);
    ASSERT_TRUE(DestroyWindow(first));
    // Window() keeps the old handle after the window is gone; it is not reset to null. Code that
    // wants to know whether the window still exists must ask IsWindow.
    EXPECT_EQ(first, dialog.Window());

    HWND second = ShowDialog(dialog);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(2, dialog.initCalls);
    EXPECT_EQ(second, dialog.Window());
    EXPECT_EQ(&dialog, g_InstanceSubclasser.FindInstance(second));
    EXPECT_EQ(nullptr, g_InstanceSubclasser.FindInstance(first));
}

TEST_F(FrameworkTest, AnEarlierWindowOfAnObjectShownAgainNoLongerReachesIt)
{
    TestDialog dialog;
    HWND first = ShowDialog(dialog);
    HWND second = ShowDialog(dialog);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(second, dialog.Window());

    // The base handler hides the object's window for IDOK. If the first window still reached the
    // object, a command would be recorded and the second window, now the current one, would
    // disappear.
    SendMessageA(first, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(dialog.commands.empty());
    EXPECT_TRUE(IsWindowVisible(second));
    SendMessageA(second, WM_COMMAND, MAKEWPARAM(3, BN_CLICKED), 0);
    ASSERT_EQ(1u, dialog.commands.size());
    EXPECT_EQ(3, dialog.commands[0].first);

    // The end of the earlier window must remove only that window's subclass entry. The binding of
    // the second window to the same object has to survive it.
    ASSERT_TRUE(DestroyWindow(first));
    EXPECT_FALSE(g_InstanceSubclasser.IsSubclassed(first));
    EXPECT_EQ(&dialog, g_InstanceSubclasser.FindInstance(second));
    ASSERT_TRUE(DestroyWindow(second));
    EXPECT_FALSE(g_InstanceSubclasser.IsSubclassed(second));
}

TEST_F(FrameworkTest, AttachIgnoresNullAndDeadWindows)
{
    HWND dead = CreateTestWindow();
    ASSERT_TRUE(DestroyWindow(dead));
    RecordingWindow object;
    object.Attach(nullptr);
    object.Attach(dead);
    // A refused Attach leaves the object without a window, so no dead handle is remembered and the
    // registry has no entry for it.
    EXPECT_EQ(nullptr, object.Window());
    EXPECT_EQ(nullptr, g_InstanceSubclasser.FindInstance(dead));
    EXPECT_FALSE(g_InstanceSubclasser.IsSubclassed(dead));
}

TEST_F(FrameworkTest, AttachingTwiceKeepsTheRealSavedProcedure)
{
    LogCapture log;
    HWND window = CreateTestWindow();
    RecordingWindow object;
    object.Attach(window);
    object.Attach(window);
    EXPECT_TRUE(
        Contains(log.Lines(), "InstanceSubclasser::Subclass: hWnd " + Number(window) + " is subclassed already"));

    SendMessageA(window, WM_TIMER, 5, 0);
    EXPECT_EQ(1u, SeenBy(window, WM_TIMER).size());
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_EQ(TestWindowProc, g_AtNcDestroy[window].procedure);
}

// Routing at window level

TEST_F(FrameworkTest, KeyDownAndCharReachTheWindowAsTheHandlersReturnThem)
{
    struct Case {
        const char* name;
        UINT message;
        int from;
        int to;
        WPARAM sent;
        WPARAM expected;
    };
    const Case cases[] = {
        {"key replaced", WM_KEYDOWN, 'A', 'B', 'A', 'B'},
        {"other key unchanged", WM_KEYDOWN, 'A', 'B', VK_F5, VK_F5},
        {"character replaced", WM_CHAR, 'x', 'Y', 'x', 'Y'},
        {"other character unchanged", WM_CHAR, 'x', 'Y', 'q', 'q'},
    };
    const LPARAM keyData = 0x001E0001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = CreateTestWindow();
        RecordingWindow object;
        (c.message == WM_KEYDOWN ? object.keyFrom : object.charFrom) = c.from;
        (c.message == WM_KEYDOWN ? object.keyTo : object.charTo) = c.to;
        object.Attach(window);
        // Traced for the first row: 'A' is sent, OnKeyDown finds it equal to keyFrom and returns
        // 'B', and TestWindowProc receives 'B' in wParam. VK_F5 in the second row matches nothing
        // and comes through the base handler unchanged. lParam stays the same in all rows.
        SendMessageA(window, c.message, c.sent, keyData);
        const std::vector<SeenMessage> seen = SeenBy(window, c.message);
        ASSERT_EQ(1u, seen.size());
        EXPECT_EQ(c.expected, seen[0].wParam);
        EXPECT_EQ(keyData, seen[0].lParam);
        DestroyWindow(window);
    }
}

TEST_F(FrameworkTest, TheEditControlOfADialogReceivesTheChangedKey)
{
    TestDialog dialog;
    HWND window = ShowDialog(dialog);
    ASSERT_NE(nullptr, window);
    HWND edit = GetDlgItem(window, IDC_FIND_TEXT);
    ASSERT_NE(nullptr, edit);
    RecordingWindow field;
    field.keyFrom = VK_HOME;
    field.keyTo = VK_END;
    field.charFrom = 'a';
    field.charTo = 'Z';
    field.Attach(edit);

    ASSERT_TRUE(dialog.SetItemText(IDC_FIND_TEXT, "hello"));
    SendMessageA(edit, EM_SETSEL, 0, 0);
    // The caret stands at 0. VK_HOME would leave it there, but the handler turns it into VK_END,
    // so the caret moves behind the 5 characters of "hello". The 'a' sent next arrives as 'Z' at
    // that place and gives "helloZ".
    SendMessageA(edit, WM_KEYDOWN, VK_HOME, 0x00470001);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(5u, start);
    EXPECT_EQ(5u, end);

    SendMessageA(edit, WM_CHAR, 'a', 0x001E0001);
    EXPECT_EQ("helloZ", dialog.GetItemText(IDC_FIND_TEXT));

    // Destroying the dialog destroys its child controls too, and the edit control has an entry of
    // its own that must go with it.
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(g_InstanceSubclasser.IsSubclassed(edit));
}

TEST_F(FrameworkTest, CommandIsUnpackedAndPassedOn)
{
    HWND window = CreateTestWindow();
    HWND control = CreateTestWindow();
    RecordingWindow object;
    object.Attach(window);
    // MAKEWPARAM puts the identifier in the low word and the notification code in the high word;
    // the control handle travels in lParam.
    const WPARAM wParam = MAKEWPARAM(2310, EN_CHANGE);
    SendMessageA(window, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(control));

    ASSERT_EQ(1u, object.commands.size());
    EXPECT_EQ(2310, object.commands[0].id);
    EXPECT_EQ(control, object.commands[0].control);
    EXPECT_EQ(static_cast<UINT>(EN_CHANGE), object.commands[0].notification);
    const std::vector<SeenMessage> seen = SeenBy(window, WM_COMMAND);
    // OnCommand of RecordingWindow does not call its base, and still the message arrives once.
    // Passing on a command does not depend on the handler, unlike WM_NOTIFY.
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(wParam, seen[0].wParam);
}

TEST_F(FrameworkTest, NotifyIsPassedOnOnlyByTheBaseHandler)
{
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "derived handler keeps it" : "base handler");
        LogCapture log;
        HWND window = CreateTestWindow();
        RecordingWindow object;
        object.keepNotify = keep;
        object.Attach(window);
        NMHDR header = {window, 42, 0};
        const LRESULT result = SendMessageA(window, WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&header));
        // With the base handler the answer is the 99 of the window's own procedure, which has seen
        // the message once. With the derived handler it is 7, and neither the window's procedure
        // nor the base log line takes part.
        EXPECT_EQ(keep ? 7 : OWN_NOTIFY_RESULT, result);
        EXPECT_EQ(keep ? 0u : 1u, SeenBy(window, WM_NOTIFY).size());
        EXPECT_EQ(!keep, Contains(log.Lines(), "WindowBaseClass::OnNotify: idCtrl 42"));
        DestroyWindow(window);
    }
}

TEST_F(FrameworkTest, TimerGoesStraightToTheSavedProcedure)
{
    HWND window = CreateTestWindow();
    RecordingWindow object;
    object.Attach(window);
    SendMessageA(window, WM_TIMER, 5, 0);
    // OnTimer is not called for WM_TIMER at all, so overriding it does not let a class handle the
    // timers of its window.
    EXPECT_EQ(0, object.timerCalls);
    const std::vector<SeenMessage> seen = SeenBy(window, WM_TIMER);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(5u, seen[0].wParam);
}

TEST_F(FrameworkTest, BaseButtonDownLogsSignedCoordinates)
{
    struct Case {
        UINT message;
        int x;
        int y;
        WPARAM keys;
        const char* line;
    };
    const Case cases[] = {
        {WM_LBUTTONDOWN, 10, 20, MK_LBUTTON, "WindowBaseClass::OnLButtonDown: fDoubleClick 0 x 10 y 20 keyFlags 1"},
        {WM_LBUTTONDBLCLK, -5, -300, MK_LBUTTON | MK_SHIFT,
         "WindowBaseClass::OnLButtonDown: fDoubleClick 1 x -5 y -300 keyFlags 5"},
        {WM_LBUTTONDOWN, 32767, -32768, 0,
         "WindowBaseClass::OnLButtonDown: fDoubleClick 0 x 32767 y -32768 keyFlags 0"},
    };
    HWND window = CreateTestWindow();
    WindowBaseClass object;
    object.Attach(window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        const LPARAM position = MAKELPARAM(static_cast<WORD>(c.x), static_cast<WORD>(c.y));
        SendMessageA(window, c.message, c.keys, position);
        EXPECT_TRUE(Contains(log.Lines(), c.line));
        EXPECT_EQ(position, SeenBy(window, c.message).back().lParam);
    }
}

TEST_F(FrameworkTest, BaseHandlersLogSettingAndColourChanges)
{
    HWND window = CreateTestWindow();
    WindowBaseClass object;
    object.Attach(window);
    LogCapture log;
    SendMessageA(window, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"));
    // A null section name is allowed and is logged as empty text, which leaves the blank at the
    // end of the expected line.
    SendMessageA(window, WM_WININICHANGE, 0, 0);
    SendMessageA(window, WM_SYSCOLORCHANGE, 0, 0);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_TRUE(Contains(lines, "WindowBaseClass::onSettingChange: pszSection intl"));
    EXPECT_TRUE(Contains(lines, "WindowBaseClass::onSettingChange: pszSection "));
    EXPECT_TRUE(Contains(lines, "WindowBaseClass::OnSysColorChange: "));
    EXPECT_EQ(2u, SeenBy(window, WM_WININICHANGE).size());
    EXPECT_EQ(1u, SeenBy(window, WM_SYSCOLORCHANGE).size());
}

TEST_F(FrameworkTest, BaseFocusHandlersLogTheWindow)
{
    TestDialog dialog;
    HWND window = ShowDialog(dialog);
    ASSERT_NE(nullptr, window);
    HWND edit = GetDlgItem(window, IDC_FIND_TEXT);
    WindowBaseClass field;
    field.Attach(edit);
    // Focus is put on another control first. SetFocus on a window that already has the focus sends
    // no WM_SETFOCUS, and TakeFocus would then have nothing to log.
    SetFocus(GetDlgItem(window, IDC_FIND_MATCH_CASE));

    LogCapture log;
    field.TakeFocus();
    EXPECT_EQ(edit, GetFocus());
    SetFocus(GetDlgItem(window, IDC_FIND_MATCH_CASE));
    const std::vector<std::string> lines = log.Lines();
    EXPECT_TRUE(Contains(lines, "WM_SETFOCUS " + Number(edit)));
    EXPECT_TRUE(Contains(lines, "WM_KILLFOCUS " + Number(edit)));
}

// Routing at dialog level

TEST_F(FrameworkTest, DialogCommandIsSeenAtWindowLevelFirst)
{
    TestDialog dialog;
    HWND window = ShowDialog(dialog);
    ASSERT_NE(nullptr, window);
    // Drops what was recorded while the dialog opened, so that just the one command below is
    // compared.
    dialog.order.clear();
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_FIND_TEXT, EN_CHANGE), 0);
    EXPECT_EQ((std::vector<std::string>{"window", "dialog"}), dialog.order);
}

TEST_F(FrameworkTest, NotifyKeptAtWindowLevelNeverReachesTheDialogLevel)
{
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "derived handler keeps it" : "base handler");
        TestDialog dialog;
        dialog.keepNotify = keep;
        HWND window = ShowDialog(dialog);
        ASSERT_NE(nullptr, window);
        NMHDR header = {window, 42, 0};
        // The message meets OnNotify at window level first. Only the base version hands it on to
        // the dialog's saved procedure, from where it reaches StaticDlgProc and OnDlgNotify. A
        // kept message ends at the first step with 7.
        const LRESULT result = SendMessageA(window, WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&header));
        EXPECT_EQ(keep ? 0 : 1, dialog.dlgNotifyCalls);
        if (keep) {
            EXPECT_EQ(7, result);
        }
        DestroyWindow(window);
    }
}

TEST_F(FrameworkTest, BaseDialogCommandEndsTheDialogOnlyForOneAndTwo)
{
    struct Case {
        std::vector<int> posted;
        int result;
    };
    const Case cases[] = {
        {{3, 0, 1}, 1},
        {{0, 3, 2}, 2},
        {{2, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        TestDialog dialog;
        dialog.postAtInit = c.posted;
        EXPECT_EQ(c.result,
                  RunModalDialog(m_Owner, DLG_FIND, DialogBaseClass::StaticDlgProc, reinterpret_cast<LPARAM>(&dialog)));
        const size_t handled = std::find(c.posted.begin(), c.posted.end(), c.result) - c.posted.begin() + 1;
        ASSERT_EQ(handled, dialog.commands.size());
        for (size_t i = 0; i < handled; ++i) {
            EXPECT_EQ(c.posted[i], dialog.commands[i].first);
            EXPECT_EQ(0, dialog.commands[i].second);
        }
        EXPECT_FALSE(g_InstanceSubclasser.IsSubclassed(dialog.Window()));
    }
}

TEST_F(FrameworkTest, BaseDialogCommandHidesAModelessDialogForOneOnly)
{
    TestDialog dialog;
    HWND window = ShowDialog(dialog);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(0, SendMessageA(window, WM_COMMAND, MAKEWPARAM(3, BN_CLICKED), 0));
    EXPECT_EQ(0, SendMessageA(window, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), 0));
    EXPECT_TRUE(IsWindowVisible(window));
    // IDOK only hides a modeless dialog. The window, its texts and its binding live on until
    // someone destroys it.
    EXPECT_EQ(0, SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(FrameworkTest, IsDialogMessageFeedsTheDialogLevel)
{
    struct Case {
        WPARAM key;
        int command;
    };
    for (const Case& c : {Case{VK_RETURN, IDOK}, Case{VK_ESCAPE, IDCANCEL}}) {
        SCOPED_TRACE(c.command);
        TestDialog dialog;
        HWND window = ShowDialog(dialog);
        ASSERT_NE(nullptr, window);
        HWND edit = GetDlgItem(window, IDC_FIND_TEXT);
        SetFocus(edit);
        PumpMessages(window);
        // Posted, because only messages taken from the queue pass through IsDialogMessageA. A key
        // sent straight to the edit control would not be turned into IDOK or IDCANCEL. The pump
        // before it clears what opening the dialog left in the queue.
        PostMessageA(edit, WM_KEYDOWN, c.key, 0x00010001);
        PumpMessages(window);
        ASSERT_EQ(1u, dialog.commands.size());
        EXPECT_EQ(c.command, dialog.commands[0].first);
        DestroyWindow(window);
    }
}

// End of a window

TEST_F(FrameworkTest, DestroyRemovesBothEntriesBeforeTheSavedProcedureRuns)
{
    HWND window = CreateTestWindow();
    RecordingWindow object;
    object.Attach(window);
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_EQ(1, object.destroyCalls);
    // The order at the end of a window is fixed: OnDestroy runs while the object is still bound,
    // then both entries go and the old procedure is restored, and only then does that procedure
    // get WM_DESTROY. WM_NCDESTROY goes to it directly.
    EXPECT_TRUE(object.boundAtDestroy);
    EXPECT_FALSE(g_AtDestroy[window].bound);
    EXPECT_FALSE(g_AtDestroy[window].subclassed);
    EXPECT_EQ(TestWindowProc, g_AtDestroy[window].procedure);
    EXPECT_EQ(TestWindowProc, g_AtNcDestroy[window].procedure);
    EXPECT_EQ(window, object.Window());
}

TEST_F(FrameworkTest, DialogLevelNeverSeesTheDestroyOfItsDialog)
{
    TestDialog dialog;
    HWND window = ShowDialog(dialog);
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(dialog.boundAtDestroy);
    // By the time the dialog's own procedure gets WM_DESTROY the binding is gone, and
    // StaticDlgProc finds no object. Clean-up of a dialog class therefore belongs in OnDestroy,
    // not in OnDialogMessage.
    EXPECT_FALSE(SawAtDialogLevel(dialog, WM_DESTROY));
    EXPECT_FALSE(SawAtDialogLevel(dialog, WM_NCDESTROY));
    EXPECT_EQ(nullptr, g_InstanceSubclasser.FindInstance(window));
    EXPECT_FALSE(g_InstanceSubclasser.IsSubclassed(window));
    EXPECT_EQ(window, dialog.Window());
}

TEST_F(FrameworkTest, DestructorDestroysALiveWindow)
{
    HWND window = CreateTestWindow();
    {
        // The window is destroyed from a base class destructor, since RecordingWindow has none of
        // its own. Its overrides can no longer be reached then, so its OnDestroy does not run on
        // this path.
        RecordingWindow object;
        object.Attach(window);
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(1u, SeenBy(window, WM_DESTROY).size());
    EXPECT_FALSE(g_InstanceSubclasser.IsSubclassed(window));

    auto dialog = std::make_unique<TestDialog>();
    HWND dialogWindow = ShowDialog(*dialog);
    ASSERT_NE(nullptr, dialogWindow);
    dialog.reset();
    EXPECT_FALSE(IsWindow(dialogWindow));
    EXPECT_EQ(nullptr, g_InstanceSubclasser.FindInstance(dialogWindow));
}

TEST_F(FrameworkTest, FailedUnsubclassKeepsBothEntriesUntilTheObjectGoes)
{
    HWND window = CreateTestWindow();
    {
        LogCapture log;
        RecordingWindow object;
        object.Attach(window);
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HidingEndProc));
        ASSERT_TRUE(DestroyWindow(window));
        // SetWindowLongPtrA fails on the dead window, and a failed Unsubclass keeps both entries.
        // They still point to the object, so it is the object's destructor that has to remove
        // them, as checked after the block.
        EXPECT_FALSE(g_InstanceSubclasser.Unsubclass(window));
        EXPECT_EQ(&object, g_InstanceSubclasser.FindInstance(window));
        EXPECT_TRUE(g_InstanceSubclasser.IsSubclassed(window));
        const std::vector<std::string> lines = log.Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(0u, lines.back().find("InstanceSubclasser::Unsubclass: SetWindowLongPtrA hWnd " + Number(window)));
    }
    EXPECT_EQ(nullptr, g_InstanceSubclasser.FindInstance(window));
    EXPECT_FALSE(g_InstanceSubclasser.IsSubclassed(window));
}

TEST_F(FrameworkTest, CallOldProcOfAWindowNeverSubclassedLogsAndReturnsZero)
{
    LogCapture log;
    HWND window = CreateTestWindow();
    // Removes the creation messages, so that an empty list below proves that CallOldProc passed
    // nothing to the window's procedure.
    g_Seen.clear();
    EXPECT_EQ(0, g_InstanceSubclasser.CallOldProc(window, WM_NOTIFY, 42, 0));
    EXPECT_EQ(0, g_InstanceSubclasser.CallOldProc(window, WM_DESTROY, 0, 0));
    EXPECT_TRUE(g_Seen.empty());
    EXPECT_FALSE(g_InstanceSubclasser.Unsubclass(window));
    EXPECT_TRUE(IsWindow(window));
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(2, std::count(lines.begin(), lines.end(),
                            "InstanceSubclasser::CallOldProc: No m_wndProcSaved hWnd " + Number(window)));
}

TEST_F(FrameworkTest, RegistryDestructorRestoresNoProcedure)
{
    HWND window = CreateTestWindow();
    RecordingWindow object;
    {
        // A registry of its own, separate from the global one. The object is not attached and
        // serves only as an address to look up, so its destructor leaves the window alone.
        InstanceSubclasser registry;
        ASSERT_TRUE(registry.Subclass(window, OtherProc, &object));
        EXPECT_EQ(&object, registry.FindInstance(window));
    }
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(OtherProc), GetWindowLongPtrA(window, GWLP_WNDPROC));
    // The registry is gone and cannot put the old procedure back, so the test does it before
    // TearDown destroys the window.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TestWindowProc));
}

TEST_F(FrameworkTest, HandlesDifferingAboveThirtyTwoBitsAreDifferentKeys)
{
    if (sizeof(HWND) <= 4)
        GTEST_SKIP() << "handles have 32 bits";
    const HWND low = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x00010064));
    // Sets bit 40 on top of the same low bits. KeyOfWindow has to keep the whole handle, or two
    // windows would share one registry entry. WindowNumber may drop the upper half, as it only
    // makes text. No window exists behind either value.
    const HWND high = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x00010064) | (static_cast<uintptr_t>(1) << 40));
    EXPECT_NE(KeyOfWindow(low), KeyOfWindow(high));
    EXPECT_EQ(WindowNumber(low), WindowNumber(high));
}

// Failures

TEST_F(FrameworkTest, ExceptionsStopAtTheProcedureBoundary)
{
    LogCapture log;
    HWND window = CreateTestWindow();
    RecordingWindow object;
    object.throwOnKey = true;
    object.Attach(window);
    // The handler throws before the key is passed on, so the sender gets 0 and the window's own
    // procedure sees nothing. An exception must not leave a window procedure, because the frames
    // above it belong to Windows.
    EXPECT_EQ(0, SendMessageA(window, WM_KEYDOWN, 'A', 0));
    EXPECT_TRUE(SeenBy(window, WM_KEYDOWN).empty());

    TestDialog dialog;
    HWND dialogWindow = ShowDialog(dialog);
    ASSERT_NE(nullptr, dialogWindow);
    dialog.throwOnCommand = true;
    SendMessageA(dialogWindow, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindowVisible(dialogWindow));

    const std::vector<std::string> lines = log.Lines();
    // The two levels stop exceptions in different procedures, and the log names which one: 0x100
    // is WM_KEYDOWN at window level, 0x111 is WM_COMMAND at dialog level.
    EXPECT_TRUE(Contains(lines, "Exception in InstanceSubclasser::SubclassWndProc, message 0x100: key handler failed"));
    EXPECT_TRUE(Contains(lines, "Exception in DialogBaseClass::StaticDlgProc, message 0x111: command failed"));
}

// wParam picks the outcome: 0 throws, and other values come back as the answer, so 7 gives 7.
INT_PTR AnswerOfPlainProcedure(HWND, UINT, WPARAM wParam, LPARAM)
{
    if (wParam == 0)
        throw std::runtime_error("plain procedure failed");
    return static_cast<INT_PTR>(wParam);
}

// The program's own window and dialog procedures hand their messages to the same helper.
TEST_F(FrameworkTest, APlainProcedureStopsItsExceptionAndKeepsItForAnOpenScope)
{
    LogCapture log;
    EXPECT_EQ(7, HandleAtBoundary("PlainDlgProc", AnswerOfPlainProcedure, m_Owner, WM_COMMAND, 7, 0));
    EXPECT_EQ(0, HandleAtBoundary("PlainDlgProc", AnswerOfPlainProcedure, m_Owner, WM_COMMAND, 0, 0));
    EXPECT_TRUE(Contains(log.Lines(), "Exception in PlainDlgProc, message 0x111: plain procedure failed"));

    // Without an open scope a failure is logged and answered with 0, and nothing more. While a
    // scope is open the exception is also kept, so the code that caused the callback can rethrow
    // it once Windows has returned.
    CallbackFailureScope scope;
    EXPECT_EQ(0, HandleAtBoundary("PlainDlgProc", AnswerOfPlainProcedure, m_Owner, WM_INITDIALOG, 0, 0));
    // Must be fatal, because rethrow_exception requires an exception that is not null.
    ASSERT_TRUE(scope.Failure());
    EXPECT_THROW(std::rethrow_exception(scope.Failure()), std::runtime_error);
}

TEST_F(FrameworkTest, DoModelessHandsAnInitFailureToItsCaller)
{
    LogCapture log;
    TestDialog dialog;
    dialog.throwOnInit = true;
    // Disabled on purpose, so that the check below shows DoModeless enabling the owner again on
    // its way out with the exception.
    EnableWindow(m_Owner, FALSE);
    EXPECT_THROW(dialog.DoModeless(m_Owner), std::runtime_error);
    EXPECT_TRUE(IsWindowEnabled(m_Owner));
    // Binding happened before the handler threw, so the object still holds the handle. The
    // half-initialised window itself has been destroyed and both entries are gone.
    ASSERT_NE(nullptr, dialog.Window());
    EXPECT_FALSE(IsWindow(dialog.Window()));
    EXPECT_EQ(nullptr, g_InstanceSubclasser.FindInstance(dialog.Window()));
    EXPECT_FALSE(g_InstanceSubclasser.IsSubclassed(dialog.Window()));
    const std::vector<std::string> lines = log.Lines();
    EXPECT_TRUE(Contains(lines, "Exception in DialogBaseClass::StaticDlgProc, message 0x110: init failed"));
    EXPECT_TRUE(Contains(lines, "Exception in DialogBaseClass::DoModeless 20 (0x14)"));
}

// Item texts

TEST_F(FrameworkTest, ItemTextsRoundTrip)
{
    TestDialog dialog;
    HWND window = ShowDialog(dialog);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ("&Find Next", dialog.GetItemText(IDOK));
    EXPECT_EQ("&Find what:", dialog.GetItemText(2500));

    // 5003 characters with a distinct end, so a text cut at some buffer size would not compare
    // equal.
    const std::string longText = std::string(5000, 'x') + "end";
    struct Case {
        const char* name;
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", "Groceries", "Groceries"},
        {"empty", "", ""},
        {"absent", nullptr, ""},
        {"long", longText.c_str(), longText},
        {"punctuation", "1,234.50 \"A&B\"", "1,234.50 \"A&B\""},
    };
    for (int id : {IDC_FIND_TEXT, 2500}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(id));
            // The old text has to be there first. Otherwise the empty and null rows would pass
            // even if SetItemText had done nothing.
            ASSERT_TRUE(dialog.SetItemText(id, "before"));
            EXPECT_TRUE(dialog.SetItemText(id, c.text));
            EXPECT_EQ(c.expected, dialog.GetItemText(id));
        }
    }
}

TEST_F(FrameworkTest, ItemTextsOfAMissingControl)
{
    TestDialog dialog;
    ASSERT_NE(nullptr, ShowDialog(dialog));
    EXPECT_FALSE(dialog.SetItemText(4242, "text"));
    // A missing control and an empty one both read as "". Only the result of SetItemText tells
    // them apart.
    EXPECT_EQ("", dialog.GetItemText(4242));
}

TEST_F(FrameworkTest, SetItemTextReleasesOnlyItsOwnDrawingLock)
{
    TestDialog dialog;
    HWND window = ShowDialog(dialog);
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(dialog.SetItemText(IDC_FIND_TEXT, "first"));
    // Windows allows one locked window at a time, so success here shows that the first SetItemText
    // left no lock behind.
    ASSERT_TRUE(LockWindowUpdate(m_Owner));
    LockWindowUpdate(nullptr);

    ASSERT_TRUE(LockWindowUpdate(m_Owner));
    EXPECT_TRUE(dialog.SetItemText(IDC_FIND_TEXT, "second"));
    EXPECT_EQ("second", dialog.GetItemText(IDC_FIND_TEXT));
    // This lock must fail because the owner is still locked from above. Had SetItemText released a
    // lock it did not take, the call would succeed.
    EXPECT_FALSE(LockWindowUpdate(window));
    LockWindowUpdate(nullptr);
}

} // namespace
