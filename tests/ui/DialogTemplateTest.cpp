#include "ui/DialogTemplate.h"

#include "ui/DialogCatalogue.h"
#include "ui/TemplateReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tables store styles without this bit and the built template must have it: 0x10000000 becomes
// 0x50000000.
constexpr uint32_t WS_CHILD_BIT = 0x40000000;
// As stored in the tables; in a template it is 0x50000006.
constexpr uint32_t CLOSING_STYLE = 0x10000006;

// Low byte first, as templates store words: 845 is 0x034D and becomes 0x4D, 0x03.
void AppendWord(std::vector<uint8_t>& bytes, uint16_t v)
{
    bytes.push_back(static_cast<uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
}

// Gives a braced list a type, so it can stand beside Utf16 results inside Join. A value above 255
// does not compile, so larger words are written as two bytes.
std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> list)
{
    return std::vector<uint8_t>(list);
}

// An ASCII text as UTF-16LE with its terminating zero word.
std::vector<uint8_t> Utf16(const char* text)
{
    std::vector<uint8_t> bytes;
    // The cast to uint8_t stops a char with its top bit set from being sign-extended into the high
    // byte.
    for (const char* c = text; *c; ++c)
        AppendWord(bytes, static_cast<uint8_t>(*c));
    AppendWord(bytes, 0);
    return bytes;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Uses EXPECT because the ASSERT macros need a function that returns void, so a failure here does
// not stop the caller. The end check catches stray bytes after the last item.
ReadTemplate ReadDialog(DialogId id, int bx, int by)
{
    const std::vector<uint8_t> bytes = BuildTemplateBytes(id, bx, by);
    EXPECT_FALSE(bytes.empty());
    ReadTemplate t = TemplateReader(bytes).Read(false);
    EXPECT_EQ(bytes.size(), t.end) << "bytes after the last item";
    return t;
}

// The size depends on the base units: the stored 1 by 1 stays 1 at 8 and 16, but at 10 and 20 it
// is 0.8, cut to 0.
void ExpectClosingControl(const ReadItem& item, uint16_t size)
{
    EXPECT_EQ("static", item.className);
    EXPECT_EQ("", item.text);
    EXPECT_EQ(845, item.id);
    EXPECT_EQ(CLOSING_STYLE | WS_CHILD_BIT, item.style);
    EXPECT_EQ(0, item.x);
    EXPECT_EQ(0, item.y);
    EXPECT_EQ(size, item.cx);
    EXPECT_EQ(size, item.cy);
}

class DialogTemplateTest : public ::testing::Test {
protected:
    // Runs once, before the first test of this fixture.
    static void SetUpTestSuite() { InitDialogControlTables(); }
};

TEST(DialogScaling, DescriptorUnitsBecomeTemplateUnits)
{
    // One base unit is tried in both directions: value * 8 / baseUnit across and value * 16 /
    // baseUnit down. The product must not be cut to 16 bits before the division: 65535 * 8 / 8 has
    // to stay 65535. Only the result wraps, so 131070 becomes 65534.
    struct Case {
        uint16_t value;
        int baseUnit;
        uint16_t horizontal;
        uint16_t vertical;
    } cases[] = {
        {136, 8, 136, 272},     // 8 / 16 pass values through
        {119, 16, 59, 119},
        {136, 10, 108, 217},    // 1088 / 10 truncated
        {119, 20, 47, 95},      // 1904 / 20 truncated
        {5, 10, 4, 8},
        {1, 10, 0, 1},
        {0, 7, 0, 0},
        {65535, 8, 65535, 65535 * 2 % 65536},
        {65535, 4, 131070 % 65536, 262140 % 65536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " at " + std::to_string(c.baseUnit));
        EXPECT_EQ(c.horizontal, ScaleHorizontal(c.value, c.baseUnit));
        EXPECT_EQ(c.vertical, ScaleVertical(c.value, c.baseUnit));
    }
}

TEST(DialogPlacement, CentringTruncatesTowardZero)
{
    struct Case {
        int origin, outer, inner, expected;
    } cases[] = {
        {100, 800, 300, 350},   {100, 800, 801, 100},   // -1 / 2 is 0
        {100, 800, 803, 99},    // -3 / 2 is -1
        {100, 800, 1200, -100}, {0, 600, 201, 199},   {-50, 100, 100, -50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CentredOrigin(c.origin, c.outer, c.inner))
            << c.origin << " " << c.outer << " " << c.inner;
}

TEST_F(DialogTemplateTest, PasswordIncorrectAt10And20IsByteExact)
{
    const std::vector<uint8_t> expected = Join({
        Bytes({0x00, 0x00, 0xC0, 0x80, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 88, 0, 47, 0}),
        Utf16(""),
        Utf16(""),
        Utf16("Password Incorrect"),
        // offset 60: "&Retry" 4 at 12, 38, 36, 14
        Bytes({0x01, 0x00, 0x00, 0x50, 0, 0, 0, 0, 9, 0, 30, 0, 28, 0, 11, 0, 4, 0}),
        Utf16("BUTTON"),
        Utf16("&Retry"),
        Bytes({0, 0}),
        // offset 108: "&Quit" 2 at 58, 38, 36, 14
        Bytes({0x00, 0x00, 0x00, 0x50, 0, 0, 0, 0, 46, 0, 30, 0, 28, 0, 11, 0, 2, 0}),
        Utf16("BUTTON"),
        Utf16("&Quit"),
        Bytes({0, 0}),
        Bytes({0, 0}),
        // offset 156: label 2500 at 5, 6, 100, 27
        Bytes({0x00, 0x00, 0x00, 0x50, 0, 0, 0, 0, 4, 0, 4, 0, 80, 0, 21, 0, 0xC4, 0x09}),
        Utf16("STATIC"),
        Utf16("The password you entered is not correct."),
        Bytes({0, 0}),
        // offset 272: the closing control 845 at 0, 0, 1, 1
        Bytes({0x06, 0x00, 0x00, 0x50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x4D, 0x03}),
        Utf16("static"),
        Utf16(""),
        Bytes({0, 0}),
    });
    ASSERT_EQ(308u, expected.size());
    EXPECT_EQ(expected, BuildTemplateBytes(DLG_PASSWORD_INCORRECT, 10, 20));
}

TEST_F(DialogTemplateTest, EveryDialogAt8And16CarriesItsTablesUnchanged)
{
    ASSERT_EQ(static_cast<size_t>(DIALOG_COUNT), ExpectedCatalogue().size());
    for (const ExpectedDialog& dialog : ExpectedCatalogue()) {
        SCOPED_TRACE("dialog " + std::to_string(dialog.dialogId));
        const ReadTemplate t = ReadDialog(dialog.dialogId, 8, 16);
        EXPECT_EQ(dialog.style, t.style);
        EXPECT_EQ(0u, t.exStyle);
        EXPECT_EQ(0, t.x);
        EXPECT_EQ(0, t.y);
        EXPECT_EQ(dialog.cx, t.cx);
        EXPECT_EQ(dialog.cy, t.cy);
        EXPECT_EQ("", t.menu);
        EXPECT_EQ("", t.className);
        EXPECT_EQ(dialog.title, t.title);
        // This has to stop the test, because the loop below indexes t.items by the catalogue's
        // count.
        ASSERT_EQ(dialog.controls.size() + 1, t.count);
        ASSERT_EQ(t.count, t.items.size());
        for (size_t i = 0; i < dialog.controls.size(); ++i) {
            const ExpectedControl& want = dialog.controls[i];
            const ReadItem& item = t.items[i];
            SCOPED_TRACE("item " + std::to_string(i) + " id " + std::to_string(want.id));
            EXPECT_EQ(want.className, item.className);
            EXPECT_EQ(want.text, item.text);
            EXPECT_EQ(want.id, item.id);
            EXPECT_EQ(want.style | WS_CHILD_BIT, item.style);
            EXPECT_EQ(0u, item.exStyle);
            EXPECT_EQ(want.x, item.x);
            EXPECT_EQ(want.y, item.y);
            EXPECT_EQ(want.cx, item.cx);
            EXPECT_EQ(want.cy, item.cy);
            EXPECT_EQ(0, item.creationData);
        }
        ExpectClosingControl(t.items.back(), 1);
    }
}

TEST_F(DialogTemplateTest, ItemCountsIncludeTheClosingControl)
{
    const int counts[DIALOG_COUNT] = {10, 7, 9, 7, 7, 8, 7, 5, 5, 10, 8, 9, 4, 7, 5, 5, 4, 5, 7, 5, 7, 18, 31, 7, 5};
    for (DialogId id = 0; id < DIALOG_COUNT; ++id)
        EXPECT_EQ(counts[id], ReadDialog(id, 8, 16).count) << "dialog " << id;
}

TEST_F(DialogTemplateTest, BaseUnits10And20ScaleSizesAndRectangles)
{
    for (const ScaledSize& size : ExpectedSizesAt10And20()) {
        SCOPED_TRACE("dialog " + std::to_string(size.dialogId));
        const ReadTemplate t = ReadDialog(size.dialogId, 10, 20);
        EXPECT_EQ(0, t.x);
        EXPECT_EQ(0, t.y);
        EXPECT_EQ(size.cx, t.cx);
        EXPECT_EQ(size.cy, t.cy);
        ASSERT_FALSE(t.items.empty());
        ExpectClosingControl(t.items.back(), 0);
    }

    // The references point at static tables, so they stay valid through the loop.
    struct Scaled {
        DialogId id;
        const std::vector<ScaledRect>& rects;
    } dialogs[] = {
        {DLG_PRINT_RANGE, ExpectedPrintRangeRectsAt10And20()},
        {DLG_ACCOUNT_INFO, ExpectedAccountInfoRectsAt10And20()},
    };
    for (const Scaled& dialog : dialogs) {
        const ReadTemplate t = ReadDialog(dialog.id, 10, 20);
        ASSERT_EQ(dialog.rects.size() + 1, t.items.size());
        for (size_t i = 0; i < dialog.rects.size(); ++i) {
            SCOPED_TRACE("dialog " + std::to_string(dialog.id) + " item " + std::to_string(i));
            EXPECT_EQ(dialog.rects[i].x, t.items[i].x);
            EXPECT_EQ(dialog.rects[i].y, t.items[i].y);
            EXPECT_EQ(dialog.rects[i].cx, t.items[i].cx);
            EXPECT_EQ(dialog.rects[i].cy, t.items[i].cy);
        }
    }
}

TEST_F(DialogTemplateTest, ItemsStartAtTheNextDwordAndTemplatesFitTheBlock)
{
    for (const auto& units : {std::pair<int, int>{8, 16}, {10, 20}, {6, 13}}) {
        for (DialogId id = 0; id < DIALOG_COUNT; ++id) {
            SCOPED_TRACE("dialog " + std::to_string(id) + " at " + std::to_string(units.first));
            const ReadTemplate t = ReadDialog(id, units.first, units.second);
            // Starts at the end of the header, so the first item's alignment is checked as well.
            size_t previousEnd = t.headerEnd;
            for (const ReadItem& item : t.items) {
                EXPECT_EQ(0u, item.offset % 4);
                // Rounds up to a multiple of 4: 154 gives 157 / 4 * 4 = 156, and 60 stays 60.
                EXPECT_EQ((previousEnd + 3) / 4 * 4, item.offset);
                EXPECT_LT(item.paddingBefore, 4u);
                previousEnd = item.end;
            }
            EXPECT_LE(t.end, DIALOG_TEMPLATE_BLOCK_SIZE);
        }
    }
    EXPECT_EQ(876u, BuildTemplateBytes(DLG_ACCOUNT_INFO, 8, 16).size());
}

TEST_F(DialogTemplateTest, EveryControlListEndsWithTheClosingControlThenTheTerminator)
{
    for (DialogId id = 0; id < DIALOG_COUNT; ++id) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        const ControlDescriptor* control = DialogControlsOf(id);
        ASSERT_NE(nullptr, control);
        // Stays null for a list that holds nothing but its terminator, which the check after the
        // loop reports.
        const ControlDescriptor* last = nullptr;
        for (; control->className; ++control) {
            ASSERT_NE(nullptr, control->text);
            last = control;
        }
        ASSERT_NE(nullptr, last);
        EXPECT_EQ(845, last->id);
        EXPECT_EQ(CLOSING_STYLE, last->style);
        // Wrapped in u16string so that the characters are compared and not the pointers.
        EXPECT_EQ(std::u16string(u"static"), last->className);
        EXPECT_EQ(std::u16string(), last->text);
    }
}

TEST_F(DialogTemplateTest, HeaderPositionIsUnscaledAndFontIsWrittenOnlyWithSetFont)
{
    const ControlDescriptor controls[] = {
        {5, 6, 20, 10, 77, 0x10000000, u"EDIT", u"", 0, {}},
        {0, 0, 0, 0, 0, 0, nullptr, u"", 0, {}},
    };
    const DialogDescriptor withFont = {
        0x80C00040, 0, 10, 7, 100, 50, u"M", u"C", u"T", 9, u"Arial",
    };
    const std::vector<uint8_t> bytes = BuildTemplateBytes(withFont, controls, 10, 20);
    const std::vector<uint8_t> expectedHeader = Join({
        Bytes({0x40, 0x00, 0xC0, 0x80, 0, 0, 0, 0, 1, 0, 10, 0, 7, 0, 80, 0, 40, 0}),
        Utf16("M"),
        Utf16("C"),
        Utf16("T"),
        Bytes({9, 0}),
        Utf16("Arial"),
    });
    ASSERT_EQ(44u, expectedHeader.size());
    ASSERT_GE(bytes.size(), expectedHeader.size());
    EXPECT_EQ(expectedHeader, std::vector<uint8_t>(bytes.begin(), bytes.begin() + expectedHeader.size()));
    const ReadTemplate t = TemplateReader(bytes).Read(true);
    ASSERT_EQ(1u, t.items.size());
    EXPECT_EQ(44u, t.items[0].offset);
    EXPECT_EQ(4, t.items[0].x);
    EXPECT_EQ(4, t.items[0].y);
    EXPECT_EQ("", t.items[0].text);

    DialogDescriptor withoutFont = withFont;
    withoutFont.style = 0x80C00000;
    const ReadTemplate plain = TemplateReader(BuildTemplateBytes(withoutFont, controls, 10, 20)).Read(false);
    EXPECT_EQ(10, plain.x);
    EXPECT_EQ(7, plain.y);
    EXPECT_EQ(30u, plain.headerEnd);
    EXPECT_EQ(32u, plain.items[0].offset);
}

TEST_F(DialogTemplateTest, AnEmptyTextStillWritesItsZeroWord)
{
    const std::vector<uint8_t> bytes = BuildTemplateBytes(DLG_CREATE_NAME, 8, 16);
    const ReadTemplate t = TemplateReader(bytes).Read(false);
    const ReadItem& edit = t.items[0];
    EXPECT_EQ("EDIT", edit.className);
    // Follows the item's 18 fixed bytes: the class name, the empty text's zero word and the zero
    // creation data length.
    const std::vector<uint8_t> tail = Join({Utf16("EDIT"), Bytes({0, 0}), Bytes({0, 0})});
    EXPECT_EQ(tail, std::vector<uint8_t>(bytes.begin() + edit.offset + 18, bytes.begin() + edit.end));
}

TEST_F(DialogTemplateTest, NothingIsBuiltForUnknownDialogsOrUnusableBaseUnits)
{
    // -1 and DIALOG_COUNT lie just outside the valid ids on either side.
    EXPECT_TRUE(BuildTemplateBytes(-1, 8, 16).empty());
    EXPECT_TRUE(BuildTemplateBytes(DIALOG_COUNT, 8, 16).empty());
    EXPECT_TRUE(BuildTemplateBytes(DLG_FIND, 0, 16).empty());
    EXPECT_TRUE(BuildTemplateBytes(DLG_FIND, 8, -16).empty());
    EXPECT_EQ(nullptr, DialogDescriptorOf(-1));
    EXPECT_EQ(nullptr, DialogControlsOf(DIALOG_COUNT));

    const DialogDescriptor dialog = *DialogDescriptorOf(DLG_FIND);
    EXPECT_TRUE(BuildTemplateBytes(dialog, nullptr, 8, 16).empty());
    // A list with only its terminator is valid and gives a template with no items, unlike the null
    // list above, which gives no bytes.
    const ControlDescriptor none[] = {{0, 0, 0, 0, 0, 0, nullptr, u"", 0, {}}};
    const ReadTemplate t = TemplateReader(BuildTemplateBytes(dialog, none, 8, 16)).Read(false);
    EXPECT_EQ(0, t.count);
    EXPECT_EQ("Find", t.title);
}

} // namespace
