// Cost of importing a bank statement: reading 100,000 lines of OFX, QIF and CSV, and
// matching them against an account of 100,000 transactions, then applying the result.
#include "import/ImportMatching.h"
#include "import/StatementFile.h"
#include "text/TextConverter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const Windows1252Converter g_Converter;

// Day i of the statement, from 1 January 2000 on, a few transactions a day.
struct Day {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// Four lines share a day, and a year is 12 months of 28 days, 336 in all, so that each date exists
// in its month. For i = 1343, n is 335 and gives 28 December 2000; i = 1344 starts 2001.
Day DayOf(int i)
{
    int n = i / 4;
    Day d{2000 + n / 336, 1 + n % 336 / 28, 1 + n % 28, 0};
    ImportDate date{d.year, d.month, d.day};
    d.dayOfYear = DayOfYear(date);
    return d;
}

// Every fifth line is a deposit of 303.00; the others are payments of 10.00 to 378.52 that depend
// on i % 997, such as -1037 cents for i = 1.
int64_t CentsOf(int i)
{
    return i % 5 == 0 ? 30300 : -(1000 + (i % 997) * 37);
}

std::string Ofx(int lines)
{
    std::string text =
        "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nENCODING:USASCII\r\nCHARSET:1252\r\n\r\n"
        "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD<BANKTRANLIST>\r\n";
    char buffer[256];
    for (int i = 0; i < lines; ++i) {
        Day d = DayOf(i);
        int64_t c = CentsOf(i);
        // The sign is printed apart from the magnitude, because division and remainder of a
        // negative number both keep the sign: -1037 would give -10 and -37 instead of -10.37.
        // FITID differs on each line, while the payee repeats every 300.
        std::snprintf(buffer, sizeof buffer,
                      "<STMTTRN>\r\n<TRNTYPE>%s\r\n<DTPOSTED>%04d%02d%02d120000[-5:EST]\r\n<TRNAMT>%s%lld.%02lld\r\n"
                      "<FITID>F%08d\r\n<NAME>PAYEE &amp; CO %d\r\n<MEMO>POS %d\r\n</STMTTRN>\r\n",
                      c < 0 ? "DEBIT" : "CREDIT", d.year, d.month, d.day, c < 0 ? "-" : "",
                      static_cast<long long>((c < 0 ? -c : c) / 100), static_cast<long long>((c < 0 ? -c : c) % 100), i,
                      i % 300, i);
        text += buffer;
    }
    return text + "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
}

std::string Csv(int lines)
{
    std::string text = "Date,Description,Amount\r\n";
    char buffer[128];
    for (int i = 0; i < lines; ++i) {
        Day d = DayOf(i);
        int64_t c = CentsOf(i);
        // The payee holds a comma, so the field is quoted and the reader has to handle quoting on
        // each line.
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d,\"Payee, %d\",%s%lld.%02lld\r\n", d.month, d.day, d.year,
                      i % 300, c < 0 ? "-" : "", static_cast<long long>((c < 0 ? -c : c) / 100),
                      static_cast<long long>((c < 0 ? -c : c) % 100));
        text += buffer;
    }
    return text;
}

std::string Qif(int lines)
{
    std::string text = "!Type:Bank\n";
    char buffer[128];
    for (int i = 0; i < lines; ++i) {
        Day d = DayOf(i);
        int64_t c = CentsOf(i);
        std::snprintf(buffer, sizeof buffer, "D%d/%d'%02d\nT%s%lld.%02lld\nPPayee %d\n^\n", d.month, d.day,
                      d.year % 100, c < 0 ? "-" : "", static_cast<long long>((c < 0 ? -c : c) / 100),
                      static_cast<long long>((c < 0 ? -c : c) % 100), i % 300);
        text += buffer;
    }
    return text;
}

Statement Read(const std::string& file)
{
    ImportOptions options;
    options.m_Converter = &g_Converter;
    Statement statement;
    ImportError error;
    // A failure is only printed; the statement is returned as it stands and the benchmark goes on,
    // so stderr tells whether its time means anything.
    if (!ReadStatementFile(reinterpret_cast<const unsigned char*>(file.data()), file.size(), options, statement, error))
        std::fprintf(stderr, "%s\n", error.m_Text.c_str());
    return statement;
}

