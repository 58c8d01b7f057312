// Every message the program shows to the user goes through ShowMessageBox, so that the
// owner, caption and icon rules live in one place and tests can observe the messages.
#pragma once

#include <windows.h>

#include <string>

constexpr UINT MB_TILLORA_DEFAULT = MB_OK | MB_ICONINFORMATION;

// Shows a message box (MessageBoxA) and returns the button chosen.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type = MB_TILLORA_DEFAULT);

// While one is alive, messages are logged instead of shown and their default button is
// taken as the answer: at logoff nobody is there to answer them.
class QuietMessages {
public:
    QuietMessages();
    ~QuietMessages();
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;
};

// Test-only: with a hook set, messages go to it instead of the screen, and its result is
// the button chosen.
struct ShownMessage {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
using MessageBoxHook = int (*)(const ShownMessage& message);
void SetMessageBoxHook(MessageBoxHook hook);
