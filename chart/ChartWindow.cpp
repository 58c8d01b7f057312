/*
 * Runs the single balance chart window: span buttons, a text for the chosen day, the plot and a
 * table of months. The frame and plot procedures share their state in g_Chart. Refresh builds the
 * series from the open account, ShowSpan derives range, cursor and months from it, and the plot is
 * repainted from the result. A change of account only posts a message, so the series is rebuilt
 * later. The message loop must offer its messages to RunChartWindowKeys, or shortcuts and Tab do
 * not work here.
 */
#include "chart/ChartWindow.h"

#include "chart/ChartPainting.h"
#include "chart/ChartSettings.h"
#include "chart/MonthTable.h"
#include "dates/DateValue.h"
#include "diag/Log.h"
#include "register/AccountFile.h"
#include "resources/ResourceIds.h"
#include "transactions/AccountState.h"
#include "ui/CallbackGuard.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char FRAME_CLASS_NAME[] = "TilloraBalanceChart";
const char PLOT_CLASS_NAME[] = "TilloraChartPlot";
const char CHART_CAPTION[] = "Balance Chart";
const char* const SPAN_TEXTS[CHART_SPAN_COUNT] = {"3 months", "12 months", "All"};
// Button widths in pixels, in the same order as SPAN_TEXTS.
const int SPAN_WIDTHS[CHART_SPAN_COUNT] = {84, 90, 50};

constexpr UINT WM_CHART_REFRESH = WM_APP + 1;
constexpr int MARGIN = 8;
constexpr int TOP_ROW_HEIGHT = 22;
constexpr int MONTH_COLUMN_WIDTH = 80;
constexpr int START_WIDTH = 720;
constexpr int START_HEIGHT = 540;
constexpr int MIN_WIDTH = 480;
constexpr int MIN_HEIGHT = 400;

// Everything the window knows. OnDestroy replaces it with a fresh one and carries over only the
// keys, the span and m_SpanLoaded, so a new field is reset on closing unless it is added there.
struct ChartWindowState {
    HWND m_Window = nullptr;
    HWND m_Plot = nullptr;
    HWND m_Point = nullptr;
    HWND m_Months = nullptr;
    HWND m_SpanButtons[CHART_SPAN_COUNT] = {};
    HACCEL m_Keys = nullptr;
    bool m_SpanLoaded = false;
    ChartSpan m_Span = DEFAULT_CHART_SPAN;
    BalanceSeries m_Series;
    DayRange m_Range;
    DayNumber m_Cursor = 0;
    ChartPicture m_Picture;         // as last painted, for the mouse
    // The rows as listed; CopyChart takes its text from them, so the copy matches the table.
    std::vector<MonthTableRow> m_Rows;
    // True while a WM_CHART_REFRESH is waiting, so that many changes in one command cause one
    // refresh.
    bool m_RefreshPosted = false;
};

ChartWindowState g_Chart;

