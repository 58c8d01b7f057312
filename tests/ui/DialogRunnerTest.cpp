/*
 * Creates the catalogue's dialogs as real windows, modeless and modal, and compares title, size
 * and controls with ExpectedCatalogue. Other tests swap the template memory functions to check
 * failure and release, or move dialogs with PlaceDialog and read back position and fonts. Hooks
 * and dialog procedures are plain functions, so they leave what they saw in globals that SetUp
 * clears. The suite's setup must come first, since it fills the control tables, registers the
 * window classes and creates the fonts that the dialogs use.
 */
#include "ui/DialogRunner.h"

#include "ui/DialogCatalogue.h"
#include "ui/DialogTemplate.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const MAIN_CLASS = "DialogTestMain";

// The control class names as the platform reports them.
const char* PlatformClassName(const char* tableClass)
{
    // Ignores case, as the table spells some classes in two ways. A class not listed, such as
    // COMBOBOX, is returned as it is and still matches "ComboBox", because the caller's comparison
    // ignores case too.
    if (lstrcmpiA(tableClass, "STATIC") == 0)
        return "Static";
    if (lstrcmpiA(tableClass, "BUTTON") == 0)
        return "Button";
    if (lstrcmpiA(tableClass, "EDIT") == 0)
        return "Edit";
    if (lstrcmpiA(tableClass, "LISTBOX") == 0)
        return "ListBox";
    return tableClass;
}

// A copy of everything the checks need, so it can still be examined after the window is gone, as
// the modal tests do.
struct SeenControl {
    int id;
    std::string className;
    std::string text;
    LONG style;
    LONG exStyle;
    RECT rect;      // in the dialog's client coordinates
};

// The dialog's children in z-order, which is the order they were created in.
std::vector<SeenControl> ChildrenOf(HWND dialog)
{
    std::vector<SeenControl> seen;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        SeenControl control;
        control.id = GetDlgCtrlID(child);
        char buffer[256] = {};
        GetClassNameA(child, buffer, sizeof buffer);
        control.className = buffer;
        GetWindowTextA(child, buffer, sizeof buffer);
        control.text = buffer;
        control.style = GetWindowLongA(child, GWL_STYLE);
        control.exStyle = GetWindowLongA(child, GWL_EXSTYLE);
        GetWindowRect(child, &control.rect);
        // A null source window means screen coordinates. The count of 2 converts the RECT as two
        // points, its top left and bottom right corners.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&control.rect), 2);
        seen.push_back(control);
    }
    return seen;
}

// Where the platform puts a control of the template: the descriptor rectangle scaled by
// the base units, then each of position and size mapped from dialog units to pixels.
RECT ExpectedPixels(HWND dialog, const ExpectedControl& control)
{
    const LONG units = GetDialogBaseUnits();
    const int bx = LOWORD(units);
    const int by = HIWORD(units);
    // Position and size go through MapDialogRect in separate rectangles, because mapping one
    // rectangle with both would round the far edges instead of the width and height. The size
    // starts at 0, so its right and bottom are the width and height.
    RECT position = {ScaleHorizontal(control.x, bx), ScaleVertical(control.y, by), 0, 0};
    RECT size = {0, 0, ScaleHorizontal(control.cx, bx), ScaleVertical(control.cy, by)};
    // Needs the live dialog, since the dialog's own font decides how many pixels a unit has.
    MapDialogRect(dialog, &position);
    MapDialogRect(dialog, &size);
    return RECT{position.left, position.top, position.left + size.right, position.top + size.bottom};
}

