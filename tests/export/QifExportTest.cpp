/*
 * Checks the QIF text that EncodeQifExport makes from the same kind of header and transaction list
 * as the OFX export. Export supplies the converter and a fixed time, and the tests compare
 * complete files, so field order and line ends count too. A record is a run of lines that each
 * start with a field letter, closed by a line holding only ^.
 */
#include "export/QifExport.h"

#include "ExportFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const Windows1252Converter g_Converter;

ExportResult Export(const ACCOUNTDATA& header, const TransactionList& list)
{
    return EncodeQifExport(ExportInput{header, list, g_Converter, g_FixtureExportTime});
}

TEST(QifExportTest, AwkwardAccountGivesTheExpectedFile)
{
    ACCOUNTDATA header;
    TransactionList list;
    BuildAwkwardAccount(header, list);
    ExportResult result = Export(header, list);

    // Texts stay in the system code page: é is E9, £ is A3.
    const char expected[] =
        "!Type:Bank\r\n"
        "D12/31/2023\r\nT-250.00\r\nPOpening Balance\r\nL[Caf\xE9 & Co <Joint> Checking]\r\nCX\r\n^\r\n"
        "D01/02/2024\r\nT-1200.00\r\nN101\r\nPRent, January\r\nCX\r\n^\r\n"
        "D01/05/2024\r\nT1500.00\r\nPSay \"hi\" to Caf\xE9\r\n^\r\n"
        "D01/05/2024\r\nT0.10\r\nP-Refund\r\n^\r\n"
        "D01/10/2024\r\nT0.00\r\nN102\r\nPVoided\r\n^\r\n"
        "D01/10/2024\r\nT-0.30\r\nP=SUM(A1)\r\n^\r\n"
        "D01/12/2024\r\nT-3.00\r\nPTea \xA3"
        "3 & <biscuits> at the corner shop\r\n^\r\n"
        "D01/12/2024\r\nT-2.50\r\nPCoffee\r\n^\r\n"
        "D01/12/2024\r\nT-2.50\r\nPCoffee\r\n^\r\n";
    EXPECT_EQ(std::string(expected), result.m_Bytes);
    EXPECT_EQ(9, result.m_Exported);
    EXPECT_EQ(1, result.m_LeftOut);
}

// The opening balance gets its own spelling and an L line naming the account itself in brackets.
// It need not be the first row: the older one keeps its place before it. Later rows with the same
// description stay ordinary transactions.
TEST(QifExportTest, OnlyTheFirstOpeningBalanceIsWrittenAsOne)
{
    ACCOUNTDATA header;
    SetAccountName(header, "Home");
    TransactionList list;
    // An older transaction typed in later sorts before the opening balance.
    AddTransaction(list, false, "20231215", "", "Older", 10.0, 0.0);
    AddTransaction(list, true, "20231231", "", "OPENING BALANCE", 0.0, 1250.0);
    AddTransaction(list, false, "20240105", "", "OPENING BALANCE", 0.0, 1.0);
    AddTransaction(list, false, "20240106", "", "Opening balance", 0.0, 2.0);

    const char expected[] =
        "!Type:Bank\r\n"
        "D12/15/2023\r\nT-10.00\r\nPOlder\r\n^\r\n"
        "D12/31/2023\r\nT1250.00\r\nPOpening Balance\r\nL[Home]\r\nCX\r\n^\r\n"
        "D01/05/2024\r\nT1.00\r\nPOPENING BALANCE\r\n^\r\n"
        "D01/06/2024\r\nT2.00\r\nPOpening balance\r\n^\r\n";
    EXPECT_EQ(std::string(expected), Export(header, list).m_Bytes);
}

// Every CR and LF becomes one space, so a pair leaves two. Otherwise the ^ inside this description
// would end the record and the text after it would be read as a new date.
TEST(QifExportTest, LineBreaksInsideTextsCannotStartANewField)
{
    ACCOUNTDATA header;
    SetAccountName(header, "Ho\r\nme");
    TransactionList list;
    AddTransaction(list, true, "20231231", "", "OPENING BALANCE", 0.0, 0.0);
    AddTransaction(list, false, "20240105", "1\n2", "Two\r\n^\r\nD01/01/2000", 1.0, 0.0);

    const char expected[] =
        "!Type:Bank\r\n"
        "D12/31/2023\r\nT0.00\r\nPOpening Balance\r\nL[Ho  me]\r\nCX\r\n^\r\n"
        "D01/05/2024\r\nT-1.00\r\nN1 2\r\nPTwo  ^  D01/01/2000\r\n^\r\n";
    EXPECT_EQ(std::string(expected), Export(header, list).m_Bytes);
}

TEST(QifExportTest, AccountWithoutDatedTransactionsHasOnlyTheTypeLine)
{
    ACCOUNTDATA header;
    SetAccountName(header, "Home");
    TransactionList list;
    // A blank row is skipped without being counted as left out.
    list.Append();
    ExportResult result = Export(header, list);
    EXPECT_EQ("!Type:Bank\r\n", result.m_Bytes);
    EXPECT_EQ(0, result.m_Exported);
    EXPECT_EQ(0, result.m_LeftOut);
}

} // namespace
