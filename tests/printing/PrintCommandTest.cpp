// File > Print on the real program, driven as a user prints: the menu chosen with the
// keyboard, the Print Range dialog answered with keys, the standard Print dialog, the
// Printing dialog. print-command-test.sh runs these tests one at a time, the first two
// with no print server, the others with its private CUPS server and PDF queue, and reads
// each PDF that a test printed with pdfinfo and pdftotext.
#include "gui/CommandTestFixture.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace commandtest;
using namespace gui;

namespace {

using Bytes = std::vector<uint8_t>;

// Controls of the standard Print dialog.
constexpr int PRINTER_NAME_COMBO = cmb4;
constexpr int COPIES_EDIT = edt3;

const char NO_PRINTER[] = "No printer is installed. Add a printer and try again.";

std::string InfoPath()
{
    return DocumentsFolder() + "\\VarnholtSoft\\Tillora\\CHECK1I.TLR";
}

// The account-information file with the Financial Institution and the Account # set and
// the other five texts empty: the tag, the version number, then each text after its
// length, every byte less the next byte of the information key.
Bytes InfoFileBytes(const std::string& institution, const std::string& accountNumber)
{
    static const uint8_t key[9] = {0x3D, 0x91, 0xE6, 0x28, 0x7F, 0xB4, 0x0C, 0x55, 0xA9};
    Bytes file = {0x08, 0x00, 0x00, 0x00, 'P', 'E', 'L', 'D', 'R', 'A', 'V', 'O', 0xCD, 0xAB, 0x11, 0xEF};
    const std::string texts[7] = {institution, "", "", accountNumber, "", "", ""};
    for (const std::string& text : texts) {
        const uint32_t length = static_cast<uint32_t>(text.size());
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<uint8_t>(length >> (8 * i)));
        for (size_t i = 0; i < text.size(); ++i)
            file.push_back(static_cast<uint8_t>(static_cast<uint8_t>(text[i]) - key[i % 9]));
    }
    return file;
}

Txn Payment(const std::string& dateKey, const std::string& number, const std::string& description, double amount)
{
    Txn txn;
    txn.dateKey = dateKey;
    txn.number = number;
    txn.description = description;
    txn.payment = amount;
    return txn;
}

Txn Deposit(const std::string& dateKey, const std::string& description, double amount)
{
    Txn txn;
    txn.dateKey = dateKey;
    txn.description = description;
    txn.deposit = amount;
    return txn;
}

// The opening balance of 5,000.00 on 1 January 2009, then count transactions one a day
// from 2 January, the six of a week's household in turn (a week's net is +617.64), the
// first `reconciled` of them reconciled; checks are numbered from 101.
std::vector<Txn> Household(int count, int reconciled = 0)
{
    static const struct {
        bool m_Check;
        const char* m_Description;
        double m_Payment;
        double m_Deposit;
    } week[6] = {
        {false, "Grocery Mart", 64.27, 0.0},
        {true, "City Power & Light", 81.40, 0.0},
        {false, "Paycheck - Acme Tools", 0.0, 1250.0},
        {true, "Corner Pharmacy", 23.19, 0.0},
        {false, "Gas station", 38.50, 0.0},
        {true, "Parkside Apartments - rent", 425.0, 0.0},
    };
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<Txn> txns = {Opening(5000.0, "20090101")};
    int checkNumber = 101;
    for (int i = 0; i < count; ++i) {
        int day = 1 + i % 364;
        int month = 0;
        while (day >= lengths[month]) {
            day -= lengths[month];
            ++month;
        }
        char dateKey[16];
        std::snprintf(dateKey, sizeof dateKey, "%04d%02d%02d", 2009 + i / 364, month + 1, day + 1);
        Txn txn;
        txn.dateKey = dateKey;
        txn.description = week[i % 6].m_Description;
        txn.payment = week[i % 6].m_Payment;
        txn.deposit = week[i % 6].m_Deposit;
        txn.reconciled = i < reconciled;
        if (week[i % 6].m_Check)
            txn.number = std::to_string(checkNumber++ % 10000);
        txns.push_back(txn);
    }
    return txns;
}

class PrintCommandTest : public CommandTest {
protected:
    // File > Print... from the menu bar with the keyboard.
    void ChoosePrint() { Choose(IDM_PRINT); }

    HWND WaitForRangeDialog()
    {
        HWND dialog = WaitForDialog(m_App.ProcessId(), "Print Range");
        EXPECT_NE(dialog, nullptr) << "no Print Range dialog";
        Settle();
        return dialog;
    }

    // The standard Print dialog of the common dialogs.
    HWND WaitForPrintDialog()
    {
        HWND dialog = WaitForDialog(m_App.ProcessId(), nullptr, PRINTER_NAME_COMBO);
        EXPECT_NE(dialog, nullptr) << "no Print dialog";
        Settle();
        return dialog;
    }

