#include "import/ImportCommand.h"

#include "balancing/Balancing.h"
#include "dates/DateValue.h"
#include "diag/Log.h"
#include "import/ChooseStatementDialog.h"
#include "import/CsvMappingDialog.h"
#include "import/ImportIdentityFile.h"
#include "import/ImportPreview.h"
#include "import/ImportPreviewDialog.h"
#include "import/ImportUndo.h"
#include "import/StatementFile.h"
#include "register/AccountFile.h"
#include "register/EditWindw.h"
#include "register/RegisterView.h"
#include "storage/AccountCompanions.h"
#include "storage/SafeFile.h"
#include "text/SystemCodePage.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"

#include <commdlg.h>
#include <shlobj.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

const char IMPORT_CAPTION[] = "Import Bank Statement";
const char STATEMENT_TYPES[] =
    "Bank statements (*.ofx;*.qfx;*.qif;*.csv)\0*.ofx;*.qfx;*.qif;*.csv\0"
    "OFX statements (*.ofx)\0*.ofx\0"
    "QFX statements (*.qfx)\0*.qfx\0"
    "QIF files (*.qif)\0*.qif\0"
    "CSV files (*.csv)\0*.csv\0";

// Everything one import has read and chosen, up to the user's OK.
struct ImportSession {
    StatementText m_Text;
    Statement m_Statement;
    ImportIdentityStore m_Store;
    ImportPlan m_Plan;
    std::vector<ImportProposal> m_Choices;
};

void Tell(HWND owner, const std::string& text)
{
    ShowMessageBox(owner, text.c_str(), IMPORT_CAPTION);
}

std::string DocumentsFolder()
{
    char folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return std::string();
    return folder;
}

// The standard Open dialog; false when the user cancelled it.
bool ChooseStatementFile(HWND owner, std::string& path)
{
    char file[PATH_BUFFER_SIZE] = {};
    std::string folder = DocumentsFolder();
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = STATEMENT_TYPES;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file;
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = "Open Bank Statement";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!GetOpenFileNameA(&dialog)) {
        DWORD error = CommDlgExtendedError();
        if (error != 0)
            LogPrintf("ImportBankStatement: GetOpenFileName: error %lu", error);
        return false;
    }
    path = file;
    return true;
}

bool ReadStatementText(HWND owner, const std::string& path, StatementText& text)
{
    std::vector<unsigned char> bytes;
    FileReadResult read = ReadWholeFile(path, IMPORT_MAX_FILE_BYTES, bytes);
    if (read.status == FILE_READ_TOO_LARGE) {
        Tell(owner, FileTooLargeError().m_Text);
        return false;
    }
    if (read.status == FILE_READ_LOCKED) {
        Tell(owner, "Unable to open " + path + ". Another program may be using it.");
        return false;
    }
    if (!read.Ok()) {
        Tell(owner, "Unable to read " + path + ".");
        return false;
    }
    ImportError error;
    if (!PrepareStatementText(bytes.data(), bytes.size(), text, error)) {
        Tell(owner, error.m_Text);
        return false;
    }
    return true;
}

// The identities already imported into the open account. A damaged file is kept aside
// and the import goes on without it; one that cannot be read at all stops the import, so
// no line it remembers is imported twice.
bool LoadIdentities(HWND owner, ImportIdentityStore& store)
{
    const AccountState& account = g_AccountState;
    IdentityFileResult result = LoadImportIdentities(account.m_CurrentPath, account.m_Header, store);
    std::string path = ImportIdentityPathFor(account.m_CurrentPath);
    switch (result.status) {
    case IDENTITY_FILE_OK: return true;
    case IDENTITY_FILE_UNREADABLE:
        Tell(owner, "Tillora could not read " + path +
                        ", where it remembers the lines imported into this account, so nothing was imported. "
                        "Another program may be using it.");
        return false;
    case IDENTITY_FILE_NEWER_VERSION:
        Tell(owner, path + " was written by a later version of Tillora, so nothing was imported.");
        return false;
    case IDENTITY_FILE_DAMAGED_KEPT:
        Tell(owner, "The file where Tillora remembers the lines imported into this account, " + path +
                        ", was damaged; it was kept as " + result.keptPath +
                        ".\n\nLines imported before may be offered again: check the actions before you choose OK.");
        return true;
    case IDENTITY_FILE_DAMAGED_NOT_KEPT:
        Tell(owner, "The file where Tillora remembers the lines imported into this account, " + path +
                        ", was damaged and could not be kept, so nothing was imported.");
        return false;
    }
    return false;
}

// A file of several statements is imported one at a time: the one the user chooses.
bool ChooseOneStatement(HWND owner, Statement& statement)
{
    if (statement.m_Accounts.size() <= 1)
        return true;
    size_t chosen = 0;
    if (!RunChooseStatementDialog(owner, statement, chosen))
        return false;
    KeepStatement(statement, chosen);
    return true;
}

