// The page renderer on an enhanced metafile (what it draws, where and in which order, in
// fonts sized for the page's resolution) and on a bitmap (the ink lands where the layout
// puts it).
#include "printing/PageRenderer.h"
#include "printing/PrintingTestSupport.h"

#include "transactions/Amount.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A4 at 300 dpi with 48-pixel lines and 20 pixels a character, as in the layout tests, so
// that the pages break where they are worked out by hand: 62 transactions on page 1.
PageGeometry HandA4()
{
    PageGeometry g;
    g.m_Width = 2479;
    g.m_Height = 3508;
    g.m_DpiX = g.m_DpiY = 300;
    g.m_LineHeight = 48;
    g.m_TitleLineHeight = 58;
    g.m_AverageCharWidth = 20;
    return g;
}

int HandMeasure(PrintFont font, const std::string& text)
{
    // Width depends on the length alone, so line and column positions can be computed by hand:
    // "Household" is 9 * 30 = 270 pixels in the title font and 180 in the others.
    return (font == PRINT_FONT_TITLE ? 30 : 20) * static_cast<int>(text.size());
}

// One text record of the metafile: its reference point in the page's coordinates and the alignment
// mode in force when it was drawn.
struct DrawnText {
    std::string m_Text;
    int m_X;
    int m_Y;
    UINT m_Align;
};

struct DrawnFont {
    LONG m_Height;
    LONG m_Weight;
    std::wstring m_Face;
};

// What RecordPage collects. Both vectors keep the order of the metafile records, which is what
// lets the tests check drawing order by index.
struct Recording {
    std::vector<DrawnText> m_Texts;
    std::vector<DrawnFont> m_Fonts;
    int m_Rectangles = 0;
};

// Cuts each UTF-16 unit to its low byte, which is exact for the ASCII texts these tests print;
// other characters would be mangled.
std::string Narrow(const wchar_t* text, size_t length)
{
    std::string narrow;
    for (size_t i = 0; i < length; ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

// Draws the page into an enhanced metafile and reads its records back.
Recording RecordPage(const PrintPage& page, const PageGeometry& geometry)
{
    Recording recording;
    // With no reference device the metafile is tied to the screen, and with no file name it stays
    // in memory. The page's 300 dpi therefore reaches the renderer through the geometry, not
    // through this device context.
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(dc);
    EXPECT_TRUE(RenderPage(dc, page, geometry));
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    // The first call, without a buffer, returns the size in bytes; the second copies the records,
    // so the metafile can be deleted before they are parsed.
    const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
    std::vector<BYTE> bytes(size);
    GetEnhMetaFileBits(metafile, size, bytes.data());
    DeleteEnhMetaFile(metafile);

    // Text records don't carry the alignment bits set by SetTextAlign, so the last mode set is
    // tracked here. Zero is the default of a new device context, TA_LEFT with TA_TOP.
    UINT align = 0;
    for (size_t at = 0; at + sizeof(EMR) <= bytes.size();) {
        const EMR* record = reinterpret_cast<const EMR*>(&bytes[at]);
        // A record of size zero would leave the position unchanged and the loop would never end.
        if (record->nSize == 0)
            break;
        switch (record->iType) {
        case EMR_SETTEXTALIGN: align = reinterpret_cast<const EMRSETTEXTALIGN*>(record)->iMode; break;
        case EMR_EXTTEXTOUTW:  {
            const EMREXTTEXTOUTW* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
            // offString counts from the start of the record, not of the text structure, so it is
            // added to the record's own offset.
            const wchar_t* chars = reinterpret_cast<const wchar_t*>(&bytes[at + text->emrtext.offString]);
            recording.m_Texts.push_back(DrawnText{Narrow(chars, text->emrtext.nChars), text->emrtext.ptlReference.x,
                                                  text->emrtext.ptlReference.y, align});
            break;
        }
        case EMR_EXTCREATEFONTINDIRECTW: {
            const LOGFONTW& font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record)->elfw.elfLogFont;
            recording.m_Fonts.push_back(DrawnFont{font.lfHeight, font.lfWeight, font.lfFaceName});
            break;
        }
        // A filled bar can be recorded in several ways, depending on the GDI call behind it, so
        // these kinds are counted alike as rectangles.
        case EMR_FILLRGN:
        case EMR_BITBLT:
        case EMR_STRETCHDIBITS:
        case EMR_RECTANGLE:     ++recording.m_Rectangles; break;
        default:                break;
        }
        // Records vary in length; nSize covers the header and any data after it, such as the
        // characters of a text.
        at += record->nSize;
    }
    return recording;
}

std::vector<std::string> Texts(const Recording& recording)
{
    std::vector<std::string> texts;
    for (const DrawnText& t : recording.m_Texts)
        texts.push_back(t.m_Text);
    return texts;
}

class PageRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppendChecks(m_List, 70);
        m_Document = LayOutPages(HouseholdRequest(m_List), HandA4(), HandMeasure);
        // Of 70 checks 62 go on page 1 and 8 on page 2. A fatal failure here keeps the test bodies
        // from indexing a page that isn't there.
        ASSERT_EQ(m_Document.m_Pages.size(), 2u);
    }

    TransactionList m_List;
    PrintDocument m_Document;
};

