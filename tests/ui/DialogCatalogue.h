// The expected dialogs, written out from the dialog catalogue: every dialog's title, style
// and size and every control in list order (the closing control 845 is checked apart).
#pragma once

#include <cstdint>
#include <vector>

// One row of a dialog's control list. The rows are brace-initialised by position, so a field added
// or moved here shifts the meaning of the values in all rows of the catalogue.
struct ExpectedControl {
    // Spelled as the catalogue has it, with both "STATIC" and "static" in use, so a comparison has
    // to ignore case.
    const char* className;
    // Holds the ampersand that marks the access key, as in "&OK". For the icon in dialog 9 it is
    // the name of the icon and not a text to be shown.
    const char* text;
    // Not unique within a dialog: dialog 11 has two controls with id 2502. Rows are therefore
    // matched to live controls by position, not looked up by id.
    uint16_t id;
    // A live control has WS_CHILD added, so 0x10000000 here becomes 0x50000000 there. The low bits
    // depend on the class: 0x10000003 stands on the STATIC icon of dialog 9 and also on two
    // buttons of dialog 20, so the class must be tested along with the bits.
    uint32_t style;         // as stored, without WS_CHILD
    // Neither pixels nor final dialog units: the values are first scaled by the base units and
    // then mapped to pixels. For a COMBOBOX, cy is the height with the list open, which is why
    // those rows say 100 although they stand only 15 apart.
    uint16_t x, y, cx, cy;
};

// One dialog with its controls. The closing control is not in the list, so a live dialog has
// controls.size() + 1 children.
struct ExpectedDialog {
    // Passed as it stands to the functions that create the dialog. The ids run from 0 to 24 in the
    // order of the list, so an id is also the position of its entry.
    int dialogId;
    // Empty for dialog 7, whose window must then report an empty title too.
    const char* title;
    // Unsigned, because the values have the top bit set: 0x80C00000 turns negative as a LONG, so a
    // comparison with GetWindowLongA must cast both sides alike.
    uint32_t style;
    // The size of the client area, without caption and frame, in the same unscaled units as the
    // control rectangles.
    uint16_t cx, cy;
    // The order is part of the expectation: entry i must be the i-th child in z-order, and the
    // platform also moves the focus with Tab in that order. Swapping two rows therefore describes
    // a different dialog.
    std::vector<ExpectedControl> controls;
};

