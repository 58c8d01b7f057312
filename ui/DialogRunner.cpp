/*
 * Turns a dialog number into a template in global memory and has the platform create the dialog
 * from it. RunModalDialog and CreateModelessDialog first look for the control list, so
 * InitDialogControlTables must have run before either is called. Both then hold a LockedTemplate,
 * which builds its block through BuildDialogTemplate and frees it when the function returns.
 * PlaceDialog works on a window that already exists and reads the main window, RememberedRect and
 * the shared fonts.
 */
#include "ui/DialogRunner.h"

#include "diag/Log.h"
#include "ui/DialogTemplate.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The tables use DialogStyle's own constants, and these checks tie them to the platform's values.
// A constant that drifted would give a control another look or kind, so the build stops instead.
static_assert(DialogStyle::Popup == WS_POPUP && DialogStyle::Child == WS_CHILD && DialogStyle::Visible == WS_VISIBLE &&
                  DialogStyle::Caption == WS_CAPTION && DialogStyle::Border == WS_BORDER &&
                  DialogStyle::VScroll == WS_VSCROLL && DialogStyle::SysMenu == WS_SYSMENU &&
                  DialogStyle::TabStop == WS_TABSTOP && DialogStyle::SetFont == DS_SETFONT,
              "window styles");
static_assert(DialogStyle::StaticLeft == SS_LEFT && DialogStyle::StaticCenter == SS_CENTER &&
                  DialogStyle::StaticRight == SS_RIGHT && DialogStyle::StaticIcon == SS_ICON &&
                  DialogStyle::StaticWhiteRect == SS_WHITERECT && DialogStyle::StaticBlackFrame == SS_BLACKFRAME,
              "static styles");
static_assert(DialogStyle::PushButton == BS_PUSHBUTTON && DialogStyle::DefPushButton == BS_DEFPUSHBUTTON &&
                  DialogStyle::AutoCheckBox == BS_AUTOCHECKBOX && DialogStyle::RadioButton == BS_RADIOBUTTON &&
                  DialogStyle::GroupBox == BS_GROUPBOX,
              "button styles");
static_assert(DialogStyle::EditLeft == ES_LEFT && DialogStyle::EditMultiline == ES_MULTILINE &&
                  DialogStyle::EditPassword == ES_PASSWORD && DialogStyle::EditWantReturn == ES_WANTRETURN &&
                  DialogStyle::EditAutoVScroll == ES_AUTOVSCROLL && DialogStyle::EditAutoHScroll == ES_AUTOHSCROLL &&
                  DialogStyle::ListNotify == LBS_NOTIFY,
              "edit and list styles");
static_assert(sizeof(char16_t) == sizeof(WCHAR), "template texts are UTF-16");

namespace {

// Both hooks start as null, and each one that is null falls back to the platform call on its own.
TemplateMemoryHooks g_TemplateMemoryHooks;

HGLOBAL AllocateTemplateBlock(SIZE_T bytes)
{
    const UINT flags = GMEM_MOVEABLE | GMEM_ZEROINIT;
    if (g_TemplateMemoryHooks.allocate)
        return g_TemplateMemoryHooks.allocate(flags, bytes);
    return GlobalAlloc(flags, bytes);
}

void FreeTemplateBlock(HGLOBAL block)
{
    // GlobalFree returns null on success and the handle on failure, so a release hook has to
    // answer in the same way.
    HGLOBAL failed = g_TemplateMemoryHooks.release ? g_TemplateMemoryHooks.release(block) : GlobalFree(block);
    if (failed)
        LogPrintf("FreeTemplateBlock: GlobalFree failed, error %lu", GetLastError());
}

// A fresh template, locked for the length of one platform call and freed right after it.
class LockedTemplate {
public:
    explicit LockedTemplate(DialogId id) : m_Block(BuildDialogTemplate(id))
    {
        if (m_Block)
            m_Template = static_cast<LPCDLGTEMPLATEA>(GlobalLock(m_Block));
    }
    // Each step tests its own member: when the block was allocated but could not be locked, it is
    // freed without being unlocked.
    ~LockedTemplate()
    {
        if (m_Template)
            GlobalUnlock(m_Block);
        if (m_Block)
            FreeTemplateBlock(m_Block);
    }
    // A copy would free the same block a second time.
    LockedTemplate(const LockedTemplate&) = delete;
    LockedTemplate& operator=(const LockedTemplate&) = delete;

