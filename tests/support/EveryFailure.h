// Runs a file-layer step once without a failure to count its file operations, then once for
// each operation failing with each error, every run on a fresh copy of the same files.
#pragma once

#include "support/MemoryFileOps.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

inline void ForEveryFailure(const std::map<std::string, MemoryFileOps::Bytes>& start,
                            const std::function<void(MemoryFileOps&)>& run,
                            const std::function<void(MemoryFileOps&, const std::string& step)>& check)
{
    static const uint32_t ERRORS[] = {FILE_ERROR_DISK_FULL, FILE_ERROR_ACCESS_DENIED, FILE_ERROR_SHARING_VIOLATION};
    int operations = 0;
    {
        MemoryFileOps counting;
        counting.m_Files = start;
        run(counting);
        operations = counting.m_Operations;
    }
    ASSERT_GT(operations, 0);
    for (uint32_t error : ERRORS) {
        for (int failAt = 1; failAt <= operations; ++failAt) {
            MemoryFileOps ops;
            ops.m_Files = start;
            ops.m_FailAt = failAt;
            ops.m_Error = error;
            run(ops);
            std::string step = std::to_string(error) + " at " + std::to_string(failAt) + " (" +
                               (failAt <= static_cast<int>(ops.m_Log.size()) ? ops.m_Log[failAt - 1] : "?") + ")";
            check(ops, step);
            EXPECT_EQ(0u, ops.OpenHandles()) << step;
        }
    }
}
