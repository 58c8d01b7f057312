/*
 * Reads the monotonic clock in milliseconds, cut to 32 bits, for log stamps.
 */
#include "diag/Log.h"

#include <time.h>

uint32_t LogTickCount()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(now.tv_sec * 1000u + now.tv_nsec / 1000000);
}
