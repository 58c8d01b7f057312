/*
 * Checks the byte layout of the account information record, its refusal of foreign or cut data,
 * and the name of the file that holds it. SerializeAcctInfo takes its texts from the global
 * g_AcctInfoTexts and DeSerializeAcctInfo puts them back there, so a round trip must clear the
 * array in between to prove anything. A record is a tag with its length, a number, and then the
 * texts in order, each behind its own length. Reading checks the tag first, then the number, and
 * only then touches the texts.
 */
#include "storage/AcctInfoCreditCard.h"
#include "storage/StorageExceptions.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Lengths and the number are little-endian. The tag length 8, its eight letters and the number
// fill 16 bytes, and seven text lengths of zero add 28, which gives 44.
const Bytes g_EmptyRecord = {
    0x08, 0x00, 0x00, 0x00, 'P', 'E', 'L', 'D', 'R', 'A', 'V', 'O', 0xCD, 0xAB, 0x11, 0xEF, 0, 0, 0, 0, 0, 0,
    0,    0,    0,    0,    0,   0,   0,   0,   0,   0,   0,   0,   0,    0,    0,    0,    0, 0, 0, 0, 0, 0,
};

// "ABCDEFGHIJ" less the information key 3D 91 E6 28 7F B4 0C 55 A9, the tenth letter
// taking the first key byte again.
const Bytes g_TenLettersScrambled = {0x04, 0xB1, 0x5D, 0x1C, 0xC6, 0x92, 0x3B, 0xF3, 0xA0, 0x0D};

// The texts are global, so they are cleared on both sides of each test to keep one test's values
// out of the next.
class AcctInfoRecordTest : public ::testing::Test {
protected:
    void SetUp() override { ClearTexts(); }
    void TearDown() override { ClearTexts(); }
    static void ClearTexts()
    {
        for (std::string& text : g_AcctInfoTexts)
            text.clear();
    }
    static Bytes Serialized()
    {
        ByteSerializer out;
        SerializeAcctInfo(out);
        return out.Bytes();
    }
};

TEST_F(AcctInfoRecordTest, EmptyRecordIsFortyFourBytes)
{
    EXPECT_EQ(g_EmptyRecord, Serialized());
}

TEST_F(AcctInfoRecordTest, TenLettersAreTenScrambledBytesAfterTheirLength)
{
    g_AcctInfoTexts[0] = "ABCDEFGHIJ";
    Bytes expected(g_EmptyRecord.begin(), g_EmptyRecord.begin() + 16);
    expected.insert(expected.end(), {0x0A, 0x00, 0x00, 0x00});
    // The subtraction wraps within a byte: the second letter, 0x42 less 0x91, becomes 0xB1.
    expected.insert(expected.end(), g_TenLettersScrambled.begin(), g_TenLettersScrambled.end());
    // Six empty texts follow, each a length of four zero bytes.
    expected.insert(expected.end(), 24, 0x00);
    Bytes bytes = Serialized();
    EXPECT_EQ(expected, bytes);
    // Scrambling has to work on a copy; the text in memory stays readable after a save.
    EXPECT_EQ("ABCDEFGHIJ", g_AcctInfoTexts[0]);

    g_AcctInfoTexts[0].clear();
    ByteDeSerializer in(bytes.data(), bytes.size());
    DeSerializeAcctInfo(in);
    EXPECT_EQ("ABCDEFGHIJ", g_AcctInfoTexts[0]);
}

TEST_F(AcctInfoRecordTest, EveryByteValueSurvivesARoundTrip)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    // The explicit length 3 keeps the zero bytes, at which a plain literal would end. The last
    // text has 256 bytes, so its length needs more than one byte.
    const std::string texts[ACCT_INFO_TEXT_COUNT] = {
        "First Bank", "1 Main St\r\nSpringfield", "", "12-345", "Checking", std::string("\0x\0", 3), all,
    };
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
        g_AcctInfoTexts[i] = texts[i];
    Bytes bytes = Serialized();
    ClearTexts();
    ByteDeSerializer in(bytes.data(), bytes.size());
    DeSerializeAcctInfo(in);
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
        EXPECT_EQ(texts[i], g_AcctInfoTexts[i]) << i;
}

