// The Printing dialog and the print loop, with the spooler's calls recorded and failed one
// after the other, the Cancel button pressed between pages, and the two messages the
// command shows.
#include "printing/PrintLoop.h"
#include "printing/PrintingDialog.h"
#include "printing/PrintingTestSupport.h"

#include "gui/GuiDriver.h"
#include "resources/ResourceIds.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The spooler calls in the order they arrived. This and the globals below carry the state because
// the hooks are plain functions and can hold none of their own.
std::vector<std::string> g_Calls;
// Zero-based index into g_Calls of the call to refuse; -1 matches none. With 2, StartDoc and
// StartPage succeed and the first EndPage fails.
int g_FailingCall = -1;
// Run after the recorded EndPage of this page (1-based), as the user acting meanwhile.
int g_ActAfterPage = 0;
void (*g_Act)() = nullptr;
// Set by Print before printing starts, so that the acts can find the Cancel button. It keeps the
// old handle after the dialog has closed.
HWND g_Dialog = nullptr;

// Records a call; true when it is the one to fail.
bool Record(const std::string& call)
{
    // The push comes first, so size() - 1 is the index of this very call.
    g_Calls.push_back(call);
    return static_cast<int>(g_Calls.size()) - 1 == g_FailingCall;
}

// The document name goes into the record, so comparing the calls checks it too. StartDoc reports
// success with a value above zero.
int FakeStartDoc(HDC, const DOCINFOA* info)
{
    return Record(std::string("StartDoc ") + info->lpszDocName) ? SP_ERROR : 7;
}

int FakeStartPage(HDC)
{
    return Record("StartPage") ? SP_ERROR : 1;
}

int FakeEndPage(HDC)
{
    // Recorded before the count, so the page being ended is included: the first EndPage gives 1.
    const bool fail = Record("EndPage");
    int pages = 0;
    for (const std::string& call : g_Calls)
        pages += call == "EndPage";
    // Equality makes the act run once in a job instead of after each later page as well. It runs
    // before the result is returned, so the print loop is still waiting for this EndPage.
    if (g_Act && pages == g_ActAfterPage)
        g_Act();
    return fail ? SP_ERROR : 1;
}

int FakeEndDoc(HDC)
{
    return Record("EndDoc") ? SP_ERROR : 1;
}

// Does not go through Record, so an abort shows up in the calls but is never the one refused.
int FakeAbortDoc(HDC)
{
    g_Calls.push_back("AbortDoc");
    return 1;
}

void ClickCancel()
{
    gui::ClickButton(GetDlgItem(g_Dialog, IDCANCEL));
}

void PressEscape()
{
    gui::PressKey(GetDlgItem(g_Dialog, IDCANCEL), VK_ESCAPE);
}

// PostQuitMessage acts on the calling thread's queue, so this relies on the hooks running on the
// user-interface thread.
void AskToQuit()
{
    PostQuitMessage(3);
}

std::string ControlText(HWND dialog, int id)
{
    return gui::WindowText(GetDlgItem(dialog, id));
}

class PrintLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first use starts the thread and creates the window behind g_hWnd, which owns the
        // dialog.
        UiThread::Get();
        g_Calls.clear();
        g_FailingCall = -1;
        g_Act = nullptr;
        g_ActAfterPage = 0;
        SpoolerHooks hooks;
        hooks.startDoc = FakeStartDoc;
        hooks.startPage = FakeStartPage;
        hooks.endPage = FakeEndPage;
        hooks.endDoc = FakeEndDoc;
        hooks.abortDoc = FakeAbortDoc;
        SetSpoolerHooks(hooks);

        AppendChecks(m_List, 70);
        // A4 at 150 dpi: 210 mm / 25.4 * 150 gives 1240, and 297 mm gives 1754.
        m_Geometry.m_Width = 1240;
        m_Geometry.m_Height = 1754;
        m_Geometry.m_DpiX = m_Geometry.m_DpiY = 150;
        m_Geometry.m_LineHeight = 48;
        m_Geometry.m_TitleLineHeight = 58;
        m_Geometry.m_AverageCharWidth = 10;
        // Ten pixels a character in either font, so the layout does not depend on the fonts
        // installed: "Check 0001" measures 100.
        m_Document = LayOutPages(HouseholdRequest(m_List), m_Geometry,
                                 [](PrintFont, const std::string& text) { return 10 * static_cast<int>(text.size()); });
        // ALL_CALLS and the progress texts count on three pages; a fatal failure in SetUp keeps
        // the test body from running.
        ASSERT_EQ(m_Document.m_Pages.size(), 3u);
    }
    void TearDown() override { SetSpoolerHooks(SpoolerHooks()); }

    // Prints on the user-interface thread with the Printing dialog up, as the command does;
    // leaves the dialog's last "page n of m" in m_Progress.
    int Print()
    {
        int outcome = -1;
        // The dialog belongs to the thread that creates it, so it is shown, used and closed within
        // one piece of work. The locals are captured by reference and read straight afterwards,
        // which needs the work to have ended by then.
        UiThread::Get().Run([&] {
            g_Dialog = ShowPrintingDialog(g_hWnd);
            HDC dc = CreateCompatibleDC(nullptr);
            outcome = PrintPages(dc, "Household register", m_Document, m_Geometry, g_Dialog);
            DeleteDC(dc);
            // Read before the dialog closes, since its controls go with it.
            m_Progress = ControlText(g_Dialog, IDC_PRINTING_DOCUMENT);
            MSG quit;
            // Takes the WM_QUIT out of the queue as well as noting it. Left there, it would make
            // GetMessageA in UiThread::Main return 0 and end the thread that later tests share.
            m_QuitWasKept = PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
            ClosePrintingDialog(g_Dialog);
        });
        return outcome;
    }

    TransactionList m_List;
    PageGeometry m_Geometry;
    PrintDocument m_Document;
    std::string m_Progress;
    bool m_QuitWasKept = false;
};

// An entry's index is the g_FailingCall that refuses it. Three pages give 1 + 3 * 2 + 1 = 8
// entries.
const std::vector<std::string> ALL_CALLS = {
    "StartDoc Household register", "StartPage", "EndPage", "StartPage", "EndPage", "StartPage", "EndPage", "EndDoc"};

TEST_F(PrintLoopTest, SendsEveryPageBetweenStartDocAndEndDoc)
{
    EXPECT_EQ(Print(), PRINT_DONE);
    EXPECT_EQ(g_Calls, ALL_CALLS);
    EXPECT_EQ(m_Progress, "page 3 of 3");
    EXPECT_TRUE(IsWindowEnabled(g_hWnd));
}

TEST_F(PrintLoopTest, EachRefusedSpoolerCallAbortsTheJobAndIsReportedAsAFailure)
{
    for (int failing = 0; failing < static_cast<int>(ALL_CALLS.size()); ++failing) {
        SCOPED_TRACE("failing " + ALL_CALLS[failing]);
        // Print does not clear the record, and g_FailingCall counts from its start.
        g_Calls.clear();
        g_FailingCall = failing;
        EXPECT_EQ(Print(), PRINT_FAILED);
        // The refused call is itself recorded, hence the + 1: failing == 2 expects StartDoc,
        // StartPage, EndPage and then AbortDoc.
        std::vector<std::string> expected(ALL_CALLS.begin(), ALL_CALLS.begin() + failing + 1);
        // With StartDoc refused there is no job to abort. A refused EndDoc still expects the
        // abort.
        if (failing > 0)
            expected.push_back("AbortDoc");
        EXPECT_EQ(g_Calls, expected);
    }
}

