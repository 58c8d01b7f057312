/*
 * Wraps a single file handle and a copy of its path for work on account files. Either open
 * function first closes whatever was open, then stores the path, resets the file's attributes and
 * creates the handle that the transfer functions use. A null handle means that no file is open,
 * and CloseFile returns the object to that state. Except for MoveFilePointerPastACCOUNTDATA, the
 * transfer functions do not check the handle, so callers must open a file successfully first.
 */
#include "storage/DataFile.h"

#include "app/AppGlobals.h"
#include "diag/Log.h"
#include "storage/AccountFileCodec.h"
#include "storage/AccountRecords.h"
#include "storage/FileOps.h"
#include "ui/MessageBox.h"

#include <cstring>
#include <string>

DataFile g_DataFile;

namespace {

// For log lines only: the handle is cut to an int, and INVALID_HANDLE_VALUE shows as -1.
int HandleNumber(HANDLE handle)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(handle));
}

int ErrorNumber(DWORD error)
{
    return static_cast<int>(error);
}

} // namespace

void ShowUnableToOpenMessage(const char* path)
{
    std::string text = std::string("Unable to open account ") + path + ".";
    ShowMessageBox(g_hWnd, text.c_str(), "File Read Error");
}

void ShowSaveFailedMessage()
{
    ShowMessageBox(g_hWnd,
                   "Cannot save Tillora data because there is not enough free disk space.\n"
                   "Delete files to free disk space and then try again.",
                   "Error Saving File");
}

// The access and share mode set here stay the same for every open; only m_Creation changes.
// INVALID_HANDLE_VALUE is never stored in m_hFile, so comparing with null is enough to tell
// whether a file is open.
DataFile::DataFile()
    : m_Access(GENERIC_READ | GENERIC_WRITE), m_ShareMode(0), m_Creation(OPEN_EXISTING), m_hFile(nullptr)
{
    std::memset(m_Path, 0, sizeof m_Path);
}

bool DataFile::PathFits(const char* path)
{
    // At most 259 characters, which leaves one byte of the 260 for the terminating zero.
    return std::strlen(path) <= DATAFILE_MAX_PATH_LENGTH;
}

bool DataFile::SetPath(const char* path)
{
    // Cleared before the length test, so a refused path leaves an empty buffer and not the path of
    // the previous file.
    std::memset(m_Path, 0, sizeof m_Path);
    if (!PathFits(path))
        return false;
    std::strcpy(m_Path, path);
    return true;
}

int DataFile::OpenFileForReading(const char* path)
{
    // There is only one handle member, so a file still open would be leaked when the new handle is
    // stored.
    CloseFile();
    m_Creation = OPEN_EXISTING;
    if (!SetPath(path)) {
        LogPrintf("DataFile::OpenFileForReading: path longer than %i characters\n%s",
                  static_cast<int>(DATAFILE_MAX_PATH_LENGTH), path);
        // Uses the caller's path, because m_Path is empty after a refusal.
        ShowUnableToOpenMessage(path);
        return 0;
    }
    FileOps& ops = CurrentFileOps();
    // A failure here is only logged; whether the file can be used is decided by the Create that
    // follows.
    if (!ops.SetAttributes(m_Path, FILE_ATTRIBUTE_NORMAL))
        LogPrintf("DataFile::OpenFileForReading: SetFileAttributes: error %i", ErrorNumber(GetLastError()));
    HANDLE file = ops.Create(m_Path, m_Access, m_ShareMode, m_Creation);
    if (file == INVALID_HANDLE_VALUE) {
        // Fetched before logging and the message box, since either may make system calls that
        // change the last error.
        DWORD error = GetLastError();
        LogPrintf("DataFile::OpenFileForReading: CreateFile: m_hFile %i, error %i\n%s",
                  HandleNumber(file), ErrorNumber(error), m_Path);
        ShowUnableToOpenMessage(path);
        return 0;
    }
    m_hFile = file;
    return 1;
}

// Returns nothing, so callers have to ask IsOpen before they write.
void DataFile::OpenFileForWriting(const char* path)
{
    CloseFile();
    m_Creation = CREATE_ALWAYS;
    if (!SetPath(path)) {
        LogPrintf("DataFile::OpenFileForWriting: path longer than %i characters\n%s",
                  static_cast<int>(DATAFILE_MAX_PATH_LENGTH), path);
        ShowUnableToOpenMessage(path);
        return;
    }
    FileOps& ops = CurrentFileOps();
    // A read-only or hidden file would refuse to be recreated.
    ops.SetAttributes(m_Path, FILE_ATTRIBUTE_NORMAL);
    HANDLE file = ops.Create(m_Path, m_Access, m_ShareMode, m_Creation);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        LogPrintf("DataFile::OpenFileForWriting: CreateFile: error %i\n%s", ErrorNumber(error), m_Path);
        ShowSaveFailedMessage();
        return;
    }
    m_hFile = file;
}

bool DataFile::CloseFile()
{
    if (!m_hFile)
        return true;
    HANDLE file = m_hFile;
    // Cleared before the close, so even a failed close cannot lead to the same handle being closed
    // twice.
    m_hFile = nullptr;
    if (!CurrentFileOps().Close(file)) {
        DWORD error = GetLastError();
        LogPrintf("DataFile::CloseFile: nResult %i, error %i", HandleNumber(file), ErrorNumber(error));
        return false;
    }
    return true;
}

