/*
 * Connects the find engine to the register grid and the Find dialog. The engine reaches the screen
 * through RegisterFindView, which forwards to the global edit window and account state. A search
 * from the dialog first copies its settings into the engine; Find Next skips that step and reuses
 * what the engine holds. Both then meet in FindNextFromCaret, which sets the start position, has
 * the edited row checked and passes the engine a request.
 */
#include "find/FindCommand.h"

#include "find/FindDialog.h"
#include "register/CommandGuards.h"
#include "register/EditWindw.h"
#include "register/RegisterView.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"

namespace {

class RegisterFindView : public FindRegister {
public:
    bool GetSelectedText(int& start, int& end, std::string& text) override
    {
        return g_EditWindw.GetSelectedText(start, end, text);
    }

    void SelectInFocusedCell(int start, int end) override { g_EditWindw.SelectInFocusedCell(start, end); }

    int FocusedSelectionEnd() override { return g_EditWindw.FocusedSelectionEnd(); }

    int FocusedTextLength() override { return g_EditWindw.FocusedTextLength(); }

    int DisplayedCount() override { return g_AccountState.m_VisibleCount; }

    // The rows start at the first displayed transaction, so that row `row` shows the
    // transaction of that display index even when the grid had been scrolled.
    void ShowOnPage(int row, int field) override
    {
        ShowFromTop(0);
        g_EditWindw.FocusCell(row, field);
    }

    void ShowAtTop(int index, int field) override
    {
        ShowFromTop(index);
        g_EditWindw.FocusCell(0, field);
    }

    // The leading :: calls the global function; without it the method would call itself without
    // end.
    void UpdateScrollPos() override { ::UpdateScrollPos(); }

    void ShowCannotFind(FindWindowHandle owner, const std::string& text) override
    {
        ShowMessageBox(static_cast<HWND>(owner), text.c_str(), "Tillora", MB_OK | MB_ICONEXCLAMATION);
    }

    void GiveFocus(FindWindowHandle window) override
    {
        // The window may have been destroyed in the meantime, so it is tested before it gets the
        // focus.
        HWND target = static_cast<HWND>(window);
        if (target && IsWindow(target))
            SetFocus(target);
    }

private:
    static void ShowFromTop(int index)
    {
        // The top row is set before m_TopNode is read, so that the grid loads from the new
        // position.
        g_AccountState.SetTopRow(index);
        g_EditWindw.LoadRows(g_AccountState.m_List.m_TopNode);
    }
};

} // namespace

FindEngine& TheFindEngine()
{
    // The view comes first because the engine is built on it; statics are destroyed in reverse
    // order, so it also outlives the engine.
    static RegisterFindView view;
    static FindEngine engine(view);
    return engine;
}

void OpenFindDialog(HWND mainWindow)
{
    FindEngine& engine = TheFindEngine();
    engine.StartFromSelection();
    FindDialog& dialog = TheFindDialog();
    // The text must be set before Show, which copies it into the edit field while the dialog
    // initialises.
    dialog.SetFindText(engine.GetSearchText());
    dialog.Show(mainWindow);
    engine.SelectMatch();
}

void TakeFindSettings()
{
    const FindDialog& dialog = TheFindDialog();
    FindEngine& engine = TheFindEngine();
    engine.SetSearchText(dialog.GetFindText());
    engine.SetWholeWord(dialog.WholeWordChecked());
    engine.SetMatchCase(dialog.MatchCaseChecked());
}

void RunFindFromCaret(HWND mainWindow)
{
    TakeFindSettings();
    FindNextFromCaret(mainWindow);
}

void FindNextOrOpenFind(HWND mainWindow)
{
    if (TheFindEngine().GetSearchText().empty()) {
        if (CheckForErrorBeforeFind(mainWindow))
            OpenFindDialog(mainWindow);
        return;
    }
    FindNextFromCaret(mainWindow);
}

void FindNextFromCaret(HWND mainWindow)
{
    FindEngine& engine = TheFindEngine();
    // The display index is the top row plus the focused row: top row 40 and grid row 3 give 43. It
    // is taken before the check, so whatever the check does to the focus does not shift the start.
    engine.SetPosition(g_AccountState.m_TopRowIndex + g_EditWindw.m_Focus, g_EditWindw.m_FocusField,
                       g_EditWindw.FocusedSelectionEnd());
    if (!CheckForErrors(mainWindow))
        return;
    FindRequest request;
    // Asked for after the check, since the register closes the dialog before it shows a message.
    request.dialogWindow = FindDialogWindow();
    request.mainWindow = mainWindow;
    request.list = g_AccountState.m_IsOpen ? &g_AccountState.m_List : nullptr;
    request.viewMode = g_AccountState.m_ViewMode;
    request.accountPath = g_AccountState.m_CurrentPath;
    engine.FindNext(request);
}
