/*
 * Takes the export from the check for an open account to the message box that ends it.
 * ExportAccountData gets a path and type from the dialog loop in ChooseExportFile, then
 * ExportAccountToFile encodes the account in memory and passes the bytes to the file writer. Both
 * read the account from the global g_AccountState, so an account must be open before either runs.
 */
#include "export/ExportCommand.h"

#include "diag/Log.h"
#include "export/ExportCommandRules.h"
#include "export/ExportFileName.h"
#include "export/ExportSaveAsDialog.h"
#include "storage/AcctInfoCreditCard.h"
#include "storage/SafeFile.h"
#include "text/SystemCodePage.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

const char EXPORT_CAPTION[] = "Export Account Data";

void Tell(HWND owner, const std::string& text)
{
    ShowMessageBox(owner, text.c_str(), EXPORT_CAPTION);
}

// Local time as yyyymmddhhmmss, for the OFX server time.
void ExportTime(char (&time)[15])
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The remainders hold the year to four digits and the other parts to two, so 14 digits and the
    // NUL fill the array exactly.
    std::snprintf(time, sizeof time, "%04u%02u%02u%02u%02u%02u", now.wYear % 10000u, now.wMonth % 100u, now.wDay % 100u,
                  now.wHour % 100u, now.wMinute % 100u, now.wSecond % 100u);
}

// Hands the encoded file to the writer a piece at a time, without a copy of the whole.
ByteSource SourceOf(const std::string& bytes)
{
    // The lambda owns its position but only refers to bytes, which must outlive it. Ten bytes read
    // with a capacity of 4 come as 4, 4, 2 and then 0, which marks the end.
    size_t done = 0;
    return [&bytes, done](unsigned char* buffer, size_t capacity) mutable {
        size_t count = std::min(capacity, bytes.size() - done);
        std::memcpy(buffer, bytes.data() + done, count);
        done += count;
        return count;
    };
}

// Asks until the user names a file that is not an account file, or gives up.
bool ChooseExportFile(HWND owner, const TextConverter& converter, ExportFileChoice& choice)
{
    const ACCOUNTDATA& header = g_AccountState.m_Header;
    choice.m_Type = EXPORT_CSV;
    choice.m_Path = ExportFileName(header.accountName, sizeof header.accountName, choice.m_Type, converter);
    std::string folder = DocumentsFolder();
    // choice keeps the refused path and type, so the next round opens the dialog with them.
    for (;;) {
        switch (AskForExportFile(owner, folder, choice)) {
        case EXPORT_CANCELLED: return false;
        case EXPORT_DIALOG_FAILED:
            Tell(owner, "The Save As dialog could not be shown, so nothing was exported.");
            return false;
        // This break leaves only the switch; the name still has to pass the account file test
        // below.
        case EXPORT_FILE_CHOSEN: break;
        }
        if (!IsAccountFileName(choice.m_Path))
            return true;
        Tell(owner, AccountFileRefusedMessage(choice.m_Path));
    }
}

} // namespace

void ExportAccountData(HWND owner)
{
    if (!g_AccountState.m_IsOpen) {
        Tell(owner, "There is no open account.");
        return;
    }
    SystemCodePageConverter converter;
    ExportFileChoice choice;
    if (ChooseExportFile(owner, converter, choice))
        ExportAccountToFile(owner, choice.m_Path, choice.m_Type, converter);
}

bool ExportAccountToFile(HWND owner, const std::string& path, ExportFileType type, const TextConverter& converter)
{
    char time[15];
    ExportTime(time);
    ExportResult result;
    // Starts as a failure, so running out of memory before the write ends takes the same path as a
    // failed write.
    FileWriteResult written = {false, 0};
    try {
        result = EncodeAccountExport(type, ExportInput{g_AccountState.m_Header, g_AccountState.m_List, converter, time,
                                                       g_AcctInfoTexts[ACCT_INFO_ACCOUNT_NUMBER]});
        written = WriteFileSafely(path, SourceOf(result.m_Bytes));
    } catch (const std::bad_alloc&) {
        LogPrintf("ExportAccountToFile: out of memory for %d transactions", g_AccountState.m_List.Count());
    }
    if (!written.ok) {
        LogPrintf("ExportAccountToFile: error %u\n%s", static_cast<unsigned>(written.error), path.c_str());
        Tell(owner, ExportFailedMessage(path));
        return false;
    }
    // An account with no dated transactions still gets a file, and the message then counts 0
    // transactions.
    Tell(owner, ExportDoneMessage(result.m_Exported, result.m_LeftOut, path));
    return true;
}
