/*
 * Checks that account files are decoded into a header and a list of transactions, and encoded
 * back, byte for byte. A file is a 128-byte header followed by 128-byte records, and most tests
 * patch hand-written images at fixed offsets and compare raw bytes, so leftovers behind a
 * terminator count as well. Decoding cuts texts without a terminator, leaves out records with
 * impossible amounts or dates and counts them. Encoding in pieces keeps its place in the list's
 * m_SaveCursor, which must be set to the head before the first piece.
 */
#include "storage/AccountFileCodec.h"

#include "AccountFileImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Numeric fields of the packed records sit unaligned; compare copies of them.
template <typename T> T Copy(T value)
{
    // EXPECT_EQ binds its arguments to references, which need an aligned object; the by-value
    // parameter provides one.
    return value;
}

// Gives the record as it would stand in the file, bytes after a terminator included, which a
// comparison of strings would miss.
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

// Decodes a file that must come out whole: nothing left out.
bool DecodeWhole(const Bytes& file, ACCOUNTDATA& header, TransactionList& list)
{
    // The decoder must set the count itself, even to zero; -1 would show that it did not.
    int leftOut = -1;
    bool accepted = DecodeAccountFile(file.data(), file.size(), header, list, leftOut);
    EXPECT_EQ(0, leftOut);
    return accepted;
}

// The eight bytes of a double as they lie in a record, for use in the tables of patches.
Bytes DoubleBytes(double value)
{
    unsigned char bytes[8];
    std::memcpy(bytes, &value, sizeof bytes);
    return Bytes(bytes, bytes + 8);
}

TEST(AccountFileCodecTest, DecodesFieldsOfHandWrittenFile)
{
    Bytes file = ThreeTransactionFile();
    ACCOUNTDATA header;
    TransactionList list;
    ASSERT_TRUE(DecodeWhole(file, header, list));

    EXPECT_EQ(0xFE, header.marker);
    EXPECT_STREQ("Home", header.accountName);
    EXPECT_EQ(1234.5, Copy(header.statementBalance));
    EXPECT_STREQ("20240131", header.statementDateKey);
    EXPECT_EQ(2024, Copy(header.statementYear));
    EXPECT_EQ(31, Copy(header.statementDayOfYear));
    // The reserved bytes carry values in this image, and decoding must keep them for the next
    // save.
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
    // 5 February is day 31 + 5 = 36 of the year.
    EXPECT_EQ(36, Copy(check.dayOfYear));
    EXPECT_STREQ("101", check.numberText);
    EXPECT_EQ(101, Copy(check.number));
    EXPECT_STREQ("Grocer", check.description);
    // "Grocer" and its terminator take bytes 0 to 6 of the field; what lies behind them must
    // survive decoding.
    EXPECT_EQ(0, std::memcmp(check.description + 7, "ies and", 7));
    EXPECT_EQ(12.5, Copy(check.payment));

    const TransactionRecord& rent = *list.m_Tail->record;
    // The text keeps its letter while the number beside it holds only the leading digits.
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
    ASSERT_TRUE(DecodeWhole(file, header, list));
    EXPECT_EQ(file, EncodeAccountFile(header, list));
    // A finished encoding leaves no position behind in the list.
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
    // Fields not set below, such as the payment, rely on Append handing out a record of zeros.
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
    // The image is copied straight in, so this test does not depend on the decoder.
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
    Bytes arbitrary = three;
    // Only the marker decides acceptance, so the rest of the header may hold anything. The product
    // is cut to a byte: 1 gives 48, and 7 gives 270, stored as 14. None of these bytes comes out
    // zero, so the name and the date both lack a terminator.
    for (size_t i = 1; i < 128; ++i)
        arbitrary[i] = static_cast<unsigned char>(i * 37 + 11);
    Bytes zeroMarker = three;
    zeroMarker[0] = 0x00;
    Bytes nearMarker = three;
    nearMarker[0] = 0xFF;

    // The file is held by reference, so the images above must outlive the table.
    struct Case {
        const char* name;
        const Bytes& file;
        bool accepted;
        int count;
        int leftOut;
    };
    const Bytes empty;
    // A header alone is accepted and yields one transaction with nothing left out, while 50 stray
    // bytes after the last record count as one left out.
    const Case cases[] = {
        {"empty", empty, false, 0, 0},
        {"one byte", oneByte, false, 0, 0},
        {"127 bytes", shortHeader, false, 0, 0},
        {"marker 0x00", zeroMarker, false, 0, 0},
        {"marker 0xFF", nearMarker, false, 0, 0},
        {"header only", headerOnly, true, 1, 0},
        {"three records", three, true, 3, 0},
        {"three records and 50 bytes", threeAndPartial, true, 3, 1},
        {"arbitrary header bytes after 0xFE", arbitrary, true, 3, 0},
    };
    for (const Case& c : cases) {
        ACCOUNTDATA header;
        // A fill other than zero reveals header bytes that the decoder does not write.
        std::memset(&header, 0x77, sizeof header);
        TransactionList list;
        int leftOut = -1;
        EXPECT_EQ(c.accepted, DecodeAccountFile(c.file.data(), c.file.size(), header, list, leftOut)) << c.name;
        EXPECT_EQ(c.count, list.Count()) << c.name;
        EXPECT_EQ(c.leftOut, leftOut) << c.name;

        // A refused file still fills the header with what there was, padded with zeros: the single
        // byte 0xFE is followed by 127 zeros.
        Bytes expectedHeader(c.file.begin(), c.file.begin() + std::min<size_t>(c.file.size(), 128));
        expectedHeader.resize(128, 0);
        // An accepted header is also given terminators. The name takes the 89 bytes from offset 2,
        // so a name without a zero loses its last byte, at 90.
        if (c.accepted && std::memchr(expectedHeader.data() + 2, 0, 89) == nullptr)
            expectedHeader[90] = 0;
        // The same for the nine bytes of the statement date, 99 to 107.
        if (c.accepted && std::memchr(expectedHeader.data() + 99, 0, 9) == nullptr)
            expectedHeader[107] = 0;
        EXPECT_EQ(expectedHeader, HeaderBytes(header)) << c.name;
    }
}

