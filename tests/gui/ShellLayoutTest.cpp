// The main window's layout rules, its title text and the fixed file paths.
#include "app/ShellLayout.h"
#include "accounts/AccountTitle.h"
#include "register/CellIndex.h"
#include "register/ScrollPosition.h"
#include "storage/AccountPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Pins the shell's pure calculations to literal pixel, index and text values, so a changed
// constant shows up as a failed figure. Cell numbering ties the layout tests together: a row and a
// field give a cell index, and that index gives both a rectangle and a control identifier. The
// path tests work on a local buffer filled with junk beforehand, to show which bytes a call really
// writes. No fixture is shared, so the tests need no particular order.
struct CellCase {
    int cellIndex;
    int offsetX;
    CellRect expected;
};

TEST(ShellLayout, CellsSitAtTheirRectanglesRowByRow)
{
    // Indexes run seven to a row with a row pitch of 24 pixels, so row 18 starts at 27 + 18 * 24 =
    // 459. Indexes 133 and 134 follow the last grid cell, 132, and have rectangles of their own.
    // The offset moves only x: 24 + 564 = 588.
    const CellCase cases[] = {
        {0, 0, {3, 27, 22, 22}},          // row 0 "R"
        {1, 0, {24, 27, 67, 22}},         // row 0 date
        {2, 0, {90, 27, 39, 22}},
        {3, 0, {128, 27, 385, 22}},
        {4, 0, {512, 27, 81, 22}},
        {5, 0, {592, 27, 81, 22}},
        {6, 0, {672, 27, 91, 22}},        // row 0 balance
        {7, 0, {3, 51, 22, 22}},          // row 1 "R"
        {7 * 18 + 1, 0, {24, 459, 67, 22}},   // row 18 date: the last row starts at 459
        {132, 0, {672, 459, 91, 22}},
        {133, 0, {125, 507, 92, 20}},     // opening balance
        {134, 0, {550, 507, 92, 20}},     // ending balance
        {1, 564, {588, 27, 67, 22}},
        {134, 564, {1114, 507, 92, 20}},
    };
    for (const CellCase& c : cases) {
        CellRect r = CellRectangle(c.cellIndex, c.offsetX);
        EXPECT_EQ(r.x, c.expected.x) << "cell " << c.cellIndex << " offset " << c.offsetX;
        EXPECT_EQ(r.y, c.expected.y) << "cell " << c.cellIndex;
        EXPECT_EQ(r.width, c.expected.width) << "cell " << c.cellIndex;
        EXPECT_EQ(r.height, c.expected.height) << "cell " << c.cellIndex;
    }
    CellRect bar = ScrollBarRectangle(10);
    EXPECT_EQ(bar.x, 774);
    EXPECT_EQ(bar.y, 27);
    EXPECT_EQ(bar.width, 23);
    EXPECT_EQ(bar.height, 457);
}

TEST(ShellLayout, NeighbouringCellsShareTheirBorders)
{
    // Adjacent fields overlap by one pixel column, so two borders draw as one line: 3 + 22 - 1 =
    // 24, where the date cell begins. The bound stops at the last field that has a right
    // neighbour.
    for (int field = 0; field + 1 < REGISTER_FIELDS; ++field) {
        CellRect left = CellRectangle(CellIndexOf(5, field), 0);
        CellRect right = CellRectangle(CellIndexOf(5, field + 1), 0);
        EXPECT_EQ(left.x + left.width - 1, right.x) << "fields " << field << " and " << field + 1;
    }
    CellRect upper = CellRectangle(CellIndexOf(3, DATE_FLD), 0);
    CellRect lower = CellRectangle(CellIndexOf(4, DATE_FLD), 0);
    EXPECT_EQ(lower.y - (upper.y + upper.height), 2);
}

TEST(ShellLayout, CellIndexesAndControlIdentifiers)
{
    EXPECT_EQ(CellIndexOf(0, RECONCILE_FLD), 0);
    // Row 3 times 7 fields plus field 4 gives 25.
    EXPECT_EQ(CellIndexOf(3, PAYMENT_FLD), 25);
    EXPECT_EQ(CellIndexOf(18, BALANCE_FLD), 132);
    // The identifier is 1130 plus the cell index, and the two balance cells continue the same run.
    EXPECT_EQ(CellControlId(0), 1130);
    EXPECT_EQ(CellControlId(132), 1262);
    EXPECT_EQ(CellControlId(OPENING_BALANCE_CELL), 1263);
    EXPECT_EQ(CellControlId(ENDING_BALANCE_CELL), 1264);
}

