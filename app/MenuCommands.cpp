/*
 * Carries out the main window's commands, each from its own case in RunMenuCommand. Most cases run
 * a guard first; when it returns false the command is dropped and 0 is still returned. The work
 * itself belongs to functions of other modules, and the helpers here add the menu check marks and
 * the redrawing of the register around them. Creating, opening or deleting an account and
 * importing a statement also have to pass CheckForPendingSave.
 */
#include "app/MenuCommands.h"

#include "accounts/AccountInfoCommand.h"
#include "accounts/AccountLifeCycle.h"
#include "accounts/PasswordCommands.h"
#include "accounts/RenameAccountCommand.h"
#include "app/ProgramLaunch.h"
#include "balancing/Balancing.h"
#include "chart/ChartWindow.h"
#include "dates/DateValue.h"
#include "editing/TransactionCommands.h"
#include "editing/UndoCommands.h"
#include "export/ExportCommand.h"
#include "extras/AboutBox.h"
#include "find/FindCommand.h"
#include "import/ImportCommand.h"
#include "printing/PrintCommand.h"
#include "register/AccountFile.h"
#include "register/CommandGuards.h"
#include "register/CommandProcessor.h"
#include "register/EditWindw.h"
#include "register/RegisterView.h"
#include "resources/ResourceIds.h"
#include "transactions/AccountState.h"

namespace {

void ChangeView(HWND window, int command)
{
    HMENU menu = GetMenu(window);
    // The old mark goes before SetView runs, because m_CheckedViewCommand is read again afterwards
    // to find the item to mark.
    CheckMenuItem(menu, g_AccountState.m_CheckedViewCommand, MF_BYCOMMAND | MF_UNCHECKED);
    g_AccountState.SetView(command);
    CheckMenuItem(menu, g_AccountState.m_CheckedViewCommand, MF_BYCOMMAND | MF_CHECKED);
    ShowRegisterFromTop(DATE_FLD);
}

void ChangeDateFormat(HWND window, int command)
{
    HMENU menu = GetMenu(window);
    // The format in use gives the id of the marked item, so the mark has to go before SetFormat
    // changes the format. A command two above IDM_DATE_FORMAT_FIRST sets format 2.
    CheckMenuItem(menu, IDM_DATE_FORMAT_FIRST + SharedDate.m_DateFormat, MF_BYCOMMAND | MF_UNCHECKED);
    SharedDate.SetFormat(command - IDM_DATE_FORMAT_FIRST);
    CheckMenuItem(menu, IDM_DATE_FORMAT_FIRST + SharedDate.m_DateFormat, MF_BYCOMMAND | MF_CHECKED);
    TellOpenAccountListener();
    // Without an open account the new format and its mark stand, and there are no balances or rows
    // to bring up to date.
    if (!g_AccountState.m_IsOpen)
        return;
    g_AccountState.ComputeBalances();
    g_AccountState.ApplyTopRowRule();
    ShowRegisterFromTop(-1);
}

void ShowHelpPage(HWND window)
{
    RefreshRegister(1);
    OpenHelpPage(window);
}

void RunCalculator(HWND window)
{
    LaunchCalculator(window);
    RefreshRegister(1);
}

void ShowAboutBox(HWND window)
{
    RunAboutBox(window);
    RefreshRegister(1);
}

void ExitProgram(HWND window)
{
    // PostMessageA only queues WM_CLOSE, so FocusCell runs before OnClose handles the message.
    PostMessageA(window, WM_CLOSE, 0, 0);
    g_EditWindw.FocusCell(-1, -1);
}

// The commands that close the open account for another keep it while a save is pending.
bool AccountMayChange(HWND window)
{
    // CheckForPendingSave runs only after the row has passed CheckForErrors; a row in error
    // already stops the command.
    return CheckForErrors(window) && CheckForPendingSave();
}

bool DateFormatGuardsPass(HWND window)
{
    // The blank last row is dealt with before the check. If DiscardBlankLastRow returns false, the
    // check is not run and the format stays as it is.
    return g_EditWindw.DiscardBlankLastRow() && CheckForErrors(window);
}

} // namespace

