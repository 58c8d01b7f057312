#!/usr/bin/env bash
# Checks that no include runs upward between the folders, installs what is missing, builds
# both trees and runs every test: the portable core natively under ASan and UBSan, then the
# Windows program and its tests under Wine; last the benchmark and screenshot scripts, briefly.
# TILLORA_JOBS caps the parallel jobs of the builds and of the native tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/jobs.sh
. "$top/scripts/jobs.sh"
bash "$top/scripts/check-layers.sh"
bash "$top/scripts/setup-deps.sh"

bash "$top/scripts/build.sh" native
(cd "$top/build/native" && ctest --output-on-failure -j "$tillora_jobs")

bash "$top/scripts/build.sh" win
# Wine runs are serialised per prefix; one at a time keeps their timing honest.
(cd "$top/build/win" && ctest --output-on-failure)

# The scripts the README names run too, briefly, so that none of them can rot: the
# benchmarks and timing programs once each, the screenshots into the build tree.
bash "$top/scripts/bench.sh" --smoke
bash "$top/scripts/screenshots.sh" "$top/build/win/screenshots/smoke"
