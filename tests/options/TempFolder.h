// A fresh folder in the test's temporary folder (inside the Wine prefix), removed with
// everything in it when the object goes; plus small whole-file helpers.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using FileBytes = std::vector<unsigned char>;

class TempFolder {
public:
    TempFolder()
    {
        // The counter separates the folders of one process, and the process id separates test
        // programs running side by side. The third folder of process 312 ends in
        // "tillora-options-312-3".
        static int s_Count = 0;
        char base[MAX_PATH];
        GetTempPathA(sizeof base, base);
        m_Path = std::string(base) + "tillora-options-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++s_Count) + "\\";
        // ASSERT macros cannot be used in a constructor, so a failure is recorded and the test
        // goes on. A folder that already exists counts as a failure too.
        EXPECT_TRUE(CreateDirectoryA(m_Path.c_str(), nullptr)) << m_Path;
    }
    ~TempFolder()
    {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((m_Path + "*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::string file = m_Path + found.cFileName;
                // DeleteFileA refuses a read-only file, so the attributes are cleared first.
                SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(file.c_str());
            } while (FindNextFileA(search, &found));
            // An open search keeps the folder in use, so it has to be closed before
            // RemoveDirectoryA.
            FindClose(search);
        }
        RemoveDirectoryA(m_Path.c_str());
    }
    // A copy would remove the folder in its destructor while the original still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending with a backslash.
    const std::string& Path() const { return m_Path; }
    std::string File(const char* name) const { return m_Path + name; }

    // The names of the files in the folder, sorted as the system lists them.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((m_Path + "*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            std::string name = found.cFileName;
            if (name != "." && name != "..")
                names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return names;
    }

private:
    std::string m_Path;
};

// True for a folder as well as for a file.
inline bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A missing file and an empty one both give an empty vector; FileExists tells them apart. The
// sharing flags allow reading a file that another handle has open for writing.
inline FileBytes ReadFileBytes(const std::string& path)
{
    FileBytes bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    DWORD size = GetFileSize(file, nullptr);
    bytes.resize(size);
    DWORD read = 0;
    if (size > 0)
        ReadFile(file, bytes.data(), size, &read, nullptr);
    // Cuts the vector to the bytes really read, so a failed read gives an empty result, not zeros.
    bytes.resize(read);
    CloseHandle(file);
    return bytes;
}

inline void WriteFileBytes(const std::string& path, const FileBytes& bytes)
{
    // CREATE_ALWAYS fails on an existing hidden or read-only file. If there is no file yet, this
    // call fails without effect.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << path;
    DWORD written = 0;
    if (!bytes.empty())
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(bytes.size(), written);
}
