/*
 * Drives ShowFormatError and SetStatementPrompt with real windows and checks the message boxes
 * they raise, or don't raise. The fixture installs RecordMessage as the message box hook, so a box
 * ends up as an entry in g_Shown instead of waiting for a click. The date order comes from the
 * global SharedDate, which the format tests set before the call and TearDown puts back to 0.
 */
#include "ui/DateMessages.h"

#include "dates/DateValue.h"
#include "resources/ResourceIds.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

std::vector<ShownMessage> g_Shown;

// Answers IDOK at once, as if the user had pressed OK, so the code under test carries on without a
// visible box.
int RecordMessage(const ShownMessage& message)
{
    g_Shown.push_back(message);
    return IDOK;
}

// Today's date as the test reads it from the local clock, in the order "MM/DD/YY".
std::string TodayMdy(const char* separator)
{
    std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // Two digits and the terminating null fill each buffer exactly.
    char mm[3], dd[3], yy[3];
    std::strftime(mm, sizeof mm, "%m", local);
    std::strftime(dd, sizeof dd, "%d", local);
    std::strftime(yy, sizeof yy, "%y", local);
    return std::string(mm) + separator + dd + separator + yy;
}

class DateMessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Shown.clear();
        SetMessageBoxHook(RecordMessage);
        m_Owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        // A failed assertion here skips the test body but not TearDown, which is why TearDown
        // checks m_Owner before destroying it.
        ASSERT_NE(nullptr, m_Owner);
    }
    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        // The format is global, so 1 or 2 left by one test would otherwise carry over into the
        // next.
        SharedDate.SetFormat(0);
        if (m_Owner)
            DestroyWindow(m_Owner);
    }
    HWND m_Owner = nullptr;
};

// Needs exactly eight characters with separators at positions 2 and 5. From "03/07/25" it makes
// "03 07 25" for the spaced line and "030725" for the compact one.
std::string RegisterMessageFor(const std::string& today)
{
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

TEST_F(DateMessagesTest, FormatErrorShowsTheListWithTodayAsExample)
{
    SharedDate.SetFormat(0);
    std::string before = TodayMdy("/");
    ShowFormatError(m_Owner, DATE_ERROR_REGISTER);
    std::string after = TodayMdy("/");
    ASSERT_EQ(1u, g_Shown.size());
    // A run across midnight may show either day.
    if (g_Shown[0].text != RegisterMessageFor(after)) {
        EXPECT_EQ(RegisterMessageFor(before), g_Shown[0].text);
    }
    EXPECT_EQ("Incorrect Date Format", g_Shown[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONINFORMATION), g_Shown[0].type);
    EXPECT_EQ(m_Owner, g_Shown[0].owner);
}

TEST_F(DateMessagesTest, FormatErrorFollowsKindAndFormat)
{
    SharedDate.SetFormat(1);
    ShowFormatError(m_Owner, DATE_ERROR_STATEMENT);
    SharedDate.SetFormat(2);
    ShowFormatError(nullptr, DATE_ERROR_RANGE_TO);
    ASSERT_EQ(2u, g_Shown.size());

    // The example dates are not compared here, so midnight does not matter; a find result of 0
    // means that the text starts with the given words.
    const std::string& statement = g_Shown[0].text;
    EXPECT_EQ(0u, statement.find("Enter a valid date in one of the following formats: \n\n"
                                 "    DD/MM/YY (i.e. "));
    EXPECT_NE(std::string::npos, statement.find("\n    DDMMYY (i.e. "));
    // Compares the last 22 characters, which proves that the statement text ends there and lacks
    // the closing sentence about deleting the transaction.
    EXPECT_EQ(std::string("leading zeros required"),
              statement.substr(statement.size() - std::string("leading zeros required").size()));

    const std::string& rangeTo = g_Shown[1].text;
    EXPECT_EQ(0u, rangeTo.find("Enter a valid \"Range To\" date in one of the following formats: \n\n"
                               "    YY/MM/DD (i.e. "));
    EXPECT_EQ(nullptr, g_Shown[1].owner);
    for (const ShownMessage& shown : g_Shown)
        EXPECT_EQ("Incorrect Date Format", shown.caption);
}

TEST_F(DateMessagesTest, StatementPromptReplacesTheLabel)
{
    // For a child window the menu argument carries the control id, by which the label can be found
    // under m_Owner.
    HWND label = CreateWindowExA(0, "STATIC",
                                 "Enter the date from your last statement for this "
                                 "checking account.  Format:  MM/DD/YY ",
                                 WS_CHILD | WS_VISIBLE | SS_LEFT, 5, 5, 150, 40, m_Owner,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATEMENT_PROMPT)),
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, label);
    SetStatementPrompt(m_Owner);
    char text[200] = {};
    GetWindowTextA(label, text, sizeof text);
    EXPECT_STREQ("Enter the date from your last statement for this checking account.", text);
    EXPECT_TRUE(g_Shown.empty());
}

TEST_F(DateMessagesTest, StatementPromptWithoutTheLabelIsHarmless)
{
    // First a valid owner that has no such child, then no owner at all; neither may raise a
    // message.
    SetStatementPrompt(m_Owner);
    SetStatementPrompt(nullptr);
    EXPECT_TRUE(g_Shown.empty());
}

} // namespace
