/*
 * Pins the byte format of the serializers and the way they fail. The format tests put values
 * through ByteSerializer, compare the raw bytes, then read the same buffer with ByteDeSerializer
 * in the order written, since nothing in the bytes tells one type from another. The failure tests
 * give the reader cut or altered bytes, or give the writer a byte move that fails, and mostly
 * reduce the exception to its code through ThrownCode. RecordingSink holds what Report writes and
 * LogCapture what the log receives, so texts and their order are compared exactly.
 */
#include "options/AllocationProbe.h"
#include "storage/SerializerBase.h"
#include "storage/StorageExceptions.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Keeps text and severity in two parallel vectors: the same index in both belongs to the same
// Write call. The text is copied into a string, so the caller's pointer need only last for the
// call.
class RecordingSink : public ReportSink {
public:
    void Write(const char* text, int severity) override
    {
        m_Lines.push_back(text);
        m_Severities.push_back(severity);
    }
    std::vector<std::string> m_Lines;
    std::vector<int> m_Severities;
};

// Returns the code of the exception the action throws, or -100 when it ends normally, so a missing
// exception shows as a wrong code in the caller's EXPECT_EQ. An exception of another type is not
// caught here and fails the test by itself.
template <typename Exception, typename Action> int32_t ThrownCode(Action action)
{
    try {
        action();
    } catch (const Exception& exception) {
        return exception.Code();
    }
    return -100;
}

TEST(SerializerCodec, LongIsLittleEndianTwosComplement)
{
    ByteSerializer out;
    out.PutLong(-284054579);
    out.PutLong(0);
    out.PutLong(INT32_MIN);
    // -284054579 is 0xEF11ABCD in two's complement, so CD comes first. Its four bytes all differ,
    // which makes any wrong order visible. INT32_MIN is 0x80000000, zero but for the last byte.
    EXPECT_EQ((Bytes{0xCD, 0xAB, 0x11, 0xEF, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x80}), out.Bytes());
    ByteDeSerializer in(out.Bytes().data(), out.Bytes().size());
    EXPECT_EQ(-284054579, in.GetLong());
    EXPECT_EQ(0, in.GetLong());
    EXPECT_EQ(INT32_MIN, in.GetLong());
}

TEST(SerializerCodec, DoubleIsBinary64LittleEndian)
{
    ByteSerializer out;
    out.PutDouble(1.0);
    out.PutDouble(-2.5);
    // 1.0 is 0x3FF0000000000000 and -2.5 is 0xC004000000000000, both stored lowest byte first, so
    // sign and exponent come at the end of each eight bytes.
    EXPECT_EQ((Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0x04, 0xC0}), out.Bytes());
    ByteDeSerializer in(out.Bytes().data(), out.Bytes().size());
    EXPECT_EQ(1.0, in.GetDouble());
    EXPECT_EQ(-2.5, in.GetDouble());
}

TEST(SerializerCodec, StringsAreLengthThenBytesWithNulSurviving)
{
    ByteSerializer out;
    out.PutString("");
    // The length 3 has to be given: built from the literal alone, the string would end at the NUL
    // and hold just "a".
    out.PutString(std::string("a\0\xFF", 3));
    // An empty string still takes its four length bytes. The second string is length 3 and its
    // three bytes, with no terminator after them.
    EXPECT_EQ((Bytes{0, 0, 0, 0, 3, 0, 0, 0, 'a', 0x00, 0xFF}), out.Bytes());
    ByteDeSerializer in(out.Bytes().data(), out.Bytes().size());
    EXPECT_EQ("", in.GetString());
    EXPECT_EQ(std::string("a\0\xFF", 3), in.GetString());
}