// clang-format off: a control to a line, as the catalogue lists them
inline const std::vector<ExpectedDialog>& ExpectedCatalogue()
{
    // Built on the first call and then shared by all callers; as the function is inline, the
    // program has one copy even if several sources include this header. Dialog 0 lists nine
    // controls, so its window must have ten children. A coordinate too large for uint16_t, such as
    // 70000, would not compile, since brace initialisation rejects narrowing.
    static const std::vector<ExpectedDialog> catalogue = {
        {0, "Print Range", 0x80C00000, 136, 119, {
            {"STATIC", "From:", 2500, 0x10000000, 54, 50, 23, 9},
            {"STATIC", "To:", 2501, 0x10000000, 54, 64, 23, 9},
            {"BUTTON", "&All", 1000, 0x10000004, 15, 31, 23, 12},
            {"BUTTON", "&Range", 1001, 0x10000004, 15, 49, 32, 12},
            {"EDIT", "", 2100, 0x10810080, 79, 48, 33, 12},
            {"EDIT", "", 2101, 0x10810080, 79, 63, 33, 12},
            {"BUTTON", "&OK", 1, 0x10000001, 29, 96, 31, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 76, 96, 31, 14},
            {"button", "Print Range", 2504, 0x10000007, 8, 13, 117, 71},
        }},
        {1, "Open Existing Account", 0x80C00000, 122, 99, {
            {"LISTBOX", "", 2110, 0x10A10001, 6, 17, 111, 43},
            {"STATIC", "CHECK1.TLR", 2113, 0x10000000, 50, 63, 70, 9},
            {"BUTTON", "&OK", 1, 0x10000001, 26, 79, 31, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 65, 79, 31, 14},
            {"STATIC", "Account:", 2500, 0x10000000, 6, 6, 33, 9},
            {"STATIC", "File Name:", 2501, 0x10000000, 6, 63, 37, 9},
        }},
        {2, "Delete Account Verification", 0x80C00000, 122, 102, {
            {"STATIC", "CHECK1.TLR", 2110, 0x10000001, 8, 19, 107, 9},
            {"STATIC", "Account:", 2500, 0x10000000, 6, 6, 33, 9},
            {"STATIC", "File Name:", 2501, 0x10000000, 6, 35, 37, 9},
            {"BUTTON", "&OK", 1, 0x10000001, 26, 50, 31, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 65, 50, 31, 14},
            {"STATIC", "CHECK1.TLR", 2113, 0x10000000, 50, 35, 70, 9},
            {"STATIC", "Deletion of this account is permanent.", 2502, 0x10000000, 5, 79, 101, 18},
            {"static", "", 2503, 0x10000007, 5, 72, 102, 2},
        }},
        {3, "Delete Existing Account", 0x80C00000, 122, 99, {
            {"LISTBOX", "", 2110, 0x10A10001, 6, 17, 111, 43},
            {"STATIC", "CHECK1.TLR", 2113, 0x10000000, 50, 63, 70, 9},
            {"STATIC", "Account:", 2500, 0x10000000, 6, 6, 33, 9},
            {"STATIC", "File Name:", 2501, 0x10000000, 6, 63, 37, 9},
            {"BUTTON", "&OK", 1, 0x10000001, 26, 79, 31, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 65, 79, 31, 14},
        }},
        {4, "Create New Account", 0x80C00000, 122, 99, {
            {"EDIT", "", 2120, 0x10810080, 5, 18, 111, 12},
            {"BUTTON", "&OK", 1, 0x10000001, 26, 38, 31, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 65, 38, 31, 14},
            {"STATIC", "Checking Account Name:", 2500, 0x10000000, 16, 6, 80, 9},
            {"STATIC", "Enter a name for this checking account.  Examples:  Tom's Checking, State Bank.", 2501, 0x10000000, 5, 69, 111, 27},
            {"static", "", 2502, 0x10000007, 5, 62, 111, 2},
        }},
        {5, "Create New Account", 0x80C00000, 112, 99, {
            {"EDIT", "", 2120, 0x10810080, 32, 18, 42, 12},
            {"BUTTON", "&OK", 1, 0x10000001, 21, 38, 31, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 60, 38, 31, 14},
            {"STATIC", "Ending Balance:", 2500, 0x10000000, 25, 6, 55, 9},
            {"STATIC", "Enter the ending balance from your last statement for this checking account.", 2501, 0x10000000, 5, 69, 101, 27},
            {"STATIC", "$", 2502, 0x10000000, 25, 20, 4, 9},
            {"static", "", 2503, 0x10000007, 5, 62, 102, 2},
        }},
        {6, "Create New Account", 0x80C00000, 112, 90, {
            {"EDIT", "", 2120, 0x10810080, 38, 18, 32, 12},
            {"BUTTON", "&OK", 1, 0x10000001, 21, 38, 31, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 60, 38, 31, 14},
            {"STATIC", "Date:", 2500, 0x10000000, 46, 6, 19, 9},
            {"STATIC", "Enter the date from your last statement for this checking account.  Format:  MM/DD/YY ", 2501, 0x10000000, 5, 63, 101, 27},
            {"static", "", 2503, 0x10000007, 5, 58, 102, 2},
        }},
        {7, "", 0x80800000, 170, 190, {
            {"BUTTON", "Create &New Account", 1032, 0x10000000, 11, 116, 148, 14},
            {"BUTTON", "&Open Existing Account", 1033, 0x10000000, 11, 134, 148, 14},
            {"BUTTON", "Open Most &Recently Used Account", 1034, 0x10000001, 11, 152, 148, 14},
            {"BUTTON", "&Quit", 2, 0x10000000, 68, 170, 34, 14},
        }},
        {8, "Printing", 0x90C00000, 100, 76, {
            {"STATIC", "Sending", 2500, 0x10000001, 0, 10, 100, 9},
            {"STATIC", "", 3070, 0x10000001, 0, 20, 100, 9},
            {"STATIC", "to print spooler.", 2501, 0x10000001, 0, 30, 100, 9},
            {"BUTTON", "Cancel", 2, 0x10000001, 34, 50, 32, 14},
        }},
        {9, "About", 0x80C00000, 139, 175, {
            {"STATIC", "TilloraIcon", 2500, 0x10000003, 60, 17, 16, 16},
            {"STATIC", "TILLORA", 2501, 0x10000001, 0, 41, 137, 9},
            {"STATIC", "Version 1.0", 2502, 0x10000001, 22, 51, 94, 9},
            {"STATIC", "Copyright (c) 2026 VarnholtSoft", 2503, 0x10000001, 13, 75, 112, 9},
            {"STATIC", "VarnholtSoft", 2505, 0x10000001, 22, 90, 94, 9},
            {"STATIC", "1200 Ledger Lane", 2506, 0x10000001, 22, 100, 94, 9},
            {"STATIC", "Ashford, CT 06278", 2507, 0x10000001, 22, 110, 94, 9},
            {"HotLinkText", "www.varnholtsoft.com", 2220, 0x10000000, 17, 128, 104, 8},
            {"BUTTON", "&OK", 1, 0x10000001, 48, 149, 42, 14},
        }},
        {10, "Balance Tillora", 0x80C00000, 112, 99, {
            {"EDIT", "", 2120, 0x10810080, 32, 18, 47, 12},
            {"BUTTON", "&OK", 1, 0x10000001, 21, 38, 31, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 60, 38, 31, 14},
            {"STATIC", "Current Balance:", 2500, 0x10000000, 28, 6, 55, 9},
            {"STATIC", "Enter the current (ending) balance from your checking account bank statement.", 2501, 0x10000000, 5, 69, 101, 26},
            {"STATIC", "$", 2502, 0x10000000, 25, 20, 4, 9},
            {"static", "", 2503, 0x10000007, 5, 62, 102, 2},
        }},
        {11, "Rename Account", 0x80C00000, 122, 114, {
            {"EDIT", "", 2201, 0x10810080, 5, 43, 111, 12},
            {"STATIC", "Old Name", 2200, 0x10000001, 5, 17, 111, 12},
            {"BUTTON", "&OK", 1, 0x10000001, 26, 64, 31, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 65, 64, 31, 14},
            {"STATIC", "Current Name:", 2500, 0x10000000, 5, 6, 80, 9},
            {"STATIC", "New Name:", 2501, 0x10000000, 5, 33, 80, 9},
            {"STATIC", "Enter a new name for this checking account.", 2502, 0x10000000, 5, 93, 101, 27},
            {"static", "", 2502, 0x10000007, 5, 86, 102, 2},
        }},
        {12, "Account", 0x80C00000, 170, 76, {
            {"BUTTON", "Create &New Account", 1032, 0x10000000, 11, 11, 148, 14},
            {"BUTTON", "&Open Existing Account", 1033, 0x10000001, 11, 32, 148, 14},
            {"BUTTON", "&Quit", 2, 0x10000000, 68, 53, 34, 14},
        }},
        {13, "Create Password", 0x80C00000, 111, 89, {
            {"EDIT", "", 2300, 0x10810080, 25, 18, 60, 12},
            {"BUTTON", "&OK", 1, 0x10000001, 18, 38, 30, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 58, 38, 30, 14},
            {"STATIC", "Enter Password:", 2500, 0x10000001, 23, 6, 64, 9},
            {"STATIC", "Your password needs to be between 1 to 8 characters long.", 2501, 0x10000000, 5, 69, 100, 27},
            {"static", "", 2502, 0x10000007, 5, 62, 100, 2},
        }},
        {14, "Confirm Password", 0x80C00000, 111, 59, {
            {"EDIT", "", 2300, 0x10810080, 25, 18, 60, 12},
            {"BUTTON", "&OK", 1, 0x10000001, 18, 38, 30, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 58, 38, 30, 14},
            {"STATIC", "Re-enter Password:", 2500, 0x10000001, 5, 6, 100, 9},
        }},
        {15, "Password", 0x80C00000, 111, 59, {
            {"EDIT", "", 2300, 0x108100A0, 25, 18, 60, 12},
            {"BUTTON", "&OK", 1, 0x10000001, 18, 38, 30, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 58, 38, 30, 14},
            {"STATIC", "Enter Password:", 2500, 0x10000001, 23, 6, 64, 9},
        }},
        {16, "Password Incorrect", 0x80C00000, 111, 59, {
            {"BUTTON", "&Retry", 4, 0x10000001, 12, 38, 36, 14},
            {"BUTTON", "&Quit", 2, 0x10000000, 58, 38, 36, 14},
            {"STATIC", "The password you entered is not correct.", 2500, 0x10000000, 5, 6, 100, 27},
        }},
        {17, "Remove Password", 0x80C00000, 121, 69, {
            {"EDIT", "", 2300, 0x10810080, 25, 28, 60, 12},
            {"BUTTON", "&OK", 1, 0x10000001, 18, 48, 30, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 58, 48, 30, 14},
            {"STATIC", "To remove password protection, enter your password:", 2500, 0x10000000, 5, 6, 110, 18},
        }},
        {18, "Change Password", 0x80C00000, 111, 90, {
            {"EDIT", "", 2300, 0x10810080, 25, 18, 60, 12},
            {"EDIT", "", 2301, 0x10810080, 25, 45, 60, 12},
            {"BUTTON", "&OK", 1, 0x10000001, 18, 65, 30, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 58, 65, 30, 14},
            {"STATIC", "Old Password:", 2500, 0x10000001, 23, 6, 64, 9},
            {"STATIC", "New Password:", 2501, 0x10000001, 23, 33, 64, 9},
        }},
        {19, "Confirm New Password", 0x80C00000, 111, 59, {
            {"EDIT", "", 2300, 0x10810080, 25, 18, 60, 12},
            {"BUTTON", "&OK", 1, 0x10000001, 18, 38, 30, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 58, 38, 30, 14},
            {"STATIC", "Re-enter New Password:", 2500, 0x10000001, 5, 6, 100, 9},
        }},
        {20, "Find", 0x90C80000, 177, 51, {
            {"STATIC", "&Find what:", 2500, 0x10000000, 3, 6, 33, 9},
            {"EDIT", "", 2310, 0x10810080, 36, 5, 96, 10},
            {"BUTTON", "Match &whole word only ", 2311, 0x10000003, 3, 21, 65, 10},
            {"BUTTON", "Match &case ", 2312, 0x10000003, 3, 34, 39, 10},
            {"BUTTON", "&Find Next", 1, 0x10000001, 137, 4, 37, 12},
            {"BUTTON", "Cancel", 2, 0x10000000, 137, 19, 37, 12},
        }},
        {21, "Checking Account Info", 0x80C00000, 185, 180, {
            {"EDIT", "", 2320, 0x10810080, 56, 10, 124, 12},
            {"EDIT", "", 2321, 0x10A11044, 56, 25, 124, 36},
            {"EDIT", "", 2322, 0x10810080, 56, 60, 124, 12},
            {"EDIT", "", 2323, 0x10810080, 56, 74, 124, 12},
            {"EDIT", "", 2324, 0x10810080, 56, 88, 124, 12},
            {"EDIT", "", 2325, 0x10810080, 56, 102, 30, 12},
            {"EDIT", "", 2326, 0x10A11044, 56, 116, 124, 36},
            {"static", "Financial Institution:", 2500, 0x10010002, 3, 12, 50, 8},
            {"static", "Address:", 2501, 0x10010002, 3, 25, 50, 8},
            {"static", "Phone:", 2502, 0x10010002, 3, 62, 50, 8},
            {"static", "Account #:", 2503, 0x10010002, 3, 76, 50, 8},
            {"static", "Account Type:", 2504, 0x10010002, 3, 90, 50, 8},
            {"static", "Interest Rate:", 2505, 0x10010002, 3, 104, 50, 8},
            {"static", "Notes:", 2506, 0x10010002, 3, 116, 50, 8},
            {"static", "%", 2507, 0x10010000, 89, 104, 9, 8},
            {"BUTTON", "&OK", 1, 0x10000000, 57, 158, 31, 14},
            {"BUTTON", "&Cancel", 2, 0x10000000, 95, 158, 31, 14},
        }},
        {22, "Import CSV Statement", 0x80C00000, 330, 245, {
            {"STATIC", "The first rows of the file:", 2500, 0x10000000, 5, 5, 200, 9},
            {"SysListView32", "", 2400, 0x1081800D, 5, 15, 320, 90},
            {"STATIC", "&Date:", 2501, 0x10000000, 5, 114, 60, 9},
            {"COMBOBOX", "", 2401, 0x10210003, 68, 112, 90, 100},
            {"STATIC", "D&escription:", 2502, 0x10000000, 5, 129, 60, 9},
            {"COMBOBOX", "", 2402, 0x10210003, 68, 127, 90, 100},
            {"STATIC", "&Memo:", 2503, 0x10000000, 5, 144, 60, 9},
            {"COMBOBOX", "", 2403, 0x10210003, 68, 142, 90, 100},
            {"STATIC", "Check &number:", 2504, 0x10000000, 5, 159, 60, 9},
            {"COMBOBOX", "", 2404, 0x10210003, 68, 157, 90, 100},
            {"STATIC", "&Amount:", 2505, 0x10000000, 170, 114, 68, 9},
            {"COMBOBOX", "", 2405, 0x10210003, 240, 112, 85, 100},
            {"STATIC", "Or money &out:", 2506, 0x10000000, 170, 129, 68, 9},
            {"COMBOBOX", "", 2406, 0x10210003, 240, 127, 85, 100},
            {"STATIC", "And money &in:", 2507, 0x10000000, 170, 144, 68, 9},
            {"COMBOBOX", "", 2407, 0x10210003, 240, 142, 85, 100},
            {"STATIC", "Date o&rder:", 2508, 0x10000000, 170, 159, 68, 9},
            {"COMBOBOX", "", 2408, 0x10210003, 240, 157, 85, 100},
            {"STATIC", "&Separator:", 2509, 0x10000000, 5, 176, 60, 9},
            {"COMBOBOX", "", 2409, 0x10210003, 68, 174, 90, 100},
            {"STATIC", "&Lines to skip:", 2510, 0x10000000, 170, 176, 68, 9},
            {"EDIT", "", 2410, 0x10812080, 240, 174, 30, 12},
            {"STATIC", "Si&gns:", 2511, 0x10000000, 5, 191, 60, 9},
            {"COMBOBOX", "", 2413, 0x10210003, 68, 189, 160, 100},
            {"STATIC", "Col&umn:", 2512, 0x10000000, 232, 191, 40, 9},
            {"COMBOBOX", "", 2414, 0x10210003, 270, 189, 55, 100},
            {"BUTTON", "&First row holds the column names", 2411, 0x10010003, 5, 207, 150, 12},
            {"BUTTON", "De&cimal comma (1.234,56)", 2412, 0x10010003, 170, 207, 150, 12},
            {"BUTTON", "OK", 1, 0x10010001, 112, 225, 40, 14},
            {"BUTTON", "Cancel", 2, 0x10010000, 172, 225, 40, 14},
        }},
        {23, "Import Bank Statement", 0x80C00000, 330, 206, {
            {"STATIC", "Each line of the statement and what Tillora does with it:", 2500, 0x10000000, 5, 5, 320, 9},
            {"SysListView32", "", 2420, 0x1081900D, 5, 15, 320, 140},
            {"STATIC", "", 2421, 0x10000000, 5, 160, 320, 9},
            {"STATIC", "To change a line, press Space, M (Match), A (Add) or S (Skip), or click its action.", 2501,
             0x10000000, 5, 172, 320, 9},
            {"BUTTON", "OK", 1, 0x10010001, 112, 186, 40, 14},
            {"BUTTON", "Cancel", 2, 0x10010000, 172, 186, 40, 14},
        }},
        {24, "Choose a Statement", 0x80C00000, 260, 112, {
            {"STATIC", "The file holds more than one statement. Choose the one to import:", 2500, 0x10000000, 5, 5,
             250, 9},
            {"SysListView32", "", 2430, 0x1081800D, 5, 16, 250, 70},
            {"BUTTON", "OK", 1, 0x10010001, 72, 92, 40, 14},
            {"BUTTON", "Cancel", 2, 0x10010000, 148, 92, 40, 14},
        }},
    };
    // The reference stays valid until the program ends, so callers can keep pointers to entries or
    // loop over them without copying.
    return catalogue;
}

