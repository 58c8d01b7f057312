/*
 * Decides what becomes of a message: quiet mode logs it and comes first, then the hook takes it,
 * and otherwise it appears on the screen.
 */
#include "ui/MessageBox.h"

#include "diag/Log.h"

namespace {

MessageBoxHook g_MessageBoxHook = nullptr;
int g_QuietDepth = 0;

// The masks strip the icon bits: MB_YESNO | MB_DEFBUTTON2 gives IDNO, MB_YESNO alone IDYES.
int DefaultAnswer(UINT type)
{
    if ((type & MB_TYPEMASK) != MB_YESNO)
        return IDOK;
    return (type & MB_DEFMASK) == MB_DEFBUTTON2 ? IDNO : IDYES;
}

} // namespace

QuietMessages::QuietMessages()
{
    // A depth rather than a flag, so nested objects stay quiet until the last is gone.
    ++g_QuietDepth;
}

QuietMessages::~QuietMessages()
{
    --g_QuietDepth;
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    g_MessageBoxHook = hook;
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (g_QuietDepth > 0) {
        LogPrintf("ShowMessageBox: not shown: %s: %s", caption, text);
        return DefaultAnswer(type);
    }
    if (g_MessageBoxHook)
        return g_MessageBoxHook(ShownMessage{owner, text, caption, type});
    return MessageBoxA(owner, text, caption, type);
}
