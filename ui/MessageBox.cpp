#include "ui/MessageBox.h"

namespace {
MessageBoxHook g_MessageBoxHook = nullptr;
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    g_MessageBoxHook = hook;
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (g_MessageBoxHook)
        return g_MessageBoxHook(ShownMessage{owner, text, caption, type});
    return MessageBoxA(owner, text, caption, type);
}