// Dialog sizes with dialog base units 10 and 20: cx × 8 / 10 and cy × 16 / 20, truncated.
struct ScaledSize {
    // Names the entry of ExpectedCatalogue whose size the row gives in scaled form.
    int dialogId;
    // Dialog 0 is 136 by 119: 136 × 8 = 1088, over 10 gives 108, and 119 × 16 = 1904, over 20
    // gives 95. Dialog 1 shows that nothing is rounded up: 122 × 8 / 10 is 97.6 and the row says
    // 97. Multiplying has to come before dividing, because 8 / 10 alone is 0 in integers.
    uint16_t cx, cy;
};
// The base units are fixed at 10 and 20, so these numbers hold on any machine, whatever its system
// font. Tests with live windows have to ask GetDialogBaseUnits instead.
inline const std::vector<ScaledSize>& ExpectedSizesAt10And20()
{
    // One row for each catalogue dialog, in the same order, so a new or resized dialog needs its
    // row here changed as well. Equal sizes give equal rows: dialogs 14, 15, 16 and 19 are all 111
    // by 59 and come out as 88 by 47.
    static const std::vector<ScaledSize> sizes = {
        {0, 108, 95},
        {1, 97, 79},
        {2, 97, 81},
        {3, 97, 79},
        {4, 97, 79},
        {5, 89, 79},
        {6, 89, 72},
        {7, 136, 152},
        {8, 80, 60},
        {9, 111, 140},
        {10, 89, 79},
        {11, 97, 91},
        {12, 136, 60},
        {13, 88, 71},
        {14, 88, 47},
        {15, 88, 47},
        {16, 88, 47},
        {17, 96, 55},
        {18, 88, 72},
        {19, 88, 47},
        {20, 141, 40},
        {21, 148, 144},
        {22, 264, 196},
        {23, 264, 164},
        {24, 208, 89},
    };
    return sizes;
}

