// The diagnostic trace: one time-stamped line per call, appended to a fixed file.
// The switch is off when the process starts and the program never turns it on.
#pragma once

#include <cstdint>

int LogPrintf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// An abstract text sink with a severity; exceptions describe themselves through it.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void Write(const char* text, int severity) = 0;
};

// Writes into the log: severities 1 to 3 first add a line with their word.
class LogReportSink : public ReportSink {
public:
    void Write(const char* text, int severity) override;
};

// The fixed log path of this platform.
const char* LogFilePath();

// Milliseconds since the system started: from the tick source the program installs at
// start (timeGetTime on Windows), or the portable steady clock.
uint32_t LogTickCount();
void SetLogTickSource(uint32_t (*source)());

// Test-only entry: the program itself never calls these.
struct LogTestingState {
    bool on = false;
    const char* path = nullptr;             // null: the fixed path
    int32_t timeBase = 0;                   // tenths of a second
    uint32_t (*tickSource)() = nullptr;     // null: LogTickCount
};
void LogSetTestingState(const LogTestingState& state);