// The "Page n of m" headings drawn into an enhanced metafile, in the order drawn.
int CALLBACK CollectPageHeading(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM headings)
{
    if (record->iType == EMR_EXTTEXTOUTW) {
        const EMREXTTEXTOUTW* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        // offString counts bytes from the start of the record, so the addition is done on a BYTE
        // pointer. The text need not end in a zero; nChars bounds it.
        const wchar_t* chars =
            reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) + text->emrtext.offString);
        std::string narrow;
        for (DWORD i = 0; i < text->emrtext.nChars; ++i)
            narrow += static_cast<char>(chars[i]);
        if (narrow.compare(0, 5, "Page ") == 0)
            reinterpret_cast<std::vector<std::string>*>(headings)->push_back(narrow);
    }
    // Returning zero would stop the enumeration at this record.
    return 1;
}

// A printer that cannot make copies leaves them to the program: each copy whole when
// collated, else each page as many times as there are copies, all in one job.
TEST_F(PrintLoopTest, CopiesLeftToTheProgramAreSentInOneJobCollatedOrPageByPage)
{
    const std::vector<std::string> collated = {"Page 1 of 3", "Page 2 of 3", "Page 3 of 3",
                                               "Page 1 of 3", "Page 2 of 3", "Page 3 of 3"};
    const std::vector<std::string> uncollated = {"Page 1 of 3", "Page 1 of 3", "Page 2 of 3",
                                                 "Page 2 of 3", "Page 3 of 3", "Page 3 of 3"};
    // Two copies of three pages make six sheets in either order, so the spooler calls are the same
    // for both. Only the headings tell collated from uncollated.
    std::vector<std::string> calls = {"StartDoc Household register"};
    for (int sheet = 0; sheet < 6; ++sheet) {
        calls.push_back("StartPage");
        calls.push_back("EndPage");
    }
    calls.push_back("EndDoc");
    for (bool collate : {true, false}) {
        SCOPED_TRACE(collate ? "collated" : "not collated");
        g_Calls.clear();
        int outcome = -1;
        std::vector<std::string> headings;
        UiThread::Get().Run([&] {
            // Without a file name the metafile is kept in memory. It records the drawing, which
            // lets the headings be read back in order. CloseEnhMetaFile ends this device context,
            // so there is no DeleteDC.
            HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
            outcome = PrintPages(dc, "Household register", m_Document, m_Geometry, nullptr, 2, collate);
            HENHMETAFILE metafile = CloseEnhMetaFile(dc);
            EnumEnhMetaFile(nullptr, metafile, CollectPageHeading, &headings, nullptr);
            DeleteEnhMetaFile(metafile);
        });
        EXPECT_EQ(outcome, PRINT_DONE);
        EXPECT_EQ(g_Calls, calls);
        EXPECT_EQ(headings, collate ? collated : uncollated);
    }
}

// One way to stop a job: m_Act runs after page m_AfterPage, counted from 1, and the remaining
// members are what Print must leave behind.
struct CancelCase {
    const char* m_Name;
    void (*m_Act)();
    int m_AfterPage;
    std::vector<std::string> m_Calls;
    const char* m_Progress;
    bool m_QuitKept;
};

// GoogleTest finds this by the argument's type when it prints a parameter, so it must stay in the
// namespace of CancelCase.
void PrintTo(const CancelCase& c, std::ostream* os)
{
    *os << c.m_Name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from PrintLoopTest.
class PrintLoopCancelTest : public PrintLoopTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(PrintLoopCancelTest, StopsAfterTheCurrentPageAndPrintsNothingFurther)
{
    const CancelCase& c = GetParam();
    g_Act = c.m_Act;
    g_ActAfterPage = c.m_AfterPage;
    EXPECT_EQ(Print(), PRINT_CANCELLED);
    EXPECT_EQ(g_Calls, c.m_Calls);
    EXPECT_EQ(m_Progress, c.m_Progress);
    EXPECT_EQ(m_QuitWasKept, c.m_QuitKept) << "a request to quit is left for the main loop";
}

// A cancel after page 3 still counts, although every page has been sent: the job ends with
// AbortDoc in place of EndDoc. The names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ways, PrintLoopCancelTest,
    ::testing::Values(CancelCase{"CancelAfterPage1",
                                 ClickCancel,
                                 1,
                                 {"StartDoc Household register", "StartPage", "EndPage", "AbortDoc"},
                                 "page 1 of 3",
                                 false},
                      CancelCase{
                          "EscapeAfterPage2",
                          PressEscape,
                          2,
                          {"StartDoc Household register", "StartPage", "EndPage", "StartPage", "EndPage", "AbortDoc"},
                          "page 2 of 3",
                          false},
                      CancelCase{"CancelAfterTheLastPage",
                                 ClickCancel,
                                 3,
                                 {"StartDoc Household register", "StartPage", "EndPage", "StartPage", "EndPage",
                                  "StartPage", "EndPage", "AbortDoc"},
                                 "page 3 of 3",
                                 false},
                      CancelCase{"QuitAfterPage1",
                                 AskToQuit,
                                 1,
                                 {"StartDoc Household register", "StartPage", "EndPage", "AbortDoc"},
                                 "page 1 of 3",
                                 true}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.m_Name); });

