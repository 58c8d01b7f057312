/*
 * Connects the value encoding of ValueWriter and ValueReader to files, one system call for each
 * run of bytes. Serializer collects output in a temporary file that replaces the target only in
 * Commit; its destructor removes the file otherwise, so an exception between two values needs no
 * cleanup by the caller. DeSerializer takes the file size once on opening and counts what it
 * reads, which lets the base class check a text's length before allocating.
 */
#include "storage/Serializer.h"

#include "diag/Log.h"
#include "storage/AccountFileCodec.h"
#include "storage/FileOps.h"
#include "storage/StorageExceptions.h"

#include <cstdint>

namespace {

// Longer paths do not open on every system; they are refused everywhere alike.
constexpr size_t SERIALIZER_MAX_PATH_LENGTH = MAX_PATH - 1;

} // namespace

Serializer::Serializer(const std::string& path)
    : m_Path(path), m_TemporaryPath(TemporaryPathFor(path, SERIALIZER_MAX_PATH_LENGTH))
{
    if (m_Path.size() > SERIALIZER_MAX_PATH_LENGTH) {
        LogPrintf("Serializer::Serializer: path too long");
        throw ExceptionsSerializer(SERIALIZER_FILE_NOT_FOUND);
    }
    FileOps& ops = CurrentFileOps();
    // A read-only target would make the replacement in Commit fail. Failure is only logged, since
    // a new file has no target yet.
    if (!ops.SetAttributes(m_Path.c_str(), FILE_ATTRIBUTE_NORMAL))
        LogPrintf("Serializer::Serializer: SetFileAttributes: error %i", static_cast<int>(GetLastError()));
    m_hFile = ops.Create(m_TemporaryPath.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, CREATE_ALWAYS);
    if (m_hFile == INVALID_HANDLE_VALUE)
        throw ExceptionsSerializer(SERIALIZER_FILE_NOT_FOUND);
}

Serializer::~Serializer()
{
    // Runs after success and failure alike. The handle is closed first so that the delete can take
    // effect.
    FileOps& ops = CurrentFileOps();
    if (m_hFile != INVALID_HANDLE_VALUE)
        ops.Close(m_hFile);
    if (!m_Committed)
        ops.Delete(m_TemporaryPath.c_str());
}

ByteMoveResult Serializer::WriteBytes(const void* bytes, uint32_t count)
{
    // Returns a result and does not throw; WriteOrThrow in the base class turns it into an
    // exception.
    DWORD written = 0;
    if (!CurrentFileOps().Write(m_hFile, bytes, count, &written))
        return BYTES_FAILED;
    return written == count ? BYTES_MOVED : BYTES_SHORT;
}

// Call it once, after the last value: the handle is gone afterwards.
void Serializer::Commit()
{
    FileOps& ops = CurrentFileOps();
    if (!ops.Flush(m_hFile)) {
        LogPrintf("Serializer::Commit: FlushFileBuffers: error %i", static_cast<int>(GetLastError()));
        throw ExceptionsSerializer(SERIALIZER_WRITE_FAILED);
    }
    HANDLE file = m_hFile;
    // Cleared before the close is tried, so the destructor does not close the same handle again if
    // it fails.
    m_hFile = INVALID_HANDLE_VALUE;
    if (!ops.Close(file)) {
        LogPrintf("Serializer::Commit: CloseHandle: error %i", static_cast<int>(GetLastError()));
        throw ExceptionsSerializer(SERIALIZER_WRITE_FAILED);
    }
    if (!ops.Replace(m_TemporaryPath.c_str(), m_Path.c_str())) {
        LogPrintf("Serializer::Commit: MoveFileEx: error %i", static_cast<int>(GetLastError()));
        throw ExceptionsSerializer(SERIALIZER_WRITE_FAILED);
    }
    // Set last, so that a throw from any step above still makes the destructor delete the
    // temporary file.
    m_Committed = true;
}

DeSerializer::DeSerializer(const std::string& path)
{
    if (path.size() > SERIALIZER_MAX_PATH_LENGTH) {
        LogPrintf("DeSerializer::DeSerializer: path too long");
        throw ExceptionsDeSerializer(DESERIALIZER_FILE_NOT_FOUND);
    }
    FileOps& ops = CurrentFileOps();
    m_hFile = ops.Create(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (m_hFile == INVALID_HANDLE_VALUE)
        throw ExceptionsDeSerializer(DESERIALIZER_FILE_NOT_FOUND);
    LONGLONG size = 0;
    if (!ops.GetSize(m_hFile, &size) || size < 0 || size > INT32_MAX) {
        // The destructor does not run when a constructor throws, so the handle has to be closed
        // here.
        ops.Close(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
        throw ExceptionsDeSerializer(DESERIALIZER_INVALID_SIZE);
    }
    m_FileSize = static_cast<uint32_t>(size);
}

DeSerializer::~DeSerializer()
{
    if (m_hFile != INVALID_HANDLE_VALUE && !CurrentFileOps().Close(m_hFile))
        LogPrintf("DeSerializer::~DeSerializer CloseHandle failed error %i", static_cast<int>(GetLastError()));
}

ByteMoveResult DeSerializer::ReadBytes(void* bytes, uint32_t count)
{
    DWORD read = 0;
    BOOL done = CurrentFileOps().Read(m_hFile, bytes, count, &read);
    // Bytes that arrived count even when the read failed or fell short, keeping RemainingBytes in
    // step with the file.
    m_Position += read;
    if (!done)
        return BYTES_FAILED;
    return read == count ? BYTES_MOVED : BYTES_SHORT;
}

uint32_t DeSerializer::RemainingBytes() const
{
    // The comparison keeps the unsigned subtraction from wrapping to a huge count.
    return m_Position < m_FileSize ? m_FileSize - m_Position : 0;
}