HFONT ChartFont()
{
    // The fallback is a stock object, which needs no DeleteObject.
    return g_FontSet.m_RegisterFont ? g_FontSet.m_RegisterFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

ChartView CurrentView(bool focused)
{
    ChartView view;
    // The view only points at the series, so it must be used before the next Refresh replaces the
    // contents.
    view.m_Series = &g_Chart.m_Series;
    view.m_Range = g_Chart.m_Range;
    view.m_HasCursor = g_Chart.m_Range.Count() > 0;
    view.m_Cursor = g_Chart.m_Cursor;
    view.m_DateFormat = SharedDate.m_DateFormat;
    view.m_Focused = focused;
    return view;
}

// ---- What the window shows ------------------------------------------------------------

void ShowPoint()
{
    std::string text;
    // With no days in the range the text stays empty, which clears what was shown before.
    if (g_Chart.m_Range.Count() > 0)
        text = PointText(g_Chart.m_Series, g_Chart.m_Cursor, SharedDate.m_DateFormat);
    SetWindowTextA(g_Chart.m_Point, text.c_str());
}

void MoveCursor(DayNumber day)
{
    // std::clamp needs a lower bound that is not above the upper one, so an empty range must leave
    // here.
    if (g_Chart.m_Range.Count() <= 0)
        return;
    // Callers may pass a day outside the range: the right arrow on the last day asks for the day
    // after it and stays where it is.
    g_Chart.m_Cursor = std::clamp(day, g_Chart.m_Range.m_First, g_Chart.m_Range.m_Last);
    ShowPoint();
    InvalidateRect(g_Chart.m_Plot, nullptr, FALSE);
}

void SetCell(HWND list, int row, int column, const std::string& text)
{
    LVITEMA item = {};
    item.iSubItem = column;
    // The cast is there because LVITEMA has a non-const pointer; the list only reads the text when
    // setting it.
    item.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

void ShowMonths()
{
    HWND list = g_Chart.m_Months;
    // Stored before the loop, because the items below point into these strings while they are
    // inserted.
    g_Chart.m_Rows = MonthTableRows(MonthlyTotals(g_Chart.m_Series, g_Chart.m_Range), SharedDate.m_DateFormat);
    // Drawing is off while the list is refilled, to avoid flicker. It has to be turned on again
    // below, so a failed insert breaks out of the loop instead of returning.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (size_t r = 0; r < g_Chart.m_Rows.size(); ++r) {
        const MonthTableRow& row = g_Chart.m_Rows[r];
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(r);
        item.pszText = const_cast<char*>(row[0].c_str());
        // The list returns the index it really used, or -1; the other cells are set by that index.
        int at = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        if (at < 0) {
            LogPrintf("BalanceChart: LVM_INSERTITEM failed at row %i", static_cast<int>(r));
            break;
        }
        // Column 0 is the item's own text, so the subitems start at 1.
        for (int c = 1; c < MONTH_TABLE_COLUMNS; ++c)
            SetCell(list, at, c, row[c]);
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// The range of the span; a cursor that stood on the last day stays on the last day.
void ShowSpan()
{
    // This must be worked out before m_Range is replaced. An empty old range counts as the end, so
    // the first data shown puts the cursor on the last day.
    bool atEnd = g_Chart.m_Range.Count() <= 0 || g_Chart.m_Cursor == g_Chart.m_Range.m_Last;
    g_Chart.m_Range = SpanDays(g_Chart.m_Series, g_Chart.m_Span);
    // BM_SETCHECK sends no BN_CLICKED, so setting the buttons does not lead back into ChooseSpan.
    for (int span = 0; span < CHART_SPAN_COUNT; ++span)
        SendMessageA(g_Chart.m_SpanButtons[span], BM_SETCHECK, span == g_Chart.m_Span ? BST_CHECKED : BST_UNCHECKED, 0);
    // Going from days 0 to 400 to days 310 to 400, a cursor on 400 stays there and one on 120
    // moves to 310.
    if (g_Chart.m_Range.Count() > 0)
        g_Chart.m_Cursor = atEnd ? g_Chart.m_Range.m_Last
                                 : std::clamp(g_Chart.m_Cursor, g_Chart.m_Range.m_First, g_Chart.m_Range.m_Last);
    ShowPoint();
    ShowMonths();
    InvalidateRect(g_Chart.m_Plot, nullptr, FALSE);
}

void ShowCaption()
{
    std::string caption = CHART_CAPTION;
    const AccountState& account = g_AccountState;
    if (account.m_IsOpen) {
        const char* name = account.m_Header.accountName;
        // strnlen stops at the end of the field, so a name that fills it without a terminating
        // zero is still read correctly.
        caption += " - " + std::string(name, strnlen(name, sizeof account.m_Header.accountName));
    }
    SetWindowTextA(g_Chart.m_Window, caption.c_str());
}

// Reads the open account anew.
void Refresh()
{
    // Cleared first, so that a change reported from now on can post another refresh.
    g_Chart.m_RefreshPosted = false;
    // With no open account an empty series takes the place of the old one, and the window stays
    // open.
    g_Chart.m_Series = g_AccountState.m_IsOpen ? BuildBalanceSeries(g_AccountState.m_List) : BalanceSeries();
    ShowCaption();
    ShowSpan();
}

// Told in the middle of a command: the refresh waits until the command is done.
void OnOpenAccountChanged()
{
    if (g_Chart.m_Window && !g_Chart.m_RefreshPosted)
        g_Chart.m_RefreshPosted = PostMessageA(g_Chart.m_Window, WM_CHART_REFRESH, 0, 0) != FALSE;
}

void ChooseSpan(ChartSpan span)
{
    // Clicking the span already shown writes no file and keeps the list as it is.
    if (span == g_Chart.m_Span)
        return;
    g_Chart.m_Span = span;
    // A failed save is only logged: the new span still applies to this window and to later ones in
    // the same run.
    if (!SaveChartSpan(ChartSettingsPath, span))
        LogPrintf("BalanceChart: the span was not remembered");
    ShowSpan();
}

// ---- Copy -------------------------------------------------------------------------------

// The chart as the window shows it, without the cursor, in a bitmap the caller owns.
HBITMAP ChartBitmap()
{
    RECT area;
    GetClientRect(g_Chart.m_Plot, &area);
    HDC screen = GetDC(g_Chart.m_Plot);
    if (!screen)
        return nullptr;
    // Made from the window's DC and not from the memory DC, whose initial bitmap is monochrome and
    // would give a monochrome copy.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    HDC memory = CreateCompatibleDC(screen);
    bool painted = false;
    if (bitmap && memory) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ChartView view = CurrentView(false);
        // The focus frame was already left out through CurrentView(false).
        view.m_HasCursor = false;
        painted = PaintBalanceChart(memory, ChartFont(), area, view);
        // The bitmap must be out of the DC before it can be deleted or handed to the clipboard.
        SelectObject(memory, old);
    }
    if (memory)
        DeleteDC(memory);
    ReleaseDC(g_Chart.m_Plot, screen);
    // A bitmap that was not fully painted is not handed out; the caller gets null instead.
    if (!painted && bitmap) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    return bitmap;
}

HGLOBAL TextBlock(const std::string& text)
{
    // The clipboard wants movable memory, and CF_TEXT ends with a zero: a text of 5 characters
    // takes 6 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block)
        return nullptr;
    void* bytes = GlobalLock(block);
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

// Puts the bitmap and the text on the clipboard; what it does not take stays the caller's.
bool PutOnClipboard(HWND window, HBITMAP& bitmap, HGLOBAL& text)
{
    if (!OpenClipboard(window)) {
        LogPrintf("BalanceChart: OpenClipboard error %lu", GetLastError());
        return false;
    }
    // Emptying also makes this window the clipboard's owner, which must happen before data is set.
    bool ok = EmptyClipboard() != FALSE;
    // Once SetClipboardData succeeds the system owns the handle. Setting the reference to null
    // keeps CopyChart from freeing it.
    if (ok && SetClipboardData(CF_BITMAP, bitmap))
        bitmap = nullptr;
    else
        ok = false;
    // Skipped when the bitmap was refused. If only the text is refused, the bitmap stays on the
    // clipboard and the result is still false.
    if (ok && SetClipboardData(CF_TEXT, text))
        text = nullptr;
    else
        ok = false;
    if (!ok)
        LogPrintf("BalanceChart: the clipboard did not take the chart, error %lu", GetLastError());
    CloseClipboard();
    return ok;
}

void CopyChart(HWND window)
{
    HBITMAP bitmap = ChartBitmap();
    HGLOBAL text = TextBlock(MonthTableText(g_Chart.m_Rows));
    bool copied = bitmap && text && PutOnClipboard(window, bitmap, text);
    // Whatever is not null here was not taken by the clipboard and is still ours to free; this
    // also covers the case where only one of the two could be made.
    if (bitmap)
        DeleteObject(bitmap);
    if (text)
        GlobalFree(text);
    if (!copied)
        ShowMessageBox(window, "The chart could not be copied to the clipboard.", CHART_CAPTION);
}

// ---- The plot ---------------------------------------------------------------------------

// Paints into a bitmap first and puts it on the screen in one step, so that resizing
// never shows a half-drawn chart.
LRESULT OnPlotPaint(HWND plot)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(plot, &paint);
    if (!dc)
        return 0;
    RECT area;
    GetClientRect(plot, &area);
    // The focus is asked for at each paint, which is why gaining or losing it invalidates the
    // plot.
    ChartView view = CurrentView(GetFocus() == plot);
    // Kept with the same area and view as the painting below, so that OnPlotMouse turns a pixel
    // into the day drawn there.
    g_Chart.m_Picture = LayOutChartOn(dc, ChartFont(), area, view);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP buffer = memory ? CreateCompatibleBitmap(dc, area.right, area.bottom) : nullptr;
    if (buffer) {
        HGDIOBJ old = SelectObject(memory, buffer);
        PaintBalanceChart(memory, ChartFont(), area, view);
        BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
        // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
        SelectObject(memory, old);
        DeleteObject(buffer);
    } else {
        // Without a buffer the chart is drawn straight to the window; it may flicker but is still
        // shown.
        PaintBalanceChart(dc, ChartFont(), area, view);
    }
    if (memory)
        DeleteDC(memory);
    EndPaint(plot, &paint);
    return 0;
}

LRESULT OnPlotMouse(int x)
{
    // Before the first paint, or with nothing to show, there is no layout to turn x into a day.
    if (!g_Chart.m_Picture.IsEmpty())
        MoveCursor(g_Chart.m_Picture.DayAtX(x));
    return 0;
}

LRESULT OnPlotKey(WPARAM key)
{
    switch (key) {
    // Steps past either end are harmless, because MoveCursor limits the day to the range.
    case VK_LEFT:  MoveCursor(g_Chart.m_Cursor - 1); return 0;
    case VK_RIGHT: MoveCursor(g_Chart.m_Cursor + 1); return 0;
    case VK_HOME:  MoveCursor(g_Chart.m_Range.m_First); return 0;
    case VK_END:   MoveCursor(g_Chart.m_Range.m_Last); return 0;
    default:       return 0;
    }
}

LRESULT HandlePlotMessage(HWND plot, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:       return OnPlotPaint(plot);
    // Claims the background as erased; the painting fills the whole area itself, and an erase
    // before it would flicker.
    case WM_ERASEBKGND:  return 1;
    case WM_SIZE:        InvalidateRect(plot, nullptr, FALSE); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:   InvalidateRect(plot, nullptr, FALSE); return 0;
    // Without this, IsDialogMessageA would use the arrow keys to move between controls and
    // OnPlotKey would not see them.
    case WM_GETDLGCODE:  return DLGC_WANTARROWS;
    // The coordinate is signed: a low word of 65535 means -1, not a point far to the right.
    case WM_MOUSEMOVE:   return OnPlotMouse(static_cast<short>(LOWORD(lParam)));
    case WM_LBUTTONDOWN: SetFocus(plot); return OnPlotMouse(static_cast<short>(LOWORD(lParam)));
    case WM_KEYDOWN:     return OnPlotKey(wParam);
    default:             return DefWindowProcA(plot, message, wParam, lParam);
    }
}

LRESULT CALLBACK PlotProc(HWND plot, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("ChartPlotProc", HandlePlotMessage, plot, message, wParam, lParam);
}

// ---- The frame --------------------------------------------------------------------------

HWND CreateChild(HWND window, const char* className, const char* text, DWORD style, int id, DWORD exStyle = 0)
{
    // The size of 10 by 10 is provisional; OnSize places the controls. For a child window the menu
    // argument carries the control's id.
    HWND child = CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_hInstance, nullptr);
    if (!child)
        LogPrintf("BalanceChart: control %i not created, error %lu", id, GetLastError());
    else
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(ChartFont()), FALSE);
    return child;
}

