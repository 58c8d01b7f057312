/*
 * Keeps the search text and options in one long-lived object while its dialog window comes and
 * goes. Show replaces any earlier window, and initialisation fills the controls from the members.
 * Find Next reads the controls back and then notifies the owner, which fetches the settings
 * through the getters. The Find Next button is enabled only while there is text.
 */
#include "find/FindDialog.h"

#include "diag/Log.h"
#include "find/FindMessage.h"
#include "resources/ResourceIds.h"
#include "ui/DialogRunner.h"
#include "ui/UiContext.h"

namespace {

void SetButtonStyle(HWND dialog, int id, DWORD style)
{
    SendDlgItemMessageA(dialog, id, BM_SETSTYLE, style, TRUE);
}

} // namespace

FindDialog::~FindDialog()
{
    Close();
}

void FindDialog::Show(HWND owner)
{
    RegisterFindMessage();
    Close();
    m_Owner = owner;
    // A failed creation ends here: it is logged, and DialogWindow then returns null.
    try {
        m_DialogWindow = DoModeless(owner, -1);
    } catch (...) {
        m_DialogWindow = nullptr;
        LogPrintf("FindDialog::Show: the dialog could not be created");
    }
}

void FindDialog::Close()
{
    HWND window = DialogWindow();
    // Cleared before the window is destroyed, so code that runs during the destruction already
    // sees the dialog as closed.
    m_DialogWindow = nullptr;
    if (window && !DestroyWindow(window))
        LogPrintf("FindDialog::Close: DestroyWindow error %lu", GetLastError());
}

HWND FindDialog::DialogWindow() const
{
    // IsWindow covers a window destroyed other than through Close, for example along with its
    // owner.
    return m_DialogWindow && IsWindow(m_DialogWindow) ? m_DialogWindow : nullptr;
}

INT_PTR FindDialog::OnInitDialog(WPARAM, LPARAM)
{
    PlaceDialog(m_hWnd, DLG_FIND, DIALOG_FONT_DIALOG, 0);
    CheckDlgButton(m_hWnd, IDC_FIND_WHOLE_WORD, m_WholeWord ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, IDC_FIND_MATCH_CASE, m_MatchCase ? BST_CHECKED : BST_UNCHECKED);
    SetItemText(IDC_FIND_TEXT, m_FindText.c_str());
    if (m_FindText.empty())
        DisableFindNext();
    HANDLE icon = LoadImageA(g_hInstance, RES_PROGRAM_ICON, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                             GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    // The icon was loaded with LR_SHARED, so the system owns it and it must not be destroyed here.
    if (icon)
        SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    return TRUE;
}

INT_PTR FindDialog::OnDlgCommand(int id, HWND, UINT notification)
{
    switch (id) {
    case IDOK:
        // The members must be current before the message goes out, because its receiver reads
        // them. SendMessageA returns only after the search, which may have closed this dialog, so
        // nothing touches the window afterwards. Cancel skips this step, so edits made since the
        // last Find Next are dropped.
        ReadControls();
        if (FindMessageId() != 0 && !m_FindText.empty())
            SendMessageA(m_Owner, FindMessageId(), 0, 0);
        return 1;
    case IDCANCEL: Close(); return 1;
    case IDC_FIND_TEXT:
        if (notification == EN_CHANGE) {
            if (GetItemText(IDC_FIND_TEXT).empty())
                DisableFindNext();
            else
                EnableFindNext();
        }
        return 0;
    default: return 0;
    }
}

void FindDialog::ReadControls()
{
    m_WholeWord = IsDlgButtonChecked(m_hWnd, IDC_FIND_WHOLE_WORD) == BST_CHECKED;
    m_MatchCase = IsDlgButtonChecked(m_hWnd, IDC_FIND_MATCH_CASE) == BST_CHECKED;
    m_FindText = GetItemText(IDC_FIND_TEXT);
}

void FindDialog::EnableFindNext()
{
    HWND findNext = GetDlgItem(m_hWnd, IDOK);
    // EN_CHANGE arrives at each edit; the early return limits the restyling to the change from
    // empty to non-empty.
    if (!findNext || IsWindowEnabled(findNext))
        return;
    EnableWindow(findNext, TRUE);
    SendMessageA(m_hWnd, DM_SETDEFID, IDOK, 0);
    SetButtonStyle(m_hWnd, IDOK, BS_DEFPUSHBUTTON);
    SetButtonStyle(m_hWnd, IDCANCEL, BS_PUSHBUTTON);
}

void FindDialog::DisableFindNext()
{
    HWND findNext = GetDlgItem(m_hWnd, IDOK);
    if (!findNext || !IsWindowEnabled(findNext))
        return;
    EnableWindow(findNext, FALSE);
    SetButtonStyle(m_hWnd, IDOK, BS_PUSHBUTTON);
    // Enter must not point at a disabled button, so Cancel becomes the default and Enter closes
    // the dialog while the field is empty.
    SendMessageA(m_hWnd, DM_SETDEFID, IDCANCEL, 0);
    SetButtonStyle(m_hWnd, IDCANCEL, BS_DEFPUSHBUTTON);
}

FindDialog& TheFindDialog()
{
    static FindDialog dialog;
    return dialog;
}

void CloseFindDialog()
{
    TheFindDialog().Close();
}

HWND FindDialogWindow()
{
    return TheFindDialog().DialogWindow();
}
