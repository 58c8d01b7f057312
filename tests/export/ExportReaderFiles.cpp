// Writes the exports of a fixture account into a folder, for the real readers the test
// script runs on them: account.csv, account.qif, account.ofx, empty.ofx (an account
// without a dated transaction), and expected.txt with
// what a reader must find: the count, the ending balance, the count of reconciled
// transactions, then every amount in order.
#include "export/AccountExport.h"

#include "ExportFixture.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

bool WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

std::string Cents(long long cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", (cents < 0 ? -cents : cents) / 100,
                  (cents < 0 ? -cents : cents) % 100);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    ACCOUNTDATA header;
    TransactionList list;
    BuildLargerAccount(header, list, 200);

    Windows1252Converter converter;
    ExportInput input{header, list, converter, g_FixtureExportTime};
    const struct {
        ExportFileType type;
        const char* name;
    } files[] = {{EXPORT_CSV, "account.csv"}, {EXPORT_QIF, "account.qif"}, {EXPORT_OFX, "account.ofx"}};
    int exported = 0;
    for (const auto& file : files) {
        ExportResult result = EncodeAccountExport(file.type, input);
        exported = result.m_Exported;
        if (!WriteFile(folder + "/" + file.name, result.m_Bytes)) {
            std::fprintf(stderr, "cannot write %s\n", file.name);
            return 1;
        }
    }

    ACCOUNTDATA emptyHeader;
    SetAccountName(emptyHeader, "Empty");
    TransactionList emptyList;
    AddTransaction(emptyList, false, "", "", "Undated", 1.0, 0.0);
    emptyList.Append();
    ExportResult empty =
        EncodeAccountExport(EXPORT_OFX, ExportInput{emptyHeader, emptyList, converter, g_FixtureExportTime});
    if (!WriteFile(folder + "/empty.ofx", empty.m_Bytes)) {
        std::fprintf(stderr, "cannot write empty.ofx\n");
        return 1;
    }

    // What the readers must find, worked out here from the records themselves.
    std::string expected = std::to_string(exported) + "\n";
    std::string amounts;
    long long ending = 0;
    int reconciled = 0;
    for (const TransactionNode* node = list.m_Head; node; node = node->next) {
        const TransactionRecord& r = *node->record;
        if (r.dateKey[0] == '\0')
            continue;
        long long cents = std::llround(r.deposit * 100) - std::llround(r.payment * 100);
        ending += cents;
        reconciled += IsReconciled(r) ? 1 : 0;
        amounts += Cents(cents) + "\n";
    }
    expected += Cents(ending) + "\n" + std::to_string(reconciled) + "\n" + amounts;
    return WriteFile(folder + "/expected.txt", expected) ? 0 : 1;
}