TEST(ShellLayout, GridWidthAndCentringOffset)
{
    EXPECT_EQ(ComputeGridWidth(4), 792);
    EXPECT_EQ(ComputeGridWidth(8), 784);
    EXPECT_EQ(CenteredGridOffset(1920, 792), 564);
    // The odd spare width of 1129 halves to 564, dropping the half pixel.
    EXPECT_EQ(CenteredGridOffset(1921, 792), 564);
    EXPECT_EQ(CenteredGridOffset(792, 792), 0);
    // 699 - 792 = -93, which halves to -46; rounding down would give -47.
    EXPECT_EQ(CenteredGridOffset(699, 792), -46) << "a narrow screen truncates toward zero";
}

TEST(ShellLayout, MinimumTrackSize)
{
    TrackSize size = ComputeMinTrackSize(4, 19, 19);
    EXPECT_EQ(size.width, 798);
    EXPECT_EQ(size.height, 592);
}

TEST(ShellLayout, ScrollPositionIsTheListIndexOfTheFocusedTransaction)
{
    struct Case {
        int visible;
        int top;
        int focus;
        int expected;
    };
    // From 18 visible upwards the result is top plus focus, as in 22 + 18 = 40. The case with 17
    // visible has a nonzero top, so it proves that top is ignored below that limit.
    const Case cases[] = {
        {10, 0, 5, 5}, {17, 3, 5, 5},      // fewer than 18 in view: the top row is not counted
        {18, 3, 5, 8}, {40, 22, 18, 40}, {0, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollPositionFor(c.visible, c.top, c.focus), c.expected)
            << c.visible << " " << c.top << " " << c.focus;
}

TEST(ShellLayout, MainTitle)
{
    EXPECT_EQ(MainTitleText("Household", 89, true), "Tillora - [Household]");
    EXPECT_EQ(MainTitleText("Household", 89, false), "Tillora");
    EXPECT_EQ(MainTitleText("", 89, true), "Tillora - []");

    // 88 characters and the terminator exactly fill the 89 bytes passed as the size.
    std::string name88(88, 'N');
    EXPECT_EQ(MainTitleText(name88.c_str(), 89, true), "Tillora - [" + name88 + "]");

    // With no terminator in the array, only the size argument can end the read, and all 89
    // characters must appear.
    char unterminated[89];
    memset(unterminated, 'U', sizeof unterminated);
    EXPECT_EQ(MainTitleText(unterminated, sizeof unterminated, true), "Tillora - [" + std::string(89, 'U') + "]");
}

TEST(AccountPaths, FileNamesTable)
{
    EXPECT_STREQ(AccountFileNames[0], "");
    EXPECT_STREQ(AccountFileNames[1], "CHECK1.TLR");
    EXPECT_STREQ(AccountFileNames[2], "SAMPLE.TLR");
}

TEST(AccountPaths, PathTextIsZeroFilledAndNeverOverflows)
{
    char path[PATH_BUFFER_SIZE];
    // The junk fill makes any byte the call leaves unwritten visible to the loop below.
    memset(path, 'x', sizeof path);
    EXPECT_TRUE(MakePathText(path, sizeof path, "D:\\Documents\\VarnholtSoft\\Tillora\\", "CHECK1.TLR"));
    EXPECT_STREQ(path, "D:\\Documents\\VarnholtSoft\\Tillora\\CHECK1.TLR");
    for (size_t i = strlen(path); i < sizeof path; ++i)
        ASSERT_EQ(path[i], '\0') << i;

    EXPECT_TRUE(MakePathText(path, sizeof path, "C:\\A\\", ""));
    EXPECT_STREQ(path, "C:\\A\\");

    // Four more characters bring the text to PATH_BUFFER_SIZE - 1, the longest that leaves room
    // for the terminator.
    std::string longest(PATH_BUFFER_SIZE - 1 - 4, 'p');
    EXPECT_TRUE(MakePathText(path, sizeof path, longest.c_str(), "abcd"));
    EXPECT_EQ(strlen(path), static_cast<size_t>(PATH_BUFFER_SIZE - 1));

    memset(path, 'x', sizeof path);
    // One character more is refused, and the whole buffer is zeroed instead of holding a cut-off
    // path.
    EXPECT_FALSE(MakePathText(path, sizeof path, longest.c_str(), "abcde"));
    for (char c : path)
        ASSERT_EQ(c, '\0');
}

} // namespace
