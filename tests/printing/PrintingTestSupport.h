// Shared set-up for the printing tests under Wine: a user-interface thread that owns a
// stand-in main window, so that dialogs run their own message loops there while the test
// thread drives them as a user does (tests/gui/GuiDriver); and fixtures of registers to print.
#pragma once

#include <windows.h>

#include "printing/PrintLayout.h"

#include <functional>
#include <string>

// The one user-interface thread of a test program. On first use it fills g_hInstance,
// g_hWnd, RememberedRect, the shared fonts, the dialog brush and the dialog tables.
class UiThread {
public:
    static UiThread& Get();

    // Starts work on the thread and returns at once.
    void Start(std::function<void()> work);
    // Waits until the work last started has returned; false after timeoutMs.
    bool Wait(DWORD timeoutMs = 30000);
    // Runs work there and waits for it.
    void Run(std::function<void()> work)
    {
        Start(std::move(work));
        Wait();
    }

private:
    UiThread();
    static DWORD WINAPI Main(void* self);
    void SetUpWindows();

    HANDLE m_Thread = nullptr;
    DWORD m_ThreadId = 0;
    HANDLE m_Ready = nullptr;
    HANDLE m_Done = nullptr;
    std::function<void()> m_Work;
};

// Fills list with count transactions named "Check 0001", "Check 0002", ..., a payment of
// 12.50 each, dated one a day from 2 January 2009.
void AppendChecks(TransactionList& list, int count);

// A request to print the whole register of the account "Household".
PrintRequest HouseholdRequest(const TransactionList& list);
