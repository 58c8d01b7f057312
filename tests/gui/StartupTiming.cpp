// Times Tillora's start under Wine from outside, as a user meets it, side by side in one
// run with the floor of any Win32 program:
//   (a) the minimal window program (a class, one window with a picture and a button),
//       from process start to its window shown, painted and idle;
//   (b) Tillora.exe from process start to the start-up screen shown, painted and idle,
//       once as a first run (no settings, no accounts) and once with a remembered account;
//   (c) from "Open Most Recently Used Account" on the start-up screen to the register of
//       the opened account shown, painted and idle, for an account of 20 transactions and
//       for a large one.
// Each figure is the best of the runs, with the median beside it; the runs of the five
// measurements take turns, so a disturbance of the machine does not fall on one of them.
//
// Then the timing build of the program (tillora_ticks.exe, which notes when each step of
// its start-up ends) shows where the time of (b) goes, step by step.
//
//   startup_timing.exe [RUNS [LARGE_TRANSACTIONS [TILLORA_EXE]]]
// RUNS defaults to 7 and LARGE_TRANSACTIONS to 100000; TILLORA_EXE (a Windows path) times
// another build of the program (an older one, say) in the same runs, side by side with
// this tree's.
//
// Run by scripts/bench.sh; ctest runs it once with a small account so that it keeps
// working. It prints figures only: nothing here judges them.
#include "gui/GuiDriver.h"
#include "options/OptionsRecord.h"
#include "resources/ResourceIds.h"
#include "storage/AccountFileImages.h"
#include "support/WinTiming.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr DWORD STEP_TIMEOUT_MS = 30000;
constexpr int SMALL_TRANSACTIONS = 20;
const char SMALL_ACCOUNT_FILE[] = "TIMING20.TLR";
const char LARGE_ACCOUNT_FILE[] = "TIMINGL.TLR";
const char FLOOR_CLASS_NAME[] = "TilloraFloorClass";
const char KEPT_SUFFIX[] = ".timing-kept";

bool g_Failed = false;

void Fail(const char* what)
{
    std::printf("FAILED: %s\n", what);
    std::fflush(stdout);
    g_Failed = true;
}

// ---- The user profile ---------------------------------------------------------------

std::string AccountFolder()
{
    return gui::DocumentsFolder() + "\\VarnholtSoft\\Tillora";
}

std::string SettingsFolder()
{
    return gui::AppDataFolder() + "\\VarnholtSoft\\Tillora";
}

// transactionCount transactions in date order, a payment and a deposit of the same
// amount in turn, so that every balance stays small.
Bytes TimingAccount(const std::string& name, int transactionCount)
{
    std::vector<TransactionImage> transactions;
    transactions.reserve(static_cast<size_t>(transactionCount));
    for (int i = 0; i < transactionCount; ++i) {
        int step = i / 10;
        char dateKey[16];
        std::snprintf(dateKey, sizeof dateKey, "%04d%02d%02d", 2000 + step / 336, 1 + step / 28 % 12, 1 + step % 28);
        TransactionImage t;
        t.dateKey = dateKey;
        t.description = "Timing transaction " + std::to_string(i);
        double amount = 1.25 * (1 + i % 40);
        (i % 2 ? t.deposit : t.payment) = amount;
        transactions.push_back(t);
    }
    return AccountFileImage(AccountHeaderImage(name), transactions);
}

bool WriteRememberedOptions(const std::string& accountFileName)
{
    OptionsRecord record;
    SetDefaultOptions(record, 0);
    std::snprintf(record.mostRecent, sizeof record.mostRecent, "%s\\%s", AccountFolder().c_str(),
                  accountFileName.c_str());
    unsigned char bytes[OPTIONS_RECORD_SIZE];
    EncodeOptionsRecord(record, bytes);
    return gui::WriteFileBytes(SettingsFolder() + "\\Options.dta", std::vector<uint8_t>(bytes, bytes + sizeof bytes));
}

// A first run needs a profile without the program's folders; the accounts of the other
// measurements are moved aside for it and back after it.
class FirstRunProfile {
public:
    FirstRunProfile()
    {
        for (const std::string& folder : Folders())
            MoveFileA(folder.c_str(), (folder + KEPT_SUFFIX).c_str());
    }
    ~FirstRunProfile()
    {
        for (const std::string& folder : Folders()) {
            gui::DeleteTree(folder);
            MoveFileA((folder + KEPT_SUFFIX).c_str(), folder.c_str());
        }
    }
    FirstRunProfile(const FirstRunProfile&) = delete;
    FirstRunProfile& operator=(const FirstRunProfile&) = delete;

private:
    static std::vector<std::string> Folders()
    {
        return {gui::DocumentsFolder() + "\\VarnholtSoft", gui::AppDataFolder() + "\\VarnholtSoft"};
    }
};

