// The file operations of the native tree, on POSIX calls, with errno mapped to the codes
// the file layer tells apart.
#include "storage/FileOps.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// Codes without a case are moved above 0x10000, so a raw errno can't pass for one of the Windows
// values. EIO, 5 on Linux, comes out as 0x10005 and not as FILE_ERROR_ACCESS_DENIED. No errno maps
// to the sharing or lock codes.
uint32_t ErrorCode(int error)
{
    switch (error) {
    case ENOENT:       return FILE_ERROR_NOT_FOUND;
    case ENOTDIR:      return FILE_ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:       return FILE_ERROR_ACCESS_DENIED;
    case EEXIST:       return FILE_ERROR_FILE_EXISTS;
    case ENOSPC:       return FILE_ERROR_DISK_FULL;
    case ENAMETOOLONG: return FILE_ERROR_PATH_TOO_LONG;
    default:           return 0x10000u + static_cast<uint32_t>(error);
    }
}

uint32_t LastError()
{
    return ErrorCode(errno);
}

int Descriptor(FileHandle file)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(file)) - 1;
}

// Stored one higher than the descriptor, because descriptor 0 is valid but a null handle is not: 0
// becomes 1, and Descriptor takes the 1 off again.
FileHandle HandleOf(int descriptor)
{
    return reinterpret_cast<FileHandle>(static_cast<intptr_t>(descriptor) + 1);
}

uint32_t Open(const char* path, int flags, FileHandle* file)
{
    // The mode counts just when O_CREAT makes a new file, and the umask still narrows it.
    int descriptor = open(path, flags | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        *file = nullptr;
        return LastError();
    }
    struct stat status;
    // Opening a folder with O_RDONLY succeeds on POSIX, so it is turned away here with the code
    // that EISDIR gives when writing.
    if (fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        close(descriptor);
        *file = nullptr;
        return FILE_ERROR_ACCESS_DENIED;
    }
    *file = HandleOf(descriptor);
    return FILE_ERROR_NONE;
}

class PosixFileOps final : public FileOps {
public:
    uint32_t OpenForReading(const char* path, FileHandle* file) override { return Open(path, O_RDONLY, file); }
    uint32_t CreateForWriting(const char* path, FileHandle* file) override
    {
        return Open(path, O_WRONLY | O_CREAT | O_TRUNC, file);
    }
    uint32_t Read(FileHandle file, void* buffer, uint32_t size, uint32_t* bytesRead) override
    {
        ssize_t got = read(Descriptor(file), buffer, size);
        *bytesRead = got > 0 ? static_cast<uint32_t>(got) : 0;
        return got < 0 ? LastError() : FILE_ERROR_NONE;
    }
    // A short write is not an error at this level; the caller has to compare bytesWritten with
    // size.
    uint32_t Write(FileHandle file, const void* buffer, uint32_t size, uint32_t* bytesWritten) override
    {
        ssize_t put = write(Descriptor(file), buffer, size);
        *bytesWritten = put > 0 ? static_cast<uint32_t>(put) : 0;
        return put < 0 ? LastError() : FILE_ERROR_NONE;
    }
    uint32_t Flush(FileHandle file) override { return fsync(Descriptor(file)) == 0 ? FILE_ERROR_NONE : LastError(); }
    uint32_t Close(FileHandle file) override { return close(Descriptor(file)) == 0 ? FILE_ERROR_NONE : LastError(); }
    uint32_t GetSize(FileHandle file, uint64_t* size) override
    {
        struct stat status;
        if (fstat(Descriptor(file), &status) != 0)
            return LastError();
        *size = static_cast<uint64_t>(status.st_size);
        return FILE_ERROR_NONE;
    }
    uint32_t Replace(const char* from, const char* to) override
    {
        return rename(from, to) == 0 ? FILE_ERROR_NONE : LastError();
    }
    uint32_t MoveNew(const char* from, const char* to) override
    {
        // link fails with EEXIST when the target exists, where rename would silently replace it.
        // Once it succeeds the file has both names, and unlink takes the old one away.
        if (link(from, to) != 0)
            return LastError();
        unlink(from);
        return FILE_ERROR_NONE;
    }
    uint32_t Delete(const char* path) override { return unlink(path) == 0 ? FILE_ERROR_NONE : LastError(); }
    uint32_t SetNormalAttributes(const char* path) override
    {
        return chmod(path, 0644) == 0 ? FILE_ERROR_NONE : LastError();
    }
    bool Exists(const char* path) override
    {
        struct stat status;
        return stat(path, &status) == 0;
    }
    void Pause(uint32_t milliseconds) override
    {
        // tv_nsec must stay below one billion, hence the split: 1500 ms becomes 1 s and 500000000
        // ns.
        struct timespec wait = {static_cast<time_t>(milliseconds / 1000),
                                static_cast<long>(milliseconds % 1000) * 1000000L};
        nanosleep(&wait, nullptr);
    }
};

} // namespace

FileOps& PlatformFileOps()
{
    // Built on the first call and shared by all callers, which works because the class has no data
    // members.
    static PosixFileOps s_Ops;
    return s_Ops;
}
