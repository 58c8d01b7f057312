// The Print Range dialog run modally on the user-interface thread and driven from the test
// thread as a user does: clicks on the radio buttons, keys typed into the date fields,
// Enter and Esc, and the messages answered.
#include "printing/PrintRangeDialog.h"
#include "printing/PrintingTestSupport.h"

#include "gui/GuiDriver.h"
#include "resources/ResourceIds.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Runs the dialog on one thread and the user's part on another. Each Open needs a Closed before
// the next one, because UiThread keeps a single piece of work and a single completion event.
// Results are read after Closed.
class PrintRangeDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UiThread::Get();
        // The date format is shared by the whole program, so it is set before each test and put
        // back afterwards.
        SharedDate.SetFormat(DATE_FORMAT_MDY);
        // What the dialog must leave alone unless OK succeeds.
        m_Range.m_All = false;
        // Marks that none of the dates used here would produce, so a changed key shows that the
        // dialog wrote to the range.
        std::strcpy(m_Range.m_FromKey, "11111111");
        std::strcpy(m_Range.m_ToKey, "22222222");
    }
    void TearDown() override { SharedDate.SetFormat(DATE_FORMAT_MDY); }

    HWND Open(const char* firstKey, const char* lastKey)
    {
        m_Result = 0;
        // The [=] copies this and the two pointers, not the strings, so the keys must live until
        // the dialog has closed; the tests pass literals. m_Result and m_Range are written on the
        // user-interface thread.
        UiThread::Get().Start([=] { m_Result = RunPrintRangeDialog(g_hWnd, firstKey, lastKey, m_Range); });
        HWND dialog = gui::WaitForDialog(GetCurrentProcessId(), "Print Range", IDC_PRINT_FROM);
        // Open returns a value, so it cannot use ASSERT_TRUE, which needs a void function.
        EXPECT_TRUE(dialog);
        m_Dialog = dialog;
        return dialog;
    }
    // Waits for the work to finish before m_Result is read. A dialog that stays open fails the
    // expectation when the wait times out.
    int Closed()
    {
        EXPECT_TRUE(UiThread::Get().Wait()) << "the dialog is still open";
        return m_Result;
    }
    HWND Field(int id) const { return GetDlgItem(m_Dialog, id); }
    bool Checked(int id) const { return SendMessageA(Field(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Polls for up to five seconds, since the focus moves on the other thread some time after the
    // key or click.
    bool FocusIn(int id) const
    {
        return gui::WaitUntil([&] { return gui::FocusedWindow(m_Dialog) == Field(id); }, 5000);
    }
    void ChooseRange()
    {
        gui::ClickButton(Field(IDC_PRINT_SOME));
        // The click takes effect on the other thread; the wait keeps typing from starting while
        // the field is still disabled.
        ASSERT_TRUE(gui::WaitUntil([&] { return IsWindowEnabled(Field(IDC_PRINT_FROM)) != FALSE; }, 5000));
    }
    // Types over the text of From, moves to To with Tab, types over it too, and presses
    // Enter there.
    void TypeRange(const std::string& from, const std::string& to)
    {
        ASSERT_TRUE(FocusIn(IDC_PRINT_FROM));
        // Typing replaces the prefilled date because it is selected. An empty string would type
        // nothing and leave that date standing, so a backspace deletes the selection instead.
        gui::TypeText(Field(IDC_PRINT_FROM), from.empty() ? std::string("\b") : from);
        gui::PressKey(Field(IDC_PRINT_FROM), VK_TAB);
        ASSERT_TRUE(FocusIn(IDC_PRINT_TO));
        gui::TypeText(Field(IDC_PRINT_TO), to.empty() ? std::string("\b") : to);
        gui::PressKey(Field(IDC_PRINT_TO), VK_RETURN);
    }

    HWND m_Dialog = nullptr;
    int m_Result = 0;
    PrintRange m_Range;
};

TEST_F(PrintRangeDialogTest, OpensWithAllCheckedAndTheDatesPrefilledInTheCurrentFormatButDisabled)
{
    const struct {
        int m_Format;
        const char* m_From;
        const char* m_To;
    } cases[] = {
        {DATE_FORMAT_MDY, "01/02/09", "12/31/09"},
        {DATE_FORMAT_DMY, "02/01/09", "31/12/09"},
        {DATE_FORMAT_YMD, "09/01/02", "09/12/31"},
    };
    // The same two keys are shown in three formats. m_Range is not reset between passes, so the
    // marks must survive all three cancelled dialogs.
    for (const auto& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.m_Format));
        SharedDate.SetFormat(c.m_Format);
        HWND dialog = Open("20090102", "20091231");
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), g_hWnd);
        EXPECT_TRUE(Checked(IDC_PRINT_ALL));
        EXPECT_FALSE(Checked(IDC_PRINT_SOME));
        EXPECT_EQ(gui::WindowText(Field(IDC_PRINT_FROM)), c.m_From);
        EXPECT_EQ(gui::WindowText(Field(IDC_PRINT_TO)), c.m_To);
        EXPECT_FALSE(IsWindowEnabled(Field(IDC_PRINT_FROM)));
        EXPECT_FALSE(IsWindowEnabled(Field(IDC_PRINT_TO)));
        // The key goes to the control that has the focus, or to the dialog itself when none has
        // it.
        gui::PressKey(gui::FocusedWindow(dialog) ? gui::FocusedWindow(dialog) : dialog, VK_ESCAPE);
        EXPECT_EQ(Closed(), IDCANCEL);
        EXPECT_FALSE(m_Range.m_All) << "Cancel leaves the range as it was";
        EXPECT_STREQ(m_Range.m_FromKey, "11111111");
    }
}

