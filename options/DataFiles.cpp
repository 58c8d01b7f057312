/*
 * Reads a data file whole, or writes one so that the old contents survive a failed save. Output
 * goes to a temporary file beside the real path, Write keeps count of the bytes, and only Commit
 * puts the new file in place of the old. Destroying the output without a successful Commit
 * discards the temporary file. The disk is reached through CurrentFileOps.
 */
#include "options/DataFiles.h"

#include "diag/Log.h"
#include "storage/AccountFileCodec.h"
#include "storage/FileOps.h"
#include "ui/MessageBox.h"

#include <cstring>

namespace {

// MAX_PATH counts the terminator, so a path may have one character less.
constexpr size_t DATAFILE_MAX_OPEN_LENGTH = MAX_PATH - 1;

} // namespace

DATAFILEBASE::DATAFILEBASE(const char* path, int mode) : m_Mode(mode)
{
    switch (mode) {
    case DATAFILE_MODE_WRITE:
        m_Access = GENERIC_WRITE;
        m_Creation = CREATE_ALWAYS;
        break;
    case DATAFILE_MODE_READ:
        m_Access = GENERIC_READ | GENERIC_WRITE;
        m_Creation = OPEN_EXISTING;
        break;
    default:
        break;
    }
    size_t length = strnlen(path, DATAFILE_PATH_SIZE);
    if (length == DATAFILE_PATH_SIZE) {
        LogPrintf("DATAFILEBASE::DATAFILEBASE: path too long");
        return;
    }
    // The terminator is not copied, so m_Path must already be zero-filled.
    std::memcpy(m_Path, path, length);
    FileOps& ops = CurrentFileOps();
    // A read-only file could be neither opened for writing nor replaced later. Failure is only
    // logged, as a file about to be created may not exist yet.
    if (!ops.SetAttributes(m_Path, FILE_ATTRIBUTE_NORMAL))
        LogPrintf("DATAFILEBASE::DATAFILEBASE: SetFileAttributes: error %i", static_cast<int>(GetLastError()));
    const char* openPath = m_Path;
    if (mode == DATAFILE_MODE_WRITE) {
        m_TemporaryPath = TemporaryPathFor(m_Path, DATAFILE_MAX_OPEN_LENGTH);
        openPath = m_TemporaryPath.c_str();
    }
    m_hFile = ops.Create(openPath, m_Access, m_Share, m_Creation);
}

DATAFILEBASE::~DATAFILEBASE()
{
    CloseFile();
}

void DATAFILEBASE::CloseFile()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    CurrentFileOps().Close(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

DATAFILEINPUT::DATAFILEINPUT(const char* path) : DATAFILEBASE(path, DATAFILE_MODE_READ)
{
}

uint32_t DATAFILEINPUT::Read(void* destination, uint32_t capacity)
{
    if (!IsOpen()) {
        LogPrintf("DATAFILEINPUT::INVALID_HANDLE_VALUE %i", -1);
        return 0;
    }
    FileOps& ops = CurrentFileOps();
    LONGLONG size = 0;
    // The file must fit the buffer as a whole and not be empty. The upper bound also makes the
    // cast of the size to DWORD below lossless.
    if (!ops.GetSize(m_hFile, &size) || size <= 0 || size > static_cast<LONGLONG>(capacity)) {
        CloseFile();
        return 0;
    }
    DWORD read = 0;
    BOOL done = ops.Read(m_hFile, destination, static_cast<DWORD>(size), &read);
    if (done && read == 0) {
        CloseFile();
        LogPrintf("DATAFILEINPUT::Read: Error loading the file. Passed the end of the file.");
        return 0;
    }
    if (!done || read != static_cast<DWORD>(size)) {
        CloseFile();
        LogPrintf("DATAFILEINPUT::Read: Error loading the Log file. Did not load all of the data.");
        return 0;
    }
    m_SizeRead = read;
    return read;
}

DATAFILEOUTPUT::DATAFILEOUTPUT(const char* path) : DATAFILEBASE(path, DATAFILE_MODE_WRITE)
{
}

DATAFILEOUTPUT::~DATAFILEOUTPUT()
{
    // Noted before CloseFile clears the handle. The file is closed first because Windows does not
    // normally delete one that is still open.
    bool opened = IsOpen();
    CloseFile();
    if (opened && !m_Committed)
        CurrentFileOps().Delete(m_TemporaryPath.c_str());
}

int DATAFILEOUTPUT::Write(const void* buffer, uint32_t count)
{
    if (!IsOpen())
        return 0;
    // Counted before the write, so a short one shows up later: with 60 of 100 bytes written this
    // call still returns 1, but Commit refuses.
    m_BytesAsked += count;
    DWORD written = 0;
    if (!CurrentFileOps().Write(m_hFile, buffer, count, &written)) {
        m_WriteFailed = true;
        ShowMessageBox(nullptr, "An error occured while trying to write to the file.",
                       "Error: DATAFILEOUTPUT::Write");
        return 0;
    }
    m_BytesWritten += written;
    return 1;
}

// On the first two failures the handle stays open and the destructor removes the temporary file;
// after the close, Commit has to delete it itself.
bool DATAFILEOUTPUT::Commit()
{
    if (!IsOpen() || m_WriteFailed || m_BytesWritten != m_BytesAsked) {
        LogPrintf("DATAFILEOUTPUT::Commit: %u of %u bytes written", static_cast<unsigned>(m_BytesWritten),
                  static_cast<unsigned>(m_BytesAsked));
        return false;
    }
    FileOps& ops = CurrentFileOps();
    // The data must reach the disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    if (!ops.Flush(m_hFile)) {
        LogPrintf("DATAFILEOUTPUT::Commit: FlushFileBuffers: error %i", static_cast<int>(GetLastError()));
        return false;
    }
    HANDLE file = m_hFile;
    // Cleared before the close, so that the destructor cannot close the same handle twice, even
    // when this close fails.
    m_hFile = INVALID_HANDLE_VALUE;
    if (!ops.Close(file)) {
        LogPrintf("DATAFILEOUTPUT::Commit: CloseHandle: error %i", static_cast<int>(GetLastError()));
        ops.Delete(m_TemporaryPath.c_str());
        return false;
    }
    if (!ops.Replace(m_TemporaryPath.c_str(), m_Path)) {
        LogPrintf("DATAFILEOUTPUT::Commit: MoveFileEx: error %i", static_cast<int>(GetLastError()));
        ops.Delete(m_TemporaryPath.c_str());
        return false;
    }
    m_Committed = true;
    return true;
}
