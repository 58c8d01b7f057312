// File operations on real files that fail the n-th call of one kind, the way a full disk,
// a denied access or another program holding the file would; installed for the life of
// the object.
#pragma once

#include "storage/FileOps.h"

// The kinds also index m_Count, whose size is OP_GET_SIZE + 1, so OP_GET_SIZE has to stay the last
// of them.
enum FileOpKind { OP_CREATE, OP_WRITE, OP_SHORT_WRITE, OP_FLUSH, OP_CLOSE, OP_REPLACE, OP_OPEN, OP_READ, OP_GET_SIZE };

class FailingFileOps : public FileOps {
public:
    FailingFileOps(FileOpKind kind, int nth, uint32_t error) : m_Kind(kind), m_Nth(nth), m_Error(error)
    {
        InstallFileOps(this);
    }
    // Installs null, not whatever was installed before, so the lives of two such objects must not
    // overlap.
    ~FailingFileOps() override { InstallFileOps(nullptr); }
    FailingFileOps(const FailingFileOps&) = delete;
    FailingFileOps& operator=(const FailingFileOps&) = delete;

    uint32_t OpenForReading(const char* path, FileHandle* file) override
    {
        if (Fails(OP_OPEN))
            return m_Error;
        return Real().OpenForReading(path, file);
    }
    uint32_t CreateForWriting(const char* path, FileHandle* file) override
    {
        if (Fails(OP_CREATE))
            return m_Error;
        return Real().CreateForWriting(path, file);
    }
    uint32_t Read(FileHandle file, void* buffer, uint32_t size, uint32_t* bytesRead) override
    {
        if (Fails(OP_READ)) {
            *bytesRead = 0;
            return m_Error;
        }
        return Real().Read(file, buffer, size, bytesRead);
    }
    uint32_t Write(FileHandle file, const void* buffer, uint32_t size, uint32_t* bytesWritten) override
    {
        if (Fails(OP_WRITE)) {
            *bytesWritten = 0;
            return m_Error;
        }
        // A short write returns the real call's result, not m_Error: half the bytes reach the
        // file, 406 of 813 for an options record, and the caller can tell only from bytesWritten.
        if (m_Kind == OP_SHORT_WRITE && ++m_Count[OP_SHORT_WRITE] == m_Nth)
            return Real().Write(file, buffer, size / 2, bytesWritten);
        return Real().Write(file, buffer, size, bytesWritten);
    }
    uint32_t Flush(FileHandle file) override { return Fails(OP_FLUSH) ? m_Error : Real().Flush(file); }
    uint32_t Close(FileHandle file) override
    {
        // The real handle is closed even when a failure is to be reported. Otherwise it would
        // leak, and Windows could refuse to replace or delete the file afterwards.
        uint32_t closed = Real().Close(file);
        return Fails(OP_CLOSE) ? m_Error : closed;
    }
    uint32_t GetSize(FileHandle file, uint64_t* size) override
    {
        return Fails(OP_GET_SIZE) ? m_Error : Real().GetSize(file, size);
    }
    uint32_t Replace(const char* from, const char* to) override
    {
        return Fails(OP_REPLACE) ? m_Error : Real().Replace(from, to);
    }
    uint32_t MoveNew(const char* from, const char* to) override { return Real().MoveNew(from, to); }
    uint32_t Delete(const char* path) override { return Real().Delete(path); }
    uint32_t SetNormalAttributes(const char* path) override { return Real().SetNormalAttributes(path); }
    bool Exists(const char* path) override { return Real().Exists(path); }
    void Pause(uint32_t milliseconds) override { Real().Pause(milliseconds); }

    // True when the chosen call was reached (the failure happened).
    bool Triggered() const { return m_Count[m_Kind] >= m_Nth; }

private:
    // Goes straight to the platform's operations; going through the installed ones would lead back
    // into this object.
    static FileOps& Real() { return PlatformFileOps(); }

    // Only calls of the chosen kind are counted, and the equality makes just the n-th one fail:
    // with nth 1 the first call fails and a retry gets through.
    bool Fails(FileOpKind kind) { return kind == m_Kind && ++m_Count[kind] == m_Nth; }

    FileOpKind m_Kind;
    int m_Nth;
    uint32_t m_Error;
    int m_Count[OP_GET_SIZE + 1] = {};
};