TEST(AccountFileCodecTest, HeaderOnlyFileGetsOneZeroTransaction)
{
    Bytes file = WornHeader();
    ACCOUNTDATA header;
    TransactionList list;
    ASSERT_TRUE(DecodeWhole(file, header, list));
    ASSERT_EQ(1, list.Count());
    EXPECT_EQ(Bytes(128, 0), RecordBytes(list.m_Head));
    // The added transaction is a real one: saving the account again makes the file 256 bytes long.
    EXPECT_EQ(Concatenate({file, Bytes(128, 0)}), EncodeAccountFile(header, list));
}

TEST(AccountFileCodecTest, RecordsNoSaveCouldHaveWrittenAreLeftOutAndCounted)
{
    struct Case {
        const char* name;
        size_t offset;
        Bytes bytes;
        bool kept;
    };
    // The payment lies at offset 112, the deposit at 120 and the nine-byte date at 2. Amounts must
    // be finite, not below zero and under 10,000,000; minus zero passes. A date must exist in the
    // calendar or be empty. One without a terminator is judged by its first eight characters, so
    // "202401319" is kept as 20240131.
    const Case cases[] = {
        {"payment NaN", 112, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x7F}, false},
        {"deposit infinite", 120, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x7F}, false},
        {"payment minus infinite", 112, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xFF}, false},
        {"payment -0.01", 112, DoubleBytes(-0.01), false},
        {"deposit 10,000,000.00", 120, DoubleBytes(10000000.0), false},
        {"deposit 9,999,999.99", 120, DoubleBytes(9999999.99), true},
        {"payment -0", 112, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}, true},
        {"date 13th month", 2, {'2', '0', '2', '4', '1', '3', '0', '1', 0}, false},
        {"date 30 February", 2, {'2', '0', '2', '4', '0', '2', '3', '0', 0}, false},
        {"date 29 February of a leap year", 2, {'2', '0', '2', '4', '0', '2', '2', '9', 0}, true},
        {"date of year 0", 2, {'0', '0', '0', '0', '0', '1', '0', '1', 0}, false},
        {"date of seven digits", 2, {'2', '0', '2', '4', '0', '1', '3', 0, 0}, false},
        {"date of letters", 2, {'2', '0', '2', '4', 'x', 'y', '0', '1', 0}, false},
        {"date without terminator", 2, {'2', '0', '2', '4', '0', '1', '3', '1', '9'}, true},
        {"empty date", 2, {0, '2', '0', '2', '4', 'x', 'y', 'z', '!'}, true},
    };
    for (const Case& c : cases) {
        // The damaged record stands between two good ones, which must come through unchanged
        // whether it is kept or not.
        Bytes damaged = CheckRecord();
        std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + static_cast<std::ptrdiff_t>(c.offset));
        Bytes file = Concatenate({WornHeader(), OpeningBalanceRecord(), damaged, RentRecord()});
        ACCOUNTDATA header;
        TransactionList list;
        int leftOut = -1;
        ASSERT_TRUE(DecodeAccountFile(file.data(), file.size(), header, list, leftOut)) << c.name;
        EXPECT_EQ(c.kept ? 0 : 1, leftOut) << c.name;
        ASSERT_EQ(c.kept ? 3 : 2, list.Count()) << c.name;
        EXPECT_EQ(OpeningBalanceRecord(), RecordBytes(list.m_Head)) << c.name;
        EXPECT_EQ(RentRecord(), RecordBytes(list.m_Tail)) << c.name;
    }

    // Every record damaged, and a partial one after them: one empty transaction is left,
    // and the partial record counts too.
    Bytes nan = CheckRecord();
    // Eight bytes of 0xFF make the payment a NaN.
    std::fill(nan.begin() + 112, nan.begin() + 120, 0xFF);
    Bytes file = Concatenate({WornHeader(), nan, nan, Bytes(100, 0x20)});
    ACCOUNTDATA header;
    TransactionList list;
    int leftOut = -1;
    ASSERT_TRUE(DecodeAccountFile(file.data(), file.size(), header, list, leftOut));
    // Two damaged records and one partial record.
    EXPECT_EQ(3, leftOut);
    ASSERT_EQ(1, list.Count());
    EXPECT_EQ(Bytes(128, 0), RecordBytes(list.m_Head));
}