TEST_F(AcctInfoRecordTest, WrongTagOrNumberIsRefusedBeforeAnyText)
{
    struct Case {
        const char* name;
        size_t at;
        unsigned char byte;
        int32_t code;
    };
    // Offset 0 is the low byte of the tag length, 4 the first tag letter and 12 the low byte of
    // the number.
    const Case cases[] = {
        {"tag letter", 4, 'p', ACCT_INFO_VERSION_TYPE},
        {"tag length", 0, 0x07, ACCT_INFO_VERSION_TYPE},
        {"number", 12, 0xCE, ACCT_INFO_VERSION_NUMBER},
    };
    g_AcctInfoTexts[1] = "kept";
    Bytes good = Serialized();
    for (const Case& c : cases) {
        Bytes bytes = good;
        bytes[c.at] = c.byte;
        // The record itself holds "kept" here, so a read that went on to the texts in spite of the
        // error would replace "before".
        g_AcctInfoTexts[1] = "before";
        ByteDeSerializer in(bytes.data(), bytes.size());
        try {
            DeSerializeAcctInfo(in);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const ExceptionsAcctInfoCreditCard& exception) {
            EXPECT_EQ(c.code, exception.Code()) << c.name;
        }
        EXPECT_EQ("before", g_AcctInfoTexts[1]) << c.name;
    }
}

TEST_F(AcctInfoRecordTest, ReadingLogsTheNumbers)
{
    Bytes bytes = g_EmptyRecord;
    // Sets the number to 1. The expected -284054579 is the regular CD AB 11 EF read as a signed
    // little-endian value.
    bytes[12] = 0x01;
    bytes[13] = bytes[14] = bytes[15] = 0x00;
    LogCapture log;
    ByteDeSerializer in(bytes.data(), bytes.size());
    EXPECT_THROW(DeSerializeAcctInfo(in), ExceptionsAcctInfoCreditCard);
    EXPECT_EQ((std::vector<std::string>{"versionNumber 1  ms_VersionNumber -284054579"}), log.Lines());

    // The number is still wrong as well, but only the tag is logged, because it is checked first.
    // Expecting a single line also relies on Lines() no longer returning the earlier one.
    bytes[5] = 'X';
    ByteDeSerializer wrongTag(bytes.data(), bytes.size());
    EXPECT_THROW(DeSerializeAcctInfo(wrongTag), ExceptionsAcctInfoCreditCard);
    EXPECT_EQ((std::vector<std::string>{"AcctInfoCreditCard::DeSerialize: VersionText is wrong"}), log.Lines());
}

TEST_F(AcctInfoRecordTest, FileCutInsideTextFourKeepsTheTextsBefore)
{
    const char* const texts[] = {"zero", "one", "two", "three", "four", "five", "six"};
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
        g_AcctInfoTexts[i] = texts[i];
    Bytes bytes = Serialized();
    // 16 + (4+4) + (4+3) + (4+3) + (4+5) = 47 bytes reach the end of text 3; keep the
    // length of text 4 and two of its four bytes.
    bytes.resize(47 + 4 + 2);
    ClearTexts();
    ByteDeSerializer in(bytes.data(), bytes.size());
    try {
        DeSerializeAcctInfo(in);
        FAIL() << "no exception";
    } catch (const ExceptionsDeSerializer& exception) {
        EXPECT_EQ(DESERIALIZER_READ_SHORT, exception.Code());
    }
    // Texts are stored one by one as they are read. Text 4 has its length but only half its bytes,
    // and must stay empty instead of receiving the half.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(texts[i], g_AcctInfoTexts[i]) << i;
    for (int i = 4; i < ACCT_INFO_TEXT_COUNT; ++i)
        EXPECT_EQ("", g_AcctInfoTexts[i]) << i;
}

TEST(AcctInfoPath, LetterIBeforeTheExtension)
{
    struct Case {
        const char* account;
        const char* info;
    };
    // The letter goes in front of the last four characters without a search for a dot. A shorter
    // path gets it at the very start, so "TLR" becomes "ITLR".
    const Case cases[] = {
        {"C:\\Data\\CHECK1.TLR", "C:\\Data\\CHECK1I.TLR"},
        {"SAMPLE.TLR", "SAMPLEI.TLR"},
        {"A.TLR", "AI.TLR"},
        {".TLR", "I.TLR"},
        {"TLR", "ITLR"},
        {"", "I"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.info, InfoFilePath(c.account)) << c.account;
}

} // namespace
