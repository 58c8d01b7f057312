#include "options/OptionsInit.h"

#include "dates/DateValue.h"
#include "diag/Log.h"
#include "options/DataFiles.h"
#include "transactions/AccountState.h"

#include <cstring>

OPTIONS_INIT g_Options;

OPTIONS_INIT::OPTIONS_INIT()
{
    SetDefaultOptions(m_Record, DATE_FORMAT_MDY);
}

void OPTIONS_INIT::LoadOptions(const char* optionsPath, const char* accountFolder)
{
    std::memset(m_Path, 0, sizeof m_Path);
    size_t length = strnlen(optionsPath, sizeof m_Path);
    if (length < sizeof m_Path)
        std::memcpy(m_Path, optionsPath, length);
    else
        LogPrintf("OPTIONS_INIT::LoadOptions: path too long");
    {
        DATAFILEINPUT input(m_Path);
        unsigned char bytes[OPTIONS_RECORD_SIZE];
        uint32_t read = input.Read(bytes, sizeof bytes);
        OptionsRecord record;
        if (read != 0 && DecodeOptionsRecord(bytes, read, record)) {
            m_Record = record;
            LogPrintf("OPTIONS_INIT::LoadOptions: Most Recent: %s", m_Record.mostRecent);
            SharedDate.SetFormat(m_Record.dateFormat);
            MoveIntoAccountFolder(m_Record.mostRecent, accountFolder);
            return;
        }
    }
    SharedDate.SetFormat(DATE_FORMAT_MDY);
    SetDefaultOptions(m_Record, SharedDate.m_DateFormat);
    SaveOptions();
}

void OPTIONS_INIT::SaveOnExit()
{
    m_Record.startShowState = m_Record.showState;
    RememberCurrentAccount(m_Record.mostRecent, g_AccountState.m_CurrentPath);
    SaveOptions();
}

void OPTIONS_INIT::SaveOptions()
{
    m_Record.marker = OPTIONS_MARKER;
    m_Record.dateFormat = SharedDate.m_DateFormat;
    unsigned char bytes[OPTIONS_RECORD_SIZE];
    EncodeOptionsRecord(m_Record, bytes);
    DATAFILEOUTPUT output(m_Path);
    if (output.Write(bytes, sizeof bytes))
        output.Commit();
}

void OPTIONS_INIT::SetShowState(int sizeKind)
{
    if (sizeKind == SIZE_KIND_MAXIMIZED)
        m_Record.showState = SHOW_STATE_MAXIMIZED;
    else if (sizeKind == SIZE_KIND_RESTORED)
        m_Record.showState = SHOW_STATE_NORMAL;
}
