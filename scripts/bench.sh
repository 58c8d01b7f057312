#!/usr/bin/env bash
# Builds the release tree without sanitizers (build/bench) and runs the benchmarks.
# Arguments go to the native benchmark binary, e.g. --benchmark_filter=ComputeBalances.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup-deps.sh"
bash "$top/scripts/build.sh" bench

# Native: the transaction list walks (Google Benchmark).
"$top/build/bench/tests/bench/transactions_bench" "$@"

# Under Wine: timing programs of the Windows tree follow here.
