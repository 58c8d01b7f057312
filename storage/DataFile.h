// The one object through which every account file is opened, read, written and closed.
// A file is held only for the length of one operation, opened for reading and writing
// without sharing, so no other program can use it meanwhile.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

constexpr size_t DATAFILE_PATH_SIZE = 260;
constexpr size_t DATAFILE_MAX_PATH_LENGTH = DATAFILE_PATH_SIZE - 1;

class DataFile {
public:
    DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // Zero-fills the path buffer and copies the path into it. A path too long for the
    // buffer is not copied (the buffer stays empty) and false is returned.
    bool SetPath(const char* path);
    // Opens an existing file for reading and writing, after setting its attributes to
    // normal; returns 1, or 0 after the "Unable to open account" message.
    int OpenFileForReading(const char* path);
    // Creates the file, emptying an existing one; on failure shows the save message and
    // leaves no file open.
    void OpenFileForWriting(const char* path);
    // Returns false when the close failed; no file is open afterwards either way.
    bool CloseFile();
    // Reads the next 128 bytes; bytesRead is fewer at the end of the file.
    BOOL ReadRecord(void* buffer, DWORD* bytesRead);
    // Writes 128 bytes at the file position, logging a failure.
    BOOL write(const void* buffer);
    BOOL WriteHeader(const void* buffer);
    // The number of transaction records in the file (0 when it cannot be opened).
    uint64_t FileCountAcctRecords(const char* path);
    // The new position (128), or -1 when no file is open or the seek failed.
    LONGLONG MoveFilePointerPastACCOUNTDATA();
    bool IsOpen() const { return m_hFile != nullptr; }
    bool FileExists(const char* path) const;

    // Transfers of many records at once, so a load or a save makes a few large calls
    // rather than one per record. Each logs its failure.
    bool GetFileSize(uint64_t* size);
    // Reads from the file position until `size` bytes arrived or the file ended.
    bool ReadBytes(unsigned char* buffer, size_t size, size_t* bytesRead);
    bool WriteBuffer(const unsigned char* bytes, size_t size);
    bool FlushFile();

    static bool PathFits(const char* path);

    // The largest piece one read or write call moves.
    static constexpr size_t ms_TransferChunk = size_t(1) << 20;

private:
    char m_Path[DATAFILE_PATH_SIZE];
    DWORD m_Access;
    DWORD m_ShareMode;
    DWORD m_Creation;
    HANDLE m_hFile;
};

extern DataFile g_DataFile;

// "Unable to open account <path>." (caption "File Read Error"), owned by the main window.
void ShowUnableToOpenMessage(const char* path);
// The save failure message (caption "Error Saving File"), owned by the main window.
void ShowSaveFailedMessage();