// An account that typed every other statement line, up to two days off, and as many
// transactions of its own that the statement does not know.
void BuildAccount(TransactionList& list, int lines)
{
    for (int i = 0; i < lines; ++i) {
        TransactionRecord& r = *list.Append()->record;
        int source = i % 2 == 0 ? i : i + 1000003;
        Day d = DayOf(i % 2 == 0 ? i + 4 * (i % 3) : i);
        int64_t c = CentsOf(source);
        WriteDateKey(ImportDate{d.year, d.month, d.day}, r.dateKey);
        r.year = static_cast<uint16_t>(d.year);
        r.dayOfYear = static_cast<uint16_t>(d.dayOfYear);
        if (c < 0)
            r.payment = static_cast<double>(-c) / 100.0;
        else
            r.deposit = static_cast<double>(c) / 100.0;
        std::snprintf(r.description, sizeof r.description, "Typed %d", i);
    }
}

void BM_ReadOfx(benchmark::State& state)
{
    std::string file = Ofx(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Read(file));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadOfx)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What a read is held against: the file's bytes copied as a plain read leaves them, and
// one scan of them.
void BM_PlainReadAndScanOfx(benchmark::State& state)
{
    std::string file = Ofx(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The copy is made anew in each pass so that its cost is part of the time, and the tag
        // count goes to DoNotOptimize because the scan could otherwise be dropped.
        std::vector<unsigned char> bytes(file.begin(), file.end());
        size_t tags = 0;
        for (unsigned char c : bytes)
            tags += c == '<';
        benchmark::DoNotOptimize(tags);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_PlainReadAndScanOfx)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadQif(benchmark::State& state)
{
    std::string file = Qif(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Read(file));
}
BENCHMARK(BM_ReadQif)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadCsv(benchmark::State& state)
{
    std::string file = Csv(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Read(file));
}
BENCHMARK(BM_ReadCsv)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ProposeImport(benchmark::State& state)
{
    int lines = static_cast<int>(state.range(0));
    // Reading the statement and building the account happen before the loop, so matching alone is
    // timed.
    Statement statement = Read(Ofx(lines));
    TransactionList list;
    BuildAccount(list, lines);
    ImportIdentityStore store;
    // Declared outside the loop so that the counter below can take the number of matches from the
    // last pass.
    ImportPlan plan;
    for (auto _ : state) {
        plan = ProposeImport(statement, list, store);
        benchmark::DoNotOptimize(plan.m_Counts.m_Matched);
    }
    state.counters["matched"] = plan.m_Counts.m_Matched;
}
BENCHMARK(BM_ProposeImport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The worst case for candidates: every line and every transaction the same amount on the
// same day.
void BM_ProposeIdentical(benchmark::State& state)
{
    int lines = static_cast<int>(state.range(0));
    Statement statement;
    StatementLine line;
    std::strcpy(line.m_DateKey, "20240105");
    line.m_Year = 2024;
    line.m_DayOfYear = 5;
    line.m_AmountCents = -350;
    // The identity is set before the line is copied, and AssignIdentities runs after, once the
    // statement holds all of its equal lines.
    SetLineIdentity(line, "Coffee", "");
    statement.m_Lines.assign(static_cast<size_t>(lines), line);
    AssignIdentities(statement);
    TransactionList list;
    for (int i = 0; i < lines; ++i) {
        TransactionRecord& r = *list.Append()->record;
        std::strcpy(r.dateKey, "20240105");
        r.year = 2024;
        r.dayOfYear = 5;
        // The same amount as the line's -350 cents.
        r.payment = 3.5;
    }
    ImportIdentityStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(ProposeImport(statement, list, store).m_Counts.m_Matched);
}
BENCHMARK(BM_ProposeIdentical)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Read, propose and apply: the whole import of 100,000 lines into 100,000 transactions.
void BM_ImportWhole(benchmark::State& state)
{
    int lines = static_cast<int>(state.range(0));
    std::string file = Ofx(lines);
    for (auto _ : state) {
        state.PauseTiming();
        // The list and store are new in each pass, so no pass meets what an earlier one applied;
        // building them is kept out of the time.
        TransactionList list;
        BuildAccount(list, lines);
        ImportIdentityStore store;
        state.ResumeTiming();
        Statement statement = Read(file);
        ImportPlan plan = ProposeImport(statement, list, store);
        ImportOutcome outcome;
        ApplyImport(statement, plan.m_Lines, list, store, outcome);
        benchmark::DoNotOptimize(outcome.m_Added);
        state.PauseTiming();
        // Emptying the list is not timed, but the statement, plan and outcome are destroyed after
        // the clock resumes, so their release counts.
        list.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportWhole)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