TEST_F(PrintRangeDialogTest, TheRadioButtonsAreAPairThatSwitchesTheDateFields)
{
    Open("20090102", "20091231");
    ChooseRange();
    EXPECT_TRUE(Checked(IDC_PRINT_SOME));
    EXPECT_FALSE(Checked(IDC_PRINT_ALL));
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_PRINT_TO)));
    EXPECT_TRUE(FocusIn(IDC_PRINT_FROM));
    DWORD start = 0;
    DWORD end = 0;
    // The message carries pointers to this thread's variables, which works because both threads
    // are in one process. The expected end, 8, is the length of "01/02/09".
    SendMessageA(Field(IDC_PRINT_FROM), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 8u) << "the prefilled date is selected, so typing replaces it";

    gui::ClickButton(Field(IDC_PRINT_ALL));
    EXPECT_TRUE(gui::WaitUntil([&] { return !IsWindowEnabled(Field(IDC_PRINT_FROM)); }, 5000));
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_PRINT_TO)));
    EXPECT_TRUE(Checked(IDC_PRINT_ALL));
    EXPECT_FALSE(Checked(IDC_PRINT_SOME));

    gui::ClickButton(Field(IDOK));
    EXPECT_EQ(Closed(), IDOK);
    // SetUp left m_All false, so true can only have come from OK.
    EXPECT_TRUE(m_Range.m_All);
}

TEST_F(PrintRangeDialogTest, CancelButtonEndsWithoutARange)
{
    Open("20090102", "20091231");
    ChooseRange();
    gui::ClickButton(Field(IDCANCEL));
    EXPECT_EQ(Closed(), IDCANCEL);
    EXPECT_FALSE(m_Range.m_All);
    EXPECT_STREQ(m_Range.m_ToKey, "22222222");
}

TEST_F(PrintRangeDialogTest, TypedDatesComeBackAsKeys)
{
    // Separators may be slashes, spaces or absent, and 09 comes back as 2009. The order follows
    // the format: "1/2/09" is 1 February in DMY, hence 20090201. Equal dates are accepted as a
    // range of one day.
    const struct {
        int m_Format;
        const char* m_From;
        const char* m_To;
        const char* m_FromKey;
        const char* m_ToKey;
    } cases[] = {
        {DATE_FORMAT_MDY, "3/1/09", "3 31 09", "20090301", "20090331"},
        {DATE_FORMAT_MDY, "060109", "6/1/09", "20090601", "20090601"},     // one day
        {DATE_FORMAT_DMY, "1/2/09", "28/02/09", "20090201", "20090228"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.m_From) + " to " + c.m_To);
        SharedDate.SetFormat(c.m_Format);
        Open("20090102", "20091231");
        ChooseRange();
        TypeRange(c.m_From, c.m_To);
        EXPECT_EQ(Closed(), IDOK);
        EXPECT_FALSE(m_Range.m_All);
        EXPECT_STREQ(m_Range.m_FromKey, c.m_FromKey);
        EXPECT_STREQ(m_Range.m_ToKey, c.m_ToKey);
    }
}

// A pair of dates that OK must refuse. m_TextStart is only the beginning of the message, and
// m_FocusAfter is the field the user is returned to.
struct Refusal {
    const char* m_Name;
    const char* m_From;
    const char* m_To;
    const char* m_Caption;
    const char* m_TextStart;
    int m_FocusAfter;
};