// Callers must look at bytesRead as well as the result, because reaching the end of the file is
// not an error.
BOOL DataFile::ReadRecord(void* buffer, DWORD* bytesRead)
{
    *bytesRead = 0;
    return CurrentFileOps().Read(m_hFile, buffer, RECORD_SIZE, bytesRead);
}

BOOL DataFile::write(const void* buffer)
{
    DWORD written = 0;
    BOOL result = CurrentFileOps().Write(m_hFile, buffer, RECORD_SIZE, &written);
    if (!result || written != RECORD_SIZE)
        LogPrintf("DataFile::write bResult %i lpNumberOfBytesWritten %i", result, static_cast<int>(written));
    return result;
}

// Writes at the current position without seeking, so the header lands at offset 0 only as the
// first transfer after an open. Unlike write, it logs nothing.
BOOL DataFile::WriteHeader(const void* buffer)
{
    DWORD written = 0;
    return CurrentFileOps().Write(m_hFile, buffer, RECORD_SIZE, &written);
}

uint64_t DataFile::FileCountAcctRecords(const char* path)
{
    if (!OpenFileForReading(path))
        return 0;
    LONGLONG size = 0;
    BOOL sized = CurrentFileOps().GetSize(m_hFile, &size);
    // Saved at once, because CloseFile makes a system call that can change the last error.
    DWORD error = GetLastError();
    // Closed before any message box, so the file is not kept locked while the user reads it.
    CloseFile();
    if (!sized) {
        LogPrintf("DataFile::FileCountAcctRecords: GetFileSizeEx: error %i", ErrorNumber(error));
        return 0;
    }
    if (size == 0) {
        ShowMessageBox(nullptr, "The file was empty.", "Error: DataFile::FileCountAcctRecords", MB_OK);
        return 0;
    }
    return AccountRecordCount(static_cast<uint64_t>(size));
}

LONGLONG DataFile::MoveFilePointerPastACCOUNTDATA()
{
    if (!m_hFile) {
        LogPrintf("Error: DataFile::MoveFilePointerPastACCOUNTDATA: File is not open ");
        return -1;
    }
    // No real file position is negative, so -1 can stand for failure.
    LONGLONG position = -1;
    if (!CurrentFileOps().Seek(m_hFile, RECORD_SIZE, &position)) {
        LogPrintf("DataFile::MoveFilePointerPastACCOUNTDATA: SetFilePointerEx: error %i",
                  ErrorNumber(GetLastError()));
        return -1;
    }
    return position;
}

bool DataFile::FileExists(const char* path) const
{
    // A folder also counts as existing, while a path whose attributes cannot be read for any
    // reason counts as absent.
    return CurrentFileOps().GetAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

// On failure the caller's size is left unchanged.
bool DataFile::GetFileSize(uint64_t* size)
{
    LONGLONG value = 0;
    if (!CurrentFileOps().GetSize(m_hFile, &value)) {
        LogPrintf("DataFile::GetFileSize: GetFileSizeEx: error %i", ErrorNumber(GetLastError()));
        return false;
    }
    *size = static_cast<uint64_t>(value);
    return true;
}

bool DataFile::ReadBytes(unsigned char* buffer, size_t size, size_t* bytesRead)
{
    FileOps& ops = CurrentFileOps();
    size_t total = 0;
    while (total < size) {
        size_t left = size - total;
        // The chunk limit also makes the narrowing to DWORD lossless. A request for 2,500,000
        // bytes becomes two reads of 1,048,576 and one of 402,848, provided each is filled.
        DWORD wanted = static_cast<DWORD>(left < ms_TransferChunk ? left : ms_TransferChunk);
        DWORD got = 0;
        if (!ops.Read(m_hFile, buffer + total, wanted, &got)) {
            LogPrintf("DataFile::ReadBytes: ReadFile: error %i", ErrorNumber(GetLastError()));
            *bytesRead = total;
            return false;
        }
        // The end of the file is still success, so callers must compare bytesRead with the size
        // they asked for. A short read before that just continues the loop.
        if (got == 0)
            break;
        total += got;
    }
    *bytesRead = total;
    return true;
}

bool DataFile::WriteBuffer(const unsigned char* bytes, size_t size)
{
    FileOps& ops = CurrentFileOps();
    size_t total = 0;
    while (total < size) {
        size_t left = size - total;
        DWORD wanted = static_cast<DWORD>(left < ms_TransferChunk ? left : ms_TransferChunk);
        DWORD written = 0;
        BOOL result = ops.Write(m_hFile, bytes + total, wanted, &written);
        // Unlike a short read, a short write ends the transfer as a failure. Pieces written
        // earlier stay in the file, so after false its content is incomplete.
        if (!result || written != wanted) {
            LogPrintf("DataFile::write bResult %i lpNumberOfBytesWritten %i", result, static_cast<int>(written));
            return false;
        }
        total += written;
    }
    return true;
}

// Has to be called before CloseFile, which gives up the handle.
bool DataFile::FlushFile()
{
    if (!CurrentFileOps().Flush(m_hFile)) {
        LogPrintf("DataFile::FlushFile: FlushFileBuffers: error %i", ErrorNumber(GetLastError()));
        return false;
    }
    return true;
}