TEST(SerializerCodec, BoolsAreTwoFixedWords)
{
    ByteSerializer out;
    out.PutBool(true);
    out.PutBool(false);
    // Each bool takes four bytes. The patterns for true and false differ in all four positions, so
    // a single changed byte cannot turn one into the other.
    EXPECT_EQ((Bytes{0xB2, 0xFA, 0xB1, 0xFA, 0xD2, 0xBA, 0xD1, 0xBA}), out.Bytes());
    ByteDeSerializer in(out.Bytes().data(), out.Bytes().size());
    EXPECT_TRUE(in.GetBool());
    EXPECT_FALSE(in.GetBool());
}

// The word here is 1, which C++ would convert to true, yet the reader has to refuse it. The test
// catches the exception itself because it also needs the object for Report, and ThrownCode gives
// back just the code.
TEST(SerializerCodec, BoolOfAnyOtherWordIsCorrupted)
{
    const Bytes bytes{0x01, 0, 0, 0};
    ByteDeSerializer in(bytes.data(), bytes.size());
    try {
        in.GetBool();
        // FAIL records the failure and returns from the test, so a GetBool that accepts the word
        // does not pass unnoticed.
        FAIL() << "no exception";
    } catch (const ExceptionsDeSerializer& exception) {
        EXPECT_EQ(DESERIALIZER_BOOL_CORRUPTED, exception.Code());
        RecordingSink sink;
        exception.Report(sink);
        EXPECT_EQ((std::vector<std::string>{"DeSerializerExceptions Error: ",
                                            "DeSerializer: Boolean value read is corrupted."}),
                  sink.m_Lines);
        EXPECT_EQ((std::vector<int>{0, 0}), sink.m_Severities);
    }
}

// Input that ends early has to give the same code wherever the cut falls: in a number, in a
// string's length or in its text.
TEST(SerializerCodec, ShortInputThrowsReadShort)
{
    struct Case {
        const char* name;
        Bytes bytes;
        int kind;   // 0 long, 1 double, 2 string, 3 bool
    };
    // The string lengths probe the bounds check. 3 with two bytes left is the nearest miss. -1 and
    // -2^31 would pass a plain signed "length <= rest", and 2^31-1 would overflow a signed sum
    // with the position 4 behind the length.
    const Case cases[] = {
        {"empty long", {}, 0},
        {"three-byte long", {1, 2, 3}, 0},
        {"seven-byte double", {1, 2, 3, 4, 5, 6, 7}, 1},
        {"string cut in its length", {5, 0}, 2},
        {"string cut in its bytes", {5, 0, 0, 0, 'a', 'b'}, 2},
        {"length one past the end", {3, 0, 0, 0, 'a', 'b'}, 2},
        {"length -1", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, 2},
        {"length 2^31-1", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}, 2},
        {"length -2^31", {0x00, 0x00, 0x00, 0x80}, 2},
        {"bool cut", {0xB2, 0xFA}, 3},
    };
    for (const Case& c : cases) {
        // A new reader for each case starts at position 0. For the empty case data() may be null,
        // with a size of 0.
        ByteDeSerializer in(c.bytes.data(), c.bytes.size());
        int32_t code = ThrownCode<ExceptionsDeSerializer>([&] {
            switch (c.kind) {
            case 0:  in.GetLong(); break;
            case 1:  in.GetDouble(); break;
            case 2:  in.GetString(); break;
            default: in.GetBool(); break;
            }
        });
        EXPECT_EQ(DESERIALIZER_READ_SHORT, code) << c.name;
    }
}

// The length has to be checked against the bytes left before a buffer is made for it. Otherwise
// 2^31-1, or -1 taken as unsigned, would ask for gigabytes although two bytes follow.
TEST(SerializerCodec, HugeOrNegativeLengthTakesNoMemory)
{
    const Bytes lengths[] = {{0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}, {0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}};
    for (const Bytes& bytes : lengths) {
        ByteDeSerializer in(bytes.data(), bytes.size());
        AllocationProbe probe;
        EXPECT_EQ(DESERIALIZER_READ_SHORT, ThrownCode<ExceptionsDeSerializer>([&] { in.GetString(); }));
        // The limit leaves room for small allocations, such as those for an exception or its
        // texts, and is still far below the lengths claimed.
        EXPECT_LT(probe.LargestAllocation(), 1024u);
    }
}

