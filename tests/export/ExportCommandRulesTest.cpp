/*
 * Checks the decisions around an export that need no file: which type is written, how the name
 * changes with the type, which names are refused, and what the closing message says. The names and
 * paths are plain strings run through tables of cases, so nothing has to exist on the disk. The
 * functions are called independently of each other, and the cases can stand in any order.
 */
#include "export/ExportCommandRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The last extension counts, in any case, and wins over the chosen type: "March.ofx.csv" with QIF
// chosen is written as CSV and becomes "March.ofx.qif". Any other ending leaves both the chosen
// type and the name alone.
TEST(ExportCommandRulesTest, AnExportExtensionInTheNameDecidesTheTypeAndFollowsATypeChange)
{
    struct Case {
        const char* name;
        ExportFileType chosen;
        ExportFileType written;     // the type the file is written as
        const char* asQif;          // the name once the type list is switched to QIF
    };
    // A backslash, a slash or a colon ends the folder part, so a dot before it is no extension.
    // Windows drops dots and spaces at the end of a file name, so "Household.ofx. " counts as OFX,
    // yet a type change leaves that name as it is.
    const Case cases[] = {
        {"Household.csv", EXPORT_CSV, EXPORT_CSV, "Household.qif"},
        {"Household.csv", EXPORT_OFX, EXPORT_CSV, "Household.qif"},
        {"Household.OFX", EXPORT_CSV, EXPORT_OFX, "Household.qif"},
        {"Household.Qif", EXPORT_OFX, EXPORT_QIF, "Household.qif"},
        {"Household", EXPORT_OFX, EXPORT_OFX, "Household"},
        {"Household.txt", EXPORT_QIF, EXPORT_QIF, "Household.txt"},
        {"v1.2 savings", EXPORT_CSV, EXPORT_CSV, "v1.2 savings"},
        {"Household.csv.bak", EXPORT_OFX, EXPORT_OFX, "Household.csv.bak"},
        {"Household.csvx", EXPORT_QIF, EXPORT_QIF, "Household.csvx"},
        {"csv", EXPORT_OFX, EXPORT_OFX, "csv"},
        {"March.ofx.csv", EXPORT_QIF, EXPORT_CSV, "March.ofx.qif"},
        {"C:\\exports.ofx\\March", EXPORT_CSV, EXPORT_CSV, "C:\\exports.ofx\\March"},
        {"C:\\exports\\March.ofx", EXPORT_CSV, EXPORT_OFX, "C:\\exports\\March.qif"},
        {"exports.csv/March", EXPORT_QIF, EXPORT_QIF, "exports.csv/March"},
        {"A:x.csv", EXPORT_OFX, EXPORT_CSV, "A:x.qif"},
        {"Household.ofx. ", EXPORT_CSV, EXPORT_OFX, "Household.ofx. "},
        {"", EXPORT_QIF, EXPORT_QIF, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.written, ExportTypeForFileName(c.name, c.chosen)) << c.name;
        EXPECT_EQ(c.asQif, NameForExportType(c.name, EXPORT_QIF)) << c.name;
    }
    EXPECT_EQ("Household.ofx", NameForExportType("Household.qif", EXPORT_OFX));
    EXPECT_EQ("Household.csv", NameForExportType("Household.ofx", EXPORT_CSV));
}

// "CHECK1.TLR. . " is refused because Windows would open CHECK1.TLR under that name. A folder
// ending in .TLR, or the bare name "TLR" without a dot, does not count.
TEST(ExportCommandRulesTest, AccountFileNamesAreRefused)
{
    EXPECT_TRUE(IsAccountFileName("C:\\Documents\\VarnholtSoft\\Tillora\\CHECK1.TLR"));
    EXPECT_TRUE(IsAccountFileName("CHECK1I.tlr"));
    EXPECT_TRUE(IsAccountFileName("Household.Tlr"));
    EXPECT_TRUE(IsAccountFileName("CHECK1.TLR. . "));
    EXPECT_FALSE(IsAccountFileName("Household.TLR.csv"));
    EXPECT_FALSE(IsAccountFileName("Household.tlrx"));
    EXPECT_FALSE(IsAccountFileName("C:\\old.TLR\\Household.csv"));
    EXPECT_FALSE(IsAccountFileName("TLR"));
}

TEST(ExportCommandRulesTest, TheClosingSentencesCountTransactionsAndNameTheFile)
{
    const std::string path = "C:\\users\\me\\Documents\\Household.csv";
    struct Case {
        int exported;
        int leftOut;
        const char* text;
    };
    // Zero takes the plural and only one the singular, separately for each sentence. The second
    // sentence appears only when something was left out.
    const Case cases[] = {
        {9, 0, "9 transactions were exported to C:\\users\\me\\Documents\\Household.csv."},
        {0, 0, "0 transactions were exported to C:\\users\\me\\Documents\\Household.csv."},
        {1, 0, "1 transaction was exported to C:\\users\\me\\Documents\\Household.csv."},
        {9, 1,
         "9 transactions were exported to C:\\users\\me\\Documents\\Household.csv.\n\n"
         "1 transaction without a date was left out."},
        {100000, 3,
         "100000 transactions were exported to C:\\users\\me\\Documents\\Household.csv.\n\n"
         "3 transactions without a date were left out."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, ExportDoneMessage(c.exported, c.leftOut, path)) << c.exported << " " << c.leftOut;
    EXPECT_EQ("The account could not be exported to C:\\users\\me\\Documents\\Household.csv.",
              ExportFailedMessage(path));
}

} // namespace