// ---- Windows of another process -------------------------------------------------------

// The first visible top-level window of the process with this class (and, when
// controlId is not 0, with that control).
HWND FindProcessWindow(DWORD processId, const char* className, int controlId)
{
    for (HWND window = FindWindowExA(nullptr, nullptr, className, nullptr); window;
         window = FindWindowExA(nullptr, window, className, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && IsWindowVisible(window) && (controlId == 0 || GetDlgItem(window, controlId)))
            return window;
    }
    return nullptr;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM parameter)
{
    reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

// Nothing of window or its children waits to be painted.
bool IsPainted(HWND window)
{
    std::vector<HWND> windows{window};
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&windows));
    for (HWND w : windows) {
        if (GetUpdateRect(w, nullptr, FALSE))
            return false;
    }
    return true;
}

bool PollUntil(const std::function<bool()>& condition)
{
    double start = Now();
    while (!condition()) {
        if (Now() - start > STEP_TIMEOUT_MS)
            return false;
        Sleep(1);
    }
    return true;
}

// Once window's thread has answered a sent message it is back in a message loop; the
// window is settled when nothing of it waits to be painted after that.
bool WaitSettled(HWND window)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, STEP_TIMEOUT_MS, &result))
        return false;
    return PollUntil([window] { return IsPainted(window); });
}

// ---- Programs -------------------------------------------------------------------------

ULONGLONG FileTimeValue(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

ULONGLONG FileTimeNow()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return FileTimeValue(now);
}

double FileTimeMs(ULONGLONG from, ULONGLONG to)
{
    return (static_cast<double>(to) - static_cast<double>(from)) / 10000.0;
}

class Program {
public:
    explicit Program(const std::string& exePath) : m_ExePath(exePath) {}
    ~Program() { Stop(); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Start()
    {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        std::string commandLine = "\"" + m_ExePath + "\"";
        return CreateProcessA(m_ExePath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &m_Process) != 0;
    }

    // From Start to the first visible window of the class (with the control) shown,
    // painted and idle; the window, or null when it did not come.
    HWND WaitShown(const char* className, int controlId)
    {
        if (WaitForInputIdle(m_Process.hProcess, STEP_TIMEOUT_MS) != 0)
            return nullptr;
        HWND window = nullptr;
        if (!PollUntil([&] { return (window = FindProcessWindow(m_Process.dwProcessId, className, controlId)); }))
            return nullptr;
        return WaitSettled(window) ? window : nullptr;
    }

    DWORD ProcessId() const { return m_Process.dwProcessId; }

    // When the system created the process, as a FILETIME value.
    ULONGLONG CreationTime() const
    {
        FILETIME created, exited, kernel, user;
        if (!GetProcessTimes(m_Process.hProcess, &created, &exited, &kernel, &user))
            return 0;
        return FileTimeValue(created);
    }

    // Ends the program at once (its files stay as they were at start), and waits for it.
    void Stop()
    {
        if (!m_Process.hProcess)
            return;
        TerminateProcess(m_Process.hProcess, 0);
        WaitForSingleObject(m_Process.hProcess, STEP_TIMEOUT_MS);
        CloseHandle(m_Process.hProcess);
        CloseHandle(m_Process.hThread);
        m_Process = PROCESS_INFORMATION();
    }

private:
    std::string m_ExePath;
    PROCESS_INFORMATION m_Process = {};
};

// Milliseconds from process start to the window shown and idle; negative on failure.
double TimeStart(const std::string& exePath, const char* className, int controlId, const char* what)
{
    Program program(exePath);
    double start = Now();
    if (!program.Start() || !program.WaitShown(className, controlId)) {
        Fail(what);
        return -1;
    }
    return Now() - start;
}

double TimeFloor(const std::string& floorExe)
{
    return TimeStart(floorExe, FLOOR_CLASS_NAME, 0, "the minimal window did not show");
}

double TimeFirstRun(const std::string& tilloraExe)
{
    FirstRunProfile profile;
    return TimeStart(tilloraExe, "#32770", IDC_START_RECENT, "the start-up screen of a first run did not show");
}

struct RememberedTimes {
    double startupScreen = -1;
    double open = -1;
};

// Starts the program with accountFileName remembered, then opens it from the start-up
// screen; the register must show the account's title and ending balance.
RememberedTimes TimeRememberedOpen(const std::string& tilloraExe, const std::string& accountFileName)
{
    RememberedTimes times;
    if (!WriteRememberedOptions(accountFileName)) {
        Fail("the options file could not be written");
        return times;
    }
    Program program(tilloraExe);
    double start = Now();
    HWND screen = program.Start() ? program.WaitShown("#32770", IDC_START_RECENT) : nullptr;
    if (!screen) {
        Fail("the start-up screen with a remembered account did not show");
        return times;
    }
    times.startupScreen = Now() - start;

    HWND mainWindow = FindProcessWindow(program.ProcessId(), "TilloraClass", 0);
    HWND recent = GetDlgItem(screen, IDC_START_RECENT);
    start = Now();
    PostMessageA(recent, BM_CLICK, 0, 0);
    bool opened = PollUntil([&] {
        char title[64] = {};
        GetWindowTextA(mainWindow, title, sizeof title);
        return !IsWindow(screen) && std::strncmp(title, "Tillora - [", 11) == 0;
    });
    if (!opened || !WaitSettled(mainWindow)) {
        Fail("the remembered account did not open");
        return times;
    }
    times.open = Now() - start;
    if (gui::WindowText(GetDlgItem(mainWindow, IDC_ENDING_BALANCE)).empty()) {
        Fail("the register shows no ending balance");
        times.open = -1;
    }
    return times;
}

// ---- Where the time goes --------------------------------------------------------------

const char SHOWN_FROM_OUTSIDE[] = "start-up screen shown, painted and idle (seen from outside)";

// Milliseconds from CreateProcess to the end of each step, by step in the order of start-up.
struct StepTimes {
    std::string name;
    std::vector<double> endMs;
};

void AddStepTime(std::vector<StepTimes>& steps, const std::string& name, double endMs)
{
    for (StepTimes& step : steps) {
        if (step.name == name) {
            step.endMs.push_back(endMs);
            return;
        }
    }
    steps.push_back({name, {endMs}});
}

std::string TickFilePath()
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + "tillora-startup-ticks.txt";
}

