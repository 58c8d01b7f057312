/*
 * Appends stamped lines to a text file that is opened and closed for each one, so no handle is
 * kept between calls. The settings are plain globals with no locking. The testing state can
 * replace the path and tick source; otherwise the installed source or the steady clock supplies
 * the time.
 */
#include "diag/Log.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>

namespace {

uint32_t (*g_ProgramTickSource)() = nullptr;
bool g_LogSwitch = false;
int32_t g_LogTimeBase = 0;
const char* g_LogPathOverride = nullptr;
uint32_t (*g_LogTickSource)() = nullptr;

} // namespace

const char* LogFilePath()
{
#if defined(_WIN32)
    return "C:\\Varnholt\\Tillora\\Log.txt";
#else
    return "/tmp/Varnholt/Tillora/Log.txt";
#endif
}

uint32_t LogTickCount()
{
    if (g_ProgramTickSource)
        return g_ProgramTickSource();
    auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

void SetLogTickSource(uint32_t (*source)())
{
    g_ProgramTickSource = source;
}

void LogSetTestingState(const LogTestingState& state)
{
    g_LogSwitch = state.on;
    g_LogPathOverride = state.path;
    g_LogTimeBase = state.timeBase;
    g_LogTickSource = state.tickSource;
}

int LogPrintf(const char* format, ...)
{
    // Being switched off counts as success, so 0 only ever means that the file could not be
    // opened.
    if (!g_LogSwitch)
        return 1;

    uint32_t ticks = g_LogTickSource ? g_LogTickSource() : LogTickCount();
    // The tick count is read as a signed value, so after about 24.8 days of uptime
    // the stamp turns negative; the unit is a tenth of a second.
    int32_t stamp = static_cast<int32_t>(ticks) / 100 - g_LogTimeBase;

    char prefix[20];
    // Pads to four digits: 12345 ticks with a time base of 0 give 123, written as 0123.
    snprintf(prefix, sizeof prefix, "%.4i:\t", static_cast<int>(stamp));

    FILE* file = fopen(g_LogPathOverride ? g_LogPathOverride : LogFilePath(), "a+");
    if (!file)
        return 0;
    fputs(prefix, file);
    va_list args;
    va_start(args, format);
    vfprintf(file, format, args);
    va_end(args);
    fputc('\n', file);
    fclose(file);
    return 1;
}

void LogReportSink::Write(const char* text, int severity)
{
    switch (severity) {
    case 1:  LogPrintf("Warning: "); break;
    case 2:  LogPrintf("ERROR: "); break;
    case 3:  LogPrintf("FATAL ERROR: "); break;
    default: break;
    }
    // Passed as an argument, so a percent sign in the text is not read as a format.
    LogPrintf("%s", text);
}
