// The file operations on Win32. Handles are Win32 file handles; every error is the code
// GetLastError gives.
#include "storage/FileOps.h"

#include <windows.h>

namespace {

// Called only after a failure, so a last error of 0 is turned into ERROR_GEN_FAILURE; otherwise
// the caller would take it for FILE_ERROR_NONE.
uint32_t LastError()
{
    DWORD error = GetLastError();
    return error != 0 ? static_cast<uint32_t>(error) : static_cast<uint32_t>(ERROR_GEN_FAILURE);
}

// Looks at the last error only when the call failed, because a successful call may leave an old
// value there. No other system call may come between the operation and this one.
uint32_t Result(BOOL done)
{
    return done ? FILE_ERROR_NONE : LastError();
}

HANDLE Win32Handle(FileHandle file)
{
    return static_cast<HANDLE>(file);
}

uint32_t Open(const char* path, DWORD access, DWORD share, DWORD creation, FileHandle* file)
{
    HANDLE opened = CreateFileA(path, access, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Win32 reports a failed open with INVALID_HANDLE_VALUE, not null, so it is translated to the
    // null that FileOps uses for no file.
    if (opened == INVALID_HANDLE_VALUE) {
        *file = nullptr;
        return LastError();
    }
    *file = opened;
    // The code is given directly, since CREATE_ALWAYS sets the last error to ERROR_ALREADY_EXISTS
    // even when it succeeds in emptying an existing file.
    return FILE_ERROR_NONE;
}

class Win32FileOps final : public FileOps {
public:
    uint32_t OpenForReading(const char* path, FileHandle* file) override
    {
        // Sharing for reading only means the open fails while another program holds the file open
        // for writing.
        return Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, file);
    }
    uint32_t CreateForWriting(const char* path, FileHandle* file) override
    {
        // CREATE_ALWAYS is refused for an existing read-only or hidden file, so
        // SetNormalAttributes has to come first for those.
        return Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, file);
    }
    uint32_t Read(FileHandle file, void* buffer, uint32_t size, uint32_t* bytesRead) override
    {
        DWORD read = 0;
        // At the end of the file ReadFile succeeds with a count of 0, so the end is not reported
        // as an error.
        BOOL done = ReadFile(Win32Handle(file), buffer, size, &read, nullptr);
        *bytesRead = read;
        return Result(done);
    }
    uint32_t Write(FileHandle file, const void* buffer, uint32_t size, uint32_t* bytesWritten) override
    {
        DWORD written = 0;
        BOOL done = WriteFile(Win32Handle(file), buffer, size, &written, nullptr);
        *bytesWritten = written;
        return Result(done);
    }
    uint32_t Flush(FileHandle file) override { return Result(FlushFileBuffers(Win32Handle(file))); }
    uint32_t Close(FileHandle file) override { return Result(CloseHandle(Win32Handle(file))); }
    uint32_t GetSize(FileHandle file, uint64_t* size) override
    {
        LARGE_INTEGER value;
        if (!GetFileSizeEx(Win32Handle(file), &value))
            return LastError();
        *size = static_cast<uint64_t>(value.QuadPart);
        return FILE_ERROR_NONE;
    }
    uint32_t Replace(const char* from, const char* to) override
    {
        // Without MOVEFILE_COPY_ALLOWED a move to another volume fails and is not turned into a
        // copy, which could be interrupted halfway.
        return Result(MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    }
    uint32_t MoveNew(const char* from, const char* to) override
    {
        // Leaving out the replace flag is what makes an existing target an error.
        return Result(MoveFileExA(from, to, MOVEFILE_WRITE_THROUGH));
    }
    uint32_t Delete(const char* path) override { return Result(DeleteFileA(path)); }
    uint32_t SetNormalAttributes(const char* path) override
    {
        return Result(SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL));
    }
    bool Exists(const char* path) override { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }
    void Pause(uint32_t milliseconds) override { Sleep(milliseconds); }
};

} // namespace

FileOps& PlatformFileOps()
{
    // One shared object is enough, as the class has no data of its own.
    static Win32FileOps s_Ops;
    return s_Ops;
}