// One start of the timing build with a remembered account, up to the start-up screen.
void AddTickRun(const std::string& ticksExe, std::vector<StepTimes>& steps)
{
    DeleteFileA(TickFilePath().c_str());
    if (!WriteRememberedOptions(SMALL_ACCOUNT_FILE)) {
        Fail("the options file could not be written");
        return;
    }
    Program program(ticksExe);
    ULONGLONG called = FileTimeNow();
    if (!program.Start() || !program.WaitShown("#32770", IDC_START_RECENT)) {
        Fail("the start-up screen of the timing build did not show");
        return;
    }
    ULONGLONG shown = FileTimeNow();
    ULONGLONG created = program.CreationTime();
    program.Stop();

    std::vector<uint8_t> bytes = gui::ReadFileBytes(TickFilePath());
    std::string text(bytes.begin(), bytes.end());
    double createdMs = FileTimeMs(called, created);
    AddStepTime(steps, "process created (CreateProcess)", createdMs);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        size_t tab = line.find('\t');
        if (tab != std::string::npos)
            AddStepTime(steps, line.substr(0, tab), createdMs + std::atof(line.c_str() + tab + 1) / 1000.0);
    }
    AddStepTime(steps, SHOWN_FROM_OUTSIDE, FileTimeMs(called, shown));
}

double MedianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintSteps(const std::vector<StepTimes>& steps, int runs)
{
    std::printf("\nWhere the time of (b) goes, timing build, remembered account, median of %d runs, ms:\n", runs);
    std::printf("  %-62s %8s %8s\n", "step", "ends at", "takes");
    double previous = 0;
    for (const StepTimes& step : steps) {
        double end = MedianOf(step.endMs);
        std::printf("  %-62s %8.1f %8.1f\n", step.name.c_str(), end, end - previous);
        previous = end;
    }
}

// ---- Figures --------------------------------------------------------------------------

struct Figure {
    std::string name;
    std::vector<double> samples;

    void Add(double ms)
    {
        if (ms >= 0)
            samples.push_back(ms);
    }
    double Best() const { return samples.empty() ? 0 : *std::min_element(samples.begin(), samples.end()); }
    double Median() const { return MedianOf(samples); }
};

