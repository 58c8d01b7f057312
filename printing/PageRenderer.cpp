#include "printing/PageRenderer.h"

#include "diag/Log.h"
#include "ui/SavedDc.h"

#include <algorithm>
#include <string>

namespace {

// Both tables are indexed by PrintFont, like m_Fonts, so their entries must follow the order of
// that enum.
const int FONT_POINTS[PRINT_FONT_COUNT] = {PRINT_TITLE_POINTS, PRINT_BODY_POINTS, PRINT_BODY_POINTS};
const int FONT_WEIGHTS[PRINT_FONT_COUNT] = {FW_BOLD, FW_NORMAL, FW_BOLD};

// Texts of the program are in the system code page; they are drawn as UTF-16.
std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    // The first call only asks for the length. As the text's size is passed explicitly, no NUL is
    // counted. A failed conversion gives 0 and so an empty string.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(0, length)), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

} // namespace

PrintFonts::PrintFonts(int dpiY)
{
    for (int f = 0; f < PRINT_FONT_COUNT; ++f) {
        // A negative height asks for the character height without internal leading, which is how
        // point sizes are meant. For example, 10 points at 600 dpi give MulDiv(10, 600, 72) = 83,
        // passed as -83.
        m_Fonts[f] = CreateFontW(-MulDiv(FONT_POINTS[f], dpiY, 72), 0, 0, 0, FONT_WEIGHTS[f], FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_SWISS, L"Arial");
        if (!m_Fonts[f])
            LogPrintf("PrintFonts: CreateFont %i failed, error %lu", f, GetLastError());
    }
}

PrintFonts::~PrintFonts()
{
    for (HFONT font : m_Fonts) {
        if (font)
            DeleteObject(font);
    }
}

bool PrintFonts::IsComplete() const
{
    return std::all_of(std::begin(m_Fonts), std::end(m_Fonts), [](HFONT font) { return font != nullptr; });
}

void MeasurePrintFonts(HDC dc, const PrintFonts& fonts, PageGeometry& geometry)
{
    HGDIOBJ previous = GetCurrentObject(dc, OBJ_FONT);
    TEXTMETRICW metrics = {};
    SelectObject(dc, fonts.Get(PRINT_FONT_BODY));
    if (GetTextMetricsW(dc, &metrics)) {
        geometry.m_LineHeight = metrics.tmHeight + metrics.tmExternalLeading;
        geometry.m_AverageCharWidth = metrics.tmAveCharWidth;
    }
    SelectObject(dc, fonts.Get(PRINT_FONT_BOLD));
    if (GetTextMetricsW(dc, &metrics))
        geometry.m_LineHeight =
            std::max(geometry.m_LineHeight, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
    SelectObject(dc, fonts.Get(PRINT_FONT_TITLE));
    if (GetTextMetricsW(dc, &metrics))
        geometry.m_TitleLineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    SelectObject(dc, previous);
    // Without metrics, what a 10-point line needs on paper.
    if (geometry.m_LineHeight <= 0)
        geometry.m_LineHeight = MulDiv(12, geometry.m_DpiY, 72);
    if (geometry.m_TitleLineHeight <= 0)
        geometry.m_TitleLineHeight = MulDiv(15, geometry.m_DpiY, 72);
    if (geometry.m_AverageCharWidth <= 0)
        geometry.m_AverageCharWidth = MulDiv(5, geometry.m_DpiX, 72);
}

PageGeometry ReadPrinterGeometry(HDC printerDc)
{
    PageGeometry geometry;
    geometry.m_Width = GetDeviceCaps(printerDc, HORZRES);
    geometry.m_Height = GetDeviceCaps(printerDc, VERTRES);
    geometry.m_DpiX = GetDeviceCaps(printerDc, LOGPIXELSX);
    geometry.m_DpiY = GetDeviceCaps(printerDc, LOGPIXELSY);
    geometry.m_OffsetX = GetDeviceCaps(printerDc, PHYSICALOFFSETX);
    geometry.m_OffsetY = GetDeviceCaps(printerDc, PHYSICALOFFSETY);
    // The resolution must be filled in before this point: the font sizes and the fallback measures
    // both depend on it.
    PrintFonts fonts(geometry.m_DpiY);
    MeasurePrintFonts(printerDc, fonts, geometry);
    return geometry;
}

TextMeasure DeviceTextMeasure(HDC dc, const PrintFonts& fonts)
{
    return [dc, &fonts](PrintFont font, const std::string& text) {
        const std::wstring wide = Wide(text);
        HGDIOBJ previous = SelectObject(dc, fonts.Get(font));
        // Stays zero if the measuring call fails, so such a text counts as having no width.
        SIZE size = {};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        SelectObject(dc, previous);
        return static_cast<int>(size.cx);
    };
}

bool RenderPage(HDC dc, const PrintPage& page, const PageGeometry& geometry)
{
    PrintFonts fonts(geometry.m_DpiY);
    if (!fonts.IsComplete())
        return false;
    // Declared after fonts and therefore destroyed first: the DC gets its old font back before
    // PrintFonts deletes the ones used here. Swapping the two declarations would delete a font
    // that is still selected.
    SavedDc saved(dc);
    SetMapMode(dc, MM_TEXT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));

    bool drawn = true;
    for (const PrintText& text : page.m_Texts) {
        SelectObject(dc, fonts.Get(text.m_Font));
        // With TA_RIGHT, m_X is the right edge of the text instead of its left one. TA_NOUPDATECP
        // makes each text use its own coordinates, not the DC's current position.
        SetTextAlign(dc, TA_TOP | TA_NOUPDATECP | (text.m_Align == PRINT_ALIGN_RIGHT ? TA_RIGHT : TA_LEFT));
        const std::wstring wide = Wide(text.m_Text);
        if (!ExtTextOutW(dc, text.m_X, text.m_Y, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()), nullptr)) {
            LogPrintf("RenderPage: ExtTextOut failed, error %lu", GetLastError());
            // The remaining texts and rules are still drawn; the caller learns of the failure from
            // the result.
            drawn = false;
        }
    }
    // About 1/150 inch: 4 pixels at 600 dpi. At 96 dpi the division gives 0, and the minimum of 1
    // keeps the rule visible.
    const int thickness = std::max(1, geometry.m_DpiY / 150);
    HBRUSH ink = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const PrintRule& rule : page.m_Rules) {
        // FillRect leaves out the right and bottom edges, so the rule is exactly thickness pixels
        // high, growing downwards from m_Y.
        RECT line = {rule.m_Left, rule.m_Y, rule.m_Right, rule.m_Y + thickness};
        FillRect(dc, &line, ink);
    }
    return drawn;
}