TEST_F(PageRendererTest, DrawsTheSecondPageTextByTextInReadingOrder)
{
    const Recording recording = RecordPage(m_Document.m_Pages[1], HandA4());

    // Four texts of page heading, then seven column headings.
    std::vector<std::string> expected = {"Household", "Page 2 of 2", "All transactions", "Printed 12/31/09", "R",
                                         "Date",      "Num",         "Description",      "Payment",          "Deposit",
                                         "Balance"};
    // Checks 63 to 70, dated 5 to 12 March, 12.50 each.
    const char* balances[] = {"-787.50", "-800.00", "-812.50", "-825.00", "-837.50", "-850.00", "-862.50", "-875.00"};
    // A row gives four texts, as the empty cells draw nothing. The balance runs on from page 1:
    // check 63 brings it to 63 * -12.50 = -787.50.
    for (int i = 63; i <= 70; ++i) {
        char date[16];
        char name[16];
        std::snprintf(date, sizeof date, "03/%02d/09", i - 58);
        std::snprintf(name, sizeof name, "Check %04d", i);
        expected.insert(expected.end(), {date, name, "12.50", balances[i - 63]});
    }
    // The totals cover the whole document, 70 * 12.50 = 875.00, not the 100.00 of the eight rows
    // on this page.
    expected.insert(expected.end(), {"Total payments and deposits", "875.00", "0.00", "Ending balance", "-875.00"});
    EXPECT_EQ(Texts(recording), expected);
    EXPECT_EQ(recording.m_Rectangles, 2) << "the rules under the headings and above the totals";
}

TEST_F(PageRendererTest, DrawsTheFirstPageAtTheLaidOutPlacesWithTheirAlignment)
{
    const PrintPage& page = m_Document.m_Pages[0];
    const Recording recording = RecordPage(page, HandA4());

    const std::vector<std::string> texts = Texts(recording);
    // 4 heading texts, 7 column headings and 62 rows of 4 make 259. Checked fatally, since the
    // iterators below rely on it.
    ASSERT_EQ(texts.size(), 4u + 7u + 62u * 4u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 2),
              (std::vector<std::string>{"Household", "Page 1 of 2"}));
    // Index 11 is the first text after the 4 + 7 headings.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 11, texts.begin() + 15),
              (std::vector<std::string>{"01/02/09", "Check 0001", "12.50", "-12.50"}));
    // The page ends with the row of check 62, at 62 * -12.50 = -775.00, so no totals are drawn
    // before the last page.
    EXPECT_EQ(std::vector<std::string>(texts.end() - 4, texts.end()),
              (std::vector<std::string>{"03/04/09", "Check 0062", "12.50", "-775.00"}));

    ASSERT_EQ(recording.m_Texts.size(), page.m_Texts.size());
    for (size_t i = 0; i < page.m_Texts.size(); ++i) {
        const DrawnText& drawn = recording.m_Texts[i];
        const PrintText& laidOut = page.m_Texts[i];
        EXPECT_EQ(drawn.m_X, laidOut.m_X) << drawn.m_Text;
        EXPECT_EQ(drawn.m_Y, laidOut.m_Y) << drawn.m_Text;
        // TA_CENTER includes the bit of TA_RIGHT, so both are masked in to tell right-aligned text
        // from centred.
        EXPECT_EQ(drawn.m_Align & (TA_RIGHT | TA_CENTER), laidOut.m_Align == PRINT_ALIGN_RIGHT ? TA_RIGHT : TA_LEFT)
            << drawn.m_Text;
        EXPECT_EQ(drawn.m_Align & TA_BASELINE, static_cast<UINT>(TA_TOP)) << drawn.m_Text;
    }
    // The balance of the first check ends at the right margin, half an inch in.
    EXPECT_EQ(recording.m_Texts[14].m_X, 2479 - 150);
}

