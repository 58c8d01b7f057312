/*
 * Reads the settings at start-up, holds them in one shared record and writes them back when asked.
 * LoadOptions takes over the file's record, falls back to the defaults, or reports a read error
 * and leaves the record as it was. On the way it settles m_Writable, which SaveOptions obeys, so a
 * load that must not touch the file also blocks the later saves. During the run the current date
 * format is the one in SharedDate, and each save copies it back into the record.
 */
#include "options/OptionsInit.h"

#include "dates/DateValue.h"
#include "diag/Log.h"
#include "storage/SafeFile.h"

#include <cstring>
#include <string>
#include <vector>

OPTIONS_INIT g_Options;

OPTIONS_INIT::OPTIONS_INIT()
{
    SetDefaultOptions(m_Record, DATE_FORMAT_MDY);
}

OptionsLoadResult OPTIONS_INIT::LoadOptions(const char* optionsPath, const char* accountFolder)
{
    std::memset(m_Path, 0, sizeof m_Path);
    size_t length = strnlen(optionsPath, sizeof m_Path);
    if (length < sizeof m_Path)
        std::memcpy(m_Path, optionsPath, length);
    m_Writable = true;

    std::vector<unsigned char> bytes;
    // A path the file layer does not take keeps this status, so it passes both checks below and
    // ends in the defaults, which stay in memory because m_Writable is false.
    FileReadResult read = FileReadResult{FILE_READ_MISSING, 0};
    if (PathFitsFileLayer(m_Path)) {
        read = ReadWholeFile(m_Path, OPTIONS_FILE_MAX_SIZE, bytes);
    } else {
        LogPrintf("OPTIONS_INIT::LoadOptions: path too long");
        m_Writable = false;
    }
    if (read.status != FILE_READ_OK && read.status != FILE_READ_MISSING) {
        LogPrintf("OPTIONS_INIT::LoadOptions: the settings file could not be read, status %i, error %i",
                  static_cast<int>(read.status), static_cast<int>(read.error));
        m_Writable = false;
        return OPTIONS_UNREADABLE;
    }
    if (read.Ok()) {
        // Decoding works in a local because a rejected record may already be partly unscrambled;
        // m_Record changes only once the whole record is accepted.
        OptionsRecord record;
        if (DecodeOptionsRecord(bytes.data(), bytes.size(), record)) {
            m_Record = record;
            LogPrintf("OPTIONS_INIT::LoadOptions: Most Recent: %s", m_Record.mostRecent);
            SharedDate.SetFormat(m_Record.dateFormat);
            MoveIntoAccountFolder(m_Record.mostRecent, accountFolder);
            return OPTIONS_LOADED;
        }
        std::string kept;
        FileWriteResult keep = KeepDamagedCopy(m_Path, bytes, kept);
        if (keep.ok) {
            LogPrintf("OPTIONS_INIT::LoadOptions: the damaged settings file was kept as %s", kept.c_str());
        } else {
            LogPrintf("OPTIONS_INIT::LoadOptions: the damaged settings file could not be kept, error %i",
                      static_cast<int>(keep.error));
            // With no copy kept, writing the defaults would destroy the damaged bytes.
            m_Writable = false;
        }
    }
    SharedDate.SetFormat(DATE_FORMAT_MDY);
    SetDefaultOptions(m_Record, SharedDate.m_DateFormat);
    if (m_Writable && !SaveOptions())
        LogPrintf("OPTIONS_INIT::LoadOptions: the defaults could not be written");
    return OPTIONS_DEFAULTS;
}

bool OPTIONS_INIT::SaveOnExit(const char* openAccountPath)
{
    // A SaveOptions call earlier in the run still writes the startShowState the run began with;
    // this step makes the current state the one for the next start.
    m_Record.startShowState = m_Record.showState;
    RememberCurrentAccount(m_Record.mostRecent, openAccountPath);
    return SaveOptions();
}

bool OPTIONS_INIT::SaveOptions()
{
    m_Record.marker = OPTIONS_MARKER;
    m_Record.dateFormat = SharedDate.m_DateFormat;
    if (!m_Writable) {
        LogPrintf("OPTIONS_INIT::SaveOptions: the settings file is left as it was in this run");
        return false;
    }
    unsigned char record[OPTIONS_RECORD_SIZE];
    EncodeOptionsRecord(m_Record, record);
    FileWriteResult written = WriteFileSafely(m_Path, std::vector<unsigned char>(record, record + sizeof record));
    if (!written.ok)
        LogPrintf("OPTIONS_INIT::SaveOptions: error %i", static_cast<int>(written.error));
    return written.ok;
}

void OPTIONS_INIT::SetShowState(int sizeKind)
{
    // Kind 1, minimised in WM_SIZE, matches neither branch, so a window closed while minimised
    // keeps its last normal or maximised state.
    if (sizeKind == SIZE_KIND_MAXIMIZED)
        m_Record.showState = SHOW_STATE_MAXIMIZED;
    else if (sizeKind == SIZE_KIND_RESTORED)
        m_Record.showState = SHOW_STATE_NORMAL;
}
