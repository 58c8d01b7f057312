/*
 * Finds the user's documents and application-data folders, creates the program's subfolders there
 * and builds file paths from them. ResolveFolders has to run first, since the path methods only
 * append a file name to the folders it stored.
 */
#include "app/DataFolders.h"

#include "diag/Log.h"
#include "storage/AccountPaths.h"

#include <windows.h>
#include <shlobj.h>

namespace {

std::string LookUpShellFolder(int csidl)
{
    std::string folder;
    LPITEMIDLIST items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &items)) || !items)
        return folder;
    char path[PATH_BUFFER_SIZE] = {};
    if (SHGetPathFromIDListA(items, path))
        folder = path;
    // The subfolder names start with a backslash, so trailing ones are removed here: "D:\" becomes
    // "D:" and the joined path has a single separator.
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    IMalloc* shellMalloc = nullptr;
    if (SUCCEEDED(SHGetMalloc(&shellMalloc)) && shellMalloc) {
        // The item list was allocated by the shell and has to be freed with the shell's allocator,
        // even when no path could be obtained from it.
        shellMalloc->Free(items);
        shellMalloc->Release();
    }
    return folder;
}

bool IsExistingDirectory(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so the directory bit alone would make a missing
    // path look like a folder. A plain file of that name also gives false.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Creates the application-data folder first, then the documents one.
void CreateMissingFolders(const std::string& appDataPath, const std::string& documentsPath)
{
    bool appDataExists = IsExistingDirectory(appDataPath);
    bool documentsExists = IsExistingDirectory(documentsPath);
    if (!appDataExists)
        CreateDirectoryA(appDataPath.c_str(), nullptr);
    if (!documentsExists)
        CreateDirectoryA(documentsPath.c_str(), nullptr);
}

void MakeFolderPath(char* destination, const std::string& folder, const char* fileName)
{
    // A path that does not fit is reported in the log, not to the caller.
    if (!MakePathText(destination, PATH_BUFFER_SIZE, folder.c_str(), fileName))
        LogPrintf("The path of %s in its data folder is too long", fileName);
}

} // namespace

void DataFolders::ResolveFolders(const char* productName)
{
    m_ProductFolder = std::string("\\") + productName;
    m_DocumentsFolder = LookUpShellFolder(CSIDL_PERSONAL);
    m_AppDataFolder = LookUpShellFolder(CSIDL_APPDATA);

    // The outer folders come first because CreateDirectoryA makes only the last part of a path and
    // fails when its parent is missing.
    CreateMissingFolders(m_AppDataFolder + m_MakerFolder, m_DocumentsFolder + m_MakerFolder);
    CreateMissingFolders(m_AppDataFolder + m_MakerFolder + m_ProductFolder,
                         m_DocumentsFolder + m_MakerFolder + m_ProductFolder);

    m_AccountFolder = m_DocumentsFolder + m_MakerFolder + m_ProductFolder + m_Separator;
    m_SettingsFolder = m_AppDataFolder + m_MakerFolder + m_ProductFolder + m_Separator;
}

void DataFolders::MakeAccountFilePath(char* destination, const char* fileName) const
{
    MakeFolderPath(destination, m_AccountFolder, fileName);
}

void DataFolders::MakeSettingsFilePath(char* destination, const char* fileName) const
{
    MakeFolderPath(destination, m_SettingsFolder, fileName);
}
