/*
 * Keeps an account's information texts in memory and in a companion file beside the account.
 * Loading sets a session state that decides whether later saves may write, so LoadSaved has to run
 * for an account before its texts are stored. The companion's name may belong to a real account
 * file, so its first byte is checked before anything is written or deleted. A file that cannot be
 * read, or whose damaged bytes cannot be kept, is left untouched.
 */
#include "storage/AcctInfoCreditCard.h"

#include "diag/Log.h"
#include "storage/AccountFileCodec.h"
#include "storage/FileOps.h"
#include "storage/SafeFile.h"
#include "storage/StorageExceptions.h"

#include <vector>

// Save writes only in the state ACCT_INFO_STORED; the other states keep it away from the file
// until the next LoadSaved.
AcctInfoState g_AcctInfoState = ACCT_INFO_STORED;
// True while texts meant for the file have not reached it; a failed save leaves it set.
bool g_AcctInfoSavePending = false;

namespace {

void ClearTexts()
{
    for (std::string& text : g_AcctInfoTexts)
        text.clear();
}

void ReportCaught(const ExceptionBase& exception)
{
    LogPrintf("Initialization::LoadSaved ExceptionBase Exception caught");
    LogReportSink sink;
    exception.Report(sink);
}

enum InfoNameUse {
    INFO_NAME_FREE,         // no file, or one that is no account file
    INFO_NAME_ACCOUNT,      // an account file has the name
    INFO_NAME_UNKNOWN,      // the file there cannot be read
};

InfoNameUse UseOfInfoName(const std::string& infoPath)
{
    // One byte is enough to find the marker. An empty file yields no byte and so counts as free.
    std::vector<unsigned char> first;
    FileReadResult read = ReadFileStart(infoPath, 1, first);
    if (read.status == FILE_READ_MISSING)
        return INFO_NAME_FREE;
    if (!read.Ok())
        return INFO_NAME_UNKNOWN;
    return StartsLikeAccountFile(first.data(), first.size()) ? INFO_NAME_ACCOUNT : INFO_NAME_FREE;
}

} // namespace

void DeleteAcctInfoFile(const std::string& accountPath)
{
    std::string infoPath = InfoFilePath(accountPath);
    // A file that cannot be read is spared too, since it may be an account. The length test comes
    // first, so a path that is too long is never opened.
    if (!PathFitsFileLayer(infoPath) || UseOfInfoName(infoPath) != INFO_NAME_FREE) {
        LogPrintf("DeleteAcctInfoFile: %s is not deleted", infoPath.c_str());
        return;
    }
    FileOps& ops = CurrentFileOps();
    ops.SetNormalAttributes(infoPath.c_str());
    uint32_t error = ops.Delete(infoPath.c_str());
    // A file that is already gone is the wanted outcome, so it is not logged.
    if (error != FILE_ERROR_NONE && error != FILE_ERROR_NOT_FOUND)
        LogPrintf("DeleteAcctInfoFile: DeleteFile: error %i\n%s", static_cast<int>(error), infoPath.c_str());
}

AcctInfoSaveResult StoreAcctInfoTexts(const std::string& accountPath, const std::string (&texts)[ACCT_INFO_TEXT_COUNT])
{
    // Memory takes the texts before the file does, so a failed save does not lose them.
    for (int i = 0; i < ACCT_INFO_TEXT_COUNT; ++i)
        g_AcctInfoTexts[i] = texts[i];
    // In the other states Save refuses to write, so a pending mark could never be cleared.
    g_AcctInfoSavePending = g_AcctInfoState == ACCT_INFO_STORED;
    return AcctInfoCreditCard().Save(accountPath);
}

