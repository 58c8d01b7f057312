#include "accounts/AccountList.h"

#include "diag/Log.h"
#include "register/AccountFile.h"
#include "storage/AccountFileCodec.h"
#include "storage/AccountFolderRules.h"
#include "storage/AccountPaths.h"
#include "storage/SafeFile.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Copies at most size - 1 bytes of a text that need not be terminated, zero-filling the rest.
void CopyText(char* destination, size_t size, const char* source, size_t sourceSize)
{
    std::memset(destination, 0, size);
    size_t length = strnlen(source, sourceSize);
    std::memcpy(destination, source, length < size ? length : size - 1);
}

// A ".TLR" file of the account folder with its first 128 bytes, when they could be read.
struct ScannedFile {
    AccountFolderEntry m_Entry;
    std::vector<unsigned char> m_Start;
};

ScannedFile ScanFile(const std::string& folder, const std::string& name)
{
    ScannedFile scanned = {{name, OTHER_FILE}, {}};
    FileReadResult read = ReadFileStart(folder + name, RECORD_SIZE, scanned.m_Start);
    if (read.Ok())
        scanned.m_Entry.m_Kind =
            StartsLikeAccountFile(scanned.m_Start.data(), scanned.m_Start.size()) ? ACCOUNT_FILE : OTHER_FILE;
    else if (read.status != FILE_READ_MISSING)
        scanned.m_Entry.m_Kind = UNREADABLE_FILE;
    return scanned;
}

// The ".TLR" files of the account folder with what their first bytes say.
std::vector<ScannedFile> ScanAccountFolder()
{
    std::vector<ScannedFile> files;
    std::string folder = AccountFilePaths[0];
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do {
        std::string name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !HasAccountExtension(name))
            continue;
        files.push_back(ScanFile(folder, name));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
}

std::vector<std::string> ListedNames(const std::vector<ScannedFile>& files)
{
    std::vector<AccountFolderEntry> entries;
    for (const ScannedFile& file : files)
        entries.push_back(file.m_Entry);
    return ListedAccountFiles(entries);
}

// Makes the list entry of one listed file from its header; false (after its message, when
// the file could not be read) when there is none.
bool MakeListEntry(const ScannedFile& file, AccountListEntry& entry)
{
    const std::string& fileName = file.m_Entry.m_FileName;
    std::string path = std::string(AccountFilePaths[0]) + fileName;
    if (path.size() >= PATH_BUFFER_SIZE || fileName.size() >= ACCOUNT_FILE_NAME_SIZE)
        return false;
    if (file.m_Entry.m_Kind != ACCOUNT_FILE) {
        ShowUnableToOpenMessage(path.c_str());
        return false;
    }
    if (file.m_Start.size() < RECORD_SIZE)
        return false;
    ACCOUNTDATA header = {};
    std::memcpy(&header, file.m_Start.data(), RECORD_SIZE);
    CopyText(entry.m_Name, sizeof entry.m_Name, header.accountName, sizeof header.accountName);
    CopyText(entry.m_Path, sizeof entry.m_Path, path.c_str(), path.size());
    CopyText(entry.m_FileName, sizeof entry.m_FileName, fileName.c_str(), fileName.size());
    return true;
}

} // namespace

void AccountList::Build()
{
    m_Entries.clear();
    m_Selection = 1;
    std::vector<ScannedFile> files = ScanAccountFolder();
    for (const std::string& fileName : ListedNames(files)) {
        for (const ScannedFile& file : files) {
            AccountListEntry entry;
            if (file.m_Entry.m_FileName == fileName && MakeListEntry(file, entry))
                m_Entries.push_back(entry);
        }
    }
}

int CountAccounts()
{
    return static_cast<int>(ListedNames(ScanAccountFolder()).size());
}
