// The Windows side of the release test (package-test.sh runs it under Wine after the
// installer): the installed program started from its Start-menu shortcut, the installer
// and the uninstaller refusing while it runs, the uninstaller run the way Add/Remove
// Programs runs it, and the portable program started from its unpacked folder.
//
//   package_tests.exe all-users|current-user SETUP_EXE [gtest options]
//   package_tests.exe portable FOLDER [gtest options]
#include "gui/GuiDriver.h"
#include "package/VersionInfo.h"
#include "resources/ResourceIds.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>

using namespace gui;

namespace {

// The same path serves both kinds of installation; UninstallRoot chooses the hive it lies under.
constexpr char UNINSTALL_KEY[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tillora";
// The exit code expected from the installer and the uninstaller alike when the program is running;
// success is 0.
constexpr DWORD EXIT_REFUSED = 2;
constexpr DWORD INSTALLER_TIMEOUT_MS = 60000;

// Both are set in main before RUN_ALL_TESTS, so they are still empty while static objects are
// being built.
std::string g_Mode;
std::string g_Argument;     // the installer, or the portable program's folder

bool AllUsers()
{
    return g_Mode == "all-users";
}

// Gives an empty string when the folder cannot be found, which InstallFolder uses to choose its
// fallback. The buffer belongs to the caller and has to be freed even after a failure;
// CoTaskMemFree accepts null.
std::string KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR wide = nullptr;
    std::string path;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &wide))) {
        char narrow[MAX_PATH * 2] = {};
        WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof narrow, nullptr, nullptr);
        path = narrow;
    }
    CoTaskMemFree(wide);
    return path;
}

// Where the installer puts the program: Program Files for every user, the user's own
// programs folder (AppData\Local\Programs) for the current user alone.
std::string InstallFolder()
{
    if (AllUsers())
        return KnownFolder(FOLDERID_ProgramFiles) + "\\Tillora";
    std::string programs = KnownFolder(FOLDERID_UserProgramFiles);
    // Where the system does not give the user's programs folder, its usual place under the local
    // application data is used.
    if (programs.empty())
        programs = KnownFolder(FOLDERID_LocalAppData) + "\\Programs";
    return programs + "\\Tillora";
}

std::string Shortcut()
{
    return KnownFolder(AllUsers() ? FOLDERID_CommonPrograms : FOLDERID_Programs) + "\\Tillora.lnk";
}

HKEY UninstallRoot()
{
    return AllUsers() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// A missing value, one of another type and one too long for the buffer all give "". Callers assert
// that the result is not empty before running it as a command.
std::string UninstallValue(const char* name)
{
    char value[1024] = {};
    DWORD size = sizeof value;
    if (RegGetValueA(UninstallRoot(), UNINSTALL_KEY, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return "";
    return value;
}

bool UninstallEntryExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(UninstallRoot(), UNINSTALL_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// A missing file gives a zero time. Compared with a time taken earlier, it differs, so a deleted
// program is noticed just as a replaced one is.
FILETIME LastWriteTime(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

bool SameTime(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// What a shortcut file points at, read through the shell's own link object.
struct LinkInfo {
    bool loaded = false;
    std::string target;
    std::string workingFolder;
    std::string iconFile;
};

std::string Narrow(const wchar_t* wide)
{
    char narrow[MAX_PATH * 2] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

// Needs COM, which the fixture's SetUp starts. loaded becomes true once the file has been read as
// a link; after that each field is filled on its own and stays empty if its call fails.
LinkInfo ReadShortcut(const std::string& path)
{
    LinkInfo info;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return info;
    IPersistFile* file = nullptr;
    wchar_t widePath[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, widePath, MAX_PATH);
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(widePath, STGM_READ))) {
            wchar_t text[MAX_PATH] = {};
            int icon = 0;
            info.loaded = true;
            if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, 0)))
                info.target = Narrow(text);
            // Cleared so that the target path cannot turn up as the working folder if the next
            // call leaves the buffer untouched.
            text[0] = 0;
            if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH)))
                info.workingFolder = Narrow(text);
            text[0] = 0;
            if (SUCCEEDED(link->GetIconLocation(text, MAX_PATH, &icon)))
                info.iconFile = Narrow(text);
        }
        file->Release();
    }
    link->Release();
    return info;
}

