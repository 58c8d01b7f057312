/*
 * Paints the fixed parts of the register and colours the text of negative balances. PaintRegister
 * selects the font and then draws the frame and the headings, all shifted by GridOffsetX, so they
 * move together with the cells. ColourCellText works apart from this, once for each
 * WM_CTLCOLOREDIT message. The drawing functions put back the font and pen they found in the DC,
 * but the text background colour stays changed.
 */
#include "app/RegisterPainting.h"

#include "app/MainWindow.h"
#include "app/ShellLayout.h"
#include "register/EditWindw.h"
#include "ui/UiContext.h"

#include <cstdio>

namespace {

constexpr int MARGIN = 3;
constexpr int BAND = 24;
constexpr int BODY = 480;
constexpr int CAPTION_OFFSET = 502;
constexpr int FRAME_HEIGHT = 546;

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF LIGHT_GREY = RGB(192, 192, 192);
constexpr COLORREF DARK_GREY = RGB(128, 128, 128);
constexpr COLORREF BLACK = RGB(0, 0, 0);
// Dark enough to read on the white of a cell.
constexpr COLORREF NEGATIVE_BALANCE = RGB(192, 0, 0);

bool HighContrastIsOn()
{
    // SystemParametersInfoA needs cbSize filled in before the call. If the call fails, high
    // contrast counts as off.
    HIGHCONTRASTA contrast = {};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

struct HeadingText {
    const char* text;
    int left;
    int right;
};

const HeadingText ColumnHeadings[] = {
    {" R", 0, 21},         {"Date", 21, 87},      {"Num", 87, 125},      {"Transaction Description", 125, 509},
    {"Payment", 509, 589}, {"Deposit", 589, 669}, {"Balance", 669, 759},
};

const HeadingText BalanceCaptions[] = {
    {"Opening Balance ", 17, 122},
    {"Ending Balance  ", 400, 547},
};

// A closed outline of four corners, inset by `inset`: left-bottom, left-top, right-top,
// right-bottom and left-bottom again.
void OutlinePoints(POINT (&points)[5], int inset)
{
    int left = GridOffsetX + inset;
    int right = GridOffsetX + GridWidth - inset;
    int top = inset;
    int bottom = FRAME_HEIGHT - inset;
    // The order matters to PaintFrame: points 0 to 2 run along the left and top edges, points 2 to
    // 4 along the right and bottom ones.
    points[0] = {left, bottom};
    points[1] = {left, top};
    points[2] = {right, top};
    points[3] = {right, bottom};
    points[4] = {left, bottom};
}

void DrawLines(HDC dc, HPEN pen, const POINT* points, int count)
{
    // The pen stays selected on return; PaintFrame puts the earlier one back.
    SelectObject(dc, pen);
    Polyline(dc, points, count);
}

void DrawDivider(HDC dc, HPEN pen, int y)
{
    POINT points[2] = {{GridOffsetX + MARGIN, y}, {GridOffsetX + GridWidth - MARGIN, y}};
    DrawLines(dc, pen, points, 2);
}

void DrawHeading(HDC dc, const HeadingText& heading, int top, UINT alignment)
{
    RECT rect;
    SetRect(&rect, GridOffsetX + heading.left, top, GridOffsetX + heading.right, top + BAND);
    char text[64];
    // The buffer takes 63 characters and the terminator; a longer heading would be cut off.
    snprintf(text, sizeof text, "%s", heading.text);
    DrawTextA(dc, text, -1, &rect, DT_SINGLELINE | DT_VCENTER | alignment);
}

} // namespace

void PaintFrame(HDC dc)
{
    HPEN white = CreatePen(PS_SOLID, 1, WHITE);
    HPEN lightGrey = CreatePen(PS_SOLID, 1, LIGHT_GREY);
    HPEN darkGrey = CreatePen(PS_SOLID, 1, DARK_GREY);
    HPEN black = CreatePen(PS_SOLID, 1, BLACK);
    HGDIOBJ previous = SelectObject(dc, black);

    POINT points[5];
    OutlinePoints(points, 0);
    DrawLines(dc, black, points, 5);

    OutlinePoints(points, 1);
    // Light edges at the left and top and dark ones at the right and bottom make the frame look
    // raised. The second call starts at points + 2, the corner where the first one ended.
    DrawLines(dc, lightGrey, points, 3);
    DrawLines(dc, black, points + 2, 3);

    OutlinePoints(points, 2);
    DrawLines(dc, white, points, 3);
    DrawLines(dc, darkGrey, points + 2, 3);

    // The dividers stand at y = 3 + 480 + 1 = 484, where the scroll bar ends, and y = 3 + 24 - 1 =
    // 26, just above the first row of cells at 27.
    DrawDivider(dc, darkGrey, MARGIN + BODY + 1);
    DrawDivider(dc, darkGrey, MARGIN + BAND - 1);

    // A pen cannot be deleted while it is selected into a DC, so the previous one goes back first.
    SelectObject(dc, previous);
    DeleteObject(white);
    DeleteObject(lightGrey);
    DeleteObject(darkGrey);
    DeleteObject(black);
}

void PaintHeadings(HDC dc)
{
    // Text is drawn on an opaque background by default; light grey makes it blend with the
    // window's own brush.
    SetBkColor(dc, LIGHT_GREY);
    for (const HeadingText& heading : ColumnHeadings)
        DrawHeading(dc, heading, MARGIN, DT_CENTER);
    for (const HeadingText& caption : BalanceCaptions)
        DrawHeading(dc, caption, MARGIN + CAPTION_OFFSET, DT_RIGHT);
}

void PaintRegister(HDC dc)
{
    // PaintHeadings draws in whatever font is selected, so the font has to be in place before it
    // runs.
    HGDIOBJ previous = SelectObject(dc, g_FontSet.m_RegisterFont);
    PaintFrame(dc);
    PaintHeadings(dc);
    SelectObject(dc, previous);
}

void ColourCellText(HDC dc, HWND cell)
{
    int index = GetDlgCtrlID(cell) - IDC_FIRST_CELL;
    // The id alone is not enough: the handle must also match, so another control whose id falls in
    // the range keeps its colours.
    if (index < 0 || index >= CELL_COUNT || CellHandles[index] != cell)
        return;
    if (g_EditWindw.ShowsNegativeBalance(index) && !HighContrastIsOn())
        SetTextColor(dc, NEGATIVE_BALANCE);
}
