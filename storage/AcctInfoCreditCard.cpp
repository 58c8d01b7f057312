#include "storage/AcctInfoCreditCard.h"

#include "diag/Log.h"
#include "storage/Serializer.h"
#include "storage/StorageExceptions.h"

void AcctInfoCreditCard::Save(const std::string& accountPath)
{
    m_InfoPath = InfoFilePath(accountPath);
    try {
        Serializer out(m_InfoPath);
        Serialize(out);
        out.Commit();
    } catch (...) {
        // A lost write of the information file is not worth stopping the account's save for.
    }
}

void AcctInfoCreditCard::LoadSaved(const std::string& accountPath)
{
    m_InfoPath = InfoFilePath(accountPath);
    for (std::string& text : g_AcctInfoTexts)
        text.clear();
    try {
        DeSerializer in(m_InfoPath);
        DeSerialize(in);
        return;
    } catch (const ExceptionBase& exception) {
        LogPrintf("Initialization::LoadSaved ExceptionBase Exception caught");
        LogReportSink sink;
        exception.Report(sink);
    } catch (...) {
        // Repaired below like every other damage.
    }
    Save(accountPath);
}
