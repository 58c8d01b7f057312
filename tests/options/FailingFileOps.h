// File operations that fail the n-th call of one kind, the way a full disk, a denied
// access or another program holding the file would; installed for the life of the object.
#pragma once

#include "storage/FileOps.h"

enum FileOpKind { OP_CREATE, OP_WRITE, OP_SHORT_WRITE, OP_FLUSH, OP_CLOSE, OP_REPLACE, OP_READ, OP_GET_SIZE };

class FailingFileOps : public FileOps {
public:
    FailingFileOps(FileOpKind kind, int nth, DWORD error) : m_Kind(kind), m_Nth(nth), m_Error(error)
    {
        InstallFileOps(this);
    }
    ~FailingFileOps() override { InstallFileOps(nullptr); }
    FailingFileOps(const FailingFileOps&) = delete;
    FailingFileOps& operator=(const FailingFileOps&) = delete;

    HANDLE Create(const char* path, DWORD access, DWORD shareMode, DWORD creation) override
    {
        if (Fails(OP_CREATE))
            return INVALID_HANDLE_VALUE;
        return FileOps::Create(path, access, shareMode, creation);
    }
    BOOL Write(HANDLE file, const void* buffer, DWORD size, DWORD* bytesWritten) override
    {
        if (Fails(OP_WRITE)) {
            *bytesWritten = 0;
            return FALSE;
        }
        if (m_Kind == OP_SHORT_WRITE && ++m_Count[OP_SHORT_WRITE] == m_Nth)
            return FileOps::Write(file, buffer, size / 2, bytesWritten);
        return FileOps::Write(file, buffer, size, bytesWritten);
    }
    BOOL Flush(HANDLE file) override { return Fails(OP_FLUSH) ? FALSE : FileOps::Flush(file); }
    BOOL Close(HANDLE file) override
    {
        BOOL closed = FileOps::Close(file);
        return Fails(OP_CLOSE) ? FALSE : closed;
    }
    BOOL Replace(const char* from, const char* to) override
    {
        return Fails(OP_REPLACE) ? FALSE : FileOps::Replace(from, to);
    }
    BOOL Read(HANDLE file, void* buffer, DWORD size, DWORD* bytesRead) override
    {
        if (Fails(OP_READ)) {
            *bytesRead = 0;
            return FALSE;
        }
        return FileOps::Read(file, buffer, size, bytesRead);
    }
    BOOL GetSize(HANDLE file, LONGLONG* size) override
    {
        return Fails(OP_GET_SIZE) ? FALSE : FileOps::GetSize(file, size);
    }

    // True when the chosen call was reached (the failure happened).
    bool Triggered() const { return m_Count[m_Kind] >= m_Nth; }

private:
    bool Fails(FileOpKind kind)
    {
        if (kind != m_Kind || ++m_Count[kind] != m_Nth)
            return false;
        SetLastError(m_Error);
        return true;
    }

    FileOpKind m_Kind;
    int m_Nth;
    DWORD m_Error;
    int m_Count[OP_GET_SIZE + 1] = {};
};
