/*
 * Checks which files belong to an account and that deleting the account removes those and no
 * others. Each deleting test fills a folder in memory with two accounts of three files each, so
 * that a file taken from the neighbour would show.
 */
#include "storage/AccountCompanions.h"

#include "support/MemoryFileOps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

const char ACCOUNT[] = "C:\\Tillora\\CHECK2.TLR";
const char OTHER_ACCOUNT[] = "C:\\Tillora\\CHECK1.TLR";

// Two accounts, each with its information file and its identity file.
void FillFolder(MemoryFileOps& files)
{
    for (std::string account : {ACCOUNT, OTHER_ACCOUNT}) {
        files.m_Files[account] = MemoryFileOps::Bytes(256, 0xFE);
        for (const AccountCompanion& companion : AccountCompanions(account))
            files.m_Files[companion.m_Path] = MemoryFileOps::Bytes{8, 0, 0, 0, 'P'};
    }
}

TEST(AccountCompanionsTest, AnAccountIsItsFileWithItsInformationAndIdentityFiles)
{
    std::vector<AccountCompanion> companions = AccountCompanions(ACCOUNT);
    ASSERT_EQ(2u, companions.size());
    EXPECT_EQ(INFO_COMPANION, companions[0].m_Kind);
    EXPECT_EQ("C:\\Tillora\\CHECK2I.TLR", companions[0].m_Path);
    EXPECT_EQ(IDENTITY_COMPANION, companions[1].m_Kind);
    EXPECT_EQ("C:\\Tillora\\CHECK2.TLM", companions[1].m_Path);
}

TEST(AccountCompanionsTest, DeletingTakesTheAccountAndItsCompanionsAndNothingElse)
{
    MemoryFileOps files;
    FillFolder(files);
    // Read-only files, both the account and one companion, must not stop the deletion.
    files.m_ReadOnly.insert(ACCOUNT);
    files.m_ReadOnly.insert("C:\\Tillora\\CHECK2.TLM");
    EXPECT_EQ(FILE_ERROR_NONE, DeleteAccountFiles(ACCOUNT));
    EXPECT_EQ((Names{"C:\\Tillora\\CHECK1.TLM", "C:\\Tillora\\CHECK1.TLR", "C:\\Tillora\\CHECK1I.TLR"}), files.Names());
}

TEST(AccountCompanionsTest, AnAccountFileThatStaysKeepsItsCompanions)
{
    MemoryFileOps files;
    FillFolder(files);
    // The account file cannot be deleted while it is held, and its companions must then stay too,
    // or an account would remain without its information and identity.
    files.m_Holds[ACCOUNT] = MemoryFileOps::HOLD_EXCLUSIVE;
    EXPECT_EQ(FILE_ERROR_SHARING_VIOLATION, DeleteAccountFiles(ACCOUNT));
    // Two accounts of three files each: nothing has gone.
    EXPECT_EQ(6u, files.Names().size());
}

} // namespace
