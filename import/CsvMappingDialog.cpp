/*
 * Lets the user correct a CSV mapping in a modal dialog and reads the statement with the result.
 * The request passed to RunCsvMappingDialog is kept as a pointer in DWLP_USER, where the handlers
 * find it, so it must outlive the dialog. OnInitDialog fills the controls from the request's
 * mapping; from then on the controls hold the state, and ChosenMapping builds a mapping from them
 * when the separator or the skipped lines change and on OK. The request's own mapping is replaced
 * only after the statement has been read.
 */
#include "import/CsvMappingDialog.h"

#include "diag/Log.h"
#include "import/CsvMappingForm.h"
#include "resources/ResourceIds.h"
#include "ui/CallbackGuard.h"
#include "ui/DialogProcedure.h"
#include "ui/DialogRunner.h"
#include "ui/DialogTables.h"
#include "ui/MessageBox.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// Compares the program's own style constants with those of the Windows headers, so that a mismatch
// stops the build.
static_assert(DialogStyle::ComboDropDownList == CBS_DROPDOWNLIST && DialogStyle::EditNumber == ES_NUMBER,
              "combo box and number field styles");

namespace {

const char CAPTION[] = "Import Bank Statement";
const char UNUSABLE_COLUMNS[] =
    "Choose the column of the date, and either the column of the amount or the columns of money out and money in.";
const char NO_SIGN_COLUMN[] = "Choose the column that says debit or credit.";

// In the order of AmountSign.
const char* const g_AmountSigns[AMOUNT_SIGN_COUNT] = {
    "Amounts are signed (a minus is money out)", "Positive amounts are money out", "A column says debit or credit"};

// In the order of DateOrder: the list index is cast to the enum and back.
const char* const g_DateOrders[DATE_ORDER_COUNT] = {"Month/Day/Year", "Day/Month/Year", "Year/Month/Day",
                                                    "Year/Day/Month"};

struct Separator {
    char m_Character;
    const char* m_Name;
};
const Separator g_Separators[] = {{',', "Comma"}, {';', "Semicolon"}, {'\t', "Tab"}};
// Bounds the loop and the index check over g_Separators, so it must change together with that
// table.
constexpr int SEPARATOR_COUNT = 3;

// The lists that choose a column, and the mapping's member each sets.
struct ColumnList {
    int m_Control;
    int CsvMapping::* m_Column;
};
// FillColumnLists and ChosenMapping both walk this table, so a list entered here is both filled
// and read back.
const ColumnList g_ColumnLists[] = {
    {IDC_CSV_DATE_COLUMN, &CsvMapping::m_DateColumn},
    {IDC_CSV_DESCRIPTION_COLUMN, &CsvMapping::m_DescriptionColumn},
    {IDC_CSV_MEMO_COLUMN, &CsvMapping::m_MemoColumn},
    {IDC_CSV_NUMBER_COLUMN, &CsvMapping::m_NumberColumn},
    {IDC_CSV_AMOUNT_COLUMN, &CsvMapping::m_AmountColumn},
    {IDC_CSV_DEBIT_COLUMN, &CsvMapping::m_DebitColumn},
    {IDC_CSV_CREDIT_COLUMN, &CsvMapping::m_CreditColumn},
    {IDC_CSV_SIGN_COLUMN, &CsvMapping::m_SignColumn},
};

// Four digits allow 9999, more than CSV_MAX_SKIP_LINES, so OnOk still has to check the limit.
constexpr int SKIP_LINES_DIGITS = 4;

// Null until OnInitDialog has stored the pointer.
CsvMappingRequest* RequestOf(HWND dialog)
{
    return reinterpret_cast<CsvMappingRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// CB_ERR (-1) when nothing is selected, which is why callers check the range before using the
// index.
int Selection(HWND dialog, int control)
{
    return static_cast<int>(SendDlgItemMessageA(dialog, control, CB_GETCURSEL, 0, 0));
}

// The index of a text carries its meaning, so these combo boxes must not sort. CB_SETCURSEL sends
// no CBN_SELCHANGE, so a refill does not come back through OnCommand.
void FillList(HWND dialog, int control, const std::vector<std::string>& texts, int selection)
{
    SendDlgItemMessageA(dialog, control, CB_RESETCONTENT, 0, 0);
    for (const std::string& text : texts)
        SendDlgItemMessageA(dialog, control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendDlgItemMessageA(dialog, control, CB_SETCURSEL, selection, 0);
}

char ChosenSeparator(HWND dialog)
{
    int index = Selection(dialog, IDC_CSV_DELIMITER);
    return index >= 0 && index < SEPARATOR_COUNT ? g_Separators[index].m_Character : ',';
}

// An empty field counts as 0. The buffer holds the digits that EM_LIMITTEXT admits and the closing
// zero.
int TypedSkipLines(HWND dialog)
{
    char text[SKIP_LINES_DIGITS + 1] = {};
    GetDlgItemTextA(dialog, IDC_CSV_SKIP_LINES, text, sizeof text);
    return atoi(text);
}

void SetCheck(HWND dialog, int control, bool checked)
{
    CheckDlgButton(dialog, control, checked ? BST_CHECKED : BST_UNCHECKED);
}

// ---- The preview of the first rows ---------------------------------------------------

void SetCell(HWND table, int row, int column, const std::string& text)
{
    // The row must have been inserted before; the control copies the text, so the cast takes no
    // write access and the string may go afterwards.
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    SendMessageA(table, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

void AddColumn(HWND table, int index, const std::string& title, int width)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.cx = width;
    column.pszText = const_cast<char*>(title.c_str());
    column.iSubItem = index;
    SendMessageA(table, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

// The rows from the file's first line, numbered, each column headed by the number the
// column lists use.
void ShowPreview(HWND dialog, const std::vector<std::vector<std::string>>& preview)
{
    HWND table = GetDlgItem(dialog, IDC_CSV_PREVIEW);
    // Drawing is off while the table is rebuilt; the InvalidateRect at the end then paints what
    // was held back.
    SendMessageA(table, WM_SETREDRAW, FALSE, 0);
    SendMessageA(table, LVM_DELETEALLITEMS, 0, 0);
    // Deletes the first column until the message returns FALSE because none is left.
    while (SendMessageA(table, LVM_DELETECOLUMN, 0, 0))
        ;
    // Rows can differ in length, so the longest sets the columns: a title row of 1 cell above rows
    // of 5 gives 5.
    size_t columns = 0;
    for (const std::vector<std::string>& row : preview)
        columns = std::max(columns, row.size());
    // The row number takes list view column 0, so cell c of the file goes to column c + 1, which
    // is also the number in its heading.
    AddColumn(table, 0, "Row", 42);
    for (size_t c = 0; c < columns; ++c)
        AddColumn(table, static_cast<int>(c) + 1, std::to_string(c + 1), 90);
    for (size_t r = 0; r < preview.size(); ++r) {
        std::string number = std::to_string(r + 1);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(r);
        item.pszText = const_cast<char*>(number.c_str());
        int row = static_cast<int>(SendMessageA(table, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        for (size_t c = 0; c < preview[r].size(); ++c)
            SetCell(table, row, static_cast<int>(c) + 1, preview[r][c]);
    }
    SendMessageA(table, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(table, nullptr, TRUE);
}

// ---- The column lists ---------------------------------------------------------------

// Fills the lists for the table after the skipped lines, keeping each choice that is
// still a column of it.
void FillColumnLists(HWND dialog, const CsvMapping& mapping)
{
    CsvMappingRequest& request = *RequestOf(dialog);
    // The separator and the skipped lines come from the controls; of the mapping passed in, only
    // the column members are used.
    char separator = ChosenSeparator(dialog);
    int skip = TypedSkipLines(dialog);
    int columns = CsvTableColumnCount(*request.m_Text, separator, skip);
    // The row that names the columns must be among those fetched: 3 skipped lines still fetch 12
    // rows, 20 skipped lines fetch 21.
    std::vector<std::vector<std::string>> preview =
        CsvPreview(*request.m_Text, separator, std::max<size_t>(CSV_PREVIEW_ROWS, static_cast<size_t>(skip) + 1),
                   *request.m_Options.m_Converter);
    std::vector<std::string> choices = CsvColumnChoices(preview, skip, columns);
    for (const ColumnList& list : g_ColumnLists) {
        // With 4 columns, column 3 keeps its choice at index 4, while column 5 falls back to
        // "(none)" at index 0, as does -1.
        int column = mapping.*list.m_Column;
        FillList(dialog, list.m_Control, choices, column < columns ? ChoiceOfColumn(column) : ChoiceOfColumn(-1));
    }
}

CsvMapping ChosenMapping(HWND dialog)
{
    CsvMapping mapping;
    mapping.m_Delimiter = ChosenSeparator(dialog);
    int order = Selection(dialog, IDC_CSV_DATE_ORDER);
    mapping.m_DateOrder = static_cast<DateOrder>(order >= 0 && order < DATE_ORDER_COUNT ? order : 0);
    mapping.m_DecimalMark =
        IsDlgButtonChecked(dialog, IDC_CSV_DECIMAL_COMMA) == BST_CHECKED ? DECIMAL_COMMA : DECIMAL_POINT;
    int sign = Selection(dialog, IDC_CSV_AMOUNT_SIGN);
    mapping.m_AmountSign = static_cast<AmountSign>(sign >= 0 && sign < AMOUNT_SIGN_COUNT ? sign : 0);
    mapping.m_HasHeader = IsDlgButtonChecked(dialog, IDC_CSV_HAS_HEADER) == BST_CHECKED;
    mapping.m_SkipLines = TypedSkipLines(dialog);
    // Counted anew from the file, so the stored count belongs to the separator and skipped lines
    // chosen now.
    mapping.m_ColumnCount = CsvTableColumnCount(*RequestOf(dialog)->m_Text, mapping.m_Delimiter, mapping.m_SkipLines);
    for (const ColumnList& list : g_ColumnLists) {
        int choice = Selection(dialog, list.m_Control);
        // Both "(none)" (0) and no selection (-1) become -1; ColumnOfChoice alone would turn the
        // latter into -2. Choice 3 is column 2.
        mapping.*list.m_Column = choice > 0 ? ColumnOfChoice(choice) : -1;
    }
    return mapping;
}

// ChosenMapping reads the column lists before FillColumnLists empties them, so the choices carry
// over by column number to the new split.
void ShowSeparatorChoice(HWND dialog)
{
    CsvMappingRequest& request = *RequestOf(dialog);
    ShowPreview(dialog,
                CsvPreview(*request.m_Text, ChosenSeparator(dialog), CSV_PREVIEW_ROWS, *request.m_Options.m_Converter));
    FillColumnLists(dialog, ChosenMapping(dialog));
}

// ---- Messages -----------------------------------------------------------------------

INT_PTR OnInitDialog(HWND dialog, LPARAM initialValue)
{
    // Comes first, as RequestOf depends on it, here and in the notifications that filling the
    // controls sends.
    SetWindowLongPtrA(dialog, DWLP_USER, initialValue);
    PlaceDialog(dialog, DLG_CSV_MAPPING, DIALOG_FONT_DIALOG, 0);
    const CsvMapping& mapping = RequestOf(dialog)->m_Mapping;
    HWND table = GetDlgItem(dialog, IDC_CSV_PREVIEW);
    SendMessageA(table, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, LVS_EX_GRIDLINES);

    std::vector<std::string> names;
    // A delimiter that is not in the table leaves the comma selected.
    int separator = 0;
    for (int i = 0; i < SEPARATOR_COUNT; ++i) {
        names.push_back(g_Separators[i].m_Name);
        if (g_Separators[i].m_Character == mapping.m_Delimiter)
            separator = i;
    }
    FillList(dialog, IDC_CSV_DELIMITER, names, separator);
    FillList(dialog, IDC_CSV_DATE_ORDER, std::vector<std::string>(g_DateOrders, g_DateOrders + DATE_ORDER_COUNT),
             mapping.m_DateOrder < DATE_ORDER_COUNT ? mapping.m_DateOrder : 0);
    FillList(dialog, IDC_CSV_AMOUNT_SIGN, std::vector<std::string>(g_AmountSigns, g_AmountSigns + AMOUNT_SIGN_COUNT),
             mapping.m_AmountSign < AMOUNT_SIGN_COUNT ? mapping.m_AmountSign : 0);
    SendDlgItemMessageA(dialog, IDC_CSV_SKIP_LINES, EM_LIMITTEXT, SKIP_LINES_DIGITS, 0);
    // Setting the text sends EN_CHANGE, which refills the column lists while they have no
    // selection yet. The separator must therefore be set before this, and the lists get the
    // mapping's columns after it.
    SetDlgItemInt(dialog, IDC_CSV_SKIP_LINES, static_cast<UINT>(mapping.m_SkipLines), FALSE);
    SetCheck(dialog, IDC_CSV_HAS_HEADER, mapping.m_HasHeader);
    SetCheck(dialog, IDC_CSV_DECIMAL_COMMA, mapping.m_DecimalMark == DECIMAL_COMMA);
    ShowPreview(dialog, CsvPreview(*RequestOf(dialog)->m_Text, mapping.m_Delimiter, CSV_PREVIEW_ROWS,
                                   *RequestOf(dialog)->m_Options.m_Converter));
    FillColumnLists(dialog, mapping);
    return TRUE;
}

// The choice is read with the file; what does not read is told, and the dialog stays.
INT_PTR OnOk(HWND dialog)
{
    CsvMappingRequest& request = *RequestOf(dialog);
    CsvMapping mapping = ChosenMapping(dialog);
    // Checked before the columns: without a table the lists offer only "(none)", and asking for a
    // date column would not help the user.
    if (mapping.m_SkipLines > CSV_MAX_SKIP_LINES || mapping.m_ColumnCount == 0) {
        SetFocus(GetDlgItem(dialog, IDC_CSV_SKIP_LINES));
        ShowMessageBox(dialog, "The file has no table after the lines to skip.", CAPTION);
        return TRUE;
    }
    if (!IsUsableCsvMapping(mapping)) {
        // Tries the same columns as plain signed amounts to tell the two causes apart. With date
        // 0, amount 2 and no sign column this copy is usable, so only the debit or credit column
        // is missing.
        CsvMapping signedOnly = mapping;
        signedOnly.m_AmountSign = SIGN_MINUS_IS_OUT;
        bool sign = IsUsableCsvMapping(signedOnly);
        SetFocus(GetDlgItem(dialog, sign ? IDC_CSV_SIGN_COLUMN : IDC_CSV_DATE_COLUMN));
        ShowMessageBox(dialog, sign ? NO_SIGN_COLUMN : UNUSABLE_COLUMNS, CAPTION);
        return TRUE;
    }
    // A copy, because it points at the local mapping, which ends with this function; the request's
    // options stay untouched.
    ImportOptions options = request.m_Options;
    options.m_CsvMapping = &mapping;
    ImportError error;
    if (!ReadStatement(*request.m_Text, options, request.m_Statement, error)) {
        ShowMessageBox(dialog, error.m_Text.c_str(), CAPTION);
        return TRUE;
    }
    request.m_Mapping = mapping;
    EndDialog(dialog, IDOK);
    return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id, int notification)
{
    switch (id) {
    case IDOK:     return OnOk(dialog);
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IDC_CSV_DELIMITER:
        if (notification == CBN_SELCHANGE)
            ShowSeparatorChoice(dialog);
        return TRUE;
    case IDC_CSV_SKIP_LINES:
        // The preview starts at the file's first line whatever is skipped, so only the lists need
        // filling again.
        if (notification == EN_CHANGE)
            FillColumnLists(dialog, ChosenMapping(dialog));
        return TRUE;
    default: return FALSE;
    }
}

} // namespace

INT_PTR CALLBACK CsvMappingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("CsvMappingDlgProc", HandlePlainDialogMessage<OnInitDialog, OnCommand>, dialog, message,
                            wParam, lParam);
}

bool RunCsvMappingDialog(HWND owner, CsvMappingRequest& request)
{
    // The list view class must be registered before the dialog that holds one is created. A
    // failure is logged and the dialog is tried all the same.
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES};
    if (!InitCommonControlsEx(&classes))
        LogPrintf("RunCsvMappingDialog: InitCommonControlsEx failed");
    return RunModalDialog(owner, DLG_CSV_MAPPING, CsvMappingDlgProc, reinterpret_cast<LPARAM>(&request)) == IDOK;
}
