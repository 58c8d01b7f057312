/*
 * Runs modal dialogs under test control and prepares the globals they need. RunDialogWithScript
 * stores the script, starts two thread timers and enters the dialog; its message loop then fires
 * RunScript, which finds the dialog and drives it, or EndLeftOpenDialog, which ends one that stays
 * open. Script and timer ids are file-wide state because timer callbacks take no user data, so
 * only one run can be active at a time.
 */
#include "extras/ExtrasTestSupport.h"

#include "extras/HotLinkText.h"
#include "resources/ResourceIds.h"
#include "ui/DialogTables.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::function<void(HWND)> g_Script;
UINT_PTR g_ScriptTimer = 0;
UINT_PTR g_SafetyTimer = 0;

struct DialogSearch {
    HWND m_Found = nullptr;
};

BOOL CALLBACK FindDialogWindow(HWND window, LPARAM data)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    // #32770 is the window class of standard dialog boxes. Returning FALSE ends the enumeration at
    // the first match.
    if (std::strcmp(className, "#32770") != 0)
        return TRUE;
    reinterpret_cast<DialogSearch*>(data)->m_Found = window;
    return FALSE;
}

HWND ThreadDialog()
{
    DialogSearch search;
    EnumThreadWindows(GetCurrentThreadId(), FindDialogWindow, reinterpret_cast<LPARAM>(&search));
    return search.m_Found;
}

void CALLBACK RunScript(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = ThreadDialog();
    // The timer keeps running, so the next tick tries again.
    if (!dialog || !IsWindowVisible(dialog))
        return;
    // Stopped before the script runs, so that a message loop inside the script cannot start it a
    // second time.
    KillTimer(nullptr, g_ScriptTimer);
    g_ScriptTimer = 0;
    UpdateWindow(dialog);
    std::function<void(HWND)> script = std::move(g_Script);
    script(dialog);
}

void CALLBACK EndLeftOpenDialog(HWND, UINT, UINT_PTR, DWORD)
{
    KillTimer(nullptr, g_SafetyTimer);
    g_SafetyTimer = 0;
    if (HWND dialog = ThreadDialog())
        EndDialog(dialog, DIALOG_LEFT_OPEN);
}

LRESULT CALLBACK StandInMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

void SetUpExtrasGlobals()
{
    static bool done = false;
    if (done)
        return;
    // Set before the assertions below, so a set-up that failed is not tried again by a later
    // suite.
    done = true;

    g_hInstance = GetModuleHandleA(nullptr);
    g_FontSet.m_HeadingFont = CreateTestFont(13, true);
    g_FontSet.m_DialogFont = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    g_FontSet.m_RegisterFont = CreateTestFont(13, false);
    DialogBackgroundBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    InitDialogControlTables();
    ASSERT_TRUE(RegisterHotLinkClass(g_hInstance, RES_HAND_CURSOR, HOT_LINK_WHITE_BACKGROUND));

    WNDCLASSA mainClass = {};
    mainClass.lpfnWndProc = StandInMainProc;
    mainClass.hInstance = g_hInstance;
    mainClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    mainClass.lpszClassName = "ExtrasTestMain";
    ASSERT_TRUE(RegisterClassA(&mainClass));
    g_hWnd = CreateWindowA("ExtrasTestMain", "Stand-in main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 80, 800,
                           600, nullptr, nullptr, g_hInstance, nullptr);
    ASSERT_TRUE(g_hWnd);
    GetWindowRect(g_hWnd, &RememberedRect);
}

int RunDialogWithScript(const std::function<int()>& runDialog, const std::function<void(HWND)>& script)
{
    g_Script = script;
    // Both timers must exist before runDialog, which does not return until the dialog closes.
    // Without a window, SetTimer chooses the id itself, and KillTimer needs that id.
    g_ScriptTimer = SetTimer(nullptr, 0, 20, RunScript);
    g_SafetyTimer = SetTimer(nullptr, 0, 8000, EndLeftOpenDialog);
    const int result = runDialog();
    // Still set if no visible dialog ever appeared; a timer left running would reach into the next
    // run.
    if (g_ScriptTimer)
        KillTimer(nullptr, g_ScriptTimer);
    if (g_SafetyTimer)
        KillTimer(nullptr, g_SafetyTimer);
    g_ScriptTimer = g_SafetyTimer = 0;
    g_Script = nullptr;
    return result;
}

void ClickButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    ASSERT_TRUE(button) << "no button " << id;
    SendMessageA(button, BM_CLICK, 0, 0);
}

void PressKey(HWND dialog, UINT virtualKey)
{
    HWND target = GetFocus();
    if (!target || (target != dialog && !IsChild(dialog, target)))
        target = dialog;
    // Posted so that the dialog's message loop fetches the key and can turn Enter and Escape into
    // button commands; a sent message would go past that loop. The key-up value has bits 30 and 31
    // set, meaning the key was down and is being released.
    PostMessageA(target, WM_KEYDOWN, virtualKey, 1);
    PostMessageA(target, WM_KEYUP, virtualKey, 0xC0000001);
}

COLORREF ClientPixel(HWND window, int x, int y)
{
    UpdateWindow(window);
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

bool IsLinkBlue(COLORREF colour)
{
    return colour == RGB(0, 0, 255);
}

SIZE TextExtent(HFONT font, const char* text)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    // The font must be out of the device context before the caller deletes it.
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return size;
}

HFONT CreateTestFont(int height, bool bold)
{
    return CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
}
