#include "export/ExportSaveAsDialog.h"

#include "diag/Log.h"
#include "export/ExportCommandRules.h"
#include "export/ExportFileName.h"
#include "ui/CallbackGuard.h"

#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>

#include <cstring>
#include <vector>

namespace {

// The type list, in its order; the dialog counts its entries from 1.
const char EXPORT_FILE_FILTER[] =
    "CSV, comma-separated (*.csv)\0*.csv\0"
    "QIF (*.qif)\0*.qif\0"
    "OFX (*.ofx)\0*.ofx\0";

// Longer than any path the file layer writes, so that a long name reaches the writer,
// which refuses it with the failure message, instead of ending the dialog without a word.
constexpr size_t EXPORT_PATH_BUFFER = 1024;

ExportFileType TypeOfFilterIndex(DWORD index)
{
    if (index < 1 || index > static_cast<DWORD>(EXPORT_FILE_TYPE_COUNT))
        return EXPORT_CSV;
    return static_cast<ExportFileType>(index - 1);
}

// Without its dot: the dialog adds it to a name typed without an extension.
const char* DefaultExtension(ExportFileType type)
{
    return ExportExtension(type) + 1;
}

// The file name field: a combo box in the Explorer-style dialog of Windows, an edit control
// in some others.
int NameFieldId(HWND dialog)
{
    return GetDlgItem(dialog, cmb13) ? cmb13 : edt1;
}

// The user switched the type: the extension of the name in the field follows, and so does
// the one the dialog adds to a name typed without one.
void OnTypeChange(HWND dialog, DWORD filterIndex)
{
    ExportFileType type = TypeOfFilterIndex(filterIndex);
    SendMessageA(dialog, CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(DefaultExtension(type)));
    std::vector<char> spec(EXPORT_PATH_BUFFER, '\0');
    LRESULT length =
        SendMessageA(dialog, CDM_GETSPEC, static_cast<WPARAM>(spec.size()), reinterpret_cast<LPARAM>(spec.data()));
    if (length <= 0)
        return;
    std::string name(spec.data(), strnlen(spec.data(), spec.size()));
    std::string renamed = NameForExportType(name, type);
    if (renamed != name)
        SendMessageA(dialog, CDM_SETCONTROLTEXT, NameFieldId(dialog), reinterpret_cast<LPARAM>(renamed.c_str()));
}

// The hook's own dialog is an empty child of the Save As dialog, which it notifies.
UINT_PTR HandleExportSaveAsMessage(HWND hook, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return 0;
    const OFNOTIFYA* notify = reinterpret_cast<const OFNOTIFYA*>(lParam);
    if (notify->hdr.code == CDN_TYPECHANGE)
        OnTypeChange(GetParent(hook), notify->lpOFN->nFilterIndex);
    return 0;
}

UINT_PTR CALLBACK ExportSaveAsHook(HWND hook, UINT message, WPARAM wParam, LPARAM lParam)
{
    return HandleAtBoundary("ExportSaveAsHook", HandleExportSaveAsMessage, hook, message, wParam, lParam);
}

} // namespace

std::string DocumentsFolder()
{
    char folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder))) {
        LogPrintf("DocumentsFolder: SHGetFolderPath failed");
        return std::string();
    }
    return folder;
}

ExportSaveAsResult AskForExportFile(HWND owner, const std::string& folder, ExportFileChoice& choice)
{
    std::vector<char> file(EXPORT_PATH_BUFFER, '\0');
    choice.m_Path.copy(file.data(), file.size() - 1);

    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = EXPORT_FILE_FILTER;
    dialog.nFilterIndex = static_cast<DWORD>(choice.m_Type) + 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = DefaultExtension(choice.m_Type);
    dialog.Flags =
        OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLEHOOK;
    dialog.lpfnHook = ExportSaveAsHook;

    if (!GetSaveFileNameA(&dialog)) {
        DWORD error = CommDlgExtendedError();
        if (error == 0)
            return EXPORT_CANCELLED;
        LogPrintf("AskForExportFile: GetSaveFileName: error %#lx", error);
        return EXPORT_DIALOG_FAILED;
    }
    choice.m_Path.assign(file.data(), strnlen(file.data(), file.size()));
    choice.m_Type = ExportTypeForFileName(choice.m_Path, TypeOfFilterIndex(dialog.nFilterIndex));
    return EXPORT_FILE_CHOSEN;
}
