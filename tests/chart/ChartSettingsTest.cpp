// The span setting's file: its eight bytes, written by hand here; what a missing, damaged
// or unreadable file gives; and a save that fails at any step leaves the file as it was.
#include "chart/ChartSettings.h"

#include "support/EveryFailure.h"
#include "support/MemoryFileOps.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<unsigned char>;

const std::string PATH = "C:\\Settings\\Chart.dta";

// The first four bytes are a fixed marker and must all match; the last four hold the span, lowest
// byte first. So 1, 0, 0, 0 is the 12-month span, while 0, 0, 0, 1 is a large unknown number and
// gives the default. Seven or nine bytes are refused even when the marker is right.
TEST(ChartSettings, EightBytesOfMarkerAndSpan)
{
    EXPECT_EQ(EncodeChartSettings(CHART_SPAN_3_MONTHS), (Bytes{0xFC, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
    EXPECT_EQ(EncodeChartSettings(CHART_SPAN_ALL), (Bytes{0xFC, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}));
    const struct {
        Bytes bytes;
        ChartSpan span;
    } cases[] = {
        {{0xFC, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, CHART_SPAN_3_MONTHS},
        {{0xFC, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, CHART_SPAN_12_MONTHS},
        {{0xFC, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}, CHART_SPAN_ALL},
        {{0xFC, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0}, DEFAULT_CHART_SPAN},
        {{0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, DEFAULT_CHART_SPAN},
        {{0xFC, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}, DEFAULT_CHART_SPAN},
        {{0xFD, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, DEFAULT_CHART_SPAN},
        {{0xFC, 0xFF, 0xFF, 0xFF, 0, 0, 0}, DEFAULT_CHART_SPAN},
        {{0xFC, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}, DEFAULT_CHART_SPAN},
        {{}, DEFAULT_CHART_SPAN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeChartSettings(c.bytes), c.span) << c.bytes.size();
}

TEST(ChartSettings, LoadFallsBackToTwelveMonths)
{
    // LoadChartSpan is not handed this object, yet it reads the files put here, so ops has to
    // exist before the first load.
    MemoryFileOps ops;
    EXPECT_EQ(LoadChartSpan(PATH), CHART_SPAN_12_MONTHS);
    ops.m_Files[PATH] = {0xFC, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    EXPECT_EQ(LoadChartSpan(PATH), CHART_SPAN_3_MONTHS);
    ops.m_Files[PATH] = Bytes(4096, 0xFC);
    EXPECT_EQ(LoadChartSpan(PATH), CHART_SPAN_12_MONTHS);
    // The file holds a good span other than 12 months, so the answer below shows that the held
    // file was not read.
    ops.m_Files[PATH] = {0xFC, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0};
    ops.m_Holds[PATH] = MemoryFileOps::HOLD_EXCLUSIVE;
    EXPECT_EQ(LoadChartSpan(PATH), CHART_SPAN_12_MONTHS);
    EXPECT_EQ(LoadChartSpan(""), CHART_SPAN_12_MONTHS);
    EXPECT_EQ(LoadChartSpan("C:\\" + std::string(300, 'x')), CHART_SPAN_12_MONTHS);
}

TEST(ChartSettings, SaveWritesTheSpanOrLeavesTheFileAsItWas)
{
    {
        MemoryFileOps ops;
        ASSERT_TRUE(SaveChartSpan(PATH, CHART_SPAN_ALL));
        EXPECT_EQ(ops.File(PATH), EncodeChartSettings(CHART_SPAN_ALL));
        EXPECT_EQ(LoadChartSpan(PATH), CHART_SPAN_ALL);
        EXPECT_FALSE(SaveChartSpan("", CHART_SPAN_ALL));
    }
    // The old span differs from the one being saved, so either outcome can be told from the other.
    const Bytes before = EncodeChartSettings(CHART_SPAN_3_MONTHS);
    bool saved = false;
    // The first lambda leaves its result in saved, and the second judges the file by it.
    ForEveryFailure(
        {{PATH, before}}, [&](MemoryFileOps&) { saved = SaveChartSpan(PATH, CHART_SPAN_ALL); },
        [&](MemoryFileOps& ops, const std::string& step) {
            // A vanished file counts as empty bytes, which match neither outcome, so losing the
            // file fails the check too.
            Bytes now = ops.Has(PATH) ? ops.File(PATH) : Bytes();
            if (saved)
                EXPECT_EQ(now, EncodeChartSettings(CHART_SPAN_ALL)) << step;
            else
                EXPECT_EQ(now, before) << step;
            // No second file may remain, whether the save worked or not.
            EXPECT_EQ(ops.Names(), std::vector<std::string>{PATH}) << step;
        });
}

} // namespace