void ExpectControlsOfCatalogue(HWND dialog, const ExpectedDialog& expected, const std::vector<SeenControl>& seen)
{
    // Must stop the function on a mismatch, because the loop indexes seen by the same i and the
    // end reads seen.back().
    ASSERT_EQ(expected.controls.size() + 1, seen.size());
    for (size_t i = 0; i < expected.controls.size(); ++i) {
        const ExpectedControl& want = expected.controls[i];
        const SeenControl& got = seen[i];
        SCOPED_TRACE("item " + std::to_string(i) + " id " + std::to_string(want.id));
        EXPECT_EQ(want.id, got.id);
        EXPECT_STRCASEEQ(PlatformClassName(want.className), got.className.c_str());
        // The class test matters: a check box also has 3 in its low four bits, which is the value
        // of SS_ICON. An icon control has no text to compare and takes its size from the icon, so
        // just its id, class, style and top left corner are checked.
        const bool isIcon = (want.style & 0xF) == SS_ICON && got.className == "Static";
        if (!isIcon) {
            EXPECT_EQ(want.text, got.text);
        }
        // The dialog manager draws the border of an edit field or list box as a sunken edge,
        // and an empty list box hides its scroll bar. A drop-down list gives its scroll bar
        // to its list, and its height is that of the open list; the closed box is shorter.
        const bool dropDown = got.className == "ComboBox";
        const LONG border = (want.style & WS_BORDER) && (got.exStyle & WS_EX_CLIENTEDGE) ? WS_BORDER : 0;
        const LONG scrollBar = got.className == "ListBox" || dropDown ? WS_VSCROLL : 0;
        // For an edit field with a sunken edge, 0x10810080 gains WS_CHILD to become 0x50810080 and
        // loses WS_BORDER, which leaves 0x50010080 to be found.
        const LONG style = static_cast<LONG>(want.style | WS_CHILD) & ~border & ~scrollBar;
        // Checks that the expected bits are present and lets the platform add others; the next
        // line names the extra bits that are not allowed.
        EXPECT_EQ(style, got.style & style);
        EXPECT_EQ(0, got.style & (WS_GROUP | WS_POPUP));
        const RECT pixels = ExpectedPixels(dialog, want);
        EXPECT_EQ(pixels.left, got.rect.left);
        EXPECT_EQ(pixels.top, got.rect.top);
        if (!isIcon) {
            EXPECT_EQ(pixels.right, got.rect.right);
            // A list box may shrink to show whole lines, so its bottom edge is not predictable
            // from the template.
            if (got.className != "ListBox" && !dropDown) {
                EXPECT_EQ(pixels.bottom, got.rect.bottom);
            }
        }
    }
    const SeenControl& closing = seen.back();
    EXPECT_EQ(845, closing.id);
    EXPECT_EQ("Static", closing.className);
    EXPECT_EQ(SS_WHITERECT, closing.style & SS_TYPEMASK);
}

// TRUE for WM_INITDIALOG lets the dialog manager set the first focus; FALSE for the rest leaves
// those messages to its default handling.
INT_PTR CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

struct ModalRun {
    int calls = 0;
    LPARAM initialValue = 0;
    HWND owner = nullptr;
    std::vector<SeenControl> controls;
    std::string title;
    HWND dialog = nullptr;
};
// Must be reset before each run, as calls counts upwards and the other fields would keep the
// values of the run before.
ModalRun g_ModalRun;

// Records what the dialog looks like once it exists and ends it with 100 + its lParam.
INT_PTR CALLBACK EndAtOnceProc(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    // Other messages can arrive before and after WM_INITDIALOG; ignoring them keeps the record to
    // one entry per dialog.
    if (message != WM_INITDIALOG)
        return FALSE;
    ++g_ModalRun.calls;
    g_ModalRun.dialog = dialog;
    g_ModalRun.initialValue = lParam;
    g_ModalRun.owner = GetWindow(dialog, GW_OWNER);
    // Has to happen here, since the window no longer exists when RunModalDialog returns.
    g_ModalRun.controls = ChildrenOf(dialog);
    char title[128] = {};
    GetWindowTextA(dialog, title, sizeof title);
    g_ModalRun.title = title;
    // The 100 keeps the result apart from the failure results 0 and -1: dialog 0 with lParam 0
    // ends with 100. EndDialog just marks the dialog as finished, so returning normally afterwards
    // is correct.
    EndDialog(dialog, 100 + lParam);
    return TRUE;
}

std::vector<ShownMessage> g_Shown;
int RecordMessage(const ShownMessage& message)
{
    g_Shown.push_back(message);
    return IDOK;
}

std::vector<HGLOBAL> g_Allocated;
std::vector<HGLOBAL> g_Released;
std::vector<SIZE_T> g_AllocatedSizes;
std::vector<UINT> g_AllocatedFlags;
HGLOBAL FailingAllocate(UINT, SIZE_T)
{
    return nullptr;
}
HGLOBAL CountingAllocate(UINT flags, SIZE_T bytes)
{
    // Allocates for real, so the dialog can be built from the block while its handle, size and
    // flags are noted.
    HGLOBAL block = GlobalAlloc(flags, bytes);
    g_Allocated.push_back(block);
    g_AllocatedSizes.push_back(bytes);
    g_AllocatedFlags.push_back(flags);
    return block;
}
HGLOBAL CountingRelease(HGLOBAL block)
{
    // Just the handle's value is kept. A later allocation may get the same value again, so the
    // tests compare the two lists in order rather than look for distinct handles.
    g_Released.push_back(block);
    return GlobalFree(block);
}

