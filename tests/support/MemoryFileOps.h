// File operations on files kept in memory, for the native tests and the fuzz targets: a
// folder of named files with their bytes, folders that stand in the way, files another
// program holds, reads that return fewer bytes than asked, and any one operation failing
// with a chosen error. Installed for the life of the object.
#pragma once

#include "storage/FileOps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

class MemoryFileOps : public FileOps {
public:
    using Bytes = std::vector<unsigned char>;

    enum Hold {
        HOLD_NONE,
        HOLD_EXCLUSIVE,     // opened by another program without sharing
        HOLD_READ_SHARED,   // opened by another program that lets others read
    };

    MemoryFileOps() { InstallFileOps(this); }
    ~MemoryFileOps() override { InstallFileOps(nullptr); }
    MemoryFileOps(const MemoryFileOps&) = delete;
    MemoryFileOps& operator=(const MemoryFileOps&) = delete;

    // ---- The folder ----
    std::map<std::string, Bytes> m_Files;
    std::set<std::string> m_ReadOnly;
    std::set<std::string> m_Folders;
    std::map<std::string, Hold> m_Holds;
    // A hold ends after this many refused opens of its file (0: it lasts).
    int m_HoldReleasesAfter = 0;

    // ---- Faults ----
    // The operation with this number (counting every operation from 1) fails with m_Error.
    int m_FailAt = 0;
    uint32_t m_Error = FILE_ERROR_DISK_FULL;
    // A read returns at most this many bytes (0: as many as asked).
    uint32_t m_ReadPiece = 0;
    // A write stores only half of what it is given, and says so.
    bool m_ShortWrites = false;

    // ---- What happened ----
    int m_Operations = 0;
    bool m_Failed = false;
    std::string m_FailedStep;
    uint32_t m_Paused = 0;
    std::vector<std::string> m_Log;

    bool Has(const std::string& path) const { return m_Files.count(path) != 0; }
    const Bytes& File(const std::string& path) const { return m_Files.at(path); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& file : m_Files)
            names.push_back(file.first);
        return names;
    }
    size_t OpenHandles() const { return m_Handles.size(); }
    // A temporary file may only stay behind when deleting it was what failed.
    bool LeftNoTemporary(const std::string& temporary) const
    {
        return !Has(temporary) || m_FailedStep == "delete " + temporary;
    }

    uint32_t OpenForReading(const char* path, FileHandle* file) override
    {
        *file = nullptr;
        if (uint32_t error = Step("open " + std::string(path)))
            return error;
        if (m_Folders.count(path))
            return FILE_ERROR_ACCESS_DENIED;
        if (!Has(path))
            return FILE_ERROR_NOT_FOUND;
        if (HeldAgainst(path, false))
            return FILE_ERROR_SHARING_VIOLATION;
        return NewHandle(path, false, file);
    }
    uint32_t CreateForWriting(const char* path, FileHandle* file) override
    {
        *file = nullptr;
        if (uint32_t error = Step("create " + std::string(path)))
            return error;
        if (m_Folders.count(path) || m_ReadOnly.count(path))
            return FILE_ERROR_ACCESS_DENIED;
        if (HeldAgainst(path, true))
            return FILE_ERROR_SHARING_VIOLATION;
        m_Files[path].clear();
        return NewHandle(path, true, file);
    }
    uint32_t Read(FileHandle file, void* buffer, uint32_t size, uint32_t* bytesRead) override
    {
        *bytesRead = 0;
        if (uint32_t error = Step("read"))
            return error;
        Open& open = m_Handles.at(file);
        const Bytes& bytes = m_Files.at(open.path);
        size_t left = open.position < bytes.size() ? bytes.size() - open.position : 0;
        size_t count = std::min<size_t>(size, left);
        if (m_ReadPiece != 0)
            count = std::min<size_t>(count, m_ReadPiece);
        if (count > 0)
            std::memcpy(buffer, bytes.data() + open.position, count);
        open.position += count;
        *bytesRead = static_cast<uint32_t>(count);
        return FILE_ERROR_NONE;
    }
    uint32_t Write(FileHandle file, const void* buffer, uint32_t size, uint32_t* bytesWritten) override
    {
        *bytesWritten = 0;
        if (uint32_t error = Step("write"))
            return error;
        Open& open = m_Handles.at(file);
        uint32_t count = m_ShortWrites ? size / 2 : size;
        const unsigned char* from = static_cast<const unsigned char*>(buffer);
        Bytes& bytes = m_Files.at(open.path);
        bytes.insert(bytes.end(), from, from + count);
        *bytesWritten = count;
        return FILE_ERROR_NONE;
    }
    uint32_t Flush(FileHandle) override { return Step("flush"); }
    uint32_t Close(FileHandle file) override
    {
        m_Handles.erase(file);
        return Step("close");
    }
    uint32_t GetSize(FileHandle file, uint64_t* size) override
    {
        if (uint32_t error = Step("size"))
            return error;
        *size = m_Files.at(m_Handles.at(file).path).size();
        return FILE_ERROR_NONE;
    }
    uint32_t Replace(const char* from, const char* to) override
    {
        if (uint32_t error = Step("replace " + std::string(to)))
            return error;
        return Move(from, to, true);
    }
    uint32_t MoveNew(const char* from, const char* to) override
    {
        if (uint32_t error = Step("move " + std::string(to)))
            return error;
        return Move(from, to, false);
    }
    uint32_t Delete(const char* path) override
    {
        if (uint32_t error = Step("delete " + std::string(path)))
            return error;
        if (!Has(path))
            return m_Folders.count(path) ? FILE_ERROR_ACCESS_DENIED : FILE_ERROR_NOT_FOUND;
        if (m_ReadOnly.count(path))
            return FILE_ERROR_ACCESS_DENIED;
        if (HeldAgainst(path, true) || IsOpen(path))
            return FILE_ERROR_SHARING_VIOLATION;
        m_Files.erase(path);
        return FILE_ERROR_NONE;
    }
    uint32_t SetNormalAttributes(const char* path) override
    {
        if (uint32_t error = Step("attributes " + std::string(path)))
            return error;
        if (!Has(path) && !m_Folders.count(path))
            return FILE_ERROR_NOT_FOUND;
        m_ReadOnly.erase(path);
        return FILE_ERROR_NONE;
    }
    bool Exists(const char* path) override { return Has(path) || m_Folders.count(path) != 0; }
    void Pause(uint32_t milliseconds) override { m_Paused += milliseconds; }

