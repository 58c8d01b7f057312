#include "app/StartupChoice.h"

#include "extras/IntroScreen.h"
#include "resources/ResourceIds.h"
#include "transactions/AccountState.h"

#include <cstring>

// Creating and opening accounts are not part of the program yet: every choice but Quit
// shows the start-up screen again. A failed dialog counts as Quit, so the program cannot
// loop on a screen it cannot show.
void StartupChoice(HWND mainWindow)
{
    if (g_AccountState.m_IsOpen)
        return;
    strcpy(g_AccountState.m_CurrentPath, "new");
    for (;;) {
        int choice = RunIntroScreen(mainWindow);
        if (choice != IDC_START_CREATE && choice != IDC_START_OPEN && choice != IDC_START_RECENT) {
            SendMessageA(mainWindow, WM_COMMAND, IDM_QUIT_REQUEST, 0);
            return;
        }
        if (g_AccountState.m_IsOpen)
            return;
    }
}
