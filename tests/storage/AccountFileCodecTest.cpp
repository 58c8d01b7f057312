#include "storage/AccountFileCodec.h"

#include "AccountFileImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Numeric fields of the packed records sit unaligned; compare copies of them.
template <typename T>
T Copy(T value)
{
    return value;
}

Bytes RecordBytes(const TransactionNode* node)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(node->record);
    return Bytes(p, p + 128);
}

Bytes HeaderBytes(const ACCOUNTDATA& header)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&header);
    return Bytes(p, p + 128);
}

TEST(AccountFileCodecTest, DecodesFieldsOfHandWrittenFile)
{
    Bytes file = ThreeTransactionFile();
    ACCOUNTDATA header;
    TransactionList list;
    ASSERT_TRUE(DecodeAccountFile(file.data(), file.size(), header, list));

    EXPECT_EQ(0xFE, header.marker);
    EXPECT_STREQ("Home", header.accountName);
    EXPECT_EQ(1234.5, Copy(header.statementBalance));
    EXPECT_STREQ("20240131", header.statementDateKey);
    EXPECT_EQ(2024, Copy(header.statementYear));
    EXPECT_EQ(31, Copy(header.statementDayOfYear));
    EXPECT_EQ(0x11, header.reserved[0]);
    EXPECT_EQ(0xA0, header.reserved[15]);

    ASSERT_EQ(3, list.Count());
    const TransactionRecord& opening = *list.m_Head->record;
    EXPECT_TRUE(IsReconciled(opening));
    EXPECT_STREQ("OPENING BALANCE", opening.description);
    EXPECT_EQ(1234.5, Copy(opening.deposit));
    EXPECT_EQ(0.0, Copy(opening.payment));

    const TransactionRecord& check = *list.m_Head->next->record;
    EXPECT_FALSE(IsReconciled(check));
    EXPECT_STREQ("20240205", check.dateKey);
    EXPECT_EQ(2024, Copy(check.year));
    EXPECT_EQ(36, Copy(check.dayOfYear));
    EXPECT_STREQ("101", check.numberText);
    EXPECT_EQ(101, Copy(check.number));
    EXPECT_STREQ("Grocer", check.description);
    EXPECT_EQ(0, std::memcmp(check.description + 7, "ies and", 7));
    EXPECT_EQ(12.5, Copy(check.payment));

    const TransactionRecord& rent = *list.m_Tail->record;
    EXPECT_STREQ("12A", rent.numberText);
    EXPECT_EQ(12, Copy(rent.number));
    EXPECT_EQ(0.1, Copy(rent.payment));
    EXPECT_EQ(list.m_Tail, list.m_Head->next->next);
}

TEST(AccountFileCodecTest, EncodingDecodedFileGivesSameBytes)
{
    Bytes file = ThreeTransactionFile();
    ACCOUNTDATA header;
    TransactionList list;
    ASSERT_TRUE(DecodeAccountFile(file.data(), file.size(), header, list));
    EXPECT_EQ(file, EncodeAccountFile(header, list));
    EXPECT_EQ(nullptr, list.m_SaveCursor);
}

TEST(AccountFileCodecTest, EncodesNewAccountFromFields)
{
    ACCOUNTDATA header = {};
    header.marker = ACCOUNT_MARKER;
    std::strcpy(header.accountName, "Household");
    header.statementBalance = 1234.5;
    std::strcpy(header.statementDateKey, "20240131");
    header.statementYear = 2024;
    header.statementDayOfYear = 31;

    TransactionList list;
    TransactionRecord& opening = *list.Append()->record;
    std::strcpy(opening.reconciled, "R");
    std::strcpy(opening.dateKey, "20240131");
    opening.year = 2024;
    opening.dayOfYear = 31;
    std::strcpy(opening.description, "OPENING BALANCE");
    opening.deposit = 1234.5;

    EXPECT_EQ(Concatenate({NewAccountHeader(), OpeningBalanceRecord()}), EncodeAccountFile(header, list));
}

TEST(AccountFileCodecTest, EmptyListEncodesHeaderOnly)
{
    Bytes headerImage = WornHeader();
    ACCOUNTDATA header;
    std::memcpy(&header, headerImage.data(), 128);
    TransactionList list;
    EXPECT_EQ(headerImage, EncodeAccountFile(header, list));
}

TEST(AccountFileCodecTest, FileSizesAndMarkers)
{
    Bytes three = ThreeTransactionFile();
    Bytes threeAndPartial = three;
    threeAndPartial.insert(threeAndPartial.end(), 50, 0x5A);
    Bytes headerOnly = WornHeader();
    Bytes shortHeader(headerOnly.begin(), headerOnly.begin() + 127);
    Bytes oneByte = {0xFE};
    Bytes arbitrary(128 * 3 + 7);
    for (size_t i = 0; i < arbitrary.size(); ++i)
        arbitrary[i] = static_cast<unsigned char>(i * 37 + 11);
    arbitrary[0] = 0xFE;
    Bytes zeroMarker = three;
    zeroMarker[0] = 0x00;
    Bytes nearMarker = three;
    nearMarker[0] = 0xFF;

    struct Case {
        const char* name;
        const Bytes& file;
        bool accepted;
        int count;
    };
    const Bytes empty;
    const Case cases[] = {
        {"empty", empty, false, 0},
        {"one byte", oneByte, false, 0},
        {"127 bytes", shortHeader, false, 0},
        {"marker 0x00", zeroMarker, false, 0},
        {"marker 0xFF", nearMarker, false, 0},
        {"header only", headerOnly, true, 1},
        {"three records", three, true, 3},
        {"three records and 50 bytes", threeAndPartial, true, 3},
        {"arbitrary bytes after 0xFE", arbitrary, true, 2},
    };
    for (const Case& c : cases) {
        ACCOUNTDATA header;
        std::memset(&header, 0x77, sizeof header);
        TransactionList list;
        EXPECT_EQ(c.accepted, DecodeAccountFile(c.file.data(), c.file.size(), header, list)) << c.name;
        EXPECT_EQ(c.count, list.Count()) << c.name;

        Bytes expectedHeader(c.file.begin(), c.file.begin() + std::min<size_t>(c.file.size(), 128));
        expectedHeader.resize(128, 0);
        EXPECT_EQ(expectedHeader, HeaderBytes(header)) << c.name;
    }
}