void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << c.m_Name;
}

class PrintRangeRefusalTest : public PrintRangeDialogTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PrintRangeRefusalTest, ExplainsAndPutsTheFocusBackInTheField)
{
    const Refusal& r = GetParam();
    Open("20090102", "20091231");
    ChooseRange();
    TypeRange(r.m_From, r.m_To);

    gui::MessageBoxInfo box;
    ASSERT_TRUE(gui::WaitForMessageBox(GetCurrentProcessId(), box));
    EXPECT_EQ(box.caption, r.m_Caption);
    EXPECT_EQ(box.text.substr(0, std::strlen(r.m_TextStart)), r.m_TextStart) << box.text;
    // The box belongs to the Print Range dialog, not to the main window, so it is the dialog that
    // is blocked until OK.
    EXPECT_EQ(GetWindow(box.window, GW_OWNER), m_Dialog);
    EXPECT_TRUE(box.iconControl);
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    gui::AnswerMessageBox(box, IDOK);

    // The focus can return to the field only once the box is gone.
    EXPECT_TRUE(gui::WaitUntil([&] { return !IsWindow(box.window); }, 5000));
    EXPECT_TRUE(FocusIn(r.m_FocusAfter));
    EXPECT_TRUE(IsWindowVisible(m_Dialog)) << "the dialog stays for a correction";
    gui::ClickButton(Field(IDCANCEL));
    EXPECT_EQ(Closed(), IDCANCEL);
    EXPECT_STREQ(m_Range.m_FromKey, "11111111");
}

// Both texts stop just before the example date, so the tests do not fix which date the message
// shows. MM/DD/YY matches the format chosen in SetUp.
const char FROM_FORMATS[] =
    "Enter a valid \"Range From\" date in one of the following formats: \n\n    MM/DD/YY (i.e. ";
const char TO_FORMATS[] = "Enter a valid \"Range To\" date in one of the following formats: \n\n    MM/DD/YY (i.e. ";

// With both dates wrong, From is the one reported. The case across years tells dates from text:
// "1/1/10" sorts before "12/31/09" as text, but 20100101 comes after 20091231 as a key.
INSTANTIATE_TEST_SUITE_P(
    Dates, PrintRangeRefusalTest,
    ::testing::Values(
        Refusal{"FromNotADate", "13/1/09", "3/31/09", "Incorrect Date Format", FROM_FORMATS, IDC_PRINT_FROM},
        Refusal{"FromEmpty", "", "3/31/09", "Incorrect Date Format", FROM_FORMATS, IDC_PRINT_FROM},
        Refusal{"BothWrongFromFirst", "2/30/09", "x", "Incorrect Date Format", FROM_FORMATS, IDC_PRINT_FROM},
        Refusal{"ToNotADate", "3/1/09", "2/30/09", "Incorrect Date Format", TO_FORMATS, IDC_PRINT_TO},
        Refusal{"FromAfterTo", "3/2/09", "3/1/09", "Print Range",
                "The \"Range From\" date must not be after the \"Range To\" date.", IDC_PRINT_FROM},
        Refusal{"FromAfterToAcrossYears", "1/1/10", "12/31/09", "Print Range",
                "The \"Range From\" date must not be after the \"Range To\" date.", IDC_PRINT_FROM}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.m_Name); });

TEST_F(PrintRangeDialogTest, WithoutDatedTransactionsTheFieldsStartEmpty)
{
    Open("", "");
    EXPECT_EQ(gui::WindowText(Field(IDC_PRINT_FROM)), "");
    EXPECT_EQ(gui::WindowText(Field(IDC_PRINT_TO)), "");
    ChooseRange();
    // Enter is pressed in From this time, with To never visited; the empty From is refused just as
    // a mistyped one is.
    gui::PressKey(Field(IDC_PRINT_FROM), VK_RETURN);
    gui::MessageBoxInfo box;
    ASSERT_TRUE(gui::WaitForMessageBox(GetCurrentProcessId(), box));
    EXPECT_EQ(box.text.substr(0, std::strlen(FROM_FORMATS)), FROM_FORMATS);
    gui::AnswerMessageBox(box, IDOK);
    EXPECT_TRUE(FocusIn(IDC_PRINT_FROM));
    gui::PressKey(Field(IDC_PRINT_FROM), VK_ESCAPE);
    EXPECT_EQ(Closed(), IDCANCEL);
}

} // namespace
