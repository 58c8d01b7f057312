// The two folders in which the program keeps its files: accounts under the user's
// documents folder, settings under the application-data folder. Used only at start-up.
#pragma once

#include <string>

class DataFolders {
public:
    // Looks up the user's documents and application-data folders, creates the maker and
    // product folders below each where missing, and builds the account and settings
    // folders, each ending with a backslash. A folder that cannot be looked up is empty.
    void ResolveFolders(const char* productName);

    // Zero-fills the destination, a path buffer, and puts the folder followed by fileName in it.
    void MakeAccountFilePath(char* destination, const char* fileName) const;
    void MakeSettingsFilePath(char* destination, const char* fileName) const;

    const std::string& AppDataFolder() const { return m_AppDataFolder; }
    const std::string& AccountFolder() const { return m_AccountFolder; }

private:
    const char* const m_MakerFolder = "\\VarnholtSoft";
    const char* const m_Separator = "\\";
    std::string m_ProductFolder;
    std::string m_DocumentsFolder;
    std::string m_AppDataFolder;
    std::string m_AccountFolder;
    std::string m_SettingsFolder;
};
