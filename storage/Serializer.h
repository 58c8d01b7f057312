// The serializer over files: Serializer writes typed values to a new file, DeSerializer
// reads them back in the same order. Each value goes to or comes from the file at once;
// the encoding lives in ValueWriter and ValueReader.
#pragma once

#include "storage/SerializerBase.h"

#include <windows.h>

#include <cstdint>
#include <string>

// Writes into a temporary file beside the target; Commit flushes it and puts it in place
// of the target in one step. Without a successful Commit the target stays as it was and
// the temporary file is removed.
class Serializer final : public ValueWriter {
public:
    // Throws ExceptionsSerializer code 0 when the file cannot be created or its path is
    // longer than 259 characters.
    explicit Serializer(const std::string& path);
    ~Serializer();
    Serializer(const Serializer&) = delete;
    Serializer& operator=(const Serializer&) = delete;

    // Throws ExceptionsSerializer code 1 when the flush or the replacement fails.
    void Commit();

protected:
    ByteMoveResult WriteBytes(const void* bytes, uint32_t count) override;

private:
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
    std::string m_Path;
    std::string m_TemporaryPath;
    bool m_Committed = false;
};

class DeSerializer final : public ValueReader {
public:
    // Throws ExceptionsDeSerializer code 0 when the file does not open or its path is
    // longer than 259 characters, code 1 when its size cannot be taken or does not fit
    // 31 bits.
    explicit DeSerializer(const std::string& path);
    ~DeSerializer();
    DeSerializer(const DeSerializer&) = delete;
    DeSerializer& operator=(const DeSerializer&) = delete;

protected:
    ByteMoveResult ReadBytes(void* bytes, uint32_t count) override;
    uint32_t RemainingBytes() const override;

private:
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
    uint32_t m_FileSize = 0;
    uint32_t m_Position = 0;
};
