/*
 * Turns typed values into little-endian bytes and back, over whatever source or sink of bytes a
 * derived class supplies. Writers encode into a local buffer and pass it to WriteOrThrow, which
 * turns a failed or short move into an exception; readers fetch the bytes first, log a line and
 * throw on failure, and decode only a full set. Strings and booleans are built on PutLong and
 * GetLong, so an exception from there is also reported to the log and rethrown unchanged. The pair
 * of classes at the end does the same work on memory.
 */
#include "storage/SerializerBase.h"

#include "diag/Log.h"
#include "storage/StorageExceptions.h"

#include <cstring>
#include <limits>

namespace {

// Shifting puts the lowest byte first whatever the byte order of the machine: 0xFAB1FAB2 becomes
// B2 FA B1 FA.
void EncodeWord(uint32_t value, unsigned char (&bytes)[4])
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t DecodeWord(const unsigned char (&bytes)[4])
{
    uint32_t value = 0;
    // The cast comes before the shift because an unsigned char promotes to a signed int, where a
    // top byte of 0x80 or more shifted by 24 would not fit.
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return value;
}

void EncodeDoubleBytes(double value, unsigned char (&bytes)[8])
{
    uint64_t bits;
    // Copying the bit pattern avoids reading a double through an integer pointer, which the
    // aliasing rules forbid. 1.0 is 0x3FF0000000000000 and so ends up as six zero bytes, then F0
    // and 3F.
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

double DecodeDoubleBytes(const unsigned char (&bytes)[8])
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void ReportToLog(const ExceptionBase& exception)
{
    LogReportSink sink;
    exception.Report(sink);
}

} // namespace

void ValueWriter::WriteOrThrow(const void* bytes, uint32_t count)
{
    switch (WriteBytes(bytes, count)) {
    case BYTES_MOVED:  return;
    case BYTES_FAILED: throw ExceptionsSerializer(SERIALIZER_WRITE_FAILED);
    case BYTES_SHORT:  throw ExceptionsSerializer(SERIALIZER_WRITE_SHORT);
    }
}

void ValueWriter::PutLong(int32_t value)
{
    unsigned char bytes[4];
    EncodeWord(static_cast<uint32_t>(value), bytes);
    WriteOrThrow(bytes, sizeof bytes);
}

void ValueWriter::PutDouble(double value)
{
    unsigned char bytes[8];
    EncodeDoubleBytes(value, bytes);
    WriteOrThrow(bytes, sizeof bytes);
}

void ValueWriter::PutString(const std::string& text)
{
    // A text whose length does not fit the 32-bit prefix could never be read back.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw ExceptionsSerializer(SERIALIZER_WRITE_SHORT);
    try {
        PutLong(static_cast<int32_t>(text.size()));
    } catch (const ExceptionsSerializer& exception) {
        LogPrintf("Serializer::PutString Writing length caused Exception");
        ReportToLog(exception);
        throw;
    }
    if (!text.empty())
        WriteOrThrow(text.data(), static_cast<uint32_t>(text.size()));
}

void ValueWriter::PutBool(bool value)
{
    try {
        // Both words have the top bit set and turn negative as int32_t; GetBool casts back to
        // uint32_t before comparing, so the bits agree again.
        PutLong(static_cast<int32_t>(value ? SERIALIZED_TRUE : SERIALIZED_FALSE));
    } catch (const ExceptionsSerializer& exception) {
        LogPrintf("Serializer::PutBool Exception");
        ReportToLog(exception);
        throw;
    }
}

int32_t ValueReader::GetLong()
{
    unsigned char bytes[4];
    switch (ReadBytes(bytes, sizeof bytes)) {
    case BYTES_MOVED: break;
    case BYTES_FAILED:
        LogPrintf("DeSerializer::GetLong: ReadFile failed.");
        throw ExceptionsDeSerializer(DESERIALIZER_READ_FAILED);
    case BYTES_SHORT:
        LogPrintf("DeSerializer::GetLong: bytesRead not correct");
        throw ExceptionsDeSerializer(DESERIALIZER_READ_SHORT);
    }
    return static_cast<int32_t>(DecodeWord(bytes));
}

double ValueReader::GetDouble()
{
    unsigned char bytes[8];
    switch (ReadBytes(bytes, sizeof bytes)) {
    case BYTES_MOVED: break;
    case BYTES_FAILED:
        LogPrintf("DeSerializer::GetDouble: ReadFile failed.");
        throw ExceptionsDeSerializer(DESERIALIZER_READ_FAILED);
    case BYTES_SHORT:
        LogPrintf("DeSerializer::GetDouble: bytesRead not correct");
        throw ExceptionsDeSerializer(DESERIALIZER_READ_SHORT);
    }
    return DecodeDoubleBytes(bytes);
}

std::string ValueReader::GetString()
{
    int32_t length;
    try {
        length = GetLong();
    } catch (const ExceptionBase& exception) {
        LogPrintf("DeSerializer::GetString: GetLong threw exception.");
        ReportToLog(exception);
        throw;
    }
    // The length comes from the file: it is checked against what is left before any
    // memory is taken for it.
    if (length < 0 || static_cast<uint32_t>(length) > RemainingBytes()) {
        LogPrintf("DeSerializer::GetString: bytesRead not correct");
        throw ExceptionsDeSerializer(DESERIALIZER_READ_SHORT);
    }
    // Sized up front so that ReadBytes can fill it in place; the early return below leaves the
    // source untouched for an empty text, which is its prefix alone.
    std::string text(static_cast<size_t>(length), '\0');
    if (length == 0)
        return text;
    switch (ReadBytes(&text[0], static_cast<uint32_t>(length))) {
    case BYTES_MOVED: break;
    case BYTES_FAILED:
        LogPrintf("DeSerializer::GetString: ReadFile failed.");
        throw ExceptionsDeSerializer(DESERIALIZER_READ_FAILED);
    case BYTES_SHORT:
        LogPrintf("DeSerializer::GetString: bytesRead not correct");
        throw ExceptionsDeSerializer(DESERIALIZER_READ_SHORT);
    }
    return text;
}

bool ValueReader::GetBool()
{
    uint32_t value;
    try {
        value = static_cast<uint32_t>(GetLong());
    } catch (const ExceptionBase& exception) {
        LogPrintf("DeSerializer::GetBool: GetLong threw exception.");
        ReportToLog(exception);
        throw;
    }
    LogPrintf("DeSerializer::GetBool boolean %x", static_cast<unsigned>(value));
    if (value == SERIALIZED_TRUE)
        return true;
    if (value == SERIALIZED_FALSE)
        return false;
    LogPrintf("DeSerializer::GetBool: Bool data corrupted.");
    // Any word but the two fixed ones ends here, even 0 or 1, so a reader out of step with the
    // writer is likely to be noticed.
    throw ExceptionsDeSerializer(DESERIALIZER_BOOL_CORRUPTED);
}

ByteMoveResult ByteSerializer::WriteBytes(const void* bytes, uint32_t count)
{
    const unsigned char* first = static_cast<const unsigned char*>(bytes);
    m_Bytes.insert(m_Bytes.end(), first, first + count);
    return BYTES_MOVED;
}

ByteDeSerializer::ByteDeSerializer(const unsigned char* bytes, size_t size) : m_Bytes(bytes), m_Size(size)
{
}

ByteMoveResult ByteDeSerializer::ReadBytes(void* bytes, uint32_t count)
{
    // Cannot wrap: taken is capped at what is left, so m_Position never passes m_Size.
    size_t left = m_Size - m_Position;
    // A short read still consumes the rest: with 4 bytes asked and 3 left, 3 are copied, the
    // position reaches the end and the result is BYTES_SHORT.
    size_t taken = count < left ? count : left;
    if (taken > 0)
        std::memcpy(bytes, m_Bytes + m_Position, taken);
    m_Position += taken;
    return taken == count ? BYTES_MOVED : BYTES_SHORT;
}

uint32_t ByteDeSerializer::RemainingBytes() const
{
    size_t left = m_Size - m_Position;
    // The clamp loses nothing for GetString, whose lengths stop at 2147483647, below UINT32_MAX.
    return left > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(left);
}