LRESULT RunMenuCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // For a menu item or accelerator the low word is the command id. Notifications from child
    // controls arrive here too, with the id of the control, and an id without a case goes to
    // DefWindowProcA.
    int command = LOWORD(wParam);
    // clang-format off: a command to a line, its guards beside it
    switch (command) {
    case IDM_ABOUT:             if (CheckForErrors(window)) ShowAboutBox(window); return 0;
    // Needs no guard here: OnClose checks the row and the pending save when the message arrives.
    case IDM_QUIT_REQUEST:      PostMessageA(window, WM_CLOSE, 0, 0); return 0;
    case IDM_VIEW_ALL:
    case IDM_VIEW_CURRENT:      if (CheckForErrors(window)) ChangeView(window, command); return 0;
    case IDM_BALANCE_CHART:     if (CheckForErrors(window)) OpenBalanceChart(window); return 0;
    case IDM_HELP:              if (CheckForErrors(window)) ShowHelpPage(window); return 0;
    case IDM_CALCULATOR:        if (CheckForErrors(window)) RunCalculator(window); return 0;
    case IDM_EXIT:              if (CheckForErrors(window)) ExitProgram(window); return 0;
    case IDM_CREATE_ACCOUNT:    if (AccountMayChange(window)) CreateAccount(g_AccountState.m_Header); return 0;
    case IDM_OPEN_ACCOUNT:      if (AccountMayChange(window)) OpenExistingAccount(); return 0;
    // The guards run from left to right and stop at the first that fails, so the last row is
    // verified before the row check and the pending save.
    case IDM_DELETE_ACCOUNT:    if (g_EditWindw.VerifyBlankLastRow() && AccountMayChange(window)) DeleteAccount(); return 0;
    case IDM_CREATE_PASSWORD:   if (CheckForErrors(window)) CreatePassword(window); return 0;
    case IDM_CHANGE_PASSWORD:   if (CheckForErrors(window)) ChangePassword(window); return 0;
    case IDM_REMOVE_PASSWORD:   if (CheckForErrors(window)) RemovePassword(window); return 0;
    case IDM_INSERT_DATE:       InsertDateCommand(); return 0;
    case IDM_FIND:              if (CheckForErrorBeforeFind(window)) OpenFindDialog(window); return 0;
    case IDM_FIND_NEXT:         FindNextOrOpenFind(window); return 0;
    case IDM_NEW_TRANSACTION:   if (CheckForErrorBeforeFind(window)) NewTransaction(); return 0;
    case IDM_DELETE_TRANSACTION: OnDeleteTransactionCommand(window); return 0;
    // The high word is 1 for an accelerator key and 0 for a menu choice, which tells
    // UndoLastChange where the command came from.
    case IDM_UNDO:              UndoLastChange(window, HIWORD(wParam) == 1); return 0;
    case IDM_REDO:              RedoLastChange(window); return 0;
    case IDM_BALANCE:           if (CheckForErrors(window)) OnBalanceCommand(window); return 0;
    case IDM_ACCOUNT_INFO:      if (CheckForErrors(window)) EditAccountInfo(window); return 0;
    case IDM_PRINT:             if (CheckForErrors(window)) PrintRegister(window); return 0;
    case IDM_EXPORT_ACCOUNT:    if (CheckForErrors(window)) ExportAccountData(window); return 0;
    case IDM_IMPORT_STATEMENT:  if (CheckForErrors(window) && CheckForPendingSave()) ImportBankStatement(window); return 0;
    case IDM_RENAME_ACCOUNT:    RenameOpenAccount(window); return 0;
    // The distance of each of these ids from IDM_DATE_FORMAT_FIRST is its format number, so
    // renumbering them changes which format a menu item sets.
    case IDM_DATE_MMDDYY:
    case IDM_DATE_DDMMYY:
    case IDM_DATE_YYMMDD:
    case IDM_DATE_YYDDMM:       if (DateFormatGuardsPass(window)) ChangeDateFormat(window, command); return 0;
    default:                    return DefWindowProcA(window, message, wParam, lParam);
    }
    // clang-format on
}
