// The program's folders and fixed paths, resolved in this process's user profile.
#include "app/DataFolders.h"
#include "gui/GuiDriver.h"
#include "storage/AccountPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(DataFolders, FirstResolutionCreatesTheFourFoldersAndBuildsThePaths)
{
    gui::ResetUserProfile();
    DataFolders folders;
    folders.ResolveFolders("Tillora");

    std::string documents = gui::DocumentsFolder();
    std::string appData = gui::AppDataFolder();
    EXPECT_EQ(folders.AppDataFolder(), appData);
    EXPECT_EQ(folders.AccountFolder(), documents + "\\VarnholtSoft\\Tillora\\");
    EXPECT_TRUE(gui::DirectoryExists(documents + "\\VarnholtSoft"));
    EXPECT_TRUE(gui::DirectoryExists(documents + "\\VarnholtSoft\\Tillora"));
    EXPECT_TRUE(gui::DirectoryExists(appData + "\\VarnholtSoft"));
    EXPECT_TRUE(gui::DirectoryExists(appData + "\\VarnholtSoft\\Tillora"));

    char paths[ACCOUNT_FILE_COUNT][PATH_BUFFER_SIZE];
    // The 'x' fill shows up leftovers: a builder that wrote just the text and one terminator would
    // leave 'x' behind it and fail the zero check further down.
    memset(paths, 'x', sizeof paths);
    for (int i = 0; i < ACCOUNT_FILE_COUNT; ++i)
        folders.MakeAccountFilePath(paths[i], AccountFileNames[i]);
    // Entry 0 of AccountFileNames yields the bare folder, so its path ends in the backslash;
    // entries 1 and 2 append a file name to that same prefix.
    EXPECT_EQ(std::string(paths[0]), documents + "\\VarnholtSoft\\Tillora\\");
    EXPECT_EQ(std::string(paths[1]), documents + "\\VarnholtSoft\\Tillora\\CHECK1.TLR");
    EXPECT_EQ(std::string(paths[2]), documents + "\\VarnholtSoft\\Tillora\\SAMPLE.TLR");
    // Starts at the terminator itself and runs to the end of the buffer. ASSERT stops at the first
    // bad byte.
    for (size_t i = strlen(paths[1]); i < PATH_BUFFER_SIZE; ++i)
        ASSERT_EQ(paths[1][i], '\0') << "the buffer is zero-filled after the text";

    char options[PATH_BUFFER_SIZE];
    folders.MakeSettingsFilePath(options, "Options.dta");
    EXPECT_EQ(std::string(options), appData + "\\VarnholtSoft\\Tillora\\Options.dta");
    gui::ResetUserProfile();
}

TEST(DataFolders, AFileInThePlaceOfAFolderIsLeftAsItIs)
{
    gui::ResetUserProfile();
    std::string blocker = gui::DocumentsFolder() + "\\VarnholtSoft";
    // A one-byte file takes the name the first folder needs, so neither that folder nor the one
    // below it can be created.
    ASSERT_TRUE(gui::WriteFileBytes(blocker, {'x'}));
    DataFolders folders;
    folders.ResolveFolders("Tillora");
    EXPECT_TRUE(gui::FileExists(blocker));
    EXPECT_FALSE(gui::DirectoryExists(blocker + "\\Tillora"));
    // The account path is still built although its folder does not exist, and the application data
    // folders are created regardless.
    EXPECT_EQ(folders.AccountFolder(), blocker + "\\Tillora\\");
    EXPECT_TRUE(gui::DirectoryExists(gui::AppDataFolder() + "\\VarnholtSoft\\Tillora"));
    gui::ResetUserProfile();
}

} // namespace
