#include "app/DataFolders.h"
#include "app/InstanceGuard.h"
#include "app/MainWindow.h"
#include "chart/ChartSettings.h"
#include "chart/ChartWindow.h"
#include "diag/Log.h"
#include "diag/LogTicksWin.h"
#include "diag/StartupTicks.h"
#include "find/FindDialog.h"
#include "options/OptionsInit.h"
#include "resources/ResourceIds.h"
#include "storage/AccountPaths.h"
#include "ui/MessageBox.h"
#include "ui/UiContext.h"

#include <windows.h>

#include <string>

namespace {

const char MUTEX_NAME_SUFFIX[] = "-C47E2A19-6B3D-4E85-9F0A-2D51B8E3C764";

void BuildFilePaths()
{
    DataFolders folders;
    folders.ResolveFolders("Tillora");
    LogPrintf("%s", folders.AppDataFolder().c_str());
    LogPrintf("%s", folders.AccountFolder().c_str());
    for (int i = 0; i < ACCOUNT_FILE_COUNT; ++i)
        folders.MakeAccountFilePath(AccountFilePaths[i], AccountFileNames[i]);
    folders.MakeSettingsFilePath(OptionsFilePath, "Options.dta");
    folders.MakeSettingsFilePath(ChartSettingsPath, CHART_SETTINGS_FILE_NAME);
}

int RunMessageLoop(HWND mainWindow, HACCEL accelerators)
{
    MSG message = {};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        HWND findDialog = FindDialogWindow();
        if (findDialog && IsDialogMessageA(findDialog, &message))
            continue;
        if (RunChartWindowKeys(message))
            continue;
        if (accelerators && TranslateAcceleratorA(mainWindow, accelerators, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    LogPrintf("Exit GetMessage  Msg.wParam %i", static_cast<int>(message.wParam));
    return static_cast<int>(message.wParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    std::string mutexName = std::string(MAIN_WINDOW_CLASS_NAME) + MUTEX_NAME_SUFFIX;
    SetLogTickSource(SystemTickCount);
    if (!g_InstanceGuard.Acquire(mutexName.c_str()))
        return 0;
    StartupTick("single-instance check");

    BuildFilePaths();
    StartupTick("data folders and paths");
    if (g_Options.LoadOptions(OptionsFilePath, AccountFilePaths[0]) == OPTIONS_UNREADABLE) {
        // Starting with the defaults would drop the password and the rest for good.
        std::string text = std::string("Tillora could not read its settings file ") + OptionsFilePath +
                           ".\n\nClose the program that is using it and start Tillora again.";
        ShowMessageBox(nullptr, text.c_str(), "Settings");
        return 0;
    }
    StartupTick("options read");
    CreateSharedFonts();
    StartupTick("three fonts");
    RegisterMainWindowClass(instance);
    StartupTick("main window class");
    HWND mainWindow = CreateMainWindow(instance, showCommand);
    int exitCode = 0;
    if (mainWindow) {
        HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ACCELERATORS));
        StartupTick("accelerators");
        exitCode = RunMessageLoop(mainWindow, accelerators);
    }
    DeleteSharedFonts();
    return exitCode;
}
