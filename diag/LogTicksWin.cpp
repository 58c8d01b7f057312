#include "diag/Log.h"

#include <windows.h>
#include <mmsystem.h>

uint32_t LogTickCount()
{
    return timeGetTime();
}
