#!/usr/bin/env bash
# Configures and builds one tree: "win" (Tillora.exe and its tests, cross-compiled) or
# "native" (the portable core and its tests under ASan and UBSan) or "bench" (a release
# build of the core for the benchmarks) or "release" (Tillora.exe as it ships, for
# scripts/package.sh). Further arguments go to the build step, e.g.
# --target Tillora.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
kind=$1
shift
dir="$top/build/$kind"
jobs=$(nproc)
case "$kind" in
  win)    cmake -S "$top" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" >/dev/null ;;
  native) cmake -S "$top" -B "$dir" >/dev/null ;;
  bench)  cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTILLORA_SANITIZE=OFF >/dev/null ;;
  release) cmake -S "$top" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
                 -DCMAKE_BUILD_TYPE=Release >/dev/null ;;
  *) echo "usage: build.sh win|native|bench|release" >&2; exit 2 ;;
esac
cmake --build "$dir" -j "$jobs" "$@"
