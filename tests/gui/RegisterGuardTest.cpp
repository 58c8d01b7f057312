// The guards that run before a command on the real program, with the row being edited typed
// in as a user types it: the row is stored and saved first, a blank last transaction goes,
// and a row that cannot be stored stops the command or the close.
#include "gui/RegisterTestFixture.h"
#include "resources/ResourceIds.h"

#include <string>
#include <vector>

using namespace gui;
using namespace regtest;

namespace {

using Bytes = std::vector<uint8_t>;

class RegisterGuardTest : public RegisterTest {
protected:
    // Alt+F4 in the focused cell, as the keyboard closes the window.
    void PressAltF4()
    {
        HWND cell = FocusedWindow(Main());
        ASSERT_NE(cell, nullptr);
        LPARAM withAlt = 1 | (MapVirtualKeyA(VK_F4, MAPVK_VK_TO_VSC) << 16) | (1u << 29);
        PostMessageA(cell, WM_SYSKEYDOWN, VK_F4, withAlt);
        PostMessageA(cell, WM_SYSKEYUP, VK_F4, withAlt | 0xC0000000u);
    }

    // The check marks of Options > Date Format, read from the opened sub-menu.
    std::vector<bool> DateFormatCheckMarks()
    {
        HWND popup = OpenMenuBarPopup(Main(), 'o');
        if (popup)
            popup = OpenSelectedSubmenu(Main());
        std::vector<bool> marks = popup ? CheckMarks(popup, 4) : std::vector<bool>();
        CloseMenus(Main());
        Settle();
        return marks;
    }
};

TEST_F(RegisterGuardTest, ClosingWithAnAmountAboveTheLimitKeepsTheWindowOpen)
{
    OpenAccount(Numbered(3));
    const Bytes before = AccountFile();
    Click(2, PAYMENT);
    Type("1,000,000.00");
    PressAltF4();
    ExpectMessage("Amount Error", AMOUNT_MESSAGE);
    EXPECT_TRUE(m_App.IsRunning());
    EXPECT_TRUE(IsWindowVisible(Main()));
    EXPECT_EQ(Focus(), (CellPos{2, PAYMENT}));
    EXPECT_EQ(AccountFile(), before) << "nothing was saved";

    Type("100");
    PressAltF4();
    DWORD exitCode = 1234;
    ASSERT_TRUE(m_App.WaitForExit(&exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(BytesAt(RecordAt(AccountFile(), 2), 112, 8), (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x59, 0x40}))
        << "the corrected payment of 100 was saved at the close";
}

TEST_F(RegisterGuardTest, AnEditedRowIsStoredAndSavedBeforeACommand)
{
    OpenAccount(Numbered(3));
    Click(1, DESCRIPTION);
    Type("Groceries");
    Press(VK_TAB);
    ASSERT_EQ(Focus(), (CellPos{1, PAYMENT}));
    Type("1,234.56");
    Settle();
    EXPECT_EQ(TextAt(RecordAt(AccountFile(), 1), 22, 90), "T01") << "the row is not left yet";

    Choose(IDM_VIEW_ALL);
    EXPECT_TRUE(NoMessage());
    Bytes file = AccountFile();
    ASSERT_EQ(file.size(), 4 * RECORD);
    Bytes saved = RecordAt(file, 1);
    EXPECT_EQ(TextAt(saved, 22, 90), "Groceries");
    EXPECT_EQ(BytesAt(saved, 112, 8), (Bytes{0x0A, 0xD7, 0xA3, 0x70, 0x3D, 0x4A, 0x93, 0x40})) << "1234.56";
    EXPECT_EQ(TextAt(saved, 2, 9), "20080302");
    EXPECT_EQ(Text(1, PAYMENT), "1,234.56");
    ExitProgram();
}

TEST_F(RegisterGuardTest, ExitRemovesABlankLastTransactionSavesAndCloses)
{
    OpenAccount(Numbered(3));
    ASSERT_EQ(Focus(), (CellPos{2, DATE}));
    Press(VK_DOWN);
    ASSERT_EQ(Focus(), (CellPos{3, DATE}));
    ASSERT_EQ(Text(3, BALANCE), "-30.00") << "a blank transaction below the last one";

    Choose(IDM_EXIT);
    DWORD exitCode = 1234;
    ASSERT_TRUE(m_App.WaitForExit(&exitCode));
    EXPECT_EQ(exitCode, 0u);
    Bytes file = AccountFile();
    ASSERT_EQ(file.size(), 4 * RECORD) << "header and three transactions";
    EXPECT_EQ(file[0], 0xFE);
    EXPECT_EQ(TextAt(RecordAt(file, 2), 22, 90), "T02");
}

TEST_F(RegisterGuardTest, ABlankLastTransactionWithTextButNoDateBlocksTheDateFormatCommand)
{
    OpenAccount(Numbered(3));
    Press(VK_DOWN);
    ASSERT_EQ(Focus(), (CellPos{3, DATE}));
    // A date to get past the date cell, the description, then the date taken out again.
    Type("3/5/08");
    Click(3, DESCRIPTION);
    ASSERT_EQ(Focus(), (CellPos{3, DESCRIPTION}));
    Type("No date yet");
    Click(3, DATE);
    ASSERT_EQ(Focus(), (CellPos{3, DATE}));
    ASSERT_EQ(Selection(), std::make_pair(0, 8));
    Type("\b");
    ASSERT_EQ(Text(3, DATE), "");

    Choose(IDM_DATE_DDMMYY);
    ExpectMessage("Incorrect Date Format", DateMessageText());
    EXPECT_EQ(Text(0, DATE), "03/01/08") << "the format did not change";
    EXPECT_EQ(DateFormatCheckMarks(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Text(3, DESCRIPTION), "No date yet") << "the blank transaction is kept";
    EXPECT_EQ(Text(3, BALANCE), "-30.00");
    m_App.Kill();
}

} // namespace