void AddMonthColumns(HWND list)
{
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                 LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int i = 0; i < MONTH_TABLE_COLUMNS; ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        // The first column is aligned left, the rest right, so that their digits line up.
        column.fmt = i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
        column.cx = MONTH_COLUMN_WIDTH;
        column.pszText = const_cast<char*>(MonthTableHeadings[i]);
        column.iSubItem = i;
        if (SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column)) < 0)
            LogPrintf("BalanceChart: LVM_INSERTCOLUMN %i failed", i);
    }
}

bool CreateChildren(HWND window)
{
    // WS_GROUP on the first button opens the radio group and WS_GROUP on the point's text closes
    // it, so the buttons uncheck one another. Their ids must be consecutive and in the order of
    // ChartSpan, since OnCommand gets the span by subtraction.
    for (int span = 0; span < CHART_SPAN_COUNT; ++span)
        g_Chart.m_SpanButtons[span] =
            CreateChild(window, "button", SPAN_TEXTS[span],
                        BS_AUTORADIOBUTTON | WS_TABSTOP | (span == 0 ? WS_GROUP : 0), IDC_CHART_SPAN_3_MONTHS + span);
    g_Chart.m_Point = CreateChild(window, "static", "", SS_LEFTNOWORDWRAP | WS_GROUP, IDC_CHART_POINT);
    g_Chart.m_Plot = CreateChild(window, PLOT_CLASS_NAME, "", WS_TABSTOP | WS_GROUP, IDC_CHART_PLOT);
    g_Chart.m_Months =
        CreateChild(window, WC_LISTVIEWA, "",
                    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_TABSTOP | WS_GROUP,
                    IDC_CHART_MONTHS, WS_EX_CLIENTEDGE);
    for (HWND button : g_Chart.m_SpanButtons)
        if (!button)
            return false;
    if (!g_Chart.m_Point || !g_Chart.m_Plot || !g_Chart.m_Months)
        return false;
    AddMonthColumns(g_Chart.m_Months);
    return true;
}

