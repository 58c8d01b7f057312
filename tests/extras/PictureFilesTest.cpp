// The committed picture files: their headers byte for byte, so the resource compiler and
// LoadBitmap/LoadImage see 24-bit bitmaps of the right sizes, an icon with three sizes and
// a cursor whose hot spot is the fingertip.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> ReadPicture(const char* name)
{
    std::ifstream file(std::string(TILLORA_RESOURCES_DIR) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t offset, size_t count)
{
    if (offset + count > bytes.size())
        return {};
    return std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + offset + count);
}

TEST(PictureFiles, IntroPictureIs291By162With24BitRowsPaddedTo876Bytes)
{
    const std::vector<uint8_t> bmp = ReadPicture("IntroScr.bmp");
    ASSERT_EQ(bmp.size(), 141966u);
    const std::vector<uint8_t> header = {
        'B',  'M',  0x8E, 0x2A, 0x02, 0x00, 0, 0, 0,    0,    0x36, 0,    0, 0,    // file header
        0x28, 0,    0,    0,    0x23, 0x01, 0, 0, 0xA2, 0,    0,    0,                 // 40 bytes, 291 x 162
        0x01, 0,    0x18, 0,    0,    0,    0, 0, 0x58, 0x2A, 0x02, 0x00,           // 1 plane, 24 bits, 141912
        0x13, 0x0B, 0,    0,    0x13, 0x0B, 0, 0, 0,    0,    0,    0,    0, 0, 0, 0,
    };
    EXPECT_EQ(Slice(bmp, 0, 54), header);
    // Bottom-up rows in blue, green, red: the bottom row first, the top row last.
    EXPECT_EQ(Slice(bmp, 54, 3), (std::vector<uint8_t>{40, 44, 10}));
    EXPECT_EQ(Slice(bmp, 54 + 161 * 876, 3), (std::vector<uint8_t>{72, 84, 22}));
    EXPECT_EQ(Slice(bmp, 54 + 93 * 876 + 40 * 3, 3), (std::vector<uint8_t>{62, 168, 214})) << "gold rule, row 68";
    EXPECT_EQ(Slice(bmp, 54 + 873, 3), (std::vector<uint8_t>{0, 0, 0})) << "row padding";
}

TEST(PictureFiles, NoticeStripIs320By50With24BitRows)
{
    const std::vector<uint8_t> bmp = ReadPicture("CopyRight.bmp");
    ASSERT_EQ(bmp.size(), 48054u);
    const std::vector<uint8_t> header = {
        'B',  'M',  0xB6, 0xBB, 0x00, 0x00, 0,    0,    0,    0, 0x36, 0, 0, 0, 0x28, 0, 0,    0,
        0x40, 0x01, 0,    0,    0x32, 0,    0,    0,    0x01, 0, 0x18, 0, 0, 0, 0,    0, 0x80, 0xBB,
        0x00, 0x00, 0x13, 0x0B, 0,    0,    0x13, 0x0B, 0,    0, 0,    0, 0, 0, 0,    0, 0,    0,
    };
    EXPECT_EQ(Slice(bmp, 0, 54), header);
    EXPECT_EQ(Slice(bmp, 54 + 45 * 960 + 100 * 3, 3), (std::vector<uint8_t>{80, 92, 24})) << "teal rule, row 4";
}

TEST(PictureFiles, IconHoldsSixteenThirtyTwoAndFortyEightPixelImages)
{
    const std::vector<uint8_t> ico = ReadPicture("Tillora.ico");
    ASSERT_EQ(ico.size(), 15086u);
    const std::vector<uint8_t> directory = {
        0,    0, 1,  0,  3,  0,  16, 16, 0,  0, 1,    0,    32,   0,    0x68, 0x04, 0,    0,
        0x36, 0, 0,  0,  32, 32, 0,  0,  1,  0, 32,   0,    0xA8, 0x10, 0,    0,    0x9E, 0x04,
        0,    0, 48, 48, 0,  0,  1,  0,  32, 0, 0xA8, 0x25, 0,    0,    0x46, 0x15, 0,    0,
    };
    EXPECT_EQ(Slice(ico, 0, 54), directory);
    // Each image: a BITMAPINFOHEADER of twice the height (colour rows, then the mask).
    EXPECT_EQ(Slice(ico, 0x49E, 16), (std::vector<uint8_t>{0x28, 0, 0, 0, 32, 0, 0, 0, 64, 0, 0, 0, 1, 0, 32, 0}));
}

TEST(PictureFiles, CursorIsThirtyTwoPixelsWithItsHotSpotAtSixZero)
{
    const std::vector<uint8_t> cur = ReadPicture("Hand.cur");
    ASSERT_EQ(cur.size(), 4286u);
    const std::vector<uint8_t> directory = {
        0, 0, 2, 0,    1, 0, 32, 32, 0, 0, 6, 0,  0, 0, 0xA8, 0x10, 0, 0,  0x16,
        0, 0, 0, 0x28, 0, 0, 0,  32, 0, 0, 0, 64, 0, 0, 0,    1,    0, 32, 0,
    };
    EXPECT_EQ(Slice(cur, 0, 38), directory);
    // The top image row comes last among the colour rows: its fingertip pixels at x 6 and
    // 7 are opaque black, the pixel at x 0 is transparent.
    const size_t topRow = 22 + 40 + 31 * 32 * 4;
    EXPECT_EQ(Slice(cur, topRow, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(Slice(cur, topRow + 6 * 4, 8), (std::vector<uint8_t>{0, 0, 0, 255, 0, 0, 0, 255}));
}

} // namespace
