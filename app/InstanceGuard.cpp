#include "app/InstanceGuard.h"

#include "diag/Log.h"

#include <cstdint>

// Shared by every running copy of the program. Window handles keep their meaning in 32 bits,
// so the cell holds the handle's low 32 bits and is read back sign-extended.
volatile LONG hGlobal __attribute__((section(".shr"), shared)) = 0;

InstanceGuard g_InstanceGuard;

InstanceGuard::~InstanceGuard()
{
    if (m_hMutex)
        CloseHandle(m_hMutex);
}

int InstanceGuard::Acquire(const char* mutexName)
{
    m_hMutex = CreateMutexA(nullptr, TRUE, mutexName);
    DWORD error = GetLastError();
    if (m_hMutex)
        ReleaseMutex(m_hMutex);
    if (error != ERROR_ALREADY_EXISTS)
        return 1;

    LONG shared = hGlobal;
    if (shared == 0)
        return 0;
    HWND other = reinterpret_cast<HWND>(static_cast<LONG_PTR>(shared));
    if (IsIconic(other))
        ShowWindow(other, SW_RESTORE);
    SetForegroundWindow(other);
    EnableWindow(other, TRUE);
    LogPrintf("hOther %i  hGlobal %i", static_cast<int>(reinterpret_cast<intptr_t>(other)), static_cast<int>(shared));
    return 0;
}

void PublishMainWindow(HWND window)
{
    hGlobal = static_cast<LONG>(reinterpret_cast<LONG_PTR>(window));
}
