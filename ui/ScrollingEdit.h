// Edit fields of the fixed dialog templates that scroll, so that they take as many
// characters as their limit allows rather than as many as they show.
#pragma once

#include <windows.h>

// An edit control's scrolling cannot change once it exists, so the field is replaced by
// one that scrolls (sideways when it has one line, up and down with a scroll bar when it
// has several), in the same place, with the same identifier, styles and text, at the same
// place in the tab order. Returns the field, or the old one when none could be made.
HWND MakeEditScroll(HWND dialog, int controlId);
