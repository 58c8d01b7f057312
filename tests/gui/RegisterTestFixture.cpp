/*
 * Builds account files as raw bytes, takes them apart again for comparison, and steers the running
 * program through its window messages. A test calls OpenAccount first, which joins HeaderBytes and
 * RecordBytes into a file, starts the program and leaves the register ready for input. Input goes
 * to cells named by row and field, which Cell and CellOf turn into a control id; Focus makes the
 * reverse step. Press, Click and the like end in Settle, so what a test reads next reflects them.
 * The running program in m_App is the state the methods share.
 */
#include "gui/RegisterTestFixture.h"
#include "resources/ResourceIds.h"
#include "storage/AccountFileImages.h"

#include <cstdio>
#include <cstring>
#include <ostream>

using namespace gui;

namespace regtest {

namespace {

std::string AccountFolder()
{
    return DocumentsFolder() + "\\VarnholtSoft\\Tillora";
}

} // namespace

const char AMOUNT_MESSAGE[] = "Enter an amount from 0 to 999,999.99\nin the following format 000,000.00.";
const char RECONCILE_MESSAGE[] = "You can only type the letter \"R\" in this field.";

std::vector<Txn> Numbered(int count)
{
    // The table is indexed by month from 1, with 29 days for February in the leap year 2008. From
    // 1 March it covers counts up to 306, which end on 31 December.
    static const int daysIn[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<Txn> txns;
    int month = 3;
    int day = 1;
    for (int i = 0; i < count; ++i) {
        char key[9];
        snprintf(key, sizeof key, "2008%02d%02d", month, day);
        char description[8];
        snprintf(description, sizeof description, "T%02d", i);
        txns.push_back({key, "", description, 10.0, 0.0, false});
        // T30 gets 20080331 and moves the date on, so T31 gets 20080401.
        if (++day > daysIn[month]) {
            day = 1;
            ++month;
        }
    }
    return txns;
}

std::vector<uint8_t> RecordBytes(const Txn& txn)
{
    return TransactionRecordImage({txn.dateKey, txn.number, txn.description, txn.payment, txn.deposit, txn.reconciled});
}

std::vector<uint8_t> HeaderBytes(const std::string& name)
{
    return AccountHeaderImage(name, 0.0, "20080229");
}

std::vector<uint8_t> RecordAt(const std::vector<uint8_t>& file, size_t index)
{
    // The header takes the first 128 bytes, so index 0 starts at offset 128.
    size_t offset = RECORD * (index + 1);
    // A file too short for the record gives 128 filler bytes, so later reads at field offsets stay
    // in range.
    if (file.size() < offset + RECORD)
        return std::vector<uint8_t>(RECORD, 0xEE);
    return std::vector<uint8_t>(file.begin() + offset, file.begin() + offset + RECORD);
}

std::string TextAt(const std::vector<uint8_t>& record, size_t offset, size_t width)
{
    const char* start = reinterpret_cast<const char*>(record.data() + offset);
    // Stops at the terminator or at the field's width, so a text that fills its field is not read
    // on into the next one.
    return std::string(start, strnlen(start, width));
}

std::vector<uint8_t> BytesAt(const std::vector<uint8_t>& record, size_t offset, size_t count)
{
    return std::vector<uint8_t>(record.begin() + offset, record.begin() + offset + count);
}

uint16_t WordAt(const std::vector<uint8_t>& record, size_t offset)
{
    // The low byte comes first: the hex bytes 65 00 read as 101.
    return static_cast<uint16_t>(record[offset] | (record[offset + 1] << 8));
}

std::vector<uint8_t> Payment(const std::vector<uint8_t>& record)
{
    return BytesAt(record, 112, 8);
}

std::vector<uint8_t> Deposit(const std::vector<uint8_t>& record)
{
    return BytesAt(record, 120, 8);
}

std::string TodayText()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[16];
    snprintf(text, sizeof text, "%02d/%02d/%02d", now.wMonth, now.wDay, now.wYear % 100);
    return text;
}

std::string DateMessageText()
{
    std::string today = TodayText();
    std::string spaced = today;
    spaced[2] = spaced[5] = ' ';
    std::string compact = today.substr(0, 2) + today.substr(3, 2) + today.substr(6, 2);
    return "Enter a valid date in one of the following formats: \n\n"
           "    MM/DD/YY (i.e. " +
           today +
           ") - leading zeros not required\n"
           "    MM DD YY (i.e. " +
           spaced +
           ") - leading zeros not required\n"
           "    MMDDYY (i.e. " +
           compact +
           ") - leading zeros required\n\n"
           "Or delete this transaction.";
}

std::ostream& operator<<(std::ostream& out, const CellPos& pos)
{
    return out << "row " << pos.row << " field " << pos.field;
}

// ---- The fixture ------------------------------------------------------------------

void RegisterTest::SetUp()
{
    ResetUserProfile();
}

void RegisterTest::TearDown()
{
    m_App.Kill();
}

std::string RegisterTest::AccountPath() const
{
    return AccountFolder() + "\\CHECK1.TLR";
}

std::vector<uint8_t> RegisterTest::AccountFile() const
{
    return ReadFileBytes(AccountPath());
}

void RegisterTest::OpenAccount(const std::vector<Txn>& txns)
{
    // CreateDirectoryA makes one level at a time, so the parent comes first. The results are not
    // checked, as the call also fails for a folder that exists; a missing folder shows up in the
    // write below.
    CreateDirectoryA((DocumentsFolder() + "\\VarnholtSoft").c_str(), nullptr);
    CreateDirectoryA(AccountFolder().c_str(), nullptr);
    std::vector<uint8_t> bytes = HeaderBytes("Household");
    for (const Txn& txn : txns) {
        std::vector<uint8_t> record = RecordBytes(txn);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    ASSERT_TRUE(WriteFileBytes(AccountPath(), bytes));

    ASSERT_TRUE(m_App.Start());
    ASSERT_NE(m_App.WaitForMainWindow(), nullptr);
    HWND intro = WaitForDialog(m_App.ProcessId(), nullptr, IDC_START_RECENT);
    ASSERT_NE(intro, nullptr);
    ClickButton(Control(intro, IDC_START_OPEN));
    HWND list = WaitForDialog(m_App.ProcessId(), "Open Existing Account");
    ASSERT_NE(list, nullptr);
    ClickButton(Control(list, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(list) && !IsWindow(intro) && IsWindowEnabled(Main()); }));
    ASSERT_TRUE(WaitUntil([&] { return WindowText(Main()) == "Tillora - [Household]"; }));
    Settle();
    ASSERT_TRUE(NoMessage());
}

HWND RegisterTest::StartWithoutAccount()
{
    // Returns null instead of asserting, because the ASSERT macros need a function that returns
    // void; callers must check the handle.
    if (!m_App.Start() || !m_App.WaitForMainWindow())
        return nullptr;
    HWND intro = WaitForDialog(m_App.ProcessId(), nullptr, IDC_START_RECENT);
    Settle();
    return intro;
}

void RegisterTest::ExitProgram()
{
    Choose(IDM_EXIT);
    // A nonzero start value keeps an exit code that was not filled in from passing as 0.
    DWORD exitCode = 1234;
    ASSERT_TRUE(m_App.WaitForExit(&exitCode));
    EXPECT_EQ(exitCode, 0u);
}

HWND RegisterTest::Cell(int row, int field) const
{
    // There are seven fields to a row, so row 2, field 3 is index 17.
    return CellOf(7 * row + field);
}

HWND RegisterTest::CellOf(int index) const
{
    return Control(Main(), IDC_FIRST_CELL + index);
}

std::string RegisterTest::Text(int row, int field) const
{
    return WindowText(Cell(row, field));
}

std::string RegisterTest::Text(int index) const
{
    return WindowText(CellOf(index));
}

std::vector<std::string> RegisterTest::Column(int field) const
{
    std::vector<std::string> texts;
    for (int row = 0; row < ROWS; ++row)
        texts.push_back(Text(row, field));
    return texts;
}

CellPos RegisterTest::Focus() const
{
    HWND focus = FocusedWindow(Main());
    // A control id has meaning within its parent, so focus outside the main window's own children
    // is ruled out before the id is read.
    if (!focus || GetParent(focus) != Main())
        return {-1, -1};
    int index = GetDlgCtrlID(focus) - IDC_FIRST_CELL;
    if (index < 0 || index >= 7 * ROWS)
        return {-1, -1};
    return {index / 7, index % 7};
}

std::pair<int, int> RegisterTest::Selection() const
{
    DWORD_PTR range = 0;
    // With null pointers the range comes back packed in the result, start in the low word and end
    // in the high one, which works across processes. The timeout keeps a hung program from
    // blocking the test.
    SendMessageTimeoutA(FocusedWindow(Main()), EM_GETSEL, 0, 0, SMTO_NORMAL, 5000, &range);
    return {static_cast<int>(LOWORD(range)), static_cast<int>(HIWORD(range))};
}

void RegisterTest::Settle()
{
    // The gui:: prefix is needed, as the plain name would find this member.
    EXPECT_TRUE(gui::Settle(Control(Main(), IDC_ENDING_BALANCE))) << "the program did not handle its input";
}

void RegisterTest::Press(UINT virtualKey)
{
    HWND target = FocusedWindow(Main());
    PressKey(target ? target : Main(), virtualKey);
    Settle();
}

void RegisterTest::Type(const std::string& text)
{
    // Unlike Press, this does not settle afterwards, so a test that reads the result must do that
    // first.
    HWND target = FocusedWindow(Main());
    ASSERT_NE(target, nullptr);
    TypeText(target, text);
}

void RegisterTest::Click(int row, int field)
{
    ClickAt(Cell(row, field), 5, 5);
    Settle();
}

void RegisterTest::RightClick(int row, int field)
{
    HWND cell = Cell(row, field);
    PostMessageA(cell, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    PostMessageA(cell, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    Settle();
}

void RegisterTest::Wheel(int distance)
{
    HWND target = FocusedWindow(Main());
    RECT r = WindowRect(target);
    // The wheel message takes screen coordinates, unlike a click's client coordinates, and carries
    // the distance as a signed high word: -120 goes out as 0xFF88.
    PostMessageA(target, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(distance))),
                 MAKELPARAM(r.left + 5, r.top + 5));
    Settle();
}

void RegisterTest::ScrollBar(int code, int position)
{
    Scroll(Main(), code, position);
    Settle();
}

void RegisterTest::Choose(int command)
{
    EXPECT_TRUE(m_App.ChooseFromMenu(command)) << "command " << command << " from the menu";
    // Settle needs a live main window, which Exit may already have destroyed.
    if (command != IDM_EXIT)
        Settle();
}

void RegisterTest::ExpectMessage(const std::string& caption, const std::string& text)
{
    MessageBoxInfo box;
    ASSERT_TRUE(WaitForMessageBox(m_App.ProcessId(), box)) << "no message box: " << caption;
    EXPECT_EQ(box.caption, caption);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.buttons, (std::vector<std::string>{"OK"}));
    EXPECT_TRUE(WaitForSystemIcon(box.iconControl, IDI_INFORMATION)) << caption;
    EXPECT_EQ(GetWindow(box.window, GW_OWNER), Main());
    // The answer comes after the checks above, since it closes the box they read from.
    AnswerMessageBox(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box.window); }));
    Settle();
}

bool RegisterTest::NoMessage()
{
    // Settling first lets a box caused by earlier input come up before the check.
    Settle();
    return !MessageBoxIsUp(m_App.ProcessId());
}

} // namespace regtest