TEST(AccountFileCodecTest, HeaderOnlyFileGetsOneZeroTransaction)
{
    Bytes file = WornHeader();
    ACCOUNTDATA header;
    TransactionList list;
    ASSERT_TRUE(DecodeAccountFile(file.data(), file.size(), header, list));
    ASSERT_EQ(1, list.Count());
    EXPECT_EQ(Bytes(128, 0), RecordBytes(list.m_Head));
    EXPECT_EQ(Concatenate({file, Bytes(128, 0)}), EncodeAccountFile(header, list));
}

TEST(AccountFileCodecTest, PartialRecordIsDroppedAndArbitraryBytesKept)
{
    Bytes file(128 * 3 + 100);
    for (size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<unsigned char>(i * 91 + 5);
    file[0] = 0xFE;
    ACCOUNTDATA header;
    TransactionList list;
    ASSERT_TRUE(DecodeAccountFile(file.data(), file.size(), header, list));
    ASSERT_EQ(2, list.Count());
    EXPECT_EQ(Bytes(file.begin() + 256, file.begin() + 384), RecordBytes(list.m_Tail));
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 384), EncodeAccountFile(header, list));
}

TEST(AccountFileCodecTest, RecordsAppendAfterExistingOnes)
{
    Bytes file = ThreeTransactionFile();
    ACCOUNTDATA header;
    TransactionList list;
    list.Append();
    ASSERT_TRUE(DecodeAccountFile(file.data(), file.size(), header, list));
    EXPECT_EQ(4, list.Count());
    EXPECT_EQ(Bytes(128, 0), RecordBytes(list.m_Head));
    EXPECT_EQ(OpeningBalanceRecord(), RecordBytes(list.m_Head->next));
}

TEST(AccountFileCodecTest, PiecesMakeTheSameFileAsTheWhole)
{
    Bytes file = ThreeTransactionFile();
    ACCOUNTDATA header;
    TransactionList list;
    ASSERT_TRUE(DecodeAccountFile(file.data(), 128 + 128, header, list));
    AppendAccountRecords(file.data() + 256, 128 + 100, list);
    AppendAccountRecords(file.data() + 384, 128, list);
    AppendAccountRecords(file.data(), 127, list);
    ASSERT_EQ(3, list.Count());

    // Three records through a buffer that holds two and a half.
    Bytes pieces(file.begin(), file.begin() + 128);
    unsigned char buffer[320];
    std::vector<size_t> sizes;
    list.m_SaveCursor = list.m_Head;
    while (size_t filled = EncodeAccountRecords(list, buffer, sizeof buffer)) {
        sizes.push_back(filled);
        pieces.insert(pieces.end(), buffer, buffer + filled);
    }
    EXPECT_EQ((std::vector<size_t>{256, 128}), sizes);
    EXPECT_EQ(file, pieces);
    EXPECT_EQ(nullptr, list.m_SaveCursor);
    EXPECT_EQ(0u, EncodeAccountRecords(list, buffer, sizeof buffer));
}

TEST(AccountFileCodecTest, RecordCountFromFileSize)
{
    struct Case { uint64_t size; uint64_t count; };
    const Case cases[] = {
        {0, 0}, {1, 0}, {127, 0}, {128, 0}, {255, 0}, {256, 1}, {128 + 128 * 3 + 50, 3},
        {128 + 128 * 100000, 100000}, {(1ull << 40) + 128, 1ull << 33},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.count, AccountRecordCount(c.size)) << c.size;
}

TEST(AccountFileCodecTest, TemporaryPathStaysInFolderAndWithinLength)
{
    std::string long259 = "C:\\A\\" + std::string(250, 'n') + ".TLR";
    ASSERT_EQ(259u, long259.size());
    std::string long255 = long259.substr(0, 251) + ".TLR";
    std::string tilde = long259.substr(0, 258) + "~";

    struct Case { std::string path; std::string temporary; };
    const Case cases[] = {
        {"C:\\Docs\\CHECK1.TLR", "C:\\Docs\\CHECK1.TLR.tmp"},
        {long255, long255 + ".tmp"},
        {long259, long259.substr(0, 258) + "~"},
        {tilde, long259.substr(0, 258) + "_"},
        {"", ".tmp"},
    };
    for (const Case& c : cases) {
        std::string temporary = TemporaryPathFor(c.path, 259);
        EXPECT_EQ(c.temporary, temporary) << c.path;
        EXPECT_NE(c.path, temporary);
        EXPECT_LE(temporary.size(), std::max<size_t>(c.path.size(), 259));
    }
}

} // namespace
