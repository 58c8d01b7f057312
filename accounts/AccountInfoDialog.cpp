/*
 * Edits seven texts that belong to the caller. The address of the caller's array travels as the
 * dialog's initialization parameter, is kept in DWLP_USER, and is read back through TextsOf.
 * Initialization lays out the dialog and fills the fields from the array; OK copies the fields
 * back before ending the dialog. On Cancel the array is not touched.
 */
#include "accounts/AccountInfoDialog.h"

#include "resources/ResourceIds.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"

namespace {

// The fields of texts 0 to 6, in the order of their labels.
const int INFO_FIELDS[ACCT_INFO_TEXT_COUNT] = {
    IDC_INFO_INSTITUTION,  IDC_INFO_ADDRESS,       IDC_INFO_PHONE, IDC_INFO_ACCOUNT_NUMBER,
    IDC_INFO_ACCOUNT_TYPE, IDC_INFO_INTEREST_RATE, IDC_INFO_NOTES,
};

constexpr WPARAM SINGLE_LINE_LIMIT = 255;
constexpr WPARAM MULTI_LINE_LIMIT = 32000;

// A range test, so it holds only while the identifiers from IDC_INFO_INSTITUTION to IDC_INFO_NOTES
// are consecutive and no other control has one between them.
bool IsInfoField(int id)
{
    return id >= IDC_INFO_INSTITUTION && id <= IDC_INFO_NOTES;
}

bool IsMultiLineField(int id)
{
    return id == IDC_INFO_ADDRESS || id == IDC_INFO_NOTES;
}

// Null until OnInitDialog has stored the array's address, which is why OnOk tests the result.
std::string* TextsOf(HWND dialog)
{
    return reinterpret_cast<std::string*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Tab walks the seven fields in order and then the two buttons: the labels lose the tab
// stop the template gives them, and the buttons get one.
void SetTabStops(HWND dialog)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(child);
        LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
        if (IsInfoField(id) || id == IDOK || id == IDCANCEL)
            style |= WS_TABSTOP;
        else
            style &= ~static_cast<LONG_PTR>(WS_TABSTOP);
        SetWindowLongPtrA(child, GWL_STYLE, style);
    }
}

// "Financial Institution:" does not fit on the one line the template gives its label, and
// would show as "Financial". The label gets the lines its text needs, about the same middle.
void FitLabel(HWND dialog, int id)
{
    HWND label = GetDlgItem(dialog, id);
    if (!label)
        return;
    RECT place;
    GetWindowRect(label, &place);
    // Converts both corners from screen to client coordinates, which MoveWindow expects for a
    // child window.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    char text[64] = {};
    GetWindowTextA(label, text, sizeof text);
    HDC dc = GetDC(label);
    if (!dc)
        return;
    // A fresh device context has the system font selected; measuring without the label's own font
    // would give the wrong line breaks.
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
    RECT needed = {0, 0, place.right - place.left, 0};
    // DT_CALCRECT draws nothing: it keeps the given width, breaks the text at words and sets
    // needed.bottom to the height required.
    DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_RIGHT);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    int height = place.bottom - place.top;
    if (needed.bottom <= height)
        return;
    // Growing about the middle keeps the label level with its field: a label from 40 to 56 that
    // needs 32 has its middle at 48 and is moved to 32 to 64.
    int middle = (place.top + place.bottom) / 2;
    MoveWindow(label, place.left, middle - needed.bottom / 2, place.right - place.left, needed.bottom, FALSE);
}

std::string FieldText(HWND dialog, int id)
{
    HWND field = GetDlgItem(dialog, id);
    int length = GetWindowTextLengthA(field);
    if (length <= 0)
        return std::string();
    // The extra character is room for the terminator GetWindowTextA writes; the resize then drops
    // it, along with any excess if fewer characters were copied than announced.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(field, &text[0], length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

INT_PTR OnInitDialog(HWND dialog, LPARAM texts)
{
    // Has to come before the loop below, which gets the texts through TextsOf.
    SetWindowLongPtrA(dialog, DWLP_USER, texts);
    PlaceDialog(dialog, DLG_ACCOUNT_INFO, DIALOG_FONT_DIALOG, 0);
    SetTabStops(dialog);
    FitLabel(dialog, IDC_LABEL_1);
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i) {
        int id = INFO_FIELDS[i];
        // EM_LIMITTEXT restrains only what the user enters; a longer text set by the program is
        // still shown whole.
        SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, IsMultiLineField(id) ? MULTI_LINE_LIMIT : SINGLE_LINE_LIMIT, 0);
        SetDlgItemTextA(dialog, id, TextsOf(dialog)[i].c_str());
    }
    SendMessageA(dialog, DM_SETDEFID, IDOK, 0);
    HWND first = GetDlgItem(dialog, IDC_INFO_INSTITUTION);
    SetFocus(first);
    SendMessageA(first, EM_SETSEL, 0, -1);
    return FALSE;
}

INT_PTR OnOk(HWND dialog)
{
    std::string* texts = TextsOf(dialog);
    if (!texts)
        return FALSE;
    // All fields are read before the first text is replaced. Reading allocates and may throw,
    // swapping does not, so the caller's array gets either all the new texts or none.
    std::string typed[ACCT_INFO_TEXT_COUNT];
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
        typed[i] = FieldText(dialog, INFO_FIELDS[i]);
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
        texts[i].swap(typed[i]);
    EndDialog(dialog, IDOK);
    return TRUE;
}

INT_PTR CALLBACK AccountInfoDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("AccountInfoDlgProc", HandlePlainDialogMessage<OnInitDialog, OkCancelCommand<OnOk>>, dialog,
                            message, wParam, lParam);
}

} // namespace

int RunAccountInfoDialog(HWND owner, std::string (&texts)[ACCT_INFO_TEXT_COUNT])
{
    return RunModalDialog(owner, DLG_ACCOUNT_INFO, AccountInfoDlgProc, reinterpret_cast<LPARAM>(texts));
}
