// The raw file classes of the options file. DATAFILEBASE owns the path and the handle and
// opens the file in one of three modes without sharing; DATAFILEINPUT reads a whole small
// file, DATAFILEOUTPUT writes one in a temporary file beside it and puts that in place.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

constexpr size_t DATAFILE_PATH_SIZE = 772;

enum DataFileMode {
    DATAFILE_MODE_WRITE = 0,    // write, always create
    DATAFILE_MODE_READ = 1,     // read and write, existing file only
    // Any other mode: no access, open or create.
};

class DATAFILEBASE {
public:
    // Sets the file's attributes to normal, then opens it; a failed open leaves an invalid
    // handle. A path that does not fit the 772-byte buffer is never opened. In write mode
    // the handle is that of the temporary file.
    DATAFILEBASE(const char* path, int mode);
    virtual ~DATAFILEBASE();
    DATAFILEBASE(const DATAFILEBASE&) = delete;
    DATAFILEBASE& operator=(const DATAFILEBASE&) = delete;

    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }

protected:
    void CloseFile();

    char m_Path[DATAFILE_PATH_SIZE] = {};
    std::string m_TemporaryPath;
    int m_Mode;
    DWORD m_Access = 0;
    DWORD m_Share = 0;
    DWORD m_Creation = OPEN_ALWAYS;
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
};

class DATAFILEINPUT : public virtual DATAFILEBASE {
public:
    explicit DATAFILEINPUT(const char* path);

    // Reads the whole file when it is not empty and not larger than capacity; returns the
    // number of bytes read, or 0 (the file is then closed).
    uint32_t Read(void* destination, uint32_t capacity);

private:
    uint32_t m_SizeRead = 0;
};

class DATAFILEOUTPUT : public virtual DATAFILEBASE {
public:
    explicit DATAFILEOUTPUT(const char* path);
    ~DATAFILEOUTPUT() override;

    // Nonzero on success; 0 at once for a file that did not open; a failed system write
    // shows its message and returns 0.
    int Write(const void* buffer, uint32_t count);
    // Flushes what was written and puts it in place of the file in one step. False (the
    // file untouched, the reason logged) when anything fails or a write fell short.
    bool Commit();

private:
    uint32_t m_BytesWritten = 0;
    uint32_t m_BytesAsked = 0;
    bool m_WriteFailed = false;
    bool m_Committed = false;
};
