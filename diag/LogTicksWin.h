// The log's tick source on Windows, which the program installs at start with
// SetLogTickSource: the milliseconds of timeGetTime.
#pragma once

#include <cstdint>

uint32_t SystemTickCount();
