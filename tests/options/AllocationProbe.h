// Watches the program's operator new: while a probe lives, it keeps the size of the
// largest single allocation, so a test can show that a size read from a file was never
// used to take memory.
#pragma once

#include <cstddef>

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    size_t LargestAllocation() const;
};