// The accepted side of the boundary: length 2 with exactly two bytes left. A check with "<" in
// place of "<=" would refuse it.
TEST(SerializerCodec, StringFillingTheRestExactlyIsRead)
{
    const Bytes bytes{2, 0, 0, 0, 'o', 'k'};
    ByteDeSerializer in(bytes.data(), bytes.size());
    EXPECT_EQ("ok", in.GetString());
    // The string has used all six bytes, so the next read finds none of the four it needs.
    EXPECT_EQ(DESERIALIZER_READ_SHORT, ThrownCode<ExceptionsDeSerializer>([&] { in.GetLong(); }));
}

// A writer whose n-th byte move fails in a chosen way.
class FailingWriter final : public ValueWriter {
public:
    FailingWriter(int failAt, ByteMoveResult how) : m_FailAt(failAt), m_How(how) {}
    int m_Calls = 0;

protected:
    // The count goes up before the comparison, so failAt 1 is the first move. The bytes are
    // dropped, and moves before and after the chosen one report BYTES_MOVED.
    ByteMoveResult WriteBytes(const void*, uint32_t) override { return ++m_Calls == m_FailAt ? m_How : BYTES_MOVED; }

private:
    int m_FailAt;
    ByteMoveResult m_How;
};

// BYTES_FAILED and BYTES_SHORT have to reach the caller as two different codes. PutString moves
// bytes twice, first the length and then the text, so failAt chooses which part fails.
TEST(SerializerCodec, WriteFailuresCarryTheirCodes)
{
    struct Case {
        int failAt;
        ByteMoveResult how;
        int kind;   // 0 long, 1 double, 2 string, 3 bool
        int32_t code;
    };
    const Case cases[] = {
        {1, BYTES_FAILED, 0, SERIALIZER_WRITE_FAILED}, {1, BYTES_SHORT, 0, SERIALIZER_WRITE_SHORT},
        {1, BYTES_FAILED, 1, SERIALIZER_WRITE_FAILED}, {1, BYTES_SHORT, 1, SERIALIZER_WRITE_SHORT},
        {1, BYTES_FAILED, 2, SERIALIZER_WRITE_FAILED},   // the length
        {2, BYTES_SHORT, 2, SERIALIZER_WRITE_SHORT},     // the text's bytes
        {1, BYTES_SHORT, 3, SERIALIZER_WRITE_SHORT},
    };
    for (const Case& c : cases) {
        FailingWriter out(c.failAt, c.how);
        int32_t code = ThrownCode<ExceptionsSerializer>([&] {
            switch (c.kind) {
            case 0:  out.PutLong(7); break;
            case 1:  out.PutDouble(7.0); break;
            case 2:  out.PutString("seven"); break;
            default: out.PutBool(true); break;
            }
        });
        EXPECT_EQ(c.code, code) << c.kind << " at " << c.failAt;
    }
}