LRESULT OnCreate(HWND window)
{
    // Set here because CreateWindowExA has not returned yet, and Refresh below already needs the
    // handle for the caption.
    g_Chart.m_Window = window;
    // Returning -1 makes CreateWindowExA destroy the window and return null, which
    // OpenBalanceChart reports.
    if (!CreateChildren(window))
        return -1;
    // Registered only when the children exist, since a refresh writes to them.
    SetOpenAccountListener(OnOpenAccountChanged);
    Refresh();
    return 0;
}

// The span choice and the point's text in a row at the top, the chart, and the months
// under it in two fifths of the rest.
LRESULT OnSize(int width, int height)
{
    // With these widths x goes 8, 100, 198 and ends at 256. In a window 700 wide the text then
    // starts at 264 and is 428 wide, ending 8 pixels from the edge.
    int x = MARGIN;
    for (int span = 0; span < CHART_SPAN_COUNT; ++span) {
        MoveWindow(g_Chart.m_SpanButtons[span], x, MARGIN, SPAN_WIDTHS[span], TOP_ROW_HEIGHT, TRUE);
        x += SPAN_WIDTHS[span] + MARGIN;
    }
    MoveWindow(g_Chart.m_Point, x + MARGIN, MARGIN + 3, std::max(0, width - x - 2 * MARGIN), TOP_ROW_HEIGHT - 3, TRUE);
    int top = MARGIN + TOP_ROW_HEIGHT + MARGIN;
    // For a height of 500, top is 38, the list gets 462 * 2 / 5 = 184 and the plot 262; the list
    // ends at 492. In a low window the list keeps 100 and the plot shrinks, down to 0.
    int listHeight = std::max(100, (height - top) * 2 / 5);
    int plotHeight = std::max(0, height - top - listHeight - 2 * MARGIN);
    int innerWidth = std::max(0, width - 2 * MARGIN);
    MoveWindow(g_Chart.m_Plot, MARGIN, top, innerWidth, plotHeight, TRUE);
    MoveWindow(g_Chart.m_Months, MARGIN, top + plotHeight + MARGIN, innerWidth, listHeight, TRUE);
    // An inner width of 704 leaves 600 pixels to share among the columns after the first; none
    // gets narrower than MONTH_COLUMN_WIDTH.
    int amountWidth = std::max(MONTH_COLUMN_WIDTH, (innerWidth - MONTH_COLUMN_WIDTH - 24) / (MONTH_TABLE_COLUMNS - 1));
    for (int c = 1; c < MONTH_TABLE_COLUMNS; ++c)
        SendMessageA(g_Chart.m_Months, LVM_SETCOLUMNWIDTH, c, amountWidth);
    return 0;
}

