/*
 * Passes on timeGetTime, whose 32-bit millisecond count wraps after about 49.7 days.
 */
#include "diag/LogTicksWin.h"

#include <windows.h>
#include <mmsystem.h>

uint32_t SystemTickCount()
{
    return timeGetTime();
}
