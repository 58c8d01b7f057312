/*
 * Builds account files in memory and drives the real program with them, one input at a time. SetUp
 * prepares the folders, OpenAccount writes the file, starts the program and answers its first
 * dialogs, and only then can the cell, key and menu helpers work, as they look up their controls
 * in the main window. The input helpers end in Settle, so a test can read cells or the file
 * straight afterwards. The record builders also give the bytes a test expects to find in the file.
 */
#include "gui/CommandTestFixture.h"
#include "resources/ResourceIds.h"
#include "storage/AccountFileImages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace gui;

namespace commandtest {

namespace {

// The key of the day `offset` days after 1 January 2024.
std::string KeyAfterNewYear2024(int offset)
{
    // February has 29 days because 2024 is a leap year. The offset must lie between 0 and 365, or
    // the loop runs past the table. Offset 31 leaves 0 in the second month and gives 20240201.
    static const int lengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    while (offset >= lengths[month]) {
        offset -= lengths[month];
        ++month;
    }
    char key[16];
    snprintf(key, sizeof key, "2024%02d%02d", month + 1, offset + 1);
    return key;
}

std::vector<HWND> DialogsOf(DWORD processId)
{
    // This is the window class Windows gives to dialogs, message boxes included.
    return ProcessWindows(processId, "#32770");
}

} // namespace

std::vector<uint8_t> RecordBytes(const Txn& txn)
{
    return TransactionRecordImage({txn.dateKey, txn.number, txn.description, txn.payment, txn.deposit, txn.reconciled});
}

std::vector<uint8_t> HeaderBytes(const std::string& name, double statementBalance, const std::string& dateKey)
{
    return AccountHeaderImage(name, statementBalance, dateKey);
}

// The header takes its balance and date from the first transaction, and only if that one is
// reconciled; otherwise it gets 0.00 and 1 January 2024. Marking later transactions as reconciled
// therefore leaves the header as it was. Opening(500.0) gives 500.00 - 0.00 = 500.00.
std::vector<uint8_t> AccountBytes(const std::string& name, const std::vector<Txn>& txns)
{
    double balance = 0.0;
    std::string dateKey = "20240101";
    if (!txns.empty() && txns[0].reconciled) {
        balance = txns[0].deposit - txns[0].payment;
        dateKey = txns[0].dateKey;
    }
    std::vector<uint8_t> bytes = HeaderBytes(name, balance, dateKey);
    for (const Txn& txn : txns) {
        std::vector<uint8_t> record = RecordBytes(txn);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

Txn Opening(double balance, const std::string& dateKey)
{
    Txn txn;
    txn.dateKey = dateKey;
    txn.description = "OPENING BALANCE";
    txn.reconciled = true;
    // A record holds its amount in one of two columns without a sign: -20.00 becomes a payment of
    // 20.00, which AccountBytes turns back into -20.00.
    if (balance > 0)
        txn.deposit = balance;
    else
        txn.payment = -balance;
    return txn;
}

// Each transaction has its own day, name and amount, so a row on the screen can be told from the
// others. The third is T02 on 20240104 with a payment of 1.02. The dates limit count to 365.
std::vector<Txn> Numbered(int count)
{
    std::vector<Txn> txns;
    for (int i = 0; i < count; ++i) {
        Txn txn;
        txn.dateKey = KeyAfterNewYear2024(i + 1);
        char description[8];
        snprintf(description, sizeof description, "T%02d", i);
        txn.description = description;
        txn.payment = 1.0 + i / 100.0;
        txns.push_back(txn);
    }
    return txns;
}

// Turns "20240102" into "01/02/24". The key must have all eight digits; substr throws on an empty
// one.
std::string DateText(const std::string& dateKey)
{
    return dateKey.substr(4, 2) + "/" + dateKey.substr(6, 2) + "/" + dateKey.substr(2, 2);
}

void CommandTest::SetUp()
{
    ResetUserProfile();
    // CreateDirectory makes only the last folder of a path, so the parent has to come first.
    CreateDirectoryA((DocumentsFolder() + "\\VarnholtSoft").c_str(), nullptr);
    CreateDirectoryA((DocumentsFolder() + "\\VarnholtSoft\\Tillora").c_str(), nullptr);
}

void CommandTest::TearDown()
{
    // A test that stopped early leaves the program running, while one that chose Exit does not.
    if (m_App.IsRunning())
        m_App.Kill();
}

std::string CommandTest::AccountPath() const
{
    return DocumentsFolder() + "\\VarnholtSoft\\Tillora\\CHECK1.TLR";
}

std::vector<uint8_t> CommandTest::AccountFile() const
{
    return ReadFileBytes(AccountPath());
}

// A failed ASSERT only leaves this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// the test as well. The list is confirmed without selecting anything, so it relies on the wanted
// account being selected already.
void CommandTest::OpenAccount(const std::string& name, const std::vector<Txn>& txns)
{
    ASSERT_TRUE(WriteFileBytes(AccountPath(), AccountBytes(name, txns)));
    ASSERT_TRUE(m_App.Start());
    ASSERT_NE(m_App.WaitForMainWindow(), nullptr);
    HWND intro = WaitForDialog(m_App.ProcessId(), nullptr, IDC_START_RECENT);
    ASSERT_NE(intro, nullptr);
    m_App.WaitForIdle();
    ClickButton(Control(intro, IDC_START_OPEN));
    HWND list = WaitForDialog(m_App.ProcessId(), "Open Existing Account");
    ASSERT_NE(list, nullptr);
    m_App.WaitForIdle();
    ClickButton(Control(list, IDOK));
    std::string title = "Tillora - [" + name + "]";
    ASSERT_TRUE(WaitUntil([&] { return WindowText(Main()) == title; })) << WindowText(Main());
    // The title can change while a dialog is still closing, and a click made then might not reach
    // the register.
    ASSERT_TRUE(WaitUntil([&] { return DialogsOf(m_App.ProcessId()).empty(); }));
    m_App.WaitForIdle();
}

HWND CommandTest::Cell(int row, int field) const
{
    // The ids run row by row with seven cells each: row 2, field 3 is the first id plus 17.
    return Control(Main(), IDC_FIRST_CELL + 7 * row + field);
}

std::string CommandTest::CellText(int row, int field) const
{
    return WindowText(Cell(row, field));
}

std::vector<std::string> CommandTest::Descriptions() const
{
    std::vector<std::string> rows;
    // Free rows are included as they are, so comparing two results also compares the position of
    // each row.
    for (int row = 0; row < 19; ++row)
        rows.push_back(CellText(row, DESCRIPTION));
    return rows;
}

bool CommandTest::FocusIsIn(int row, int field) const
{
    return FocusedWindow(Main()) == Cell(row, field);
}

void CommandTest::ClickCell(int row, int field)
{
    ClickAt(Cell(row, field), 4, 4);
    Settle();
}

void CommandTest::TypeIntoCell(int row, int field, const std::string& text)
{
    HWND cell = Cell(row, field);
    EXPECT_EQ(FocusedWindow(Main()), cell) << "row " << row << " field " << field << " has the focus";
    // The loop variable is unsigned so that a character above 127 is not passed as a negative
    // number. The characters go straight to the cell and do not move the focus, hence the check
    // before.
    for (unsigned char c : text)
        PostMessageA(cell, WM_CHAR, c, 1);
    Settle();
}

void CommandTest::Press(UINT virtualKey)
{
    PressKey(FocusedWindow(Main()), virtualKey);
    Settle();
}

void CommandTest::Choose(int command)
{
    EXPECT_TRUE(m_App.ChooseFromMenu(command)) << "command " << command << " from the menu";
    Settle();
}

// The opening-balance cell has no text limit of its own, so its limit can carry the marker.
void CommandTest::Settle()
{
    // The qualifier is needed, as the member of the same name hides the function in gui.
    EXPECT_TRUE(gui::Settle(Control(Main(), IDC_OPENING_BALANCE))) << "the program did not handle its input";
}

void CommandTest::ExpectMessage(const std::string& caption, const std::string& text, bool yesNo, LPCSTR icon,
                                int answer, HWND owner)
{
    MessageBoxInfo box;
    ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), box)) << "no message box: " << text;
    EXPECT_EQ(box.caption, caption);
    EXPECT_EQ(box.text, text);
    const std::vector<int> buttons = yesNo ? std::vector<int>{IDYES, IDNO} : std::vector<int>{IDOK};
    EXPECT_EQ(box.buttonIds, buttons) << text;
    EXPECT_TRUE(WaitForSystemIcon(box.iconControl, icon)) << text;
    // The owner has to be read before the box is answered, since its window is gone afterwards.
    // Without an owner given, the main window is expected.
    EXPECT_EQ(GetWindow(box.window, GW_OWNER), owner ? owner : Main()) << text;
    AnswerMessageBox(box, answer);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
    Settle();
}

bool CommandTest::NothingPopsUp()
{
    // A box that the last input is about to open would be missed without waiting first.
    Settle();
    return ProcessDialogs(m_App.ProcessId()).empty();
}

} // namespace commandtest
