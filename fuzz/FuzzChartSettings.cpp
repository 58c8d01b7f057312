// The balance chart's span file of arbitrary bytes, loaded and saved through the file layer
// while the file operations fail, return short reads or are held by another program. What
// loads is always one of the three spans; a save that fails leaves the file as it was, and
// one that succeeds loads back the same.
#include "FuzzFaultPlan.h"
#include "chart/ChartSettings.h"

namespace {

const std::string PATH = "C:\\Settings\\Chart.dta";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryFileOps ops;
    const std::vector<unsigned char> file = ApplyFaultPlan(data, size, ops, PATH);
    ops.m_Files[PATH] = file;

    ChartSpan span = LoadChartSpan(PATH);
    FUZZ_CHECK(span >= 0 && span < CHART_SPAN_COUNT);
    FUZZ_CHECK(ops.OpenHandles() == 0);
    FUZZ_CHECK(ops.File(PATH) == file);
    if (file.size() != CHART_SETTINGS_SIZE)
        FUZZ_CHECK(span == DEFAULT_CHART_SPAN);

    ChartSpan next = static_cast<ChartSpan>((span + 1) % CHART_SPAN_COUNT);
    bool saved = SaveChartSpan(PATH, next);
    if (!saved)
        FUZZ_CHECK(ops.File(PATH) == file);
    FUZZ_CHECK(ops.LeftNoTemporary(PATH + ".tmp"));
    if (saved) {
        EndFaults(ops);
        FUZZ_CHECK(LoadChartSpan(PATH) == next);
    }
    return 0;
}
