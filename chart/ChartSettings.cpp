/*
 * Converts the chosen chart span to and from an eight-byte record and keeps it in a file. Loading
 * falls back to DEFAULT_CHART_SPAN when the path, the read or the bytes are no good, so callers
 * get a usable span without checking; saving reports failure by its result.
 */
#include "chart/ChartSettings.h"

#include "diag/Log.h"
#include "storage/SafeFile.h"

char ChartSettingsPath[PATH_BUFFER_SIZE] = {};

namespace {

int32_t ReadInt32(const std::vector<unsigned char>& bytes, size_t at)
{
    uint32_t value = 0;
    // The highest byte goes in first: FC FF FF FF becomes 0xFFFFFFFC, which is -4. The caller must
    // make sure that four bytes exist at this place.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[at + i];
    return static_cast<int32_t>(value);
}

void PutInt32(std::vector<unsigned char>& bytes, int32_t value)
{
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

} // namespace

ChartSpan DecodeChartSettings(const std::vector<unsigned char>& bytes)
{
    // The size is tested first because ReadInt32 does not check bounds.
    if (bytes.size() != CHART_SETTINGS_SIZE || ReadInt32(bytes, 0) != CHART_SETTINGS_MARKER)
        return DEFAULT_CHART_SPAN;
    int32_t span = ReadInt32(bytes, 4);
    // The range is checked before the cast, so a stored 3 or -1 gives the default.
    return span >= 0 && span < CHART_SPAN_COUNT ? static_cast<ChartSpan>(span) : DEFAULT_CHART_SPAN;
}

std::vector<unsigned char> EncodeChartSettings(ChartSpan span)
{
    std::vector<unsigned char> bytes;
    PutInt32(bytes, CHART_SETTINGS_MARKER);
    PutInt32(bytes, span);
    return bytes;
}

ChartSpan LoadChartSpan(const std::string& path)
{
    if (path.empty() || !PathFitsFileLayer(path))
        return DEFAULT_CHART_SPAN;
    std::vector<unsigned char> bytes;
    FileReadResult read = ReadWholeFile(path, CHART_SETTINGS_SIZE, bytes);
    // Having no file yet is ordinary, so it is not logged.
    if (read.status == FILE_READ_MISSING)
        return DEFAULT_CHART_SPAN;
    if (!read.Ok()) {
        LogPrintf("LoadChartSpan: status %i, error %i\n%s", static_cast<int>(read.status), static_cast<int>(read.error),
                  path.c_str());
        return DEFAULT_CHART_SPAN;
    }
    return DecodeChartSettings(bytes);
}

bool SaveChartSpan(const std::string& path, ChartSpan span)
{
    if (path.empty() || !PathFitsFileLayer(path)) {
        LogPrintf("SaveChartSpan: no settings path");
        return false;
    }
    FileWriteResult written = WriteFileSafely(path, EncodeChartSettings(span));
    if (!written.ok)
        LogPrintf("SaveChartSpan: error %i\n%s", static_cast<int>(written.error), path.c_str());
    return written.ok;
}
