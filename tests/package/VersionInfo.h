// The version resource of a file, read with GetFileVersionInfo as every Windows tool does.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class VersionInfo {
public:
    explicit VersionInfo(const std::string& path)
    {
        DWORD ignored = 0;
        DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
        m_Data.resize(size);
        if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, m_Data.data()))
            m_Data.clear();
    }
    bool IsEmpty() const { return m_Data.empty(); }

    const VS_FIXEDFILEINFO* Fixed() const { return static_cast<const VS_FIXEDFILEINFO*>(Query("\\")); }
    // The language and code page pairs of VarFileInfo\Translation.
    std::vector<DWORD> Translations() const
    {
        UINT length = 0;
        const void* value = Query("\\VarFileInfo\\Translation", &length);
        const DWORD* pairs = static_cast<const DWORD*>(value);
        return pairs ? std::vector<DWORD>(pairs, pairs + length / sizeof(DWORD)) : std::vector<DWORD>();
    }
    // A value of the U.S. English, Unicode string table; "(missing)" when there is none.
    std::string String(const std::string& name) const
    {
        const void* value = Query("\\StringFileInfo\\040904B0\\" + name);
        return value ? static_cast<const char*>(value) : "(missing)";
    }

private:
    const void* Query(const std::string& path, UINT* length = nullptr) const
    {
        if (m_Data.empty())
            return nullptr;
        void* value = nullptr;
        UINT size = 0;
        if (!VerQueryValueA(m_Data.data(), path.c_str(), &value, &size) || size == 0)
            return nullptr;
        if (length)
            *length = size;
        return value;
    }

    std::vector<char> m_Data;
};