TEST(AccountFileCodecTest, TextsWithoutTerminatorAreCutAndOnlyRMarksAReconciledTransaction)
{
    struct Case {
        const char* name;
        size_t offset;
        Bytes bytes;
        size_t cutAt;           // the byte that becomes the terminator, or 0
        Bytes reconciled;
    };
    // A mark other than R is cleared in both bytes, but an empty mark keeps its leftover. A text
    // that fills its field loses the last byte to the terminator: the number occupies bytes 15 to
    // 19, so "12345" becomes "1234", and the description occupies bytes 22 to 111.
    const Case cases[] = {
        {"mark X", 0, {'X', 0}, 0, {0, 0}},
        {"mark r", 0, {'r', 0}, 0, {0, 0}},
        {"mark RX", 0, {'R', 'X'}, 1, {'R', 0}},
        {"mark R with leftovers", 0, {'R', 0}, 0, {'R', 0}},
        {"empty mark with leftovers", 0, {0, 'X'}, 0, {0, 'X'}},
        {"number of five characters", 15, {'1', '2', '3', '4', '5'}, 19, {0, 0}},
        {"description of 90 characters", 22, Bytes(90, 'd'), 111, {0, 0}},
    };
    for (const Case& c : cases) {
        Bytes record = CheckRecord();
        std::copy(c.bytes.begin(), c.bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(c.offset));
        Bytes expected = record;
        // Zero can stand for "no cut" because no text here is cut at the first byte of the record.
        if (c.cutAt != 0)
            expected[c.cutAt] = 0;
        expected[0] = c.reconciled[0];
        expected[1] = c.reconciled[1];
        Bytes file = Concatenate({WornHeader(), record});
        ACCOUNTDATA header;
        TransactionList list;
        // A repaired record is kept, so it does not count as left out.
        ASSERT_TRUE(DecodeWhole(file, header, list)) << c.name;
        ASSERT_EQ(1, list.Count()) << c.name;
        EXPECT_EQ(expected, RecordBytes(list.m_Head)) << c.name;
    }

    Bytes header89 = WornHeader();
    // All 89 bytes are filled, so the last one gives way to the terminator and 88 letters remain.
    std::fill(header89.begin() + 2, header89.begin() + 91, 'N');
    ACCOUNTDATA header;
    TransactionList list;
    ASSERT_TRUE(DecodeWhole(header89, header, list));
    EXPECT_EQ(std::string(88, 'N'), header.accountName);
}

