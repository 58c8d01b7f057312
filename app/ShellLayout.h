// The main window's fixed register layout and the small rules built on it, free of Win32
// so they can be tested natively: control rectangles, the grid's width and horizontal
// offset, and the minimum window size.
#pragma once

struct CellRect {
    int x;
    int y;
    int width;
    int height;
};

// The register is laid out for a client area of this size.
constexpr int LOGICAL_CLIENT_WIDTH = 800;
constexpr int LOGICAL_CLIENT_HEIGHT = 546;
constexpr int ROW_PITCH = 24;

// Indexes into ControlGeometry besides the seven fields of row 0.
enum {
    GEOMETRY_OPENING_BALANCE = 7,
    GEOMETRY_ENDING_BALANCE = 8,
    GEOMETRY_SCROLL_BAR = 9,
    GEOMETRY_COUNT = 10,
};

// Rectangles in client pixels before the grid's horizontal offset is added: the seven
// cells of row 0, the two balance cells and the scroll bar.
extern const CellRect ControlGeometry[GEOMETRY_COUNT];

// The rectangle of a cell (0 to 134) with the grid moved right by offsetX.
CellRect CellRectangle(int cellIndex, int offsetX);
CellRect ScrollBarRectangle(int offsetX);

// The width of the painted frame, given the sizing-frame width of the window.
int ComputeGridWidth(int frameWidth);
// The offset that centres a grid of gridWidth on a screen of screenWidth.
int CenteredGridOffset(int screenWidth, int gridWidth);

struct TrackSize {
    int width;
    int height;
};
// The smallest outer size of the main window that still shows the whole register.
TrackSize ComputeMinTrackSize(int frameThickness, int captionHeight, int menuHeight);
