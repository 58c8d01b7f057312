// Our own exports imported into a fresh account: every date, check number, description
// and amount of the exported account comes back, in each of the three formats.
#include "export/AccountExport.h"
#include "import/ImportMatching.h"
#include "import/StatementFile.h"
#include "text/TextConverter.h"

#include "export/ExportFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const Windows1252Converter g_Converter;

// A dated transaction as the register shows it, without its mark.
std::string Shown(const TransactionRecord& r)
{
    char amounts[64];
    std::snprintf(amounts, sizeof amounts, "%.2f|%.2f", r.payment, r.deposit);
    return std::string(r.dateKey) + "|" + r.numberText + "|" + r.description + "|" + amounts;
}

std::vector<std::string> DatedRows(const TransactionList& list)
{
    std::vector<std::string> rows;
    for (const TransactionNode* n = list.m_Head; n; n = n->next) {
        if (n->record->dateKey[0] != '\0')
            rows.push_back(Shown(*n->record));
    }
    return rows;
}

TEST(ImportRoundTripTest, EachExportImportsBackIntoAFreshAccount)
{
    ACCOUNTDATA header;
    TransactionList account;
    BuildAwkwardAccount(header, account);
    account.Remove(account.m_Tail);
    // The texts that a spreadsheet would run as formulas, each guarded by the export.
    AddTransaction(account, false, "20240115", "", "+1 for the team", 0.0, 1.0);
    AddTransaction(account, false, "20240115", "", "@home", 4.0, 0.0);
    AddTransaction(account, false, "20240116", "9999", "A description that is longer than the 32 of NAME", 7.0, 0.0);
    std::vector<std::string> expected = DatedRows(account);

    for (ExportFileType type : {EXPORT_CSV, EXPORT_QIF, EXPORT_OFX}) {
        SCOPED_TRACE(type);
        ExportResult exported = EncodeAccountExport(type, ExportInput{header, account, g_Converter, "20240131120000"});
        ImportOptions options;
        options.m_Converter = &g_Converter;
        Statement statement;
        ImportError error;
        ASSERT_TRUE(ReadStatementFile(reinterpret_cast<const unsigned char*>(exported.m_Bytes.data()),
                                      exported.m_Bytes.size(), options, statement, error))
            << error.m_Text;
        TransactionList fresh;
        ImportIdentityStore store;
        ImportPlan plan = ProposeImport(statement, fresh, store);
        EXPECT_EQ(static_cast<int>(expected.size()), plan.m_Counts.m_Added);
        ImportOutcome outcome;
        ASSERT_TRUE(ApplyImport(statement, plan.m_Lines, fresh, store, outcome));
        // R marks aside (an import marks what it takes), every row comes back; QIF writes
        // the opening balance in the form other programs know it by.
        std::vector<std::string> back = expected;
        if (type == EXPORT_QIF)
            back[0] = "20231231||Opening Balance|250.00|0.00";
        EXPECT_EQ(back, DatedRows(fresh));
    }
}

} // namespace