    // Keys go to the window that has the focus, as the keyboard sends them.
    void PostKey(HWND window, UINT virtualKey) { PressKey(FocusedWindow(window), virtualKey); }
    void PostChars(HWND window, const std::string& text)
    {
        for (unsigned char c : text)
            PostMessageA(FocusedWindow(window), WM_CHAR, c, 1);
    }

    // Once the Print dialog has gone, the program lays the pages out without looking at
    // its messages; a message sent then is answered when the Printing dialog is up or the
    // command has ended.
    void ExpectPrinted(HWND printDialog)
    {
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(printDialog); }));
        DWORD_PTR result = 0;
        ASSERT_TRUE(SendMessageTimeoutA(Main(), WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result));
        ASSERT_TRUE(WaitUntil([&] { return ProcessDialogs(m_App.ProcessId()).empty(); }, 60000))
            << "a dialog is still up";
        ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Main()) != FALSE; }));
        EXPECT_TRUE(NothingPopsUp()) << "printing went through without a message";
    }

    // Where the focus was before the command is where it is after it.
    void ExpectFocusBackIn(int row, int field)
    {
        EXPECT_TRUE(WaitUntil([&] { return FocusIsIn(row, field); }, 5000))
            << "the focus is in " << WindowClass(FocusedWindow(Main()));
    }
};

// ---- Without a print server ---------------------------------------------------------

TEST_F(PrintCommandTest, WithoutAPrinterTheUserIsToldAfterTheRangeAndTheRegisterStaysUsable)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Household(3)));
    ClickCell(1, DESCRIPTION);
    ChoosePrint();
    HWND range = WaitForRangeDialog();
    ASSERT_NE(range, nullptr);
    PostKey(range, VK_RETURN);
    ExpectMessage("Print", NO_PRINTER, false, IDI_INFORMATION, IDOK);
    EXPECT_TRUE(NothingPopsUp()) << "no Print dialog without a printer";
    EXPECT_TRUE(IsWindowEnabled(Main()));
    ExpectFocusBackIn(1, DESCRIPTION);
    TypeIntoCell(1, DESCRIPTION, "Still typing");
    Press(VK_DOWN);
    EXPECT_EQ(CellText(1, DESCRIPTION), "Still typing");
}

// No account is open while the start-up screen is up, the menu being out of reach; the
// command posted to the main window then has nothing to print.
TEST_F(PrintCommandTest, WithoutAnOpenAccountThereIsNothingToPrint)
{
    ASSERT_TRUE(m_App.Start());
    ASSERT_NE(m_App.WaitForMainWindow(), nullptr);
    HWND intro = WaitForDialog(m_App.ProcessId(), nullptr, IDC_START_RECENT);
    ASSERT_NE(intro, nullptr);
    Settle();
    PostCommand(Main(), IDM_PRINT);
    ExpectMessage("Print", "There is no open account.", false, IDI_INFORMATION, IDOK);
    EXPECT_EQ(ProcessDialogs(m_App.ProcessId()), std::vector<HWND>{intro}) << "only the start-up screen";
    ClickButton(Control(intro, IDCANCEL));
    DWORD exitCode = 1;
    EXPECT_TRUE(m_App.WaitForExit(&exitCode));
    EXPECT_EQ(exitCode, 0u);
}

// ---- With the PDF queue -------------------------------------------------------------

// The opening balance and 79 transactions: 60 lines on the first page below the account
// information, 20 and the totals on the second (at the queue's 48-pixel lines). Two
// copies: the queue makes them itself, so the program sends the pages once.
TEST_F(PrintCommandTest, TheWholeRegisterGoesToThePrinter)
{
    std::vector<Txn> txns = Household(78, 10);
    txns.push_back(Deposit("20091231", "Year-end interest from the savings account that pays monthly", 12.34));
    ASSERT_TRUE(WriteFileBytes(InfoPath(), InfoFileBytes("First Bank of Springfield", "12-3456-78")));
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", txns));
    ClickCell(2, DESCRIPTION);
    ChoosePrint();
    HWND range = WaitForRangeDialog();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(SendMessageA(Control(range, IDC_PRINT_ALL), BM_GETCHECK, 0, 0), BST_CHECKED);
    PostKey(range, VK_RETURN);
    HWND print = WaitForPrintDialog();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(WindowText(Control(print, PRINTER_NAME_COMBO)), "tillora-pdf");
    TypeIntoField(Control(print, COPIES_EDIT), "2");
    ASSERT_TRUE(WaitUntil([&] { return WindowText(Control(print, COPIES_EDIT)) == "2"; }));
    PostKey(print, VK_RETURN);
    ExpectPrinted(print);
    ExpectFocusBackIn(2, DESCRIPTION);
}

