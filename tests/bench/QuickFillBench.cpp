// Cost of quick fill on an account of 100,000 transactions: a proposal per typed character,
// the index built again at each save, and the next check number per + key.
#include "transactions/CheckNumbers.h"
#include "transactions/CompletionIndex.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int TRANSACTIONS = 100000;
constexpr int PAYEES = 5000;

// Three transactions a day in date order. Descriptions are drawn from 5,000 payees, so that
// the index holds its 2,000 newest; every checksEvery-th transaction is a numbered check.
void BuildAccount(TransactionList& list, int checksEvery)
{
    unsigned seed = 12345;
    for (int i = 0; i < TRANSACTIONS; ++i) {
        TransactionRecord& r = *list.Append()->record;
        int day = i / 3;
        r.year = static_cast<uint16_t>(1950 + day / 365);
        r.dayOfYear = static_cast<uint16_t>(1 + day % 365);
        std::snprintf(r.dateKey, sizeof r.dateKey, "%04u0101", static_cast<unsigned>(r.year));
        seed = seed * 1103515245u + 12345u;
        std::snprintf(r.description, sizeof r.description, "Payee %04u of Springfield", (seed >> 8) % PAYEES);
        if (i % checksEvery == 0) {
            r.number = static_cast<uint16_t>(1 + i / checksEvery % 9000);
            std::snprintf(r.numberText, sizeof r.numberText, "%u", static_cast<unsigned>(r.number));
        }
        r.payment = 10.0 + (i % 97) * 1.37;
    }
}

TransactionList& Account()
{
    static TransactionList list;
    if (!list.m_Head)
        BuildAccount(list, 3);
    return list;
}

const CompletionIndex& Index()
{
    static CompletionIndex index;
    if (index.Size() == 0)
        index.Build(Account());
    return index;
}

void Propose(benchmark::State& state, const std::string& typed)
{
    const CompletionIndex& index = Index();
    for (auto _ : state)
        benchmark::DoNotOptimize(index.Propose(typed));
}

// The first description of the index matches at once; a text that matches none looks
// through all 2,000, the most a keystroke costs.
void BM_Propose_Newest(benchmark::State& state)
{
    Propose(state, "Pa");
}

void BM_Propose_NoMatch(benchmark::State& state)
{
    Propose(state, "Grocery Mart");
}

void BM_Propose_Typical(benchmark::State& state)
{
    Propose(state, "payee 42");
}

void BM_BuildIndex(benchmark::State& state)
{
    TransactionList& list = Account();
    CompletionIndex index;
    for (auto _ : state) {
        index.Build(list);
        benchmark::DoNotOptimize(index.Size());
    }
    state.SetItemsProcessed(state.iterations() * TRANSACTIONS);
}

// + in an empty Num cell; with checks rare, the walk for the last 100 numbered transactions
// is long.
void StepFromEmpty(benchmark::State& state, TransactionList& list)
{
    std::string number;
    for (auto _ : state)
        benchmark::DoNotOptimize(StepCheckNumber("", 1, list, nullptr, number));
}

void BM_NextCheckNumber_ChecksCommon(benchmark::State& state)
{
    StepFromEmpty(state, Account());
}

void BM_NextCheckNumber_ChecksRare(benchmark::State& state)
{
    static TransactionList list;
    if (!list.m_Head)
        BuildAccount(list, 2000);
    StepFromEmpty(state, list);
}

} // namespace

BENCHMARK(BM_Propose_Newest);
BENCHMARK(BM_Propose_Typical);
BENCHMARK(BM_Propose_NoMatch);
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextCheckNumber_ChecksCommon);
BENCHMARK(BM_NextCheckNumber_ChecksRare);

BENCHMARK_MAIN();
