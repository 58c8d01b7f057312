// The typed value interfaces of small variable-length files, and the value encoding they
// share: 32-bit integers and doubles little-endian, texts as a 32-bit length and their
// bytes, booleans as two fixed 32-bit words. Nothing else goes into the stream, so a
// reader asks for the same types in the same order as they were written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t SERIALIZED_TRUE = 0xFAB1FAB2u;
constexpr uint32_t SERIALIZED_FALSE = 0xBAD1BAD2u;

class SerializerBase {
public:
    virtual void PutLong(int32_t value) = 0;
    virtual void PutDouble(double value) = 0;
    virtual void PutString(const std::string& text) = 0;
    virtual void PutBool(bool value) = 0;

protected:
    ~SerializerBase() = default;
};

class DeSerializerBase {
public:
    virtual int32_t GetLong() = 0;
    virtual double GetDouble() = 0;
    virtual std::string GetString() = 0;
    virtual bool GetBool() = 0;

protected:
    ~DeSerializerBase() = default;
};

enum ByteMoveResult {
    BYTES_MOVED,
    BYTES_FAILED,   // the system call failed
    BYTES_SHORT,    // fewer bytes than asked were moved
};

// Encodes each value and hands its bytes to WriteBytes; a derived class says where the
// bytes go. Failures throw ExceptionsSerializer.
class ValueWriter : public SerializerBase {
public:
    void PutLong(int32_t value) override;
    void PutDouble(double value) override;
    void PutString(const std::string& text) override;
    void PutBool(bool value) override;

protected:
    ~ValueWriter() = default;
    virtual ByteMoveResult WriteBytes(const void* bytes, uint32_t count) = 0;

private:
    void WriteOrThrow(const void* bytes, uint32_t count);
};

// Takes each value's bytes from ReadBytes and decodes them; a derived class says where
// the bytes come from and how many are left. Failures throw ExceptionsDeSerializer.
class ValueReader : public DeSerializerBase {
public:
    int32_t GetLong() override;
    double GetDouble() override;
    std::string GetString() override;
    bool GetBool() override;

protected:
    ~ValueReader() = default;
    virtual ByteMoveResult ReadBytes(void* bytes, uint32_t count) = 0;
    virtual uint32_t RemainingBytes() const = 0;
};

// A writer into memory.
class ByteSerializer final : public ValueWriter {
public:
    const std::vector<unsigned char>& Bytes() const { return m_Bytes; }

protected:
    ByteMoveResult WriteBytes(const void* bytes, uint32_t count) override;

private:
    std::vector<unsigned char> m_Bytes;
};

// A reader over bytes owned by the caller, which outlive the reader.
class ByteDeSerializer final : public ValueReader {
public:
    ByteDeSerializer(const unsigned char* bytes, size_t size);

protected:
    ByteMoveResult ReadBytes(void* bytes, uint32_t count) override;
    uint32_t RemainingBytes() const override;

private:
    const unsigned char* m_Bytes;
    size_t m_Size;
    size_t m_Position = 0;
};