TEST(PrintingDialogTest, ShowsTheProgressOverADisabledOwnerAndCancelIsRemembered)
{
    UiThread& ui = UiThread::Get();
    HWND dialog = nullptr;
    ui.Run([&] {
        dialog = ShowPrintingDialog(g_hWnd);
        SetPrintingPage(dialog, 2, 5);
    });
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(gui::WindowText(dialog), "Printing");
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), g_hWnd);
    EXPECT_EQ(ControlText(dialog, IDC_LABEL_1), "Sending");
    EXPECT_EQ(ControlText(dialog, IDC_PRINTING_DOCUMENT), "page 2 of 5");
    EXPECT_EQ(ControlText(dialog, IDC_LABEL_2), "to print spooler.");
    EXPECT_EQ(ControlText(dialog, IDCANCEL), "Cancel");
    EXPECT_FALSE(IsWindowEnabled(g_hWnd)) << "the main window takes no input while printing";
    EXPECT_FALSE(IsPrintingCancelled(dialog));

    // The click is handled on the other thread, so its effect is waited for before the button and
    // the dialog are checked.
    gui::ClickButton(GetDlgItem(dialog, IDCANCEL));
    EXPECT_TRUE(gui::WaitUntil([&] { return IsPrintingCancelled(dialog); }, 5000));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDCANCEL))) << "pressed once, Cancel has done its work";
    EXPECT_TRUE(IsWindow(dialog)) << "the print loop closes the dialog, not Cancel";

    ui.Run([&] { ClosePrintingDialog(dialog); });
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(g_hWnd));
}

struct MessageCase {
    const char* m_Name;
    void (*m_Show)(HWND owner);
    const char* m_Text;
};

void PrintTo(const MessageCase& c, std::ostream* os)
{
    *os << c.m_Name;
}

class PrintMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(PrintMessageTest, ShowsTheTextWithCaptionPrintAndTheInformationIcon)
{
    UiThread& ui = UiThread::Get();
    const MessageCase& c = GetParam();
    // Start returns at once, leaving this thread free to answer the box. Waiting for the work
    // first would never end, as the message function returns only after OK.
    ui.Start([&] { c.m_Show(g_hWnd); });
    gui::MessageBoxInfo box;
    ASSERT_TRUE(gui::WaitForMessageBox(GetCurrentProcessId(), box));
    EXPECT_EQ(box.caption, "Print");
    EXPECT_EQ(box.text, c.m_Text);
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(box.iconControl);
    EXPECT_EQ(GetWindow(box.window, GW_OWNER), g_hWnd);
    gui::AnswerMessageBox(box, IDOK);
    EXPECT_TRUE(ui.Wait());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, PrintMessageTest,
    ::testing::Values(MessageCase{"NoPrinter", ShowNoPrinterMessage,
                                  "No printer is installed. Add a printer and try again."},
                      MessageCase{"PrintFailed", ShowPrintFailedMessage, "The register could not be printed."}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.m_Name); });

} // namespace
