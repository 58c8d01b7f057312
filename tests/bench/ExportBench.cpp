// Encoding a whole account as CSV, QIF and OFX, at 1,000 and 100,000 transactions.
#include "ExportAccount.h"

#include "export/AccountExport.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

struct Account {
    ACCOUNTDATA m_Header;
    TransactionList m_List;
};

Account& AccountOf(int64_t count)
{
    // Each size is built once and kept for the whole run, so the three formats encode the very
    // same account and building it stays out of the timed loop.
    static std::map<int64_t, std::unique_ptr<Account>> accounts;
    // Indexing the map inserts a null pointer for a new count, which the test below takes as not
    // yet built.
    std::unique_ptr<Account>& account = accounts[count];
    if (!account) {
        account = std::make_unique<Account>();
        BuildExportAccount(account->m_Header, account->m_List, static_cast<int>(count));
    }
    return *account;
}

void BM_EncodeExport(benchmark::State& state)
{
    Account& account = AccountOf(state.range(1));
    Windows1252Converter converter;
    ExportInput input{account.m_Header, account.m_List, converter, "20240115093000"};
    auto type = static_cast<ExportFileType>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        ExportResult result = EncodeAccountExport(type, input);
        // Every pass encodes the same input, so the size from the last one stands for all when
        // multiplied by the iterations.
        bytes = result.m_Bytes.size();
        benchmark::DoNotOptimize(result.m_Bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.SetLabel(type == EXPORT_CSV ? "CSV" : type == EXPORT_QIF ? "QIF" : "OFX");
}

// Six runs: range(0) is the format and range(1) the number of transactions.
BENCHMARK(BM_EncodeExport)
    ->ArgsProduct({{EXPORT_CSV, EXPORT_QIF, EXPORT_OFX}, {1000, 100000}})
    ->ArgNames({"type", "transactions"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