// Runs a command line and returns its exit code, or ~0 when it could not be started or
// did not end in time.
DWORD RunToEnd(const std::string& commandLine)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes a writable buffer, so it gets a local copy of the const string.
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return ~0u;
    // Stays ~0 when the wait runs out, so a timeout cannot be taken for an exit code of the
    // installer. The process is not ended in that case.
    DWORD exitCode = ~0u;
    if (WaitForSingleObject(process.hProcess, INSTALLER_TIMEOUT_MS) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

// The uninstaller copies itself to the temporary folder, starts the copy and ends at once;
// the copy does the work. Runs the command line and returns the copy's exit code, or ~0.
DWORD RunUninstaller(const std::string& commandLine)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION original = {};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &original))
        return ~0u;
    // Only the thread handle is closed here. The process handle stays open during the search,
    // because an open handle keeps Windows from giving the same process id to another process.
    CloseHandle(original.hThread);
    HANDLE copy = nullptr;
    WaitUntil(
        [&] {
            HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
            PROCESSENTRY32 entry = {};
            entry.dwSize = sizeof entry;
            for (BOOL more = Process32First(snapshot, &entry); more && !copy; more = Process32Next(snapshot, &entry)) {
                // The copy is recognised by its parent's id. SYNCHRONIZE allows the wait and the
                // query right allows reading the exit code. If opening fails, copy stays null and
                // the next round tries again.
                if (entry.th32ParentProcessID == original.dwProcessId)
                    copy = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
            }
            CloseHandle(snapshot);
            // An original that has ended with no child found stops the search at once instead of
            // after the full minute.
            return copy != nullptr || WaitForSingleObject(original.hProcess, 0) == WAIT_OBJECT_0;
        },
        INSTALLER_TIMEOUT_MS);
    CloseHandle(original.hProcess);
    if (!copy)
        return ~0u;
    DWORD exitCode = ~0u;
    // The exit code can be read even if the copy has already ended, because the handle opened
    // during the search keeps it available.
    if (WaitForSingleObject(copy, INSTALLER_TIMEOUT_MS) == WAIT_OBJECT_0)
        GetExitCodeProcess(copy, &exitCode);
    CloseHandle(copy);
    return exitCode;
}

// Starts the program and waits for its start-up screen.
HWND StartAtStartupScreen(TilloraApp& app)
{
    if (!app.Start() || !app.WaitForMainWindow())
        return nullptr;
    // The screen is recognised by one of its buttons, as no title is given. The result is null if
    // the program or the screen does not come up.
    HWND screen = WaitForDialog(app.ProcessId(), nullptr, IDC_START_RECENT);
    app.WaitForIdle();
    return screen;
}

// The start-up screen with its four choices, and Quit ending the program cleanly.
void ExpectStartupScreenAndQuit(TilloraApp& app, HWND screen)
{
    // ASSERT leaves just this helper, not the test that called it.
    ASSERT_NE(screen, nullptr) << "no start-up screen";
    EXPECT_EQ(WindowText(Control(screen, IDC_START_CREATE)), "Create &New Account");
    EXPECT_EQ(WindowText(Control(screen, IDC_START_OPEN)), "&Open Existing Account");
    EXPECT_EQ(WindowText(Control(screen, IDC_START_RECENT)), "Open Most &Recently Used Account");
    EXPECT_EQ(WindowText(Control(screen, IDCANCEL)), "&Quit");
    ClickButton(Control(screen, IDCANCEL));
    // A value the program is not expected to return, so the 0 checked below has to come from
    // WaitForExit.
    DWORD exitCode = 1234;
    ASSERT_TRUE(app.WaitForExit(&exitCode));
    EXPECT_EQ(exitCode, 0u);
}

class InstalledProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (g_Mode != "all-users" && g_Mode != "current-user")
            GTEST_SKIP() << "only after the installer";
        CoInitialize(nullptr);
    }
    void TearDown() override { CoUninitialize(); }

    // Built together with the fixture, before SetUp can skip, so InstallFolder also runs in
    // portable mode.
    TilloraApp m_App{InstallFolder() + "\\Tillora.exe"};
};

TEST_F(InstalledProgram, ShortcutStartsItAtTheStartupScreen)
{
    LinkInfo link = ReadShortcut(Shortcut());
    ASSERT_TRUE(link.loaded) << Shortcut();
    // Windows paths ignore case, so the comparisons do too.
    EXPECT_STRCASEEQ(link.target.c_str(), (InstallFolder() + "\\Tillora.exe").c_str());
    EXPECT_STRCASEEQ(link.workingFolder.c_str(), InstallFolder().c_str());
    EXPECT_STRCASEEQ(link.iconFile.c_str(), (InstallFolder() + "\\Tillora.exe").c_str());

    // Starts the path read from the shortcut, not the expected one, so the shortcut itself is put
    // to the test.
    TilloraApp app(link.target);
    HWND screen = StartAtStartupScreen(app);
    ExpectStartupScreenAndQuit(app, screen);
}

