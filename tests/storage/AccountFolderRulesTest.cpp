/*
 * Checks how account files are picked from a folder, ordered, named and compared. A folder's
 * contents are passed in as literal entries and the taken names as a callback, so the tests need
 * no real folder. An entry pairs a file name with what was found out about its content, and the
 * listing tests show that both decide whether it is offered. An account and its information file,
 * whose name has one letter more, are treated as a pair by the listing, by the path length limit
 * and by the choice of a new name.
 */
#include "storage/AccountFolderRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(AccountFolderRulesTest, ListsCheck1ThenSampleThenTheOthersByName)
{
    // The mixed case makes the sort rule visible: ordering by byte value would put CHECK2.TLR
    // before beta.TLR, while the expected order ignores case.
    std::vector<AccountFolderEntry> folder = {
        {"zeta.TLR", ACCOUNT_FILE},   {"SAMPLE.TLR", ACCOUNT_FILE}, {"Alpha.tlr", ACCOUNT_FILE},
        {"CHECK2.TLR", ACCOUNT_FILE}, {"CHECK1.TLR", ACCOUNT_FILE}, {"beta.TLR", ACCOUNT_FILE},
    };
    EXPECT_EQ(ListedAccountFiles(folder),
              (Names{"CHECK1.TLR", "SAMPLE.TLR", "Alpha.tlr", "beta.TLR", "CHECK2.TLR", "zeta.TLR"}));
}

TEST(AccountFolderRulesTest, TheFixedNamesComeFirstWhateverTheirCase)
{
    std::vector<AccountFolderEntry> folder = {
        {"a.TLR", ACCOUNT_FILE}, {"sample.tlr", ACCOUNT_FILE}, {"check1.tlr", ACCOUNT_FILE}};
    // Names come back in the case they have in the folder, not in that of the fixed names.
    EXPECT_EQ(ListedAccountFiles(folder), (Names{"check1.tlr", "sample.tlr", "a.TLR"}));
}

TEST(AccountFolderRulesTest, OnlyAccountsAndUnreadableTlrFilesAreListed)
{
    struct Case {
        AccountFolderEntry entry;
        bool listed;
    };
    const Case cases[] = {
        {{"HOME.TLR", ACCOUNT_FILE}, true},
        {{"LOCKED.TLR", UNREADABLE_FILE}, true},        // cannot be told apart from an account
        {{"NOTES.TLR", OTHER_FILE}, false},             // first byte is not the marker
        {{"HOME.TXT", ACCOUNT_FILE}, false},
        {{"HOME.TLR.BAK", ACCOUNT_FILE}, false},
        {{".TLR", ACCOUNT_FILE}, false},                // an extension without a name
        {{"TLR", ACCOUNT_FILE}, false},
        {{"HOMETLR", ACCOUNT_FILE}, false},
    };
    for (const Case& c : cases) {
        // Each entry is listed in a folder of its own, so no neighbour can influence the result.
        Names listed = ListedAccountFiles({c.entry});
        EXPECT_EQ(listed.size(), c.listed ? 1u : 0u) << c.entry.m_FileName;
    }
}

TEST(AccountFolderRulesTest, AFileIsAnAccountByItsContentNotByItsName)
{
    std::vector<AccountFolderEntry> folder = {
        {"CHECK1.TLR", ACCOUNT_FILE},    {"CHECK1I.TLR", OTHER_FILE},      // the usual information file
        {"HOME.TLR", ACCOUNT_FILE},      {"homei.tlr", ACCOUNT_FILE}, // named like HOME.TLR's information, but an account
        {"LOCKED.TLR", UNREADABLE_FILE}, {"LOCKEDI.TLR", UNREADABLE_FILE}, // may be LOCKED.TLR's information: not offered
        {"MAXI.TLR", ACCOUNT_FILE},      {"GONEI.TLR", ACCOUNT_FILE},      {"GONE.TLR", OTHER_FILE},
    };
    EXPECT_EQ(ListedAccountFiles(folder),
              (Names{"CHECK1.TLR", "GONEI.TLR", "HOME.TLR", "homei.tlr", "LOCKED.TLR", "MAXI.TLR"}));
}

TEST(AccountFolderRulesTest, AnAccountFitsWhenItsInformationFileFitsToo)
{
    const std::string folder = "C:\\Docs\\";
    struct Case {
        size_t length;
        bool fits;
    };
    // The information file's path is one letter longer. At 258 it reaches 259 and still fits; at
    // 259 it would need 260.
    const Case cases[] = {{13, true}, {258, true}, {259, false}, {260, false}};
    for (const Case& c : cases) {
        // The folder takes 8 characters and the extension 4, so length 13 leaves a name of one
        // letter.
        std::string path = folder + std::string(c.length - folder.size() - 4, 'n') + ".TLR";
        ASSERT_EQ(c.length, path.size());
        EXPECT_EQ(c.fits, AccountPathFits(path)) << c.length;
    }
}

TEST(AccountFolderRulesTest, AnEmptyFolderListsNothing)
{
    EXPECT_TRUE(ListedAccountFiles({}).empty());
}

TEST(AccountFolderRulesTest, ANewAccountTakesTheFirstFreeCheckName)
{
    struct Case {
        std::set<std::string> taken;
        std::string expected;
    };
    // A number is free only when neither CHECKn.TLR nor CHECKnI.TLR is taken.
    const Case cases[] = {
        {{}, "CHECK1.TLR"},
        {{"CHECK1.TLR", "CHECK1I.TLR"}, "CHECK2.TLR"},
        {{"CHECK1.TLR", "CHECK2.TLR", "CHECK2I.TLR"}, "CHECK3.TLR"},
        {{"CHECK2.TLR"}, "CHECK1.TLR"}, // a gap is filled
        {{"CHECK1I.TLR"}, "CHECK2.TLR"}, // an information file is never replaced
        {{"SAMPLE.TLR", "HOME.TLR"}, "CHECK1.TLR"},
    };
    for (const Case& c : cases) {
        std::string name = FirstFreeAccountFileName([&](const std::string& n) { return c.taken.count(n) > 0; });
        EXPECT_EQ(name, c.expected);
    }
}

TEST(AccountFolderRulesTest, NoNameIsGivenWhenEveryNumberIsTaken)
{
    // The search has to end even when the callback claims every name, so the numbers tried are
    // bounded.
    EXPECT_EQ(FirstFreeAccountFileName([](const std::string&) { return true; }), "");
}

TEST(AccountFolderRulesTest, NamesCompareWithoutCase)
{
    EXPECT_TRUE(SameFileName("C:\\Docs\\check1.tlr", "C:\\DOCS\\CHECK1.TLR"));
    // A trailing blank counts as a difference; only case is ignored.
    EXPECT_FALSE(SameFileName("CHECK1.TLR", "CHECK1.TLR "));
    EXPECT_FALSE(SameFileName("CHECK1.TLR", "CHECK2.TLR"));
}

} // namespace