private:
    struct Open {
        std::string path;
        size_t position;
        bool writing;
    };

    uint32_t Step(const std::string& what)
    {
        ++m_Operations;
        m_Log.push_back(what);
        if (m_Operations != m_FailAt)
            return FILE_ERROR_NONE;
        m_Failed = true;
        m_FailedStep = what;
        return m_Error;
    }
    bool IsOpen(const std::string& path) const
    {
        for (const auto& open : m_Handles) {
            if (open.second.path == path)
                return true;
        }
        return false;
    }
    // Whether a hold of another program keeps this open (or a replacement) out; a hold
    // that is to end does so after the refusals it was given.
    bool HeldAgainst(const std::string& path, bool writing)
    {
        auto hold = m_Holds.find(path);
        if (hold == m_Holds.end() || hold->second == HOLD_NONE)
            return false;
        if (hold->second == HOLD_READ_SHARED && !writing)
            return false;
        if (m_HoldReleasesAfter > 0 && --m_HoldReleasesAfter == 0)
            m_Holds.erase(hold);
        return true;
    }
    uint32_t NewHandle(const std::string& path, bool writing, FileHandle* file)
    {
        FileHandle handle = reinterpret_cast<FileHandle>(static_cast<uintptr_t>(++m_LastHandle));
        m_Handles[handle] = Open{path, 0, writing};
        *file = handle;
        return FILE_ERROR_NONE;
    }
    uint32_t Move(const std::string& from, const std::string& to, bool replace)
    {
        if (!Has(from) || IsOpen(from))
            return Has(from) ? FILE_ERROR_SHARING_VIOLATION : FILE_ERROR_NOT_FOUND;
        if (m_Folders.count(to))
            return FILE_ERROR_ACCESS_DENIED;
        if (Has(to)) {
            if (!replace)
                return FILE_ERROR_ALREADY_EXISTS;
            if (m_ReadOnly.count(to))
                return FILE_ERROR_ACCESS_DENIED;
            if (HeldAgainst(to, true) || IsOpen(to))
                return FILE_ERROR_SHARING_VIOLATION;
        }
        m_Files[to] = m_Files[from];
        m_Files.erase(from);
        return FILE_ERROR_NONE;
    }

    std::map<FileHandle, Open> m_Handles;
    uintptr_t m_LastHandle = 0;
};