TEST_F(InstalledProgram, SetupAndUninstallerRefuseWhileItRuns)
{
    std::string exe = InstallFolder() + "\\Tillora.exe";
    // Taken before the installer runs, to compare with the time after its refusal.
    FILETIME installed = LastWriteTime(exe);
    HWND screen = StartAtStartupScreen(m_App);
    ASSERT_NE(screen, nullptr);

    // The quotes keep a path with spaces as one argument. For the current user alone the line ends
    // in "/S /CurrentUser", so the installer aims at the same installation that InstallFolder
    // names.
    std::string setup = "\"" + WindowsPath(g_Argument) + "\" /S" + (AllUsers() ? "" : " /CurrentUser");
    EXPECT_EQ(RunToEnd(setup), EXIT_REFUSED);
    EXPECT_TRUE(SameTime(LastWriteTime(exe), installed)) << "the running program was replaced";

    std::string uninstall = UninstallValue("QuietUninstallString");
    ASSERT_FALSE(uninstall.empty());
    EXPECT_EQ(RunUninstaller(uninstall), EXIT_REFUSED);
    // A refusal has to leave everything in place: the files, the shortcut and the registry entry.
    for (const char* name : {"Tillora.exe", "Tillora.html", "Readme.txt", "Uninstall.exe"})
        EXPECT_TRUE(FileExists(InstallFolder() + "\\" + name)) << name;
    EXPECT_TRUE(FileExists(Shortcut()));
    EXPECT_TRUE(UninstallEntryExists());

    // The start-up screen still has to answer after both refusals. Quitting also ends the program,
    // which the uninstaller test needs.
    ExpectStartupScreenAndQuit(m_App, screen);
}

// Explorer's Properties of the installer name the version and maker of what it installs.
TEST_F(InstalledProgram, SetupCarriesTheVersionAndMakerOfTheProgram)
{
    VersionInfo setup(WindowsPath(g_Argument));
    VersionInfo program(InstallFolder() + "\\Tillora.exe");
    ASSERT_FALSE(setup.IsEmpty());
    ASSERT_FALSE(program.IsEmpty());
    ASSERT_NE(setup.Fixed(), nullptr);
    // The version number is spread over two 32-bit halves. The text is compared as well, since it
    // is stored separately in the version resource.
    EXPECT_EQ(setup.Fixed()->dwProductVersionMS, program.Fixed()->dwProductVersionMS);
    EXPECT_EQ(setup.Fixed()->dwProductVersionLS, program.Fixed()->dwProductVersionLS);
    EXPECT_EQ(setup.String("ProductVersion"), program.String("ProductVersion"));
    for (const char* name : {"ProductName", "CompanyName", "LegalCopyright"})
        EXPECT_EQ(setup.String(name), program.String(name)) << name;
    EXPECT_EQ(setup.String("FileDescription"), "Tillora Setup");
}

// Run last: what is left behind is checked from outside by package-test.sh.
class Uninstaller : public InstalledProgram {};

// gtest runs suites in the order they are first defined, so this one, with its own class, comes
// after the InstalledProgram tests that need the program still installed.
TEST_F(Uninstaller, QuietUninstallStringRemovesTheProgramItsShortcutAndItsEntry)
{
    std::string uninstall = UninstallValue("QuietUninstallString");
    ASSERT_FALSE(uninstall.empty());
    EXPECT_EQ(RunUninstaller(uninstall), 0u);
    for (const char* name : {"Tillora.exe", "Tillora.html", "Readme.txt", "Uninstall.exe"})
        EXPECT_FALSE(FileExists(InstallFolder() + "\\" + name)) << name;
    EXPECT_FALSE(FileExists(Shortcut()));
    EXPECT_FALSE(UninstallEntryExists());
}

// Uses no fixture, since neither COM nor the install folder is needed. Uninstall.exe is not among
// the files looked for, unlike after an installation.
TEST(PortableProgram, StartsAtTheStartupScreenFromItsFolder)
{
    if (g_Mode != "portable")
        GTEST_SKIP() << "only with the unpacked zip";
    std::string folder = WindowsPath(g_Argument);
    for (const char* name : {"Tillora.exe", "Tillora.html", "Readme.txt"})
        EXPECT_TRUE(FileExists(folder + "\\" + name)) << name;
    TilloraApp app(folder + "\\Tillora.exe");
    HWND screen = StartAtStartupScreen(app);
    ExpectStartupScreenAndQuit(app, screen);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken its own options out of argv, so exactly the program name,
    // the mode and the path have to be left.
    if (argc != 3) {
        fprintf(stderr, "usage: package_tests all-users|current-user SETUP_EXE | portable FOLDER\n");
        return 2;
    }
    g_Mode = argv[1];
    g_Argument = argv[2];
    return RUN_ALL_TESTS();
}
