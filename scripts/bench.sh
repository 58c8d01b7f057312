#!/usr/bin/env bash
# Builds the release tree without sanitizers (build/bench) and runs the benchmarks.
# Arguments go to the native benchmark binaries, e.g. --benchmark_filter=ComputeBalances.
#   bench.sh --smoke    every benchmark and timing program once, briefly (the test command
#                       runs it so that none of them can rot); its figures mean nothing
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = --smoke ]; then
  shift
  set -- --benchmark_min_time=0.001 "$@"
fi
bash "$top/scripts/setup-deps.sh"
bash "$top/scripts/build.sh" bench

# Native: the transaction list walks (Google Benchmark).
"$top/build/bench/tests/bench/transactions_bench" "$@"

# Native: encoding the three export formats, then encode-and-write against a plain write.
"$top/build/bench/tests/bench/export_bench" "$@"
"$top/build/bench/tests/bench/export_timing"

# Native: quick fill on 100,000 transactions (Google Benchmark).
"$top/build/bench/tests/bench/quickfill_bench" "$@"

# Native: importing a bank statement of 100,000 lines into 100,000 transactions.
"$top/build/bench/tests/bench/import_bench" "$@"

# Native: the balance chart's series, reduction and layout for 100,000 transactions.
"$top/build/bench/tests/bench/chart_bench" "$@"

# Under Wine: timing programs of the Windows tree follow here.

# Account file: LoadAccountFile and SaveAccountFile against a plain ReadFile and WriteFile.
bash "$top/scripts/build.sh" win
TILLORA_WINE_ROOT="$top/build/win/wine" bash "$top/tests/wine/wine-run.sh" \
  "$top/build/win/tests/storage/storage_timing.exe"

# Export Account Data: the command's encode and crash-safe write against a plain WriteFile.
TILLORA_WINE_ROOT="$top/build/win/wine" bash "$top/tests/wine/wine-run.sh" \
  "$top/build/win/tests/export/export_command_timing.exe"

# Import: a statement of 100,000 lines through the command's own path.
TILLORA_WINE_ROOT="$top/build/win/wine" bash "$top/tests/wine/wine-run.sh" \
  "$top/build/win/tests/import/import_timing.exe"

# Start-up: Tillora.exe to its start-up screen against a minimal window program, and opening
# an account of 100,000 transactions against one of 20.
TILLORA_WINE_ROOT="$top/build/win/wine" bash "$top/tests/wine/wine-run.sh" \
  "$top/build/win/tests/gui/startup_timing.exe"
