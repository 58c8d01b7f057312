// The file operations that account loads and saves go through. The base class makes the
// Win32 calls; a test installs a subclass that fails chosen calls.
#pragma once

#include <windows.h>

class FileOps {
public:
    virtual ~FileOps() = default;

    // CreateFileA without security attributes and with normal attributes; returns
    // INVALID_HANDLE_VALUE on failure.
    virtual HANDLE Create(const char* path, DWORD access, DWORD shareMode, DWORD creation);
    virtual BOOL Read(HANDLE file, void* buffer, DWORD size, DWORD* bytesRead);
    virtual BOOL Write(HANDLE file, const void* buffer, DWORD size, DWORD* bytesWritten);
    virtual BOOL Flush(HANDLE file);
    virtual BOOL Close(HANDLE file);
    virtual BOOL GetSize(HANDLE file, LONGLONG* size);
    virtual BOOL Seek(HANDLE file, LONGLONG position, LONGLONG* newPosition);
    // Puts `from` in place of `to` in one step (MoveFileExA, replacing and written through).
    virtual BOOL Replace(const char* from, const char* to);
    virtual BOOL Delete(const char* path);
    virtual BOOL SetAttributes(const char* path, DWORD attributes);
    virtual DWORD GetAttributes(const char* path);
};

// The operations in use: the Win32 ones unless a test has installed others.
FileOps& CurrentFileOps();

// Test-only: installs `ops` (not owned); null goes back to the Win32 calls.
void InstallFileOps(FileOps* ops);