LRESULT OnCommand(HWND window, WPARAM wParam)
{
    int id = LOWORD(wParam);
    if (id >= IDC_CHART_SPAN_3_MONTHS && id < IDC_CHART_SPAN_3_MONTHS + CHART_SPAN_COUNT) {
        // Other notifications from the buttons are ignored; only a click chooses a span.
        if (HIWORD(wParam) == BN_CLICKED)
            ChooseSpan(static_cast<ChartSpan>(id - IDC_CHART_SPAN_3_MONTHS));
        return 0;
    }
    // IsDialogMessageA turns Escape into this command, so Escape closes the window.
    if (id == IDCANCEL)
        DestroyWindow(window);
    else if (id == IDM_CHART_COPY)
        CopyChart(window);
    return 0;
}

LRESULT OnDestroy()
{
    // Removed first, so that no later change of account is reported to a window that is gone.
    SetOpenAccountListener(nullptr);
    // The null m_Window lets OpenBalanceChart make a new window. The child windows need no call
    // here, as the system destroys them with their parent.
    ChartWindowState fresh;
    fresh.m_Keys = g_Chart.m_Keys;
    fresh.m_SpanLoaded = g_Chart.m_SpanLoaded;
    fresh.m_Span = g_Chart.m_Span;
    g_Chart = std::move(fresh);
    return 0;
}

