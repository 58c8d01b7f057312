/*
 * Shows a statement's lines in a modal list and lets the user change the action planned for each
 * one. RunImportPreviewDialog puts a PreviewState on its stack and passes its address to the
 * dialog, where OnInitDialog stores it for the other handlers. The list keeps no texts of its own:
 * it asks for each cell by notification, and OnGetDisplayInfo builds the answer from the state.
 * Keys and clicks both end in ChangeLine, which alters the dialog's own copy of the choices. The
 * caller's vector is written only after OK.
 */
#include "import/ImportPreviewDialog.h"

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

// The DialogStyle constants must equal the Windows list view styles of the same names; a
// difference stops the build here instead of showing up as a wrongly styled list.
static_assert(DialogStyle::ListViewReport == LVS_REPORT && DialogStyle::ListViewSingleSelect == LVS_SINGLESEL &&
                  DialogStyle::ListViewShowSelectionAlways == LVS_SHOWSELALWAYS &&
                  DialogStyle::ListViewOwnerData == LVS_OWNERDATA &&
                  DialogStyle::ListViewNoSortHeader == LVS_NOSORTHEADER,
              "list view styles");

namespace {

// One index serves all three: line i of the statement, of the plan and of m_Choices is the same
// transaction. The statement and the plan are only pointed to, so both must outlive the dialog.
struct PreviewState {
    const Statement* m_Statement;
    const ImportPlan* m_Plan;
    std::vector<ImportProposal> m_Choices;
};

// The position here is the iSubItem that PreviewCellText receives and that OnClick compares with
// PREVIEW_ACTION_COLUMN, so columns cannot be reordered here alone.
const ListViewColumn g_Columns[PREVIEW_COLUMN_COUNT] = {
    {"Date", 60, LVCFMT_LEFT},    {"Num", 40, LVCFMT_LEFT},    {"Description", 170, LVCFMT_LEFT},
    {"Amount", 75, LVCFMT_RIGHT}, {"Action", 95, LVCFMT_LEFT}, {"Register transaction", 175, LVCFMT_LEFT},
};

PreviewState* StateOf(HWND dialog)
{
    // Valid only once OnInitDialog has stored the pointer.
    return reinterpret_cast<PreviewState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

HWND LinesOf(HWND dialog)
{
    return GetDlgItem(dialog, IDC_IMPORT_LINES);
}

void ShowSummary(HWND dialog, const PreviewState& state)
{
    SetDlgItemTextA(dialog, IDC_IMPORT_SUMMARY, ImportSummaryText(CountActions(state.m_Choices)).c_str());
}

INT_PTR OnInitDialog(HWND dialog, LPARAM initialValue)
{
    // Comes first because StateOf reads this slot, already a few lines below.
    SetWindowLongPtrA(dialog, DWLP_USER, initialValue);
    PlaceDialog(dialog, DLG_IMPORT_PREVIEW, DIALOG_FONT_DIALOG, 0);
    PreviewState& state = *StateOf(dialog);
    HWND lines = LinesOf(dialog);
    SendMessageA(lines, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                 LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    AddListViewColumns(lines, g_Columns, PREVIEW_COLUMN_COUNT, "ImportPreview");
    // An owner-data list is told only how many lines there are; it then requests the visible cells
    // through LVN_GETDISPINFO.
    SendMessageA(lines, LVM_SETITEMCOUNT, state.m_Choices.size(), 0);
    if (!state.m_Choices.empty()) {
        LVITEMA item = {};
        item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
        item.state = LVIS_FOCUSED | LVIS_SELECTED;
        SendMessageA(lines, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
    }
    ShowSummary(dialog, state);
    SetFocus(lines);
    // FALSE tells Windows that the focus is already set; TRUE would move it to the default
    // control.
    return FALSE;
}

INT_PTR OnGetDisplayInfo(HWND dialog, NMLVDISPINFOA& info)
{
    PreviewState& state = *StateOf(dialog);
    LVITEMA& item = info.item;
    // The list may ask for something other than text, and the index is checked before it reaches
    // the vectors.
    if (!(item.mask & LVIF_TEXT) || item.iItem < 0 || static_cast<size_t>(item.iItem) >= state.m_Choices.size())
        return FALSE;
    if (!item.pszText || item.cchTextMax <= 0)
        return FALSE;
    size_t line = static_cast<size_t>(item.iItem);
    std::string text = PreviewCellText(state.m_Statement->m_Lines[line], state.m_Choices[line], item.iSubItem);
    // Copies at most cchTextMax - 1 characters and a closing NUL, so a long text is cut to the
    // list's buffer.
    lstrcpynA(item.pszText, text.c_str(), item.cchTextMax);
    return FALSE;
}

// Gives a line the action of a key and shows it.
void ChangeLine(HWND dialog, int line, int key)
{
    PreviewState& state = *StateOf(dialog);
    // Line -1 arrives here when no line has the focus or a click hit none.
    if (line < 0 || static_cast<size_t>(line) >= state.m_Choices.size())
        return;
    size_t index = static_cast<size_t>(line);
    // A key that changes nothing leaves both the line and the summary as they are.
    if (!ChangeImportAction(state.m_Choices[index], state.m_Plan->m_Lines[index], key))
        return;
    SendMessageA(LinesOf(dialog), LVM_REDRAWITEMS, line, line);
    ShowSummary(dialog, state);
}

INT_PTR OnKeyDown(HWND dialog, const NMLVKEYDOWN& key)
{
    // Searching from -1 covers the whole list; without a focused line the result is -1, which
    // ChangeLine ignores.
    int line = static_cast<int>(SendMessageA(LinesOf(dialog), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    ChangeLine(dialog, line, key.wVKey);
    return FALSE;
}

// A click on a line's action goes on to its next action.
INT_PTR OnClick(HWND dialog, const NMITEMACTIVATE& click)
{
    // The hit test turns the click's position into a line and a column; a negative result means
    // the click was beside the lines.
    LVHITTESTINFO hit = {};
    hit.pt = click.ptAction;
    if (SendMessageA(LinesOf(dialog), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0)
        return FALSE;
    if (hit.iSubItem == PREVIEW_ACTION_COLUMN)
        ChangeLine(dialog, hit.iItem, PREVIEW_KEY_NEXT);
    return FALSE;
}

// Typing into the list would search it for a line; the letters are the action keys here.
INT_PTR AnswerNotFound(HWND dialog)
{
    // A dialog procedure hands back a notification's result through DWLP_MSGRESULT and returns
    // TRUE to make it count; -1 means no line was found.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, -1);
    return TRUE;
}

INT_PTR OnNotify(HWND dialog, NMHDR* header)
{
    if (header->idFrom != IDC_IMPORT_LINES)
        return FALSE;
    switch (header->code) {
    case LVN_GETDISPINFOA: return OnGetDisplayInfo(dialog, *reinterpret_cast<NMLVDISPINFOA*>(header));
    case LVN_KEYDOWN:      return OnKeyDown(dialog, *reinterpret_cast<NMLVKEYDOWN*>(header));
    case NM_CLICK:         return OnClick(dialog, *reinterpret_cast<NMITEMACTIVATE*>(header));
    case LVN_ODFINDITEMA:  return AnswerNotFound(dialog);
    default:               return FALSE;
    }
}

// The list's notifications; the dialog has no other message of its own.
INT_PTR OnListMessage(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    return message == WM_NOTIFY ? OnNotify(dialog, reinterpret_cast<NMHDR*>(lParam)) : FALSE;
}

// OK ends the preview with its choices taken, Cancel and Esc without them.
constexpr DialogCommandHandler OnCommand = EndWithButton<IDOK, IDCANCEL>;

} // namespace

INT_PTR CALLBACK ImportPreviewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("ImportPreviewDlgProc", HandlePlainDialogMessage<OnInitDialog, OnCommand, OnListMessage>,
                            dialog, message, wParam, lParam);
}

bool RunImportPreviewDialog(HWND owner, const Statement& statement, const ImportPlan& plan,
                            std::vector<ImportProposal>& choices)
{
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES};
    // A failure is only logged, and the dialog is still tried.
    if (!InitCommonControlsEx(&classes))
        LogPrintf("RunImportPreviewDialog: InitCommonControlsEx failed");
    // The choices start as a copy of the plan's proposals, so ChangeLine can always compare a
    // choice with the unchanged plan line.
    PreviewState state{&statement, &plan, plan.m_Lines};
    if (RunModalDialog(owner, DLG_IMPORT_PREVIEW, ImportPreviewDlgProc, reinterpret_cast<LPARAM>(&state)) != IDOK)
        return false;
    choices = state.m_Choices;
    return true;
}