// Transactions before, inside and after March 2009; the range is typed in the Print Range
// dialog after choosing Range with its letter. The information file is held by another
// program, so its texts are unknown and the page goes without them.
TEST_F(PrintCommandTest, ADateRangeTypedWithKeysCarriesTheBalanceBeforeIt)
{
    ASSERT_TRUE(WriteFileBytes(InfoPath(), InfoFileBytes("First Bank of Springfield", "12-3456-78")));
    HeldFile held(InfoPath());
    ASSERT_TRUE(held.IsHeld());
    ASSERT_NO_FATAL_FAILURE(OpenAccount(
        "Household", {Opening(1000.0, "20081231"), Payment("20090105", "101", "Rent for January", 500.0),
                      Deposit("20090227", "Paycheck", 2000.0), Payment("20090301", "102", "Grocery Mart", 45.10),
                      Payment("20090320", "103", "Power bill", 80.0), Payment("20090331", "104", "Water bill", 19.99),
                      Payment("20090402", "105", "Dentist", 120.0)}));
    ChoosePrint();
    HWND range = WaitForRangeDialog();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(WindowText(Control(range, IDC_PRINT_FROM)), "12/31/08");
    EXPECT_EQ(WindowText(Control(range, IDC_PRINT_TO)), "04/02/09");
    PostChars(range, "r");
    ASSERT_TRUE(WaitUntil([&] { return FocusedWindow(range) == Control(range, IDC_PRINT_FROM); }));
    PostChars(range, "03/01/09");
    PostKey(range, VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusedWindow(range) == Control(range, IDC_PRINT_TO); }));
    PostChars(range, "3/31/09");
    PostKey(range, VK_RETURN);
    HWND print = WaitForPrintDialog();
    ASSERT_NE(print, nullptr);
    PostKey(print, VK_RETURN);
    ExpectPrinted(print);
}

TEST_F(PrintCommandTest, CancelInEitherDialogPrintsNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Household(5)));
    ClickCell(3, DESCRIPTION);
    ChoosePrint();
    HWND range = WaitForRangeDialog();
    ASSERT_NE(range, nullptr);
    PostKey(range, VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(range); }));
    Settle();
    EXPECT_TRUE(NothingPopsUp()) << "no Print dialog after Cancel";
    ExpectFocusBackIn(3, DESCRIPTION);

    ChoosePrint();
    range = WaitForRangeDialog();
    ASSERT_NE(range, nullptr);
    PostKey(range, VK_RETURN);
    HWND print = WaitForPrintDialog();
    ASSERT_NE(print, nullptr);
    PostKey(print, VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(print); }));
    Settle();
    EXPECT_TRUE(NothingPopsUp()) << "a cancelled Print dialog is no failure";
    EXPECT_TRUE(IsWindowEnabled(Main()));
    ExpectFocusBackIn(3, DESCRIPTION);
}

// 3,000 transactions make about 50 pages; Cancel in the Printing dialog is pressed as soon as it
// shows, while the main window takes no input.
TEST_F(PrintCommandTest, CancelWhilePrintingStopsTheJob)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Household(3000)));
    ChoosePrint();
    HWND range = WaitForRangeDialog();
    ASSERT_NE(range, nullptr);
    PostKey(range, VK_RETURN);
    HWND print = WaitForPrintDialog();
    ASSERT_NE(print, nullptr);
    PostKey(print, VK_RETURN);
    HWND printing = WaitForDialog(m_App.ProcessId(), "Printing");
    ASSERT_NE(printing, nullptr);
    EXPECT_FALSE(IsWindowEnabled(Main())) << "the register takes no input while the pages go out";
    std::string progress;
    ASSERT_TRUE(WaitUntil([&] {
        progress = WindowText(Control(printing, IDC_PRINTING_DOCUMENT));
        return !progress.empty();
    }));
    ClickButton(Control(printing, IDCANCEL));
    int page = 0;
    int pages = 0;
    EXPECT_EQ(std::sscanf(progress.c_str(), "page %d of %d", &page, &pages), 2) << progress;
    EXPECT_LT(page, pages) << "Cancel came before the last page";
    std::printf("cancelled at %s\n", progress.c_str());
    ExpectPrinted(print);
}

// The script has the queue reject jobs around this test.
TEST_F(PrintCommandTest, AJobTheSpoolerRefusesIsReportedAsNotPrinted)
{
    ASSERT_NO_FATAL_FAILURE(OpenAccount("Household", Household(5)));
    ClickCell(0, DESCRIPTION);
    ChoosePrint();
    HWND range = WaitForRangeDialog();
    ASSERT_NE(range, nullptr);
    PostKey(range, VK_RETURN);
    HWND print = WaitForPrintDialog();
    ASSERT_NE(print, nullptr);
    PostKey(print, VK_RETURN);
    ExpectMessage("Print", "The register could not be printed.", false, IDI_INFORMATION, IDOK);
    EXPECT_TRUE(NothingPopsUp());
    EXPECT_TRUE(IsWindowEnabled(Main()));
    ExpectFocusBackIn(0, DESCRIPTION);
}

} // namespace
