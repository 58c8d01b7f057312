// Switches the log on into a file of the test's temporary folder for the life of the
// object; Lines returns what was logged since the last call, without the time stamps.
#pragma once

#include "diag/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

class LogCapture {
public:
    // The file is named after the process: test programs that run side by side share the
    // temporary folder and must not remove each other's log.
    LogCapture() : m_Path(::testing::TempDir() + "tillora_test_log_" + std::to_string(ProcessNumber()) + ".txt")
    {
        std::remove(m_Path.c_str());
        LogTestingState state;
        state.on = true;
        state.path = m_Path.c_str();
        LogSetTestingState(state);
    }
    ~LogCapture()
    {
        LogSetTestingState(LogTestingState{});
        std::remove(m_Path.c_str());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        {
            std::ifstream in(m_Path);
            std::string line;
            while (std::getline(in, line)) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                size_t tab = line.find('\t');
                lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
            }
        }
        std::remove(m_Path.c_str());
        return lines;
    }

private:
    static long ProcessNumber()
    {
#ifdef _WIN32
        return static_cast<long>(_getpid());
#else
        return static_cast<long>(getpid());
#endif
    }

    std::string m_Path;
};