// A control rectangle after scaling, with each of the four values truncated by itself. The width
// is not the difference of two scaled edges: the frame of dialog 0 has x 8 and cx 117, which
// become 6 and 93 and end at 99, while scaling its right edge of 125 would give 100.
struct ScaledRect {
    // The row carries no id, so its position alone ties it to a control.
    uint16_t x, y, cx, cy;
};
// Control rectangles of dialogs 0 and 21 with base units 10 and 20.
inline const std::vector<ScaledRect>& ExpectedPrintRangeRectsAt10And20()
{
    // Nine rows for the nine listed controls of dialog 0, in list order; the closing control has
    // none. The first, "From:", goes from {54, 50, 23, 9} to {43, 40, 18, 7}: 43.2, 40, 18.4 and
    // 7.2 with the fractions dropped.
    static const std::vector<ScaledRect> rects = {
        {43, 40, 18, 7},
        {43, 51, 18, 7},
        {12, 24, 18, 9},
        {12, 39, 25, 9},
        {63, 38, 26, 9},
        {63, 50, 26, 9},
        {23, 76, 24, 11},
        {60, 76, 24, 11},
        {6, 10, 93, 56},
    };
    return rects;
}
inline const std::vector<ScaledRect>& ExpectedAccountInfoRectsAt10And20()
{
    // Seventeen rows in the list order of dialog 21: seven edit fields, eight labels and two
    // buttons. Even spacing need not stay even, since each offset is truncated from its own value.
    // The labels at 62, 76, 90 and 104 are 14 apart but land on 49, 60, 72 and 83, so the steps
    // are 11, 12 and 11. Rows must be worked out one by one, not by adding a scaled step.
    static const std::vector<ScaledRect> rects = {
        {44, 8, 99, 9},
        {44, 20, 99, 28},
        {44, 48, 99, 9},
        {44, 59, 99, 9},
        {44, 70, 99, 9},
        {44, 81, 24, 9},
        {44, 92, 99, 28},
        {2, 9, 40, 6},
        {2, 20, 40, 6},
        {2, 49, 40, 6},
        {2, 60, 40, 6},
        {2, 72, 40, 6},
        {2, 83, 40, 6},
        {2, 92, 40, 6},
        {71, 83, 7, 6},
        {45, 126, 24, 11},
        {76, 126, 24, 11},
    };
    return rects;
}
// clang-format on
