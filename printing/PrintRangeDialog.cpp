/*
 * Asks in a modal dialog whether to print everything or a span of dates, and fills the caller's
 * PrintRange once OK has passed its checks. RunPrintRangeDialog hands a RangeDialogData through
 * lParam into the dialog's user data, where the handlers find it again. OK builds a local range
 * first, so Cancel or a refused date leaves the caller's range untouched.
 */
#include "printing/PrintRangeDialog.h"

#include "dates/DateValue.h"
#include "resources/ResourceIds.h"
#include "ui/CallbackGuard.h"
#include "ui/DateMessages.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"
#include "ui/MessageBox.h"

#include <cstring>

namespace {

// Borrowed pointers only; they must stay valid until the modal dialog has ended.
struct RangeDialogData {
    const char* m_FirstKey;
    const char* m_LastKey;
    PrintRange* m_Range;
};

constexpr int DATE_FIELD_LIMIT = DATE_TEXT_SIZE - 1;

RangeDialogData* DataOf(HWND dialog)
{
    return reinterpret_cast<RangeDialogData*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void FocusField(HWND dialog, int id)
{
    HWND field = GetDlgItem(dialog, id);
    SetFocus(field);
    // Selects the whole text, so that typing replaces the date.
    SendMessageA(field, EM_SETSEL, 0, -1);
}

// The radio buttons are a pair; the date fields take input only while Range is checked.
void ChooseAll(HWND dialog, bool all)
{
    CheckRadioButton(dialog, IDC_PRINT_ALL, IDC_PRINT_SOME, all ? IDC_PRINT_ALL : IDC_PRINT_SOME);
    EnableWindow(GetDlgItem(dialog, IDC_PRINT_FROM), all ? FALSE : TRUE);
    EnableWindow(GetDlgItem(dialog, IDC_PRINT_TO), all ? FALSE : TRUE);
    // The fields are enabled or disabled before the focus moves, because a disabled field takes no
    // keyboard input.
    if (all)
        SetFocus(GetDlgItem(dialog, IDOK));
    else
        FocusField(dialog, IDC_PRINT_FROM);
}

void Prefill(HWND dialog, int id, const char* key)
{
    // The limit holds for what the user types, not for text set by the program.
    SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, DATE_FIELD_LIMIT, 0);
    SetDlgItemTextA(dialog, id, key ? SharedDate.KeyToText(key) : "");
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lParam)
{
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    const RangeDialogData* data = DataOf(dialog);
    PlaceDialog(dialog, DLG_PRINT_RANGE, DIALOG_FONT_HEADING, 0);
    Prefill(dialog, IDC_PRINT_FROM, data->m_FirstKey);
    Prefill(dialog, IDC_PRINT_TO, data->m_LastKey);
    ChooseAll(dialog, true);
    // FALSE keeps the focus that ChooseAll has just set; TRUE would let Windows choose the
    // control.
    return FALSE;
}

// Parses one date field into key; on failure shows the message of its kind and puts the
// focus back into the field.
bool ReadDateField(HWND dialog, int id, int errorKind, char (&key)[DATE_KEY_SIZE])
{
    // Holds one character beyond the typing limit plus the terminating null; GetDlgItemTextA cuts
    // longer text to fit.
    char text[DATE_FIELD_LIMIT + 2] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    if (!SharedDate.Parse(text)) {
        ShowFormatError(dialog, errorKind);
        FocusField(dialog, id);
        return false;
    }
    // Copied out at once, because parsing the other field goes through the same SharedDate.
    std::memcpy(key, SharedDate.m_Key, DATE_KEY_SIZE);
    return true;
}

void OnOk(HWND dialog)
{
    PrintRange range;
    range.m_All = IsDlgButtonChecked(dialog, IDC_PRINT_ALL) == BST_CHECKED;
    if (!range.m_All) {
        // A refused From date skips the To field, so one press of OK shows at most one message.
        if (!ReadDateField(dialog, IDC_PRINT_FROM, DATE_ERROR_RANGE_FROM, range.m_FromKey) ||
            !ReadDateField(dialog, IDC_PRINT_TO, DATE_ERROR_RANGE_TO, range.m_ToKey))
            return;
        // Keys in yyyymmdd form sort as text in date order: 20240131 comes before 20240201. Equal
        // keys pass and give a single day.
        if (std::strcmp(range.m_FromKey, range.m_ToKey) > 0) {
            ShowMessageBox(dialog, "The \"Range From\" date must not be after the \"Range To\" date.", "Print Range");
            FocusField(dialog, IDC_PRINT_FROM);
            return;
        }
    }
    *DataOf(dialog)->m_Range = range;
    EndDialog(dialog, IDOK);
}

INT_PTR OnCommand(HWND dialog, int id, int notification)
{
    switch (id) {
    case IDOK:     OnOk(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IDC_PRINT_ALL:
    case IDC_PRINT_SOME:
        if (notification != BN_CLICKED)
            return FALSE;
        ChooseAll(dialog, id == IDC_PRINT_ALL);
        return TRUE;
    default: return FALSE;
    }
}

} // namespace

INT_PTR CALLBACK PrintRangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("PrintRangeDlgProc", HandlePlainDialogMessage<OnInitDialog, OnCommand>, dialog, message,
                            wParam, lParam);
}

int RunPrintRangeDialog(HWND owner, const char* firstKey, const char* lastKey, PrintRange& range)
{
    // May live on the stack, since RunModalDialog returns only after the dialog has ended.
    RangeDialogData data = {firstKey, lastKey, &range};
    return RunModalDialog(owner, DLG_PRINT_RANGE, PrintRangeDlgProc, reinterpret_cast<LPARAM>(&data));
}
