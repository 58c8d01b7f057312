// The balance chart's cost for 100,000 transactions: the series of daily steps, its
// reduction to the columns of a chart window, and the whole layout with its ticks.
#include "chart/ChartLayout.h"
#include "transactions/TransactionList.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int TRANSACTIONS = 100000;

// Five transactions a day from 1 January 1970 (about 55 years): four payments and a
// deposit, as a busy account has them.
TransactionList& BusyAccount()
{
    static TransactionList list;
    if (list.Count() == 0) {
        for (int i = 0; i < TRANSACTIONS; ++i) {
            TransactionRecord& r = *list.Append()->record;
            CalendarDate date = CalendarDateOf(CalendarDay(1970, 1, 1) + i / 5);
            r.year = static_cast<uint16_t>(date.m_Year);
            r.dayOfYear = static_cast<uint16_t>(CalendarDay(date.m_Year, date.m_Month, date.m_Day) -
                                                CalendarDay(date.m_Year, 1, 1) + 1);
            if (i % 5 == 0)
                r.deposit = 400.0 + i % 13;
            else
                r.payment = 10.0 + (i % 97) * 1.37;
        }
    }
    return list;
}

void BM_BuildBalanceSeries(benchmark::State& state)
{
    TransactionList& list = BusyAccount();
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildBalanceSeries(list));
    state.SetItemsProcessed(state.iterations() * TRANSACTIONS);
}
BENCHMARK(BM_BuildBalanceSeries)->Unit(benchmark::kMillisecond);

// The All span into a chart of state.range(0) columns.
void BM_ReduceToColumns(benchmark::State& state)
{
    BalanceSeries series = BuildBalanceSeries(BusyAccount());
    DayRange range = SpanDays(series, CHART_SPAN_ALL);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReduceToColumns(series, range, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReduceToColumns)->Arg(700)->Arg(1900)->Unit(benchmark::kMillisecond);

// What a repaint of the chart window works out before it draws: series, reduction,
// axes and labels, for each span.
void BM_SeriesAndLayout(benchmark::State& state)
{
    TransactionList& list = BusyAccount();
    auto measure = [](const std::string& text) { return 7 * static_cast<int>(text.size()); };
    for (auto _ : state) {
        BalanceSeries series = BuildBalanceSeries(list);
        DayRange range = SpanDays(series, static_cast<ChartSpan>(state.range(0)));
        benchmark::DoNotOptimize(LayOutChart(series, range, 700, 300, 14, 0, measure));
    }
}
BENCHMARK(BM_SeriesAndLayout)
    ->Arg(CHART_SPAN_3_MONTHS)
    ->Arg(CHART_SPAN_12_MONTHS)
    ->Arg(CHART_SPAN_ALL)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
