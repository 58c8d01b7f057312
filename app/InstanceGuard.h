// One running copy per logged-on user: a named mutex says whether a copy runs, and a data
// section shared by every copy of the program tells a later copy which window to bring
// forward.
#pragma once

#include <windows.h>

class InstanceGuard {
public:
    InstanceGuard() = default;
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // Returns 1 when this copy may run. Returns 0 when another copy already runs, after
    // restoring, activating and enabling that copy's main window if it has one.
    int Acquire(const char* mutexName);

private:
    HANDLE m_hMutex = nullptr;
};

extern InstanceGuard g_InstanceGuard;

// Records the main window of this copy for copies started later; written once.
void PublishMainWindow(HWND window);
