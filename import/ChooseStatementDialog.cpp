/*
 * Lists the statements of a file and hands back the index of the one picked.
 * RunChooseStatementDialog keeps a ChooserState on its stack and passes its address to the modal
 * dialog; OnInitDialog stores that address in the window, and OnOk, reached by the button or a
 * double click, writes the selected row into it. The caller's index is written only after the
 * dialog ends with IDOK.
 */
#include "import/ChooseStatementDialog.h"

#include "diag/Log.h"
#include "import/ImportPreview.h"
#include "resources/ResourceIds.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"
#include "ui/DialogTables.h"
#include "ui/ListViewColumns.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// Lives for the length of the modal call; the statement is borrowed from the caller and must
// outlast it.
struct ChooserState {
    const Statement* m_Statement;
    size_t m_Chosen;
};

const ListViewColumn g_Columns[STATEMENT_CHOICE_COLUMN_COUNT] = {
    {"Statement", 135, LVCFMT_LEFT},
    {"Account", 80, LVCFMT_LEFT},
    {"Lines", 60, LVCFMT_RIGHT},
    {"Dates", 170, LVCFMT_LEFT},
};

// Null until OnInitDialog has stored the pointer, so only code that runs after that may use the
// result.
ChooserState* StateOf(HWND dialog)
{
    return reinterpret_cast<ChooserState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

HWND ListOf(HWND dialog)
{
    return GetDlgItem(dialog, IDC_STATEMENT_LIST);
}

// Rows go in by the order of m_Accounts, because OnOk takes a row's number as the index.
void AddStatements(HWND list, const Statement& statement)
{
    for (size_t i = 0; i < statement.m_Accounts.size(); ++i) {
        std::vector<std::string> cells = StatementChoiceCells(statement.m_Accounts[i]);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        // The structure wants a non-const pointer, but inserting only reads the text, and the list
        // keeps its own copy, so the cells may go at the end of the pass.
        item.pszText = const_cast<char*>(cells[0].c_str());
        int row = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        if (row < 0) {
            LogPrintf("ChooseStatement: LVM_INSERTITEM %i failed", static_cast<int>(i));
            continue;
        }
        for (int c = 1; c < STATEMENT_CHOICE_COLUMN_COUNT; ++c) {
            LVITEMA cell = {};
            cell.iSubItem = c;
            cell.pszText = const_cast<char*>(cells[static_cast<size_t>(c)].c_str());
            SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
        }
    }
}

INT_PTR OnInitDialog(HWND dialog, LPARAM initialValue)
{
    // Has to come before AddStatements, which reaches the statement through StateOf.
    SetWindowLongPtrA(dialog, DWLP_USER, initialValue);
    PlaceDialog(dialog, DLG_CHOOSE_STATEMENT, DIALOG_FONT_DIALOG, 0);
    HWND list = ListOf(dialog);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    AddListViewColumns(list, g_Columns, STATEMENT_CHOICE_COLUMN_COUNT, "ChooseStatement");
    AddStatements(list, *StateOf(dialog)->m_Statement);
    LVITEMA item = {};
    item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    item.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
    SetFocus(list);
    // FALSE keeps the focus just set on the list; TRUE would let Windows move it to the default
    // control.
    return FALSE;
}

// OK takes the selected statement; with none selected the dialog stays.
INT_PTR OnOk(HWND dialog)
{
    // Starting from -1 searches from the first row; the answer is -1 when nothing is selected.
    LRESULT selected = SendMessageA(ListOf(dialog), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    if (selected < 0)
        return TRUE;
    StateOf(dialog)->m_Chosen = static_cast<size_t>(selected);
    EndDialog(dialog, IDOK);
    return TRUE;
}

// A double click on a statement is OK.
INT_PTR OnListMessage(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    // Only for WM_NOTIFY does lParam point to an NMHDR, so the message is tested before it is
    // read.
    if (message != WM_NOTIFY)
        return FALSE;
    const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
    return header.idFrom == IDC_STATEMENT_LIST && header.code == NM_DBLCLK ? OnOk(dialog) : FALSE;
}

} // namespace

INT_PTR CALLBACK ChooseStatementDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("ChooseStatementDlgProc",
                            HandlePlainDialogMessage<OnInitDialog, OkCancelCommand<OnOk>, OnListMessage>, dialog,
                            message, wParam, lParam);
}

bool RunChooseStatementDialog(HWND owner, const Statement& statement, size_t& chosen)
{
    // The list view's class must be registered before the dialog is created, or its list cannot
    // be.
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES};
    if (!InitCommonControlsEx(&classes))
        LogPrintf("RunChooseStatementDialog: InitCommonControlsEx failed");
    ChooserState state{&statement, 0};
    if (RunModalDialog(owner, DLG_CHOOSE_STATEMENT, ChooseStatementDlgProc, reinterpret_cast<LPARAM>(&state)) != IDOK)
        return false;
    chosen = state.m_Chosen;
    return chosen < statement.m_Accounts.size();
}
