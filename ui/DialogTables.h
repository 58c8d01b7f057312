// The program's dialogs as plain static data: one DialogDescriptor per dialog and, for
// each, a list of ControlDescriptor records closed by a record without a class. Sizes and
// positions are in descriptor units (about two pixels); BuildDialogTemplate scales them.
#pragma once

#include <cstdint>

// A dialog is named by the index of its descriptor.
using DialogId = int;

constexpr DialogId DLG_PRINT_RANGE = 0;
constexpr DialogId DLG_OPEN_ACCOUNT = 1;
constexpr DialogId DLG_DELETE_VERIFICATION = 2;
constexpr DialogId DLG_DELETE_ACCOUNT = 3;
constexpr DialogId DLG_CREATE_NAME = 4;
constexpr DialogId DLG_CREATE_BALANCE = 5;
constexpr DialogId DLG_CREATE_DATE = 6;
constexpr DialogId DLG_INTRO = 7;
constexpr DialogId DLG_PRINTING = 8;
constexpr DialogId DLG_ABOUT = 9;
constexpr DialogId DLG_BALANCE = 10;
constexpr DialogId DLG_RENAME_ACCOUNT = 11;
constexpr DialogId DLG_ACCOUNT = 12;
constexpr DialogId DLG_CREATE_PASSWORD = 13;
constexpr DialogId DLG_CONFIRM_PASSWORD = 14;
constexpr DialogId DLG_PASSWORD = 15;
constexpr DialogId DLG_PASSWORD_INCORRECT = 16;
constexpr DialogId DLG_REMOVE_PASSWORD = 17;
constexpr DialogId DLG_CHANGE_PASSWORD = 18;
constexpr DialogId DLG_CONFIRM_NEW_PASSWORD = 19;
constexpr DialogId DLG_FIND = 20;
constexpr DialogId DLG_ACCOUNT_INFO = 21;
constexpr DialogId DLG_CSV_MAPPING = 22;
constexpr DialogId DLG_IMPORT_PREVIEW = 23;
constexpr DialogId DLG_CHOOSE_STATEMENT = 24;
constexpr int DIALOG_COUNT = 25;

// The window-style bits the tables use, with the platform's values (the Win32 code checks
// them against <windows.h>).
namespace DialogStyle {
constexpr uint32_t Popup = 0x80000000;
constexpr uint32_t Child = 0x40000000;
constexpr uint32_t Visible = 0x10000000;
constexpr uint32_t Caption = 0x00C00000;
constexpr uint32_t Border = 0x00800000;
constexpr uint32_t VScroll = 0x00200000;
constexpr uint32_t SysMenu = 0x00080000;
constexpr uint32_t TabStop = 0x00010000;
constexpr uint32_t SetFont = 0x00000040;

constexpr uint32_t StaticLeft = 0x0000;
constexpr uint32_t StaticCenter = 0x0001;
constexpr uint32_t StaticRight = 0x0002;
constexpr uint32_t StaticIcon = 0x0003;
constexpr uint32_t StaticWhiteRect = 0x0006;
constexpr uint32_t StaticBlackFrame = 0x0007;

constexpr uint32_t PushButton = 0x0000;
constexpr uint32_t DefPushButton = 0x0001;
constexpr uint32_t AutoCheckBox = 0x0003;
constexpr uint32_t RadioButton = 0x0004;
constexpr uint32_t GroupBox = 0x0007;

constexpr uint32_t EditLeft = 0x0000;
constexpr uint32_t EditMultiline = 0x0004;
constexpr uint32_t EditPassword = 0x0020;
constexpr uint32_t EditAutoVScroll = 0x0040;
constexpr uint32_t EditAutoHScroll = 0x0080;
constexpr uint32_t EditWantReturn = 0x1000;

constexpr uint32_t ListNotify = 0x0001;

constexpr uint32_t EditNumber = 0x2000;
constexpr uint32_t ComboDropDownList = 0x0003;
constexpr uint32_t ListViewReport = 0x0001;
constexpr uint32_t ListViewSingleSelect = 0x0004;
constexpr uint32_t ListViewShowSelectionAlways = 0x0008;
constexpr uint32_t ListViewOwnerData = 0x1000;
constexpr uint32_t ListViewNoSortHeader = 0x8000;
} // namespace DialogStyle

struct DialogDescriptor {
    uint32_t style;             // WS_ and DS_ bits, used as stored
    uint8_t reserved;
    uint16_t x;                 // copied into the template unscaled
    uint16_t y;
    uint16_t cx;
    uint16_t cy;
    const char16_t* menu;       // empty: no menu
    const char16_t* className;  // empty: the platform's dialog class
    const char16_t* title;
    uint16_t pointSize;         // written only with DS_SETFONT
    const char16_t* face;
};

struct ControlDescriptor {
    uint16_t x;
    uint16_t y;
    uint16_t cx;
    uint16_t cy;
    uint16_t id;
    uint32_t style;             // WS_CHILD is added by the builder
    const char16_t* className;  // null ends the list
    const char16_t* text;       // never null; empty when the control has none
    uint8_t reserved;
    uint8_t reservedBlock[10];
};

// Fills the index from DialogId to control lists; the main window calls it once while it
// is created, before any dialog is built or placed.
void InitDialogControlTables();

// The descriptor of a dialog, or null for a number outside 0 to DIALOG_COUNT - 1.
const DialogDescriptor* DialogDescriptorOf(DialogId id);
// The first control record of a dialog, or null for a number outside the catalogue or
// before InitDialogControlTables.
const ControlDescriptor* DialogControlsOf(DialogId id);
