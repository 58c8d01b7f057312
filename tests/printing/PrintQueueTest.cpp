// Printing through a real print queue: print-queue-test.sh runs this program twice, first
// with no print server (the NoPrinter tests), then with its private CUPS server whose PDF
// queue is the default (the PrintQueue tests), and reads the PDF back afterwards.
#include "printing/PageRenderer.h"
#include "printing/PrintLoop.h"
#include "printing/PrintingDialog.h"
#include "printing/PrintingTestSupport.h"

#include "gui/GuiDriver.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(NoPrinterTest, TheDefaultPrinterIsReportedMissing)
{
    EXPECT_EQ(FindDefaultPrinter(nullptr), DEFAULT_PRINTER_NONE);
    HDC dc = nullptr;
    EXPECT_EQ(FindDefaultPrinter(&dc), DEFAULT_PRINTER_NONE);
    EXPECT_FALSE(dc);
}

// Lays out count checks for the default printer and prints them under the document name,
// with the Printing dialog up; returns the outcome of the print loop.
int PrintChecks(int count, const char* documentName, size_t expectedPages)
{
    int outcome = -1;
    UiThread::Get().Run([&] {
        HDC dc = nullptr;
        ASSERT_EQ(FindDefaultPrinter(&dc), DEFAULT_PRINTER_FOUND);
        ASSERT_TRUE(dc);
        const PageGeometry geometry = ReadPrinterGeometry(dc);
        std::printf("printer: %d x %d at %d x %d dpi, offset %d, %d; lines %d, title %d\n", geometry.m_Width,
                    geometry.m_Height, geometry.m_DpiX, geometry.m_DpiY, geometry.m_OffsetX, geometry.m_OffsetY,
                    geometry.m_LineHeight, geometry.m_TitleLineHeight);
        EXPECT_EQ(geometry.m_Width, 2479) << "A4 at 300 dpi";
        EXPECT_EQ(geometry.m_Height, 3508);
        EXPECT_EQ(geometry.m_DpiY, 300);

        TransactionList list;
        AppendChecks(list, count);
        PrintDocument document;
        {
            PrintFonts fonts(geometry.m_DpiY);
            document = LayOutPages(HouseholdRequest(list), geometry, DeviceTextMeasure(dc, fonts));
        }
        EXPECT_EQ(document.m_Pages.size(), expectedPages);

        HWND dialog = ShowPrintingDialog(g_hWnd);
        outcome = PrintPages(dc, documentName, document, geometry, dialog);
        ClosePrintingDialog(dialog);
        DeleteDC(dc);
    });
    return outcome;
}

// 80 checks fill page 1 and go on to page 2 at any line height from 42 to 74 pixels.
TEST(PrintQueueTest, TwoPagesOfTheRegisterGoToTheQueue)
{
    EXPECT_EQ(PrintChecks(80, "Tillora print test", 2u), PRINT_DONE);
}

int EndPageThenCancel(HDC dc)
{
    const int result = EndPage(dc);
    if (HWND dialog = FindWindowA(nullptr, "Printing"))
        gui::ClickButton(GetDlgItem(dialog, IDCANCEL));
    return result;
}

TEST(PrintQueueTest, CancelAfterTheFirstPageSendsNothing)
{
    SpoolerHooks hooks;
    hooks.endPage = EndPageThenCancel;
    SetSpoolerHooks(hooks);
    EXPECT_EQ(PrintChecks(200, "Tillora cancel test", 4u), PRINT_CANCELLED);
    SetSpoolerHooks(SpoolerHooks());
}

} // namespace
