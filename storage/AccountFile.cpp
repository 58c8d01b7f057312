#include "storage/AccountFile.h"

#include "app/AppGlobals.h"
#include "diag/Log.h"
#include "register/RegisterAccess.h"
#include "storage/AccountFileCodec.h"
#include "storage/AcctInfoCreditCard.h"
#include "storage/DataFile.h"
#include "storage/FileOps.h"
#include "transactions/AccountState.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

enum ReadResult {
    READ_ACCOUNT,
    READ_NOT_ACCOUNT,
    READ_FAILED,
};

// Reads the open file through one buffer of at most a transfer chunk: the first piece
// holds the header, every piece holds whole records (the chunk is a multiple of 128).
ReadResult ReadOpenAccountFile(ACCOUNTDATA& header, TransactionList& list)
{
    uint64_t size = 0;
    if (!g_DataFile.GetFileSize(&size))
        return READ_FAILED;
    std::vector<unsigned char> buffer(static_cast<size_t>(std::min<uint64_t>(size, DataFile::ms_TransferChunk)));
    size_t got = 0;
    if (!g_DataFile.ReadBytes(buffer.data(), buffer.size(), &got))
        return READ_FAILED;
    if (!DecodeAccountFile(buffer.data(), got, header, list))
        return READ_NOT_ACCOUNT;
    for (uint64_t done = got; got == buffer.size() && done < size; done += got) {
        size_t wanted = static_cast<size_t>(std::min<uint64_t>(size - done, buffer.size()));
        if (!g_DataFile.ReadBytes(buffer.data(), wanted, &got)) {
            list.Clear();
            return READ_FAILED;
        }
        AppendAccountRecords(buffer.data(), got, list);
    }
    return READ_ACCOUNT;
}

// Writes the header and the records in pieces of at most a transfer chunk.
bool WriteOpenAccountFile(const ACCOUNTDATA& header, TransactionList& list)
{
    size_t total = RECORD_SIZE * (1 + static_cast<size_t>(list.Count()));
    std::vector<unsigned char> buffer(std::min(total, DataFile::ms_TransferChunk));
    std::memcpy(buffer.data(), &header, RECORD_SIZE);
    list.m_SaveCursor = list.m_Head;
    size_t filled = RECORD_SIZE + EncodeAccountRecords(list, buffer.data() + RECORD_SIZE, buffer.size() - RECORD_SIZE);
    while (filled > 0) {
        if (!g_DataFile.WriteBuffer(buffer.data(), filled))
            return false;
        filled = EncodeAccountRecords(list, buffer.data(), buffer.size());
    }
    return true;
}

void RemoveFile(FileOps& ops, const char* path)
{
    ops.SetAttributes(path, FILE_ATTRIBUTE_NORMAL);
    ops.Delete(path);
}

// Writes the whole file beside the account file, flushes it to the disk and only then
// puts it in the account file's place, so the account file is always either the old
// one or the new one. Shows the failure message once when anything goes wrong.
bool WriteAccountFile(const char* path, const ACCOUNTDATA& header, TransactionList& list)
{
    if (!DataFile::PathFits(path)) {
        LogPrintf("SaveAccountFile: path longer than %i characters\n%s",
                  static_cast<int>(DATAFILE_MAX_PATH_LENGTH), path);
        ShowUnableToOpenMessage(path);
        return false;
    }
    FileOps& ops = CurrentFileOps();
    std::string temporary = TemporaryPathFor(path, DATAFILE_MAX_PATH_LENGTH);
    // Left behind by a save that was cut short.
    RemoveFile(ops, temporary.c_str());

    g_DataFile.OpenFileForWriting(temporary.c_str());
    if (!g_DataFile.IsOpen())
        return false;
    bool written = false;
    try {
        written = WriteOpenAccountFile(header, list) && g_DataFile.FlushFile();
    } catch (const std::bad_alloc&) {
        LogPrintf("SaveAccountFile: out of memory");
    }
    bool closed = g_DataFile.CloseFile();
    if (written && closed) {
        // A read-only account file is replaced too; a new account has no file yet.
        ops.SetAttributes(path, FILE_ATTRIBUTE_NORMAL);
        if (ops.Replace(temporary.c_str(), path))
            return true;
        LogPrintf("SaveAccountFile: MoveFileEx: error %i\n%s", static_cast<int>(GetLastError()), path);
    }
    RemoveFile(ops, temporary.c_str());
    ShowSaveFailedMessage();
    return false;
}

// The account-information record that belongs to the account path is written beside the
// account file after every save attempt.
void SaveAccountInformation(const char* path)
{
    AcctInfoCreditCard().Save(path);
}

} // namespace

bool LoadAccountFile(const char* path)
{
    AccountState& account = g_AccountState;
    if (!g_DataFile.OpenFileForReading(path))
        return false;
    ReadResult result = READ_FAILED;
    try {
        result = ReadOpenAccountFile(account.m_Header, account.m_List);
    } catch (const std::bad_alloc&) {
        LogPrintf("LoadAccountFile: out of memory after %i transactions", account.m_List.Count());
        account.m_List.Clear();
    }
    g_DataFile.CloseFile();
    switch (result) {
    case READ_ACCOUNT:
        return true;
    case READ_NOT_ACCOUNT:
        ShowMessageBox(g_hWnd, "This is not a Tillora file or the file has been damaged.", "File Type Error");
        return false;
    case READ_FAILED:
        ShowUnableToOpenMessage(path);
        return false;
    }
    return false;
}

void SaveAccountFile()
{
    AccountState& account = g_AccountState;
    account.m_List.MoveEditedIntoPlace(FocusedRowNode(), account.m_TopRowIndex, account.m_ViewMode);
    account.m_Dirty = false;
    if (!account.m_IsOpen) {
        ShowMessageBox(g_hWnd, "There is no open account to save.", "File Error");
        return;
    }
    WriteAccountFile(account.m_CurrentPath, account.m_Header, account.m_List);
    SaveAccountInformation(account.m_CurrentPath);
}
