/*
 * Starts the calculator and opens the help page, each by a path built here, and shows a message
 * box when that fails.
 */
#include "app/ProgramLaunch.h"

#include "app/Settings.h"
#include "diag/Log.h"
#include "ui/MessageBox.h"

#include <shellapi.h>

#include <cstring>
#include <string>

namespace {

// The folder of Tillora.exe, ending with a backslash; empty when it cannot be found.
std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means that the path was cut short.
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    std::string folder(path, length);
    // The + 1 keeps the backslash, so a file name can be appended directly.
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

} // namespace

void LaunchCalculator(HWND owner)
{
    // The directory takes at most 259 characters, and the extra room holds the file name with its
    // terminator, so strcat fits.
    char path[MAX_PATH + sizeof CALCULATOR_FILE_NAME] = {};
    UINT length = GetSystemDirectoryA(path, MAX_PATH);
    bool started = false;
    if (length > 0 && length < MAX_PATH) {
        strcat(path, CALCULATOR_FILE_NAME);
        std::string commandLine = std::string("\"") + path + "\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        started = CreateProcessA(path, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process) != 0;
        if (started) {
            // Closing the handles does not stop the calculator; left open, they would last until
            // Tillora ends.
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    if (!started)
        ShowMessageBox(owner, "Unable to load calc.exe.", "Error");
}

void OpenHelpPage(HWND owner)
{
    std::string page = ProgramFolder() + HELP_PAGE_FILE_NAME;
    HINSTANCE result = ShellExecuteA(owner, nullptr, page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteA reports success by a value above 32.
    if (reinterpret_cast<INT_PTR>(result) <= 32) {
        LogPrintf("OpenHelpPage: ShellExecute %s: error %i", page.c_str(),
                  static_cast<int>(reinterpret_cast<INT_PTR>(result)));
        ShowMessageBox(owner, "Unable to open the Tillora help page.", "Error");
    }
}
