// The clock and the plain write the timing programs under Wine measure against.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>

// Milliseconds of the performance counter.
inline double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The shortest of runs runs of operation, in milliseconds: the least disturbed by the rest
// of the machine.
template <typename Operation> double BestOf(int runs, Operation operation)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        double start = Now();
        operation();
        best = std::min(best, Now() - start);
    }
    return best;
}

// One CreateFile, WriteFile and (with flush) FlushFileBuffers of the whole of bytes.
template <typename Bytes> bool PlainWrite(const std::string& path, const Bytes& bytes, bool flush)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size() && (!flush || FlushFileBuffers(file));
    CloseHandle(file);
    return ok;
}
