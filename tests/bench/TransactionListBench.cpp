// Cost of the whole-list walks that every grid refresh, positioning and save performs.
#include "transactions/TransactionList.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// Three transactions a day in ascending date order: two numbered checks and one
// unnumbered deposit or payment. The oldest nine tenths are reconciled except every
// 25th; the newest tenth is outstanding.
void BuildRegister(TransactionList& list, int count)
{
    for (int i = 0; i < count; ++i) {
        TransactionRecord& r = *list.Append()->record;
        int day = i / 3;
        r.year = static_cast<uint16_t>(2000 + day / 365);
        r.dayOfYear = static_cast<uint16_t>(1 + day % 365);
        std::snprintf(r.dateKey, sizeof r.dateKey, "%04u%02u%02u", static_cast<unsigned>(r.year) % 10000u,
                      1u + (day % 365u) / 31u % 12u, 1u + (day % 365u) % 28u);
        if (i % 3 != 2) {
            r.number = static_cast<uint16_t>(2 * (day % 4000) + 1 + i % 3);
            std::snprintf(r.numberText, sizeof r.numberText, "%u", static_cast<unsigned>(r.number) % 10000u);
        }
        if (i < count / 10 * 9 && i % 25 != 0)
            r.reconciled[0] = 'R';
        if (i % 5 == 0)
            r.deposit = 303.0;
        else
            r.payment = 10.0 + (i % 97) * 1.37;
        std::snprintf(r.description, sizeof r.description, "Transaction %d", i);
    }
}

const std::vector<int64_t> g_Sizes = {1000, 10000, 100000};
const std::vector<int64_t> g_Views = {VIEW_CURRENT, VIEW_ALL};

// Every register is built once, all of them before the first measurement, so that each
// one lies in memory the way a freshly loaded account does.
TransactionList& Register(int64_t count)
{
    static std::map<int64_t, std::unique_ptr<TransactionList>> registers;
    if (registers.empty()) {
        for (int64_t size : g_Sizes) {
            registers[size] = std::make_unique<TransactionList>();
            BuildRegister(*registers[size], static_cast<int>(size));
        }
    }
    return *registers.at(count);
}

std::vector<TransactionNode*> NodesOf(const TransactionList& list)
{
    std::vector<TransactionNode*> nodes;
    for (TransactionNode* n = list.m_Head; n; n = n->next)
        nodes.push_back(n);
    return nodes;
}

int TopRowIndex(TransactionList& list, ViewMode view)
{
    BalanceSummary summary;
    list.ComputeBalances(view, summary);
    return TopRowIndexFor(summary.visibleCount);
}

void BM_ComputeBalances(benchmark::State& state)
{
    TransactionList& list = Register(state.range(0));
    ViewMode view = static_cast<ViewMode>(state.range(1));
    BalanceSummary summary;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.ComputeBalances(view, summary));
        benchmark::DoNotOptimize(summary);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Positions the grid at the top row the rule picks after a view change: the deepest walk.
void BM_SetTop(benchmark::State& state)
{
    TransactionList& list = Register(state.range(0));
    ViewMode view = static_cast<ViewMode>(state.range(1));
    int top = TopRowIndex(list, view);
    for (auto _ : state) {
        list.SetTop(top, view);
        benchmark::DoNotOptimize(list.m_TopNode);
    }
}

// The last transaction's date is changed to an earlier one and moved into place, then
// changed back and moved to the end again, so every iteration starts from the same list.
void MoveRoundTrip(benchmark::State& state, int distance)
{
    int count = static_cast<int>(state.range(0));
    TransactionList& list = Register(count);
    ViewMode view = VIEW_CURRENT;
    int top = TopRowIndex(list, view);
    std::vector<TransactionNode*> nodes = NodesOf(list);

    TransactionNode* tail = list.m_Tail;
    TransactionRecord latest = *tail->record;
    TransactionRecord earlier = latest;
    const TransactionRecord& target = *nodes[static_cast<size_t>(count - 1 - distance)]->record;
    earlier.year = target.year;
    earlier.dayOfYear = target.dayOfYear;
    earlier.number = 0;

    TransactionRecord* moving = tail->record;
    *moving = earlier;
    list.MoveEditedIntoPlace(tail, top, view);
    TransactionNode* landed = nullptr;
    for (TransactionNode* n : nodes)
        if (n->record == moving)
            landed = n;
    *moving = latest;
    list.MoveEditedIntoPlace(landed, top, view);

    for (auto _ : state) {
        *tail->record = earlier;
        list.MoveEditedIntoPlace(tail, top, view);
        *landed->record = latest;
        list.MoveEditedIntoPlace(landed, top, view);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_MoveEditedIntoPlace_FewPlaces(benchmark::State& state)
{
    MoveRoundTrip(state, 4);
}

void BM_MoveEditedIntoPlace_HalfTheList(benchmark::State& state)
{
    MoveRoundTrip(state, static_cast<int>(state.range(0)) / 2);
}

} // namespace

BENCHMARK(BM_ComputeBalances)->ArgsProduct({g_Sizes, g_Views})->ArgNames({"n", "current"});
BENCHMARK(BM_SetTop)->ArgsProduct({g_Sizes, g_Views})->ArgNames({"n", "current"});
BENCHMARK(BM_MoveEditedIntoPlace_FewPlaces)->ArgsProduct({g_Sizes})->ArgNames({"n"});
BENCHMARK(BM_MoveEditedIntoPlace_HalfTheList)->ArgsProduct({g_Sizes})->ArgNames({"n"});

BENCHMARK_MAIN();