class DialogRunnerTest : public ::testing::Test {
protected:
    // Runs once for each suite, and so again for PlaceDialogTest, which inherits it. The second
    // registration of a class then fails because the class exists, and that result is deliberately
    // left unchecked.
    static void SetUpTestSuite()
    {
        g_hInstance = GetModuleHandleA(nullptr);
        InitDialogControlTables();
        WNDCLASSA mainClass = {};
        mainClass.lpfnWndProc = DefWindowProcA;
        mainClass.hInstance = g_hInstance;
        mainClass.lpszClassName = MAIN_CLASS;
        RegisterClassA(&mainClass);
        // Without this class the About dialog could not be created, as the dialog manager gives up
        // when a control's class is unknown.
        RegisterHotLinkStandIn();
        // Three separate font objects, so a control's font handle tells which kind it was given.
        g_FontSet.m_HeadingFont = CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial Bold");
        g_FontSet.m_DialogFont = CreateFontA(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
        g_FontSet.m_RegisterFont = CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    }
    static void TearDownTestSuite()
    {
        DeleteObject(g_FontSet.m_HeadingFont);
        DeleteObject(g_FontSet.m_DialogFont);
        DeleteObject(g_FontSet.m_RegisterFont);
        // Clears the deleted handles out of the global set.
        g_FontSet = FontSet{};
    }
    // The About box's link control; its real class lives with the About box. This one keeps
    // the font it is given, so the tests can see that it got one.
    static void RegisterHotLinkStandIn()
    {
        WNDCLASSA link = {};
        link.lpfnWndProc = HotLinkStandInProc;
        link.hInstance = g_hInstance;
        link.lpszClassName = "HotLinkText";
        RegisterClassA(&link);
    }
    static LRESULT CALLBACK HotLinkStandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        // The default window procedure does not keep a font, so the handle is stored in the
        // window's user data and returned for WM_GETFONT.
        case WM_SETFONT: SetWindowLongPtrA(window, GWLP_USERDATA, static_cast<LONG_PTR>(wParam)); return 0;
        case WM_GETFONT: return GetWindowLongPtrA(window, GWLP_USERDATA);
        default:         return DefWindowProcA(window, message, wParam, lParam);
        }
    }

    void SetUp() override
    {
        // The corner at 100, 50 and the size of 800 by 600 are the basis of the positions expected
        // in the PlaceDialog tests.
        m_Main = CreateWindowExA(0, MAIN_CLASS, "Main", WS_OVERLAPPEDWINDOW, 100, 50, 800, 600, nullptr, nullptr,
                                 g_hInstance, nullptr);
        ASSERT_NE(nullptr, m_Main);
        g_hWnd = m_Main;
        GetWindowRect(m_Main, &RememberedRect);
        g_ModalRun = ModalRun{};
        g_Shown.clear();
        g_Allocated.clear();
        g_Released.clear();
        g_AllocatedSizes.clear();
        g_AllocatedFlags.clear();
        SetMessageBoxHook(RecordMessage);
    }
    void TearDown() override
    {
        // Default hooks again, or a test's FailingAllocate would stay in force for the tests after
        // it.
        SetTemplateMemoryHooks(TemplateMemoryHooks{});
        SetMessageBoxHook(nullptr);
        // Also destroys any dialog it still owns, such as one left open when an assertion ended
        // the test early.
        DestroyWindow(m_Main);
        g_hWnd = nullptr;
    }

    HWND m_Main = nullptr;
};

