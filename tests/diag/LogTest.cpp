/*
 * Writes log lines to a file in the temporary folder and compares the file's exact bytes. The
 * fixture clears the file before and after each test, and SwitchOn directs the log to it with a
 * tick count chosen by the test, so the stamps are known in advance. The log's testing state is
 * global, so TearDown puts the default back; the test of the switched-off log depends on that.
 */
#include "diag/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The tick source takes no argument, so SwitchOn passes it the time through this variable.
uint32_t g_FakeTicks = 0;
uint32_t FakeTicks()
{
    return g_FakeTicks;
}

// Binary mode keeps the line ends as they are stored. A file that cannot be opened reads as an
// empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

#if defined(_WIN32)
// ReadAll does not translate line ends, so the expected text has to use those of the platform.
const char* NL = "\r\n";
#else
const char* NL = "\n";
#endif

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Path = ::testing::TempDir() + "tillora_log_test.txt";
        // The log appends, so lines left by an earlier run would spoil the comparison.
        std::remove(m_Path.c_str());
    }
    void TearDown() override
    {
        LogSetTestingState(LogTestingState{});
        std::remove(m_Path.c_str());
    }
    void SwitchOn(uint32_t ticks, int32_t base = 0)
    {
        g_FakeTicks = ticks;
        LogTestingState state;
        state.on = true;
        state.path = m_Path.c_str();
        state.timeBase = base;
        state.tickSource = FakeTicks;
        LogSetTestingState(state);
    }
    std::string m_Path;
};

TEST_F(LogTest, SwitchedOffWritesNothingAndSucceeds)
{
    // Being switched off counts as success: the result is 1, not the 0 of a failed write.
    EXPECT_EQ(1, LogPrintf("DataFile::CloseFile: nResult %i, error %i", 1, 2));
    LogReportSink().Write("x", 2);
    EXPECT_EQ(nullptr, std::fopen(LogFilePath(), "r"));
    EXPECT_EQ(nullptr, std::fopen(m_Path.c_str(), "r"));
}

TEST_F(LogTest, LineHasZeroPaddedTenthsColonAndTab)
{
    SwitchOn(4200);
    EXPECT_EQ(1, LogPrintf("DataFile::CloseFile: nResult %i, error %i", 0, 6));
    EXPECT_EQ(std::string("0042:\tDataFile::CloseFile: nResult 0, error 6") + NL, ReadAll(m_Path));
}

// The stamp is the ticks divided by 100, less the base: 5000 with base 20 gives 50 - 20 = 30. It
// is padded to four digits but grows when it needs more, and the division drops the rest, so 99
// gives 0.
TEST_F(LogTest, StampTable)
{
    struct Case {
        uint32_t ticks;
        int32_t base;
        const char* prefix;
    };
    const Case cases[] = {
        {700, 0, "0007:\t"},
        {12345678, 0, "123456:\t"},
        {0x80000000u, 0, "-21474836:\t"},   // uptime past 2^31 ms turns the stamp negative
        {5000, 20, "0030:\t"},
        {99, 0, "0000:\t"},
    };
    for (const Case& c : cases) {
        std::remove(m_Path.c_str());
        SwitchOn(c.ticks, c.base);
        LogPrintf("m");
        EXPECT_EQ(std::string(c.prefix) + "m" + NL, ReadAll(m_Path)) << c.ticks;
    }
}

// LogPrintf adds a line end whatever the message ends with.
TEST_F(LogTest, MessageEndingInNewlineLeavesEmptyLine)
{
    SwitchOn(0);
    LogPrintf("ends\n");
    EXPECT_EQ(std::string("0000:\tends") + NL + NL, ReadAll(m_Path));
}

TEST_F(LogTest, AppendsAcrossCalls)
{
    SwitchOn(100);
    LogPrintf("one");
    LogPrintf("two %s", "x");
    EXPECT_EQ(std::string("0001:\tone") + NL + "0001:\ttwo x" + NL, ReadAll(m_Path));
}

TEST_F(LogTest, MissingFolderReturnsZeroAndCreatesNothing)
{
    std::string missing = ::testing::TempDir() + "no_such_folder_tillora/Log.txt";
    LogTestingState state;
    state.on = true;
    state.path = missing.c_str();
    LogSetTestingState(state);
    EXPECT_EQ(0, LogPrintf("x"));
    EXPECT_EQ(nullptr, std::fopen(missing.c_str(), "r"));
}

TEST_F(LogTest, ReportSinkSeverityWords)
{
    struct Case {
        int severity;
        const char* expected;
    };
    const Case cases[] = {
        {0, "x|"}, {1, "Warning: |x|"}, {2, "ERROR: |x|"}, {3, "FATAL ERROR: |x|"}, {4, "x|"}, {-1, "x|"},
    };
    for (const Case& c : cases) {
        std::remove(m_Path.c_str());
        SwitchOn(0);
        LogReportSink().Write("x", c.severity);
        std::string text = ReadAll(m_Path), joined;
        std::string nl = NL;
        // The severity word is a line of its own with its own stamp. Each pass cuts through the
        // next stamp, six characters long, and collects the text up to the line end, so severity 1
        // comes out as "Warning: |x|".
        for (size_t at = 0; (at = text.find("0000:\t")) != std::string::npos;) {
            text.erase(0, at + 6);
            size_t end = text.find(nl);
            joined += text.substr(0, end) + "|";
            text.erase(0, end + nl.size());
        }
        EXPECT_EQ(c.expected, joined) << c.severity;
    }
}

TEST_F(LogTest, ReportSinkWritesPercentLiterally)
{
    SwitchOn(0);
    // The sink's text must not be taken as a format, or %s would look for an argument that is not
    // there.
    LogReportSink().Write("100% %s %i", 0);
    EXPECT_EQ(std::string("0000:\t100% %s %i") + NL, ReadAll(m_Path));
}

} // namespace
