// The span the balance chart shows, remembered between runs in a small settings file of
// its own beside the options file: the options record has no byte to spare, and files
// of earlier versions must keep their exact 813 bytes. Eight bytes, little-endian: the
// marker FC FF FF FF, then the span (0 three months, 1 twelve months, 2 all).
#pragma once

#include "chart/BalanceSeries.h"
#include "transactions/PathBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t CHART_SETTINGS_SIZE = 8;
constexpr int32_t CHART_SETTINGS_MARKER = -4;
constexpr char CHART_SETTINGS_FILE_NAME[] = "Chart.dta";

// The settings folder followed by CHART_SETTINGS_FILE_NAME; built at start-up.
extern char ChartSettingsPath[PATH_BUFFER_SIZE];

// The span of a file's bytes; DEFAULT_CHART_SPAN for any other size, marker or span.
ChartSpan DecodeChartSettings(const std::vector<unsigned char>& bytes);
std::vector<unsigned char> EncodeChartSettings(ChartSpan span);

// The span kept in the file at path: the default when it is missing, damaged or cannot be
// read (the reason is logged).
ChartSpan LoadChartSpan(const std::string& path);
// Writes the span crash-safely; false (logged) when the file could not be written.
bool SaveChartSpan(const std::string& path, ChartSpan span);
