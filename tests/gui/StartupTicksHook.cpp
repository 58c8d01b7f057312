// Linked only into the timing build of the program (tillora_ticks.exe): notes when each
// step of start-up first ends, in microseconds since the process was created, one line a
// step ("step<TAB>microseconds") in %TEMP%\tillora-startup-ticks.txt. Each line is written
// as it happens, because the timing program ends the program without letting it close.
#include "diag/StartupTicks.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

HANDLE g_TickFile = INVALID_HANDLE_VALUE;
LARGE_INTEGER g_Frequency = {};
LARGE_INTEGER g_CounterAtInstall = {};
double g_MicrosecondsAtInstall = 0;
std::vector<const char*> g_StepsSeen;

ULONGLONG FileTimeValue(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

double MicrosecondsSinceCreation()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    double elapsed = static_cast<double>(counter.QuadPart - g_CounterAtInstall.QuadPart) * 1e6 /
                     static_cast<double>(g_Frequency.QuadPart);
    return g_MicrosecondsAtInstall + elapsed;
}

void RecordTick(const char* step)
{
    double microseconds = MicrosecondsSinceCreation();
    for (const char* seen : g_StepsSeen) {
        if (std::strcmp(seen, step) == 0)
            return;
    }
    g_StepsSeen.push_back(step);
    char line[200];
    int length = std::snprintf(line, sizeof line, "%s\t%.0f\n", step, microseconds);
    DWORD written = 0;
    if (g_TickFile != INVALID_HANDLE_VALUE && length > 0)
        WriteFile(g_TickFile, line, static_cast<DWORD>(length), &written, nullptr);
}

// Runs among the static initialisers, after the loader has mapped the program and its
// libraries and the C runtime has started.
struct TickInstaller {
    TickInstaller()
    {
        QueryPerformanceFrequency(&g_Frequency);
        QueryPerformanceCounter(&g_CounterAtInstall);
        FILETIME created, exited, kernel, user, now;
        GetSystemTimeAsFileTime(&now);
        if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
            g_MicrosecondsAtInstall = static_cast<double>(FileTimeValue(now) - FileTimeValue(created)) / 10.0;
        char folder[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, folder);
        std::string path = std::string(folder) + "tillora-startup-ticks.txt";
        g_TickFile = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        RecordTick("loader, libraries and C runtime");
        SetStartupTickHook(RecordTick);
    }
} g_TickInstaller;

} // namespace
