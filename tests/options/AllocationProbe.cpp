/*
 * Replaces the global operator new and delete with malloc and free, and while a probe lives
 * records the largest size asked of new in file-wide variables, so two probes must not overlap.
 */
#include "options/AllocationProbe.h"

#include <cstdlib>
#include <new>

namespace {

bool g_Watching = false;
size_t g_Largest = 0;

} // namespace

AllocationProbe::AllocationProbe()
{
    g_Largest = 0;
    g_Watching = true;
}

AllocationProbe::~AllocationProbe()
{
    g_Watching = false;
}

size_t AllocationProbe::LargestAllocation() const
{
    return g_Largest;
}

void* operator new(size_t size)
{
    if (g_Watching && size > g_Largest)
        g_Largest = size;
    // malloc may return null for zero bytes, which would look like a failure.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}
