// How a fuzz input drives the file layer: its first four bytes choose which file operation
// fails and with which error, how many bytes a read returns at most, and whether another
// program holds the file for a while or writes fall short; the rest are the file's bytes.
#pragma once

#include "support/MemoryFileOps.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// A broken promise of the file layer ends the run, naming the check that failed.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "check failed, line %d: %s\n", __LINE__, #condition);                                 \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

constexpr size_t FAULT_PLAN_SIZE = 4;

inline std::vector<unsigned char> ApplyFaultPlan(const uint8_t* data, size_t size, MemoryFileOps& ops,
                                                 const std::string& heldPath)
{
    static const uint32_t errors[] = {FILE_ERROR_DISK_FULL, FILE_ERROR_ACCESS_DENIED, FILE_ERROR_SHARING_VIOLATION,
                                      FILE_ERROR_LOCK_VIOLATION};
    if (size < FAULT_PLAN_SIZE)
        return std::vector<unsigned char>(data, data + size);
    ops.m_FailAt = data[0];
    ops.m_Error = errors[data[1] % 4];
    ops.m_ReadPiece = data[2];
    uint8_t flags = data[3];
    if (flags & 0x01) {
        ops.m_Holds[heldPath] = (flags & 0x02) ? MemoryFileOps::HOLD_READ_SHARED : MemoryFileOps::HOLD_EXCLUSIVE;
        ops.m_HoldReleasesAfter = (flags >> 2) & 0x0F;
    }
    ops.m_ShortWrites = (flags & 0x40) != 0;
    return std::vector<unsigned char>(data + FAULT_PLAN_SIZE, data + size);
}

// After the faults of the plan: the same folder, every operation working.
inline void EndFaults(MemoryFileOps& ops)
{
    ops.m_FailAt = 0;
    ops.m_ReadPiece = 0;
    ops.m_ShortWrites = false;
    ops.m_Holds.clear();
}