TEST_F(DialogRunnerTest, EveryDialogCanBeCreatedModelessWithItsControlsAndCloses)
{
    for (const ExpectedDialog& expected : ExpectedCatalogue()) {
        SCOPED_TRACE("dialog " + std::to_string(expected.dialogId));
        HWND dialog = CreateModelessDialog(m_Main, expected.dialogId, QuietProc, 0);
        ASSERT_NE(nullptr, dialog);
        char title[128] = {};
        GetWindowTextA(dialog, title, sizeof title);
        EXPECT_STREQ(expected.title, title);
        EXPECT_EQ(m_Main, GetWindow(dialog, GW_OWNER));
        EXPECT_EQ(static_cast<LONG>(expected.style),
                  GetWindowLongA(dialog, GWL_STYLE) & static_cast<LONG>(expected.style));
        const LONG units = GetDialogBaseUnits();
        // Scaled and mapped in the same two steps as a control, then compared with the client
        // area, not with the outer window.
        RECT size = {0, 0, ScaleHorizontal(expected.cx, LOWORD(units)), ScaleVertical(expected.cy, HIWORD(units))};
        MapDialogRect(dialog, &size);
        RECT client = {};
        GetClientRect(dialog, &client);
        EXPECT_EQ(size.right, client.right);
        EXPECT_EQ(size.bottom, client.bottom);
        ExpectControlsOfCatalogue(dialog, expected, ChildrenOf(dialog));
        EXPECT_TRUE(DestroyWindow(dialog));
        EXPECT_FALSE(IsWindow(dialog));
    }
    EXPECT_TRUE(g_Shown.empty());
}

TEST_F(DialogRunnerTest, EveryDialogRunsModallyAndReturnsWhatItsProcedureEndedWith)
{
    for (const ExpectedDialog& expected : ExpectedCatalogue()) {
        SCOPED_TRACE("dialog " + std::to_string(expected.dialogId));
        g_ModalRun = ModalRun{};
        EXPECT_EQ(100 + expected.dialogId, RunModalDialog(m_Main, expected.dialogId, EndAtOnceProc, expected.dialogId));
        EXPECT_EQ(1, g_ModalRun.calls);
        EXPECT_EQ(expected.dialogId, g_ModalRun.initialValue);
        EXPECT_EQ(m_Main, g_ModalRun.owner);
        EXPECT_EQ(expected.title, g_ModalRun.title);
        ASSERT_EQ(expected.controls.size() + 1, g_ModalRun.controls.size());
        for (size_t i = 0; i < expected.controls.size(); ++i)
            EXPECT_EQ(expected.controls[i].id, g_ModalRun.controls[i].id) << "item " << i;
        EXPECT_EQ(845, g_ModalRun.controls.back().id);
        EXPECT_FALSE(IsWindow(g_ModalRun.dialog));
    }
    // The owner is disabled while a modal dialog runs, so this shows that it was enabled again
    // after the last one.
    EXPECT_TRUE(IsWindowEnabled(m_Main));
}

TEST_F(DialogRunnerTest, WithoutMemoryTheOwnerIsToldAndNothingRuns)
{
    TemplateMemoryHooks hooks;
    hooks.allocate = FailingAllocate;
    SetTemplateMemoryHooks(hooks);

    EXPECT_EQ(nullptr, BuildDialogTemplate(DLG_ABOUT));
    EXPECT_EQ(0, RunModalDialog(m_Main, DLG_ABOUT, EndAtOnceProc, 1));
    EXPECT_EQ(nullptr, CreateModelessDialog(m_Main, DLG_FIND, QuietProc, 0));
    EXPECT_EQ(0, g_ModalRun.calls);
    // Two messages for three failed calls: the two showing functions each report, while
    // BuildDialogTemplate just returns null.
    ASSERT_EQ(2u, g_Shown.size());
    for (const ShownMessage& shown : g_Shown) {
        EXPECT_EQ(m_Main, shown.owner);
        EXPECT_EQ("Insufficient memory.", shown.text);
        EXPECT_EQ("Tillora", shown.caption);
        EXPECT_EQ(static_cast<UINT>(MB_OK), shown.type);
    }
}

