/*
 * Passes each step's name to one replaceable hook, or does nothing without one.
 */
#include "diag/StartupTicks.h"

namespace {

StartupTickHook g_StartupTickHook = nullptr;

} // namespace

void SetStartupTickHook(StartupTickHook hook)
{
    g_StartupTickHook = hook;
}

void StartupTick(const char* step)
{
    if (g_StartupTickHook)
        g_StartupTickHook(step);
}