void PrintFigure(const Figure& figure, const Figure* base, const char* baseName)
{
    std::printf("  %-56s %8.1f %8.1f", figure.name.c_str(), figure.Best(), figure.Median());
    if (base && base->Best() > 0)
        std::printf("   %5.2f x %s (median %5.2f)", figure.Best() / base->Best(), baseName,
                    figure.Median() / base->Median());
    std::printf("\n    runs:");
    for (double ms : figure.samples)
        std::printf(" %.1f", ms);
    std::printf("\n");
}

// The figures (b) and (c) of one build of the program.
class BuildFigures {
public:
    BuildFigures(std::string exePath, const std::string& label, int large)
        : m_ExePath(std::move(exePath)), m_FirstRun{"(b) " + label + "start-up screen, first run", {}},
          m_Remembered{"(b) " + label + "start-up screen, remembered account", {}},
          m_OpenSmall{"(c) " + label + "open 20 transactions", {}},
          m_OpenLarge{"(c) " + label + "open " + std::to_string(large) + " transactions", {}}
    {
    }

    void TimeRound(bool keep)
    {
        double firstRun = TimeFirstRun(m_ExePath);
        RememberedTimes small = TimeRememberedOpen(m_ExePath, SMALL_ACCOUNT_FILE);
        RememberedTimes large = TimeRememberedOpen(m_ExePath, LARGE_ACCOUNT_FILE);
        if (!keep)
            return;
        m_FirstRun.Add(firstRun);
        m_Remembered.Add(small.startupScreen);
        m_OpenSmall.Add(small.open);
        m_OpenLarge.Add(large.open);
    }

    void Print(const Figure& floor) const
    {
        PrintFigure(m_FirstRun, &floor, "(a)");
        PrintFigure(m_Remembered, &floor, "(a)");
        PrintFigure(m_OpenSmall, nullptr, nullptr);
        PrintFigure(m_OpenLarge, &m_OpenSmall, "20");
    }

private:
    std::string m_ExePath;
    Figure m_FirstRun;
    Figure m_Remembered;
    Figure m_OpenSmall;
    Figure m_OpenLarge;
};

} // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    int large = argc > 2 ? std::atoi(argv[2]) : 100000;
    if (runs < 1 || large < 1) {
        std::fprintf(stderr, "usage: startup_timing [RUNS [LARGE_TRANSACTIONS [TILLORA_EXE]]]\n");
        return 2;
    }
    const std::string floorExe = gui::WindowsPath(MINIMAL_WINDOW_EXE);
    const std::string ticksExe = gui::WindowsPath(TILLORA_TICKS_EXE);

    gui::ResetUserProfile();
    CreateDirectoryA((gui::DocumentsFolder() + "\\VarnholtSoft").c_str(), nullptr);
    CreateDirectoryA(AccountFolder().c_str(), nullptr);
    CreateDirectoryA((gui::AppDataFolder() + "\\VarnholtSoft").c_str(), nullptr);
    CreateDirectoryA(SettingsFolder().c_str(), nullptr);
    if (!gui::WriteFileBytes(AccountFolder() + "\\" + SMALL_ACCOUNT_FILE, TimingAccount("Small", SMALL_TRANSACTIONS)) ||
        !gui::WriteFileBytes(AccountFolder() + "\\" + LARGE_ACCOUNT_FILE, TimingAccount("Large", large))) {
        Fail("the account files could not be written");
        return 1;
    }

    std::vector<BuildFigures> builds{BuildFigures(gui::WindowsPath(TILLORA_EXE), "", large)};
    if (argc > 3)
        builds.emplace_back(argv[3], "other build ", large);

    // One untimed round first: the files of Wine and of the programs are then in memory,
    // and each account has its information file, as an account in use has.
    TimeFloor(floorExe);
    for (BuildFigures& build : builds)
        build.TimeRound(false);

    Figure floor{"(a) minimal window program", {}};
    for (int run = 0; run < runs && !g_Failed; ++run) {
        floor.Add(TimeFloor(floorExe));
        for (BuildFigures& build : builds)
            build.TimeRound(true);
    }

    std::printf("Start-up under Wine, %d runs, milliseconds:\n", runs);
    std::printf("  %-56s %8s %8s\n", "", "best", "median");
    PrintFigure(floor, nullptr, nullptr);
    for (const BuildFigures& build : builds)
        build.Print(floor);

    std::vector<StepTimes> steps;
    for (int run = 0; run < runs && !g_Failed; ++run)
        AddTickRun(ticksExe, steps);
    PrintSteps(steps, runs);
    gui::ResetUserProfile();
    if (g_Failed)
        return 1;
    std::printf("startup timing: every measurement ran\n");
    return 0;
}