TEST(StorageExceptions, ReportTexts)
{
    struct Case {
        // Report is called through the base class, so each exception type has to supply its own
        // prefix and text. The table holds pointers only; the objects have to outlive it.
        const ExceptionBase* exception;
        const char* prefix;
        const char* text;
    };
    // The codes run past the known ones on purpose: 3 and -1 for the serializer, 5 for the
    // deserializer and 2 for the last type reach the fallback texts.
    const ExceptionsSerializer s0(0), s1(1), s2(2), s3(3), sMinus(-1);
    const ExceptionsDeSerializer d0(0), d1(1), d2(2), d3(3), d4(4), d5(5);
    const ExceptionsAcctInfoCreditCard a0(0), a1(1), a2(2);
    const Case cases[] = {
        {&s0, "ExceptionsSerializer Error: ", "Serializer: File not found."},
        {&s1, "ExceptionsSerializer Error: ", "Serializer: WriteFile was not successful."},
        {&s2, "ExceptionsSerializer Error: ", "Serializer: Number of bytes written not correct."},
        {&s3, "ExceptionsSerializer Error: ", "Serializer unknown problem,"},
        {&sMinus, "ExceptionsSerializer Error: ", "Serializer unknown problem,"},
        {&d0, "DeSerializerExceptions Error: ", "DeSerializer: File not found."},
        {&d1, "DeSerializerExceptions Error: ", "DeSerializer: Invalid file size."},
        {&d2, "DeSerializerExceptions Error: ", "DeSerializer: ReadFile not successful."},
        {&d3, "DeSerializerExceptions Error: ", "DeSerializer: Number of bytes read is not correct."},
        {&d4, "DeSerializerExceptions Error: ", "DeSerializer: Boolean value read is corrupted."},
        {&d5, "DeSerializerExceptions Error: ", "Serializer unknown problem,"},
        {&a0, "ExceptionsInitialization Error: ", "Initialization: Version type is incorrect."},
        {&a1, "ExceptionsInitialization Error: ", "Initialization: Version number is incorrect."},
        {&a2, "ExceptionsInitialization Error: ", "Initialization class unknown problem,"},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        c.exception->Report(sink);
        EXPECT_EQ((std::vector<std::string>{c.prefix, c.text}), sink.m_Lines);
        EXPECT_EQ((std::vector<int>{0, 0}), sink.m_Severities);
    }
}

// The lines come from the inside out. Two of the four length bytes are there, so GetLong logs and
// throws; GetString catches that, logs its own line and then the two lines of the report.
TEST(SerializerCodec, FailedReadsLogTheirLinesThenTheReport)
{
    LogCapture log;
    const Bytes cut{5, 0};
    ByteDeSerializer in(cut.data(), cut.size());
    EXPECT_THROW(in.GetString(), ExceptionsDeSerializer);
    EXPECT_EQ((std::vector<std::string>{
                  "DeSerializer::GetLong: bytesRead not correct", "DeSerializer::GetString: GetLong threw exception.",
                  "DeSerializerExceptions Error: ", "DeSerializer: Number of bytes read is not correct."}),
              log.Lines());

    const Bytes word{0x01, 0, 0, 0};
    ByteDeSerializer bools(word.data(), word.size());
    EXPECT_THROW(bools.GetBool(), ExceptionsDeSerializer);
    // GetBool logs the value it read, here 1, and then its own line, with no report after it. The
    // list holds none of the earlier lines, so this relies on Lines() starting afresh after each
    // call.
    EXPECT_EQ(
        (std::vector<std::string>{"DeSerializer::GetBool boolean 1", "DeSerializer::GetBool: Bool data corrupted."}),
        log.Lines());
}

// PutString and PutBool catch the failure, log a line and the report, and throw again, so the
// caller still gets the original code. Both halves of the test check the code as well as the log.
TEST(SerializerCodec, FailedLengthWriteIsLoggedAndRethrown)
{
    LogCapture log;
    FailingWriter out(1, BYTES_FAILED);
    EXPECT_EQ(SERIALIZER_WRITE_FAILED, ThrownCode<ExceptionsSerializer>([&] { out.PutString("x"); }));
    EXPECT_EQ((std::vector<std::string>{"Serializer::PutString Writing length caused Exception",
                                        "ExceptionsSerializer Error: ", "Serializer: WriteFile was not successful."}),
              log.Lines());
    FailingWriter bools(1, BYTES_SHORT);
    EXPECT_EQ(SERIALIZER_WRITE_SHORT, ThrownCode<ExceptionsSerializer>([&] { bools.PutBool(false); }));
    EXPECT_EQ((std::vector<std::string>{"Serializer::PutBool Exception", "ExceptionsSerializer Error: ",
                                        "Serializer: Number of bytes written not correct."}),
              log.Lines());
}

} // namespace
