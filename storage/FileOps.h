// The file operations every load and save goes through. The interface is portable, so the
// file layer and what it decides about the bytes it reads build, run and are fuzzed natively;
// the platform's own operations are in FileOpsWin.cpp (FileOpsPosix.cpp in the native tree),
// and a test installs others that fail chosen calls.
#pragma once

#include <cstdint>

// The system error codes the file layer tells apart. The values are those of Windows, whose
// operations pass their error codes through unchanged.
constexpr uint32_t FILE_ERROR_NONE = 0;
constexpr uint32_t FILE_ERROR_NOT_FOUND = 2;
constexpr uint32_t FILE_ERROR_PATH_NOT_FOUND = 3;
constexpr uint32_t FILE_ERROR_ACCESS_DENIED = 5;
constexpr uint32_t FILE_ERROR_SHARING_VIOLATION = 32;
constexpr uint32_t FILE_ERROR_LOCK_VIOLATION = 33;
constexpr uint32_t FILE_ERROR_FILE_EXISTS = 80;
constexpr uint32_t FILE_ERROR_DISK_FULL = 112;
constexpr uint32_t FILE_ERROR_ALREADY_EXISTS = 183;
constexpr uint32_t FILE_ERROR_PATH_TOO_LONG = 206;

// An open file of one FileOps; null is never a valid handle.
using FileHandle = void*;

class FileOps {
public:
    virtual ~FileOps() = default;

    // Each operation returns FILE_ERROR_NONE or the system's error code.
    // Opens an existing file with read access, letting others read it at the same time.
    virtual uint32_t OpenForReading(const char* path, FileHandle* file) = 0;
    // Creates a file, or empties an existing one, with write access and no sharing.
    virtual uint32_t CreateForWriting(const char* path, FileHandle* file) = 0;
    // Reads up to size bytes from the file position; bytesRead is 0 at the end of the file.
    virtual uint32_t Read(FileHandle file, void* buffer, uint32_t size, uint32_t* bytesRead) = 0;
    virtual uint32_t Write(FileHandle file, const void* buffer, uint32_t size, uint32_t* bytesWritten) = 0;
    // Makes what was written reach the disk.
    virtual uint32_t Flush(FileHandle file) = 0;
    virtual uint32_t Close(FileHandle file) = 0;
    virtual uint32_t GetSize(FileHandle file, uint64_t* size) = 0;
    // Puts the file `from` in place of `to` in one step, replacing `to` when it exists, and
    // returns once the change has reached the disk.
    virtual uint32_t Replace(const char* from, const char* to) = 0;
    // The same, but never replaces: fails when `to` exists.
    virtual uint32_t MoveNew(const char* from, const char* to) = 0;
    virtual uint32_t Delete(const char* path) = 0;
    // Clears the read-only mark and the like, so the file can be replaced or deleted.
    virtual uint32_t SetNormalAttributes(const char* path) = 0;
    // Whether anything (a file or a folder) has this path.
    virtual bool Exists(const char* path) = 0;
    // Waits before a locked file is tried again.
    virtual void Pause(uint32_t milliseconds) = 0;
};

// The operations in use: the platform's own unless a test has installed others.
FileOps& CurrentFileOps();
// The platform's own operations: FileOpsPosix.cpp in the native core, FileOpsWin.cpp in the
// platform library of the Windows tree.
FileOps& PlatformFileOps();

// Test-only: installs `ops` (not owned); null goes back to the platform's operations.
void InstallFileOps(FileOps* ops);