AcctInfoSaveResult AcctInfoCreditCard::Save(const std::string& accountPath)
{
    m_InfoPath = InfoFilePath(accountPath);
    if (g_AcctInfoState != ACCT_INFO_STORED) {
        LogPrintf("AcctInfoCreditCard::Save: %s is not written in this session", m_InfoPath.c_str());
        return ACCT_INFO_NOT_WRITTEN;
    }
    if (!PathFitsFileLayer(m_InfoPath)) {
        LogPrintf("AcctInfoCreditCard::Save: %s is too long", m_InfoPath.c_str());
        return ACCT_INFO_SAVE_FAILED;
    }
    InfoNameUse use = UseOfInfoName(m_InfoPath);
    if (use == INFO_NAME_ACCOUNT) {
        LogPrintf("AcctInfoCreditCard::Save: %s is an account file; the information stays in memory",
                  m_InfoPath.c_str());
        // The name stays taken by the account, so the state changes and later saves stop at the
        // first test.
        g_AcctInfoState = ACCT_INFO_MEMORY_ONLY;
        g_AcctInfoSavePending = false;
        return ACCT_INFO_NOT_WRITTEN;
    }
    // Here the state and the pending mark stay as they are, so a later save can try again once the
    // file can be read.
    if (use == INFO_NAME_UNKNOWN) {
        LogPrintf("AcctInfoCreditCard::Save: %s cannot be read and is left as it is", m_InfoPath.c_str());
        return ACCT_INFO_SAVE_FAILED;
    }
    // The texts are encoded completely in memory first, so an exception leaves the file on disk
    // unchanged.
    ByteSerializer out;
    try {
        Serialize(out);
    } catch (...) {
        LogPrintf("AcctInfoCreditCard::Save: the texts could not be encoded");
        return ACCT_INFO_SAVE_FAILED;
    }
    FileWriteResult written = WriteFileSafely(m_InfoPath, out.Bytes());
    if (!written.ok) {
        LogPrintf("AcctInfoCreditCard::Save: error %i\n%s", static_cast<int>(written.error), m_InfoPath.c_str());
        return ACCT_INFO_SAVE_FAILED;
    }
    g_AcctInfoSavePending = false;
    return ACCT_INFO_SAVED;
}

void AcctInfoCreditCard::LoadSaved(const std::string& accountPath)
{
    m_InfoPath = InfoFilePath(accountPath);
    // The texts are global, so those of the account opened before would otherwise carry over into
    // this one.
    ClearTexts();
    // This must be set before the calls to Save below, which would otherwise refuse because of the
    // last account's state.
    g_AcctInfoState = ACCT_INFO_STORED;
    g_AcctInfoSavePending = false;
    if (!PathFitsFileLayer(m_InfoPath)) {
        LogPrintf("AcctInfoCreditCard::LoadSaved: %s is too long; the information stays in memory", m_InfoPath.c_str());
        g_AcctInfoState = ACCT_INFO_MEMORY_ONLY;
        return;
    }
    std::vector<unsigned char> bytes;
    FileReadResult read = ReadWholeFile(m_InfoPath, ACCT_INFO_FILE_MAX_SIZE, bytes);
    // A missing file is normal for a new account: it is logged, and Save then creates one from the
    // texts just cleared.
    if (read.status == FILE_READ_MISSING) {
        ReportCaught(ExceptionsDeSerializer(DESERIALIZER_FILE_NOT_FOUND));
        Save(accountPath);
        return;
    }
    if (!read.Ok()) {
        LogPrintf("AcctInfoCreditCard::LoadSaved: %s could not be read", m_InfoPath.c_str());
        // This state keeps a later Save from replacing a file whose contents were never seen.
        g_AcctInfoState = ACCT_INFO_UNREADABLE;
        return;
    }
    if (StartsLikeAccountFile(bytes.data(), bytes.size())) {
        LogPrintf("AcctInfoCreditCard::LoadSaved: %s is an account file; the information stays in memory",
                  m_InfoPath.c_str());
        g_AcctInfoState = ACCT_INFO_MEMORY_ONLY;
        return;
    }
    try {
        ByteDeSerializer in(bytes.data(), bytes.size());
        DeSerialize(in);
        return;
    } catch (const ExceptionBase& exception) {
        ReportCaught(exception);
    } catch (...) {
        LogPrintf("The information file %s could not be read: unexpected exception", m_InfoPath.c_str());
    }
    // Reached only when decoding threw. The bytes are put aside before Save replaces the file, as
    // they would otherwise be lost.
    std::string kept;
    FileWriteResult keep = KeepDamagedCopy(m_InfoPath, bytes, kept);
    if (!keep.ok) {
        LogPrintf("AcctInfoCreditCard::LoadSaved: the damaged %s could not be kept, error %i", m_InfoPath.c_str(),
                  static_cast<int>(keep.error));
        // DeSerialize may have filled some texts before it threw. They are dropped, and the state
        // keeps Save off the damaged file, which is still the only copy.
        ClearTexts();
        g_AcctInfoState = ACCT_INFO_UNREADABLE;
        return;
    }
    Save(accountPath);
}