TEST_F(DialogRunnerTest, EachShowingBuildsAndFreesItsOwnZeroFilledBlock)
{
    TemplateMemoryHooks hooks;
    hooks.allocate = CountingAllocate;
    hooks.release = CountingRelease;
    SetTemplateMemoryHooks(hooks);

    EXPECT_EQ(107, RunModalDialog(m_Main, DLG_INTRO, EndAtOnceProc, 7));
    EXPECT_EQ(107, RunModalDialog(m_Main, DLG_INTRO, EndAtOnceProc, 7));
    HWND find = CreateModelessDialog(m_Main, DLG_FIND, QuietProc, 0);
    ASSERT_NE(nullptr, find);
    EXPECT_EQ(3u, g_Released.size()) << "the modeless template is freed once the dialog exists";
    DestroyWindow(find);

    ASSERT_EQ(3u, g_Allocated.size());
    // Equal lists show that each block was released once and in the order of allocation.
    EXPECT_EQ(g_Allocated, g_Released);
    for (size_t i = 0; i < g_Allocated.size(); ++i) {
        EXPECT_NE(nullptr, g_Allocated[i]);
        EXPECT_EQ(DIALOG_TEMPLATE_BLOCK_SIZE, g_AllocatedSizes[i]);
        EXPECT_TRUE(g_AllocatedFlags[i] & GMEM_ZEROINIT);
    }

    g_Allocated.clear();
    HGLOBAL block = BuildDialogTemplate(DLG_ACCOUNT_INFO);
    ASSERT_NE(nullptr, block);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    ASSERT_NE(nullptr, bytes);
    const LONG units = GetDialogBaseUnits();
    // Uses the same live base units as the block, since the coordinates in the bytes depend on
    // them.
    const std::vector<uint8_t> expected = BuildTemplateBytes(DLG_ACCOUNT_INFO, LOWORD(units), HIWORD(units));
    EXPECT_EQ(expected, std::vector<uint8_t>(bytes, bytes + expected.size()));
    // Past the template's own bytes the block must still be zero up to its full size.
    for (size_t i = expected.size(); i < DIALOG_TEMPLATE_BLOCK_SIZE; ++i)
        ASSERT_EQ(0, bytes[i]) << "byte " << i;
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST_F(DialogRunnerTest, APlatformFailureIsPassedBackUnchanged)
{
    // Removing the link class makes the platform refuse the About dialog although memory is
    // available. The result is then -1 or null, and no message is shown, unlike the case without
    // memory.
    ASSERT_TRUE(UnregisterClassA("HotLinkText", g_hInstance));
    EXPECT_EQ(-1, RunModalDialog(m_Main, DLG_ABOUT, EndAtOnceProc, 0));
    EXPECT_EQ(nullptr, CreateModelessDialog(m_Main, DLG_ABOUT, QuietProc, 0));
    // Put back before the test ends, because suite setup will not run again for the remaining
    // tests of this suite.
    RegisterHotLinkStandIn();
    EXPECT_TRUE(g_Shown.empty());

    // One past the last id and one below the first: neither starts a dialog, so the procedure is
    // never called.
    EXPECT_EQ(0, RunModalDialog(m_Main, DIALOG_COUNT, EndAtOnceProc, 0));
    EXPECT_EQ(nullptr, CreateModelessDialog(m_Main, -1, QuietProc, 0));
    EXPECT_EQ(0, g_ModalRun.calls);
}

class PlaceDialogTest : public DialogRunnerTest {
protected:
    // Frames, rectangles and icons draw no text and do not answer WM_GETFONT.
    static bool KeepsNoFont(HWND control)
    {
        char className[32] = {};
        GetClassNameA(control, className, sizeof className);
        const LONG type = GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK;
        // The class is checked as well, since in other classes the same low bits have other
        // meanings.
        return lstrcmpiA(className, "Static") == 0 &&
               (type == SS_ICON || type == SS_WHITERECT || type == SS_BLACKFRAME);
    }
    // A dialog of the given outer size, placed as its procedure would place it.
    RECT Place(int width, int height, int fontKind, int verticalOffset)
    {
        HWND dialog = CreateModelessDialog(m_Main, DLG_BALANCE, QuietProc, 0);
        EXPECT_NE(nullptr, dialog);
        SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        // The id of -1 makes PlaceDialog move the dialog without touching its fonts, so fontKind
        // has no effect on the result here.
        PlaceDialog(dialog, -1, fontKind, verticalOffset);
        RECT rect = {};
        GetWindowRect(dialog, &rect);
        DestroyWindow(dialog);
        return rect;
    }
};

TEST_F(PlaceDialogTest, CentresOverTheMainWindowKeepingItsSize)
{
    // With the main window at 100, 50 and 800 by 600, a dialog of 300 by 200 goes to 100 + 500 / 2
    // = 350 and 50 + 400 / 2 = 250. Negative differences truncate towards zero: for 803 wide, -3 /
    // 2 is -1 and left is 99. No clamping takes place, so a top of -50 is expected for 800 high.
    // The offset is added to the top alone.
    struct Case {
        int width, height, offset;
        int left, top;
    } cases[] = {
        {300, 200, 0, 350, 250}, {801, 200, 0, 100, 250},    // (800 - 801) / 2 truncates to 0
        {803, 601, 0, 99, 50},   {1000, 800, 0, 0, -50}, // larger than the main window: starts above and left of it
        {300, 200, 7, 350, 257},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const RECT rect = Place(c.width, c.height, DIALOG_FONT_HEADING, c.offset);
        EXPECT_EQ(c.left, rect.left);
        EXPECT_EQ(c.top, rect.top);
        EXPECT_EQ(c.width, rect.right - rect.left);
        EXPECT_EQ(c.height, rect.bottom - rect.top);
    }
}

TEST_F(PlaceDialogTest, UsesTheMainWindowsCornerAndTheRememberedSize)
{
    // Differs from the real window on purpose: the corner must still come from the window at 100,
    // 50, while the centring uses 1000 by 400, giving (1000 - 300) / 2 = 350 and (400 - 200) / 2 =
    // 100. SetUp sets the rectangle anew for the next test.
    RememberedRect = RECT{0, 0, 1000, 400};
    const RECT rect = Place(300, 200, DIALOG_FONT_HEADING, 0);
    EXPECT_EQ(100 + 350, rect.left);
    EXPECT_EQ(50 + 100, rect.top);
}

TEST_F(PlaceDialogTest, GivesEveryControlTheFontOfItsKind)
{
    // The last two kinds, 7 and -3, are outside the named ones and must fall back to the register
    // font.
    struct Case {
        int fontKind;
        HFONT font;
    } cases[] = {
        {DIALOG_FONT_HEADING, g_FontSet.m_HeadingFont},
        {DIALOG_FONT_REGISTER, g_FontSet.m_RegisterFont},
        {DIALOG_FONT_DIALOG, g_FontSet.m_DialogFont},
        {7, g_FontSet.m_RegisterFont},
        {-3, g_FontSet.m_RegisterFont},
    };
    for (const Case& c : cases) {
        for (DialogId id : {DLG_PRINT_RANGE, DLG_ABOUT, DLG_FIND, DLG_ACCOUNT_INFO}) {
            SCOPED_TRACE("dialog " + std::to_string(id) + " kind " + std::to_string(c.fontKind));
            HWND dialog = CreateModelessDialog(m_Main, id, QuietProc, 0);
            ASSERT_NE(nullptr, dialog);
            PlaceDialog(dialog, id, c.fontKind, 0);
            int children = 0;
            for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                if (KeepsNoFont(child))
                    continue;
                EXPECT_EQ(c.font, reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)))
                    << "control " << GetDlgCtrlID(child);
                ++children;
            }
            // Guards against a loop that skipped everything and so compared no fonts.
            EXPECT_GT(children, 2);
            DestroyWindow(dialog);
        }
    }
}

TEST_F(PlaceDialogTest, ANegativeDialogIdMovesButLeavesTheFonts)
{
    HWND dialog = CreateModelessDialog(m_Main, DLG_FIND, QuietProc, 0);
    ASSERT_NE(nullptr, dialog);
    std::vector<LRESULT> before;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        before.push_back(SendMessageA(child, WM_GETFONT, 0, 0));
    RECT original = {};
    GetWindowRect(dialog, &original);

    PlaceDialog(dialog, -1, DIALOG_FONT_DIALOG, 0);

    std::vector<LRESULT> after;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        after.push_back(SendMessageA(child, WM_GETFONT, 0, 0));
        // Comparing before with after is not enough by itself; this also rules out that the
        // controls had the requested font from the start.
        EXPECT_NE(reinterpret_cast<LRESULT>(g_FontSet.m_DialogFont), after.back());
    }
    EXPECT_EQ(before, after);
    RECT placed = {};
    GetWindowRect(dialog, &placed);
    const int width = original.right - original.left;
    const int height = original.bottom - original.top;
    EXPECT_EQ(100 + (800 - width) / 2, placed.left);
    EXPECT_EQ(50 + (600 - height) / 2, placed.top);
    DestroyWindow(dialog);
}

} // namespace