TEST_F(PageRendererTest, FontsAreSizedForTheResolutionOfThePageNotTheScreen)
{
    const Recording recording = RecordPage(m_Document.m_Pages[1], HandA4());
    // Fonts appear in the order they are recorded: bold title, normal, bold.
    ASSERT_EQ(recording.m_Fonts.size(), 3u);
    // 12 points at 300 dpi are 50 pixels, 10 points 41.7, rounded to 42.
    EXPECT_EQ(recording.m_Fonts[0].m_Height, -50);
    EXPECT_EQ(recording.m_Fonts[0].m_Weight, FW_BOLD);
    EXPECT_EQ(recording.m_Fonts[1].m_Height, -42);
    EXPECT_EQ(recording.m_Fonts[1].m_Weight, FW_NORMAL);
    EXPECT_EQ(recording.m_Fonts[2].m_Height, -42);
    EXPECT_EQ(recording.m_Fonts[2].m_Weight, FW_BOLD);
    for (const DrawnFont& font : recording.m_Fonts)
        EXPECT_EQ(font.m_Face, L"Arial");

    // Just the resolution changes; the page keeps its 300-dpi layout, as font heights alone are
    // compared. 12 points become 12 * 600 / 72 = 100 pixels, and 10 points 83.3, rounded to 83.
    PageGeometry at600 = HandA4();
    at600.m_DpiX = at600.m_DpiY = 600;
    const Recording fine = RecordPage(m_Document.m_Pages[1], at600);
    ASSERT_EQ(fine.m_Fonts.size(), 3u);
    EXPECT_EQ(fine.m_Fonts[0].m_Height, -100);
    EXPECT_EQ(fine.m_Fonts[1].m_Height, -83);
}

// A page drawn into a white 150-dpi bitmap of A4, laid out with the fonts measured there.
TEST(PageRendererBitmapTest, InkLandsWhereTheLayoutPutsItAndNowhereInTheMargins)
{
    PageGeometry geometry;
    geometry.m_Width = 1240;
    geometry.m_Height = 1754;
    geometry.m_DpiX = geometry.m_DpiY = 150;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = geometry.m_Width;
    // A negative height makes the rows run from the top down, so pixel (x, y) is at y * width + x.
    info.bmiHeader.biHeight = -geometry.m_Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(bitmap);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    RECT all = {0, 0, geometry.m_Width, geometry.m_Height};
    // A new DIB section is all zeros, which is black and would count as ink everywhere.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    PrintFonts fonts(geometry.m_DpiY);
    ASSERT_TRUE(fonts.IsComplete());
    // Fills in the line heights and character width left unset above, so it has to come before
    // LayOutPages.
    MeasurePrintFonts(dc, fonts, geometry);
    // 10 points at 150 dpi are 21 pixels of character height; a line is a little more.
    EXPECT_GE(geometry.m_LineHeight, 21);
    EXPECT_LE(geometry.m_LineHeight, 30);
    EXPECT_GT(geometry.m_TitleLineHeight, geometry.m_LineHeight);
    EXPECT_GT(geometry.m_AverageCharWidth, 0);

    TransactionList list;
    AppendChecks(list, 30);
    const PrintDocument document = LayOutPages(HouseholdRequest(list), geometry, DeviceTextMeasure(dc, fonts));
    ASSERT_EQ(document.m_Pages.size(), 1u);
    const PrintPage& page = document.m_Pages[0];
    ASSERT_TRUE(RenderPage(dc, page, geometry));
    // GDI may batch drawing calls; they must be finished before the bitmap's memory is read
    // directly.
    GdiFlush();

    const uint32_t* pixels = static_cast<const uint32_t*>(bits);
    // The top byte of a 32-bit pixel holds no colour and is masked off. Anything not pure white is
    // ink, including the grey edges of smoothed letters.
    auto isInk = [&](int x, int y) { return (pixels[y * geometry.m_Width + x] & 0xFFFFFF) != 0xFFFFFF; };

    // The margins, 75 pixels on every side, stay white.
    int marginInk = 0;
    for (int y = 0; y < geometry.m_Height; ++y) {
        for (int x = 0; x < geometry.m_Width; ++x) {
            // 1240 - 75 = 1165, so ink may lie in columns 75 to 1164.
            const bool inMargin = x < 75 || x >= geometry.m_Width - 75 || y < 75 || y >= geometry.m_Height - 75;
            marginInk += inMargin && isInk(x, y);
        }
    }
    EXPECT_EQ(marginInk, 0);

    // The rule under the headings runs black from margin to margin.
    const PrintRule& rule = page.m_Rules[0];
    for (int x = rule.m_Left; x < rule.m_Right; ++x)
        ASSERT_EQ(pixels[rule.m_Y * geometry.m_Width + x] & 0xFFFFFF, 0u) << "x " << x;

    // Each text leaves ink inside the box the layout gave it.
    const TextMeasure measure = DeviceTextMeasure(dc, fonts);
    for (const PrintText& text : page.m_Texts) {
        const int width = measure(text.m_Font, text.m_Text);
        // For right-aligned text m_X is the right edge: 60 pixels wide at 1165, it covers columns
        // 1105 to 1164.
        const int left = text.m_Align == PRINT_ALIGN_LEFT ? text.m_X : text.m_X - width;
        int ink = 0;
        for (int y = text.m_Y; y < text.m_Y + geometry.m_LineHeight; ++y)
            for (int x = left; x < left + width; ++x)
                ink += isInk(x, y);
        EXPECT_GT(ink, 10) << text.m_Text;
    }

    // A bitmap can't be deleted while selected into a device context, so the former one goes back
    // first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace
