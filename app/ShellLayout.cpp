/*
 * Works out where the cells and the scroll bar stand from one table of rectangles, and derives the
 * grid's width, its offset and the minimum window size from plain numbers passed in.
 */
#include "app/ShellLayout.h"

#include "register/CellIndex.h"

// Neighbouring cells of a row overlap by one pixel, so their borders coincide: the first ends at 3
// + 22 = 25 and the second starts at 24.
const CellRect ControlGeometry[GEOMETRY_COUNT] = {
    {3, 27, 22, 22},      // "R"
    {24, 27, 67, 22},     // date
    {90, 27, 39, 22},     // check number
    {128, 27, 385, 22},   // description
    {512, 27, 81, 22},    // payment
    {592, 27, 81, 22},    // deposit
    {672, 27, 91, 22},    // running balance
    {125, 507, 92, 20},   // opening balance
    {550, 507, 92, 20},   // ending balance
    {764, 27, 23, 457},   // scroll bar
};

CellRect CellRectangle(int cellIndex, int offsetX)
{
    CellRect r;
    if (cellIndex == OPENING_BALANCE_CELL) {
        r = ControlGeometry[GEOMETRY_OPENING_BALANCE];
    } else if (cellIndex == ENDING_BALANCE_CELL) {
        r = ControlGeometry[GEOMETRY_ENDING_BALANCE];
    } else {
        // The remainder gives the column and the quotient the row: cell 16 is field 2 of row 2, at
        // y = 27 + 2 * 24 = 75.
        r = ControlGeometry[cellIndex % REGISTER_FIELDS];
        r.y += ROW_PITCH * (cellIndex / REGISTER_FIELDS);
    }
    r.x += offsetX;
    return r;
}

CellRect ScrollBarRectangle(int offsetX)
{
    CellRect r = ControlGeometry[GEOMETRY_SCROLL_BAR];
    r.x += offsetX;
    return r;
}

int ComputeGridWidth(int frameWidth)
{
    return LOGICAL_CLIENT_WIDTH - 2 * frameWidth;
}

int CenteredGridOffset(int screenWidth, int gridWidth)
{
    // Negative when the screen is narrower than the grid: (640 - 792) / 2 = -76.
    return (screenWidth - gridWidth) / 2;
}

TrackSize ComputeMinTrackSize(int frameThickness, int captionHeight, int menuHeight)
{
    return {790 + 2 * frameThickness, LOGICAL_CLIENT_HEIGHT + captionHeight + menuHeight + 2 * frameThickness};
}
