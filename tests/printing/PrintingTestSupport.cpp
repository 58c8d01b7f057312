#include "printing/PrintingTestSupport.h"

#include "ui/DialogTables.h"
#include "ui/UiContext.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr UINT WM_RUN_WORK = WM_APP + 1;

LRESULT CALLBACK StandInMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

UiThread& UiThread::Get()
{
    static UiThread thread;
    return thread;
}

UiThread::UiThread()
{
    // Both events reset themselves when a wait succeeds, so one completion satisfies one Wait.
    m_Ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_Done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_Thread = CreateThread(nullptr, 0, Main, this, 0, &m_ThreadId);
    WaitForSingleObject(m_Ready, INFINITE);
}

void UiThread::SetUpWindows()
{
    g_hInstance = GetModuleHandleA(nullptr);
    g_FontSet.m_HeadingFont = CreateFontA(13, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    g_FontSet.m_DialogFont = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    g_FontSet.m_RegisterFont = CreateFontA(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    DialogBackgroundBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    InitDialogControlTables();

    WNDCLASSA mainClass = {};
    mainClass.lpfnWndProc = StandInMainProc;
    mainClass.hInstance = g_hInstance;
    mainClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    mainClass.lpszClassName = "PrintingTestMain";
    RegisterClassA(&mainClass);
    g_hWnd = CreateWindowA("PrintingTestMain", "Stand-in main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 80, 800,
                           600, nullptr, nullptr, g_hInstance, nullptr);
    GetWindowRect(g_hWnd, &RememberedRect);
}

DWORD WINAPI UiThread::Main(void* self)
{
    UiThread& thread = *static_cast<UiThread*>(self);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);   // the thread's queue exists from here on
    thread.SetUpWindows();
    SetEvent(thread.m_Ready);
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // A message posted to a thread has no window, so DispatchMessageA would not deliver it
        // anywhere; it has to be caught here.
        if (!message.hwnd && message.message == WM_RUN_WORK) {
            std::function<void()> work = std::move(thread.m_Work);
            work();
            SetEvent(thread.m_Done);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

void UiThread::Start(std::function<void()> work)
{
    m_Work = std::move(work);
    // Clears a completion left by earlier work that nobody waited for; done before posting, so it
    // cannot wipe out the new one.
    ResetEvent(m_Done);
    PostThreadMessageA(m_ThreadId, WM_RUN_WORK, 0, 0);
}

bool UiThread::Wait(DWORD timeoutMs)
{
    return WaitForSingleObject(m_Done, timeoutMs) == WAIT_OBJECT_0;
}

// Check i falls on day 1 + i of 2009: check 1 on 20090102, and check 31 on day 32, which is
// 20090201. The count must not exceed 364, the check dated 31 December, or the month runs off the
// table.
void AppendChecks(TransactionList& list, int count)
{
    for (int i = 1; i <= count; ++i) {
        TransactionRecord& r = *list.Append()->record;
        const int day = 1 + i;     // 2 January onwards, within 2009
        const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int month = 0;
        int dayOfMonth = day;
        while (dayOfMonth > monthDays[month]) {
            dayOfMonth -= monthDays[month];
            ++month;
        }
        std::snprintf(r.dateKey, sizeof r.dateKey, "2009%02d%02d", month + 1, dayOfMonth);
        r.year = 2009;
        r.dayOfYear = static_cast<uint16_t>(day);
        std::snprintf(r.description, sizeof r.description, "Check %04d", i);
        r.payment = 12.5;
    }
}

PrintRequest HouseholdRequest(const TransactionList& list)
{
    PrintRequest request;
    request.m_AccountName = "Household";
    // Only the address is kept, so the list must outlive the request.
    request.m_Transactions = &list;
    std::strcpy(request.m_TodayKey, "20091231");
    return request;
}