    LPCDLGTEMPLATEA Get() const { return m_Template; }

private:
    HGLOBAL m_Block;
    LPCDLGTEMPLATEA m_Template = nullptr;
};

void ShowInsufficientMemory(HWND owner)
{
    ShowMessageBox(owner, "Insufficient memory.", "Tillora", MB_OK);
}

HFONT FontOfKind(int fontKind)
{
    switch (fontKind) {
    case DIALOG_FONT_HEADING: return g_FontSet.m_HeadingFont;
    case DIALOG_FONT_DIALOG:  return g_FontSet.m_DialogFont;
    default:                  return g_FontSet.m_RegisterFont;
    }
}

void SetControlFonts(HWND dialog, DialogId id, HFONT font)
{
    const ControlDescriptor* control = DialogControlsOf(id);
    if (!control) {
        LogPrintf("PlaceDialog: no control list for dialog %i", id);
        return;
    }
    // The walk stops at the entry with a null class name. The last argument, FALSE, sets the font
    // without an immediate redraw.
    for (; control->className; ++control)
        SendDlgItemMessageA(dialog, control->id, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

} // namespace

void SetTemplateMemoryHooks(const TemplateMemoryHooks& hooks)
{
    g_TemplateMemoryHooks = hooks;
}

HGLOBAL BuildDialogTemplate(DialogId id)
{
    // The low word is the horizontal unit and the high word the vertical one: 0x00100008 means 8
    // across and 16 down.
    const LONG units = GetDialogBaseUnits();
    const std::vector<uint8_t> bytes = BuildTemplateBytes(id, LOWORD(units), HIWORD(units));
    if (bytes.empty()) {
        LogPrintf("BuildDialogTemplate: no template for dialog %i", id);
        return nullptr;
    }
    // The block has at least DIALOG_TEMPLATE_BLOCK_SIZE bytes; a longer template gets a block of
    // its own size.
    HGLOBAL block = AllocateTemplateBlock(std::max(DIALOG_TEMPLATE_BLOCK_SIZE, bytes.size()));
    if (!block) {
        LogPrintf("BuildDialogTemplate: GlobalAlloc failed, error %lu", GetLastError());
        return nullptr;
    }
    void* memory = GlobalLock(block);
    if (!memory) {
        LogPrintf("BuildDialogTemplate: GlobalLock failed, error %lu", GetLastError());
        FreeTemplateBlock(block);
        return nullptr;
    }
    std::memcpy(memory, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

int RunModalDialog(HWND owner, DialogId id, DLGPROC procedure, LPARAM initialValue)
{
    if (!DialogControlsOf(id)) {
        LogPrintf("RunModalDialog: no control list for dialog %i", id);
        return 0;
    }
    // Stays alive until the function returns, which for a modal dialog is after the dialog has
    // ended.
    const LockedTemplate dialogTemplate(id);
    if (!dialogTemplate.Get()) {
        ShowInsufficientMemory(owner);
        return 0;
    }
    const INT_PTR result = DialogBoxIndirectParamA(g_hInstance, dialogTemplate.Get(), owner, procedure, initialValue);
    if (result == -1)
        LogPrintf("RunModalDialog: dialog %i not created, error %lu", id, GetLastError());
    return static_cast<int>(result);
}

HWND CreateModelessDialog(HWND owner, DialogId id, DLGPROC procedure, LPARAM initialValue)
{
    if (!DialogControlsOf(id)) {
        LogPrintf("CreateModelessDialog: no control list for dialog %i", id);
        return nullptr;
    }
    const LockedTemplate dialogTemplate(id);
    if (!dialogTemplate.Get()) {
        ShowInsufficientMemory(owner);
        return nullptr;
    }
    // The platform has finished with the template when this returns, so the block can go although
    // the dialog lives on.
    HWND dialog = CreateDialogIndirectParamA(g_hInstance, dialogTemplate.Get(), owner, procedure, initialValue);
    if (!dialog)
        LogPrintf("CreateModelessDialog: dialog %i not created, error %lu", id, GetLastError());
    return dialog;
}

void PlaceDialog(HWND dialog, DialogId id, int fontKind, int verticalOffset)
{
    RECT dialogRect;
    RECT mainRect;
    if (!GetWindowRect(dialog, &dialogRect) || !GetWindowRect(g_hWnd, &mainRect)) {
        LogPrintf("PlaceDialog: GetWindowRect failed, error %lu", GetLastError());
    } else {
        const int width = dialogRect.right - dialogRect.left;
        const int height = dialogRect.bottom - dialogRect.top;
        // The position comes from the main window as it is now, but the size to centre in comes
        // from RememberedRect.
        const int left = CentredOrigin(mainRect.left, RememberedRect.right - RememberedRect.left, width);
        const int top = CentredOrigin(mainRect.top, RememberedRect.bottom - RememberedRect.top, height);
        if (!MoveWindow(dialog, left, top + verticalOffset, width, height, FALSE))
            LogPrintf("PlaceDialog: MoveWindow failed, error %lu", GetLastError());
    }
    // Fonts are set even when the dialog could not be moved. A negative number skips them, as it
    // has no control list to walk.
    if (id >= 0)
        SetControlFonts(dialog, id, FontOfKind(fontKind));
}
