// Draws a laid-out page of the printout on any device context: a printer, an enhanced
// metafile or a bitmap. Sizes come from the page geometry passed in, never from the DC,
// since a memory DC reports the screen's resolution whatever it stands for.
#pragma once

#include <windows.h>

#include "printing/PrintLayout.h"

// The printout's fonts for a device of dpiY pixels an inch vertically: "Arial" of
// -MulDiv(points, dpiY, 72) pixels.
class PrintFonts {
public:
    explicit PrintFonts(int dpiY);
    ~PrintFonts();
    PrintFonts(const PrintFonts&) = delete;
    PrintFonts& operator=(const PrintFonts&) = delete;

    HFONT Get(PrintFont font) const { return m_Fonts[font]; }
    // False when a font could not be created.
    bool IsComplete() const;

private:
    HFONT m_Fonts[PRINT_FONT_COUNT] = {};
};

// The printable area and resolution of a printer (GetDeviceCaps: HORZRES, VERTRES,
// LOGPIXELSX/Y, PHYSICALOFFSETX/Y) with the fonts measured on it.
PageGeometry ReadPrinterGeometry(HDC printerDc);

// Fills the line heights and the average character width of geometry from the fonts as
// measured on dc; the other members must already be set.
void MeasurePrintFonts(HDC dc, const PrintFonts& fonts, PageGeometry& geometry);

// Measures texts on dc in the fonts given; both must outlive the measure.
TextMeasure DeviceTextMeasure(HDC dc, const PrintFonts& fonts);

// Draws one page; returns false when the fonts could not be made or a text could not be
// drawn. Leaves the DC's selected objects and text settings as they were.
bool RenderPage(HDC dc, const PrintPage& page, const PageGeometry& geometry);