// The statement's lines: for CSV through the mapping dialog, which starts with the
// columns remembered for the account when they fit the file, or else with a guess.
bool ReadLines(HWND owner, ImportSession& session)
{
    static const SystemCodePageConverter converter;
    ImportOptions options;
    options.m_Converter = &converter;
    options.m_DateFormat = SharedDate.m_DateFormat;
    if (session.m_Text.m_Format != STATEMENT_CSV) {
        ImportError error;
        if (!ReadStatement(session.m_Text, options, session.m_Statement, error)) {
            Tell(owner, error.m_Text);
            return false;
        }
        return ChooseOneStatement(owner, session.m_Statement);
    }
    ImportIdentityStore& store = session.m_Store;
    CsvMappingRequest request;
    request.m_Text = &session.m_Text;
    request.m_Options = options;
    request.m_Mapping = store.m_HasCsvMapping && CsvMappingFits(store.m_CsvMapping, session.m_Text)
                            ? store.m_CsvMapping
                            : GuessCsvMapping(session.m_Text, options.m_DateFormat);
    if (!RunCsvMappingDialog(owner, request))
        return false;
    session.m_Statement = std::move(request.m_Statement);
    // Kept with the identities when the import is saved.
    store.m_HasCsvMapping = true;
    store.m_CsvMapping = request.m_Mapping;
    return true;
}

// Everything up to the preview's OK; false when the user cancelled or has been told why
// the statement cannot be imported.
bool PrepareImport(HWND owner, ImportSession& session)
{
    std::string path;
    if (!ChooseStatementFile(owner, path))
        return false;
    if (!ReadStatementText(owner, path, session.m_Text))
        return false;
    if (!LoadIdentities(owner, session.m_Store))
        return false;
    if (!ReadLines(owner, session))
        return false;
    if (session.m_Statement.m_Lines.empty()) {
        Tell(owner, "The statement holds no transactions.");
        return false;
    }
    session.m_Plan = ProposeImport(session.m_Statement, g_AccountState.m_List, session.m_Store);
    return RunImportPreviewDialog(owner, session.m_Statement, session.m_Plan, session.m_Choices);
}

// The account file first, then the identities: an import is kept only when both are
// saved. When either fails the import is taken back, so the account never holds lines
// that a later import would not know, nor the identities lines the account lacks.
bool ApplyAndSave(HWND owner, ImportSession& session)
{
    AccountState& account = g_AccountState;
    ImportUndo undo;
    undo.Prepare(account.m_List, session.m_Choices);
    ImportOutcome outcome;
    bool applied = false;
    try {
        applied = ApplyImport(session.m_Statement, session.m_Choices, account.m_List, session.m_Store, outcome);
    } catch (const std::bad_alloc&) {
        undo.Undo(account.m_List);
    }
    if (!applied) {
        LogPrintf("ImportBankStatement: the choices could not be applied");
        Tell(owner, "The statement could not be imported.");
        return false;
    }
    if (!SaveAccountFile(nullptr)) {
        undo.Undo(account.m_List);
        // The account file was left as it was, which is what the list holds again.
        account.ClearSavePending();
        Tell(owner, "The statement was not imported. The account is as it was before.");
        return false;
    }
    std::string identityPath = ImportIdentityPathFor(account.m_CurrentPath);
    if (SaveImportIdentities(account.m_CurrentPath, session.m_Store).ok) {
        LogPrintf("ImportBankStatement: %i marked, %i added", outcome.m_Marked, outcome.m_Added);
        return true;
    }
    undo.Undo(account.m_List);
    std::string text =
        "Tillora could not save the list of imported lines, " + identityPath + ", so the statement was not imported.";
    if (SaveAccountFile(nullptr))
        text += " The account is as it was before.";
    Tell(owner, text);
    return false;
}

// The register after the account changed: balances, the top row, the rows, the focus
// and the scroll bar, as after opening it.
void ShowChangedAccount()
{
    AccountState& account = g_AccountState;
    account.ComputeBalances();
    account.ApplyTopRowRule();
    g_EditWindw.LoadRows(account.m_List.m_TopNode);
    g_EditWindw.FocusCell(LastFilledRow, DATE_FLD);
    UpdateScrollBar();
}

void RunImport(HWND mainWindow)
{
    ImportSession session;
    if (!PrepareImport(mainWindow, session)) {
        RefreshRegister(1);
        return;
    }
    // Undo starts again from the account as the import left it, whatever became of it.
    if (ImportChangesAccount(session.m_Choices) && !ApplyAndSave(mainWindow, session)) {
        g_AccountState.StartHistory();
        ShowChangedAccount();
        return;
    }
    g_AccountState.StartHistory();
    ShowChangedAccount();
    const Statement& statement = session.m_Statement;
    if (statement.m_HasLedgerBalance)
        BalanceAgainstStatement(mainWindow, static_cast<double>(statement.m_LedgerBalanceCents) / 100.0);
    RefreshRegister(1);
}

} // namespace

void ImportBankStatement(HWND mainWindow)
{
    if (!g_AccountState.m_IsOpen) {
        Tell(mainWindow, "There is no open account.");
        return;
    }
    try {
        RunImport(mainWindow);
    } catch (const std::bad_alloc&) {
        LogPrintf("ImportBankStatement: out of memory");
        Tell(mainWindow, "There is not enough memory to import this statement.");
        RefreshRegister(1);
    }
}
