// The command record into which every register event is turned: keys, clicks, the wheel,
// the scroll bar and Insert Date.
#pragma once

#include <cstdint>

enum GridCommandKind : int32_t {
    COMMAND_POINTER = 1,
    COMMAND_KEY = 2,
    COMMAND_INSERT_DATE = 5,
};

enum GridCommandSubKind : int32_t {
    POINTER_SETTLE = 0,
    POINTER_CLICK = 3,
    POINTER_THUMB = 4,
};

enum GridCommandKey : int32_t {
    GRID_KEY_PAGE_DOWN = 1,
    GRID_KEY_UP = 2,
    GRID_KEY_PAGE_UP = 3,
    GRID_KEY_TAB = 9,
    GRID_KEY_DOWN = 10,
    GRID_KEY_ENTER = 13,
    GRID_KEY_EDIT = 32,     // a cut or paste in the cell
    GRID_KEY_BACK_TAB = 11, // Shift+Tab
    GRID_KEY_FIRST = 14,    // Ctrl+Home
    GRID_KEY_LAST = 15,     // Ctrl+End
};

struct GridCommand {
    int32_t kind;
    int32_t reserved[3];
    int32_t subKind;
    int32_t key;
    int32_t index;          // the sending cell, or a list position for the scroll thumb
};

// The one command record that the event senders fill; its kind tells the row checks
// whether a key is leaving the field.
extern GridCommand g_GridCommand;