LRESULT OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = MIN_WIDTH;
    info->ptMinTrackSize.y = MIN_HEIGHT;
    return 0;
}

LRESULT HandleFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:        return OnCreate(window);
    case WM_SIZE:          return OnSize(LOWORD(lParam), HIWORD(lParam));
    case WM_COMMAND:       return OnCommand(window, wParam);
    // The frame has no use for the keyboard, so it passes the focus on and the cursor keys work at
    // once.
    case WM_SETFOCUS:      SetFocus(g_Chart.m_Plot); return 0;
    case WM_GETMINMAXINFO: return OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
    case WM_CHART_REFRESH: Refresh(); return 0;
    case WM_DESTROY:       return OnDestroy();
    default:               return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("BalanceChartProc", HandleFrameMessage, window, message, wParam, lParam);
}

bool RegisterChartClasses()
{
    // A class name can be registered only once in a process, so reopening the window must not try
    // again.
    static bool registered = false;
    if (registered)
        return true;
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES};
    // Only logged: if the list view class is really missing, creating the list fails and the
    // window does not open.
    if (!InitCommonControlsEx(&classes))
        LogPrintf("BalanceChart: InitCommonControlsEx failed");
    WNDCLASSA frame = {};
    frame.lpfnWndProc = FrameProc;
    frame.hInstance = g_hInstance;
    frame.hIcon = LoadIconA(g_hInstance, RES_PROGRAM_ICON);
    frame.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // The class takes a system colour as its index plus one in place of a brush.
    frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    frame.lpszClassName = FRAME_CLASS_NAME;
    WNDCLASSA plot = {};
    // Scaling changes the whole chart, so a new width or height has to repaint all of the plot,
    // not just the uncovered strip.
    plot.style = CS_HREDRAW | CS_VREDRAW;
    plot.lpfnWndProc = PlotProc;
    plot.hInstance = g_hInstance;
    plot.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_CROSS));
    plot.lpszClassName = PLOT_CLASS_NAME;
    if (!RegisterClassA(&frame) || !RegisterClassA(&plot)) {
        LogPrintf("BalanceChart: RegisterClass error %lu", GetLastError());
        return false;
    }
    registered = true;
    return true;
}

} // namespace

