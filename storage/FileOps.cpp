#include "storage/FileOps.h"

namespace {

FileOps g_Win32FileOps;
FileOps* g_InstalledFileOps = nullptr;

} // namespace

HANDLE FileOps::Create(const char* path, DWORD access, DWORD shareMode, DWORD creation)
{
    return CreateFileA(path, access, shareMode, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

BOOL FileOps::Read(HANDLE file, void* buffer, DWORD size, DWORD* bytesRead)
{
    return ReadFile(file, buffer, size, bytesRead, nullptr);
}

BOOL FileOps::Write(HANDLE file, const void* buffer, DWORD size, DWORD* bytesWritten)
{
    return WriteFile(file, buffer, size, bytesWritten, nullptr);
}

BOOL FileOps::Flush(HANDLE file)
{
    return FlushFileBuffers(file);
}

BOOL FileOps::Close(HANDLE file)
{
    return CloseHandle(file);
}

BOOL FileOps::GetSize(HANDLE file, LONGLONG* size)
{
    LARGE_INTEGER value;
    if (!GetFileSizeEx(file, &value))
        return FALSE;
    *size = value.QuadPart;
    return TRUE;
}

BOOL FileOps::Seek(HANDLE file, LONGLONG position, LONGLONG* newPosition)
{
    LARGE_INTEGER distance;
    LARGE_INTEGER reached;
    distance.QuadPart = position;
    if (!SetFilePointerEx(file, distance, &reached, FILE_BEGIN))
        return FALSE;
    *newPosition = reached.QuadPart;
    return TRUE;
}

BOOL FileOps::Replace(const char* from, const char* to)
{
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

BOOL FileOps::Delete(const char* path)
{
    return DeleteFileA(path);
}

BOOL FileOps::SetAttributes(const char* path, DWORD attributes)
{
    return SetFileAttributesA(path, attributes);
}

DWORD FileOps::GetAttributes(const char* path)
{
    return GetFileAttributesA(path);
}

FileOps& CurrentFileOps()
{
    return g_InstalledFileOps ? *g_InstalledFileOps : g_Win32FileOps;
}

void InstallFileOps(FileOps* ops)
{
    g_InstalledFileOps = ops;
}