// A load judges the records as read, before any repair, so that a damaged file can still
// be kept byte for byte: the verdict must be what the repaired record would get.
TEST(AccountFileCodecTest, RecordsAreJudgedAsTheirRepairWouldLeaveThem)
{
    struct Patch {
        const char* name;
        size_t offset;
        Bytes bytes;
    };
    // The first entry patches nothing and serves as the control. In "2024013x9" the cut removes
    // only the 9, and the x still spoils the date.
    const Patch patches[] = {
        {"as saved", 0, {}},
        {"mark X", 0, {'X', 0}},
        {"mark RX", 0, {'R', 'X'}},
        {"empty mark with leftovers", 0, {0, 'X'}},
        {"date without terminator", 2, {'2', '0', '2', '4', '0', '1', '3', '1', '9'}},
        {"date of seven digits without terminator", 2, {'2', '0', '2', '4', '0', '1', '3', 'x', '9'}},
        {"date 30 February without terminator", 2, {'2', '0', '2', '4', '0', '2', '3', '0', '1'}},
        {"date of seven digits", 2, {'2', '0', '2', '4', '0', '1', '3', 0, 0}},
        {"empty date with leftovers", 2, {0, '2', '0', '2', '4', 'x', 'y', 'z', '!'}},
        {"number of five characters", 15, {'1', '2', '3', '4', '5'}},
        {"description of 90 characters", 22, Bytes(90, 'd')},
        {"description ending in its last byte", 22, Concatenate({Bytes(89, 'd'), Bytes(1, 0)})},
        {"payment NaN", 112, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x7F}},
        {"deposit 10,000,000.00", 120, DoubleBytes(10000000.0)},
    };
    for (const Patch& p : patches) {
        Bytes bytes = CheckRecord();
        std::copy(p.bytes.begin(), p.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(p.offset));
        TransactionRecord asRead;
        std::memcpy(&asRead, bytes.data(), sizeof asRead);
        // The repair works on a second copy, which gives the verdict expected for the unrepaired
        // one.
        TransactionRecord repaired = asRead;
        RepairRecordTexts(repaired);
        bool changed = std::memcmp(&asRead, &repaired, sizeof asRead) != 0;

        EXPECT_EQ(IsStorableRecord(repaired), IsStorableAsRead(asRead)) << p.name;
        LoadedRecordsVerdict verdict = JudgeLoadedRecords(&asRead, 1);
        EXPECT_EQ(IsStorableRecord(repaired) ? 0u : 1u, verdict.unstorable) << p.name;
        // The repair flag is compared only for records that are kept; for the others this test
        // sets no expectation.
        if (IsStorableRecord(repaired)) {
            EXPECT_EQ(changed, verdict.needsRepair) << p.name;
        }
        EXPECT_EQ(0, std::memcmp(&asRead, bytes.data(), sizeof asRead)) << p.name << ": judging changed it";
    }
}

TEST(AccountFileCodecTest, RecordsAppendAfterExistingOnes)
{
    Bytes file = ThreeTransactionFile();
    ACCOUNTDATA header;
    TransactionList list;
    // Decoding must add to the list and not clear it, so the empty transaction stays at the head
    // and the count is 1 + 3.
    list.Append();
    ASSERT_TRUE(DecodeWhole(file, header, list));
    EXPECT_EQ(4, list.Count());
    EXPECT_EQ(Bytes(128, 0), RecordBytes(list.m_Head));
    EXPECT_EQ(OpeningBalanceRecord(), RecordBytes(list.m_Head->next));
}

TEST(AccountFileCodecTest, PiecesMakeTheSameFileAsTheWhole)
{
    Bytes file = ThreeTransactionFile();
    ACCOUNTDATA header;
    TransactionList list;
    ASSERT_TRUE(DecodeWhole(file, header, list));
    ASSERT_EQ(3, list.Count());

    // Three records through a buffer that holds two and a half.
    Bytes pieces(file.begin(), file.begin() + 128);
    // 320 bytes are two and a half records; only whole ones may be written, so a piece is at most
    // 256 bytes.
    unsigned char buffer[320];
    std::vector<size_t> sizes;
    // The caller chooses the starting point. Each call then continues from the cursor and moves it
    // past the records it wrote, so without this line nothing would be encoded.
    list.m_SaveCursor = list.m_Head;
    while (size_t filled = EncodeAccountRecords(list, buffer, sizeof buffer)) {
        sizes.push_back(filled);
        pieces.insert(pieces.end(), buffer, buffer + filled);
    }
    EXPECT_EQ((std::vector<size_t>{256, 128}), sizes);
    EXPECT_EQ(file, pieces);
    EXPECT_EQ(nullptr, list.m_SaveCursor);
    // With the cursor at the end a further call writes nothing and returns zero, which is also
    // what stops the loop above.
    EXPECT_EQ(0u, EncodeAccountRecords(list, buffer, sizeof buffer));
}

TEST(AccountFileCodecTest, RecordCountFromFileSize)
{
    struct Case {
        uint64_t size;
        uint64_t count;
    };
    // The count is the size less the header, divided by 128 and rounded down: 562 bytes leave 434,
    // which is 3 records. Sizes below 128 must give 0 and not wrap round in unsigned arithmetic,
    // and the last case needs more than 32 bits.
    const Case cases[] = {
        {0, 0},
        {1, 0},
        {127, 0},
        {128, 0},
        {255, 0},
        {256, 1},
        {128 + 128 * 3 + 50, 3},
        {128 + 128 * 100000, 100000},
        {(1ull << 40) + 128, 1ull << 33},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.count, AccountRecordCount(c.size)) << c.size;
}

} // namespace
