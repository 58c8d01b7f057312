#!/usr/bin/env bash
# Configures and builds one tree; further arguments go to the build step.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  cat <<'TEXT'
usage: build.sh win|native|bench|release [BUILD-ARGUMENTS...]
  win     Tillora.exe and its Windows tests, cross-compiled with mingw-w64 (build/win)
  native  the portable core and its tests under ASan and UBSan (build/native)
  bench   a release build of the core for the benchmarks (build/bench)
  release Tillora.exe as it ships, for scripts/package.sh (build/release)
Further arguments go to the build step, e.g. --target Tillora.
TILLORA_JOBS caps the parallel jobs (default: the number of cores).
TEXT
}

kind=${1:-}
case "$kind" in
  win | native | bench | release) shift ;;
  -h | --help) usage; exit 0 ;;
  *) usage >&2; exit 2 ;;
esac
# shellcheck source=scripts/jobs.sh
. "$top/scripts/jobs.sh"
dir="$top/build/$kind"
case "$kind" in
  win)    cmake -S "$top" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" >/dev/null ;;
  native) cmake -S "$top" -B "$dir" >/dev/null ;;
  bench)  cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTILLORA_SANITIZE=OFF >/dev/null ;;
  release) cmake -S "$top" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
                 -DCMAKE_BUILD_TYPE=Release >/dev/null ;;
esac
cmake --build "$dir" -j "$tillora_jobs" "$@"