void OpenBalanceChart(HWND mainWindow)
{
    // There is one chart window at a time: asking again restores it and brings it forward, even if
    // the account has been closed meanwhile.
    if (g_Chart.m_Window) {
        ShowWindow(g_Chart.m_Window, SW_RESTORE);
        SetForegroundWindow(g_Chart.m_Window);
        return;
    }
    if (!g_AccountState.m_IsOpen) {
        ShowMessageBox(mainWindow, "There is no open account.", CHART_CAPTION);
        return;
    }
    // The file is read once per run; after that m_Span in memory is the current choice.
    if (!g_Chart.m_SpanLoaded) {
        g_Chart.m_Span = LoadChartSpan(ChartSettingsPath);
        g_Chart.m_SpanLoaded = true;
    }
    // If the table cannot be loaded the window still opens without shortcuts, and the next opening
    // tries again.
    if (!g_Chart.m_Keys)
        g_Chart.m_Keys = LoadAcceleratorsA(g_hInstance, MAKEINTRESOURCEA(IDR_CHART_ACCELERATORS));
    if (!RegisterChartClasses()) {
        ShowMessageBox(mainWindow, "The balance chart could not be opened.", CHART_CAPTION);
        return;
    }
    RECT over = RememberedRect;
    // Centred over the remembered rectangle: from 100 to 1100, x is (1200 - 720) / 2 = 240. A
    // negative result becomes 0.
    int x = std::max(0L, (over.left + over.right - START_WIDTH) / 2);
    int y = std::max(0L, (over.top + over.bottom - START_HEIGHT) / 2);
    // WM_CREATE is handled inside this call, so the controls and data are in place when it
    // returns. The main window is the owner, so the chart stays above it and is destroyed with it.
    HWND window =
        CreateWindowExA(0, FRAME_CLASS_NAME, CHART_CAPTION, (WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX) | WS_CLIPCHILDREN,
                        x, y, START_WIDTH, START_HEIGHT, mainWindow, nullptr, g_hInstance, nullptr);
    if (!window) {
        LogPrintf("BalanceChart: CreateWindowEx error %lu", GetLastError());
        ShowMessageBox(mainWindow, "The balance chart could not be opened.", CHART_CAPTION);
        return;
    }
    ShowWindow(window, SW_SHOW);
    SetFocus(g_Chart.m_Plot);
}

bool RunChartWindowKeys(MSG& message)
{
    HWND window = g_Chart.m_Window;
    // Messages for other windows, and thread messages without a window, are left to the caller's
    // loop.
    if (!window || !message.hwnd || (message.hwnd != window && !IsChild(window, message.hwnd)))
        return false;
    // Shortcuts come before the dialog keys, so that IsDialogMessageA cannot use up a key that
    // belongs to one. True tells the caller not to dispatch the message again.
    if (g_Chart.m_Keys && TranslateAcceleratorA(window, g_Chart.m_Keys, &message))
        return true;
    // This gives an ordinary window the Tab, arrow and Escape handling of a dialog.
    return IsDialogMessageA(window, &message) != FALSE;
}
