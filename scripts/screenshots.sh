#!/usr/bin/env bash
# Makes the documentation's screenshots: the GUI test driver captures the real program
# under Wine on a private Xvfb display (BMP), and ImageMagick turns them into PNG files
# under docs/screenshots/. The tour of every dialog goes to build/win/screenshots/dialogs/
# (PNG beside each BMP), to look at, not into the documentation.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build.sh" win --target gui_tests gui_register_tests dialog_tour
build="$top/build/win"
TILLORA_WINE_ROOT="$build/wine" "$top/tests/wine/wine-run.sh" "$build/tests/gui/gui_tests.exe" \
  --gtest_filter=ProgramTest.Screenshots
TILLORA_WINE_ROOT="$build/wine" "$top/tests/wine/wine-run.sh" "$build/tests/gui/gui_register_tests.exe" \
  --gtest_filter=RegisterNavigationTest.Screenshot
mkdir -p "$top/docs/screenshots"
for name in main-window startup-screen register; do
  convert "$build/screenshots/$name.bmp" "$top/docs/screenshots/$name.png"
done

rm -rf "$build/screenshots/dialogs"
TILLORA_WINE_ROOT="$build/wine" "$top/tests/wine/wine-run.sh" "$build/tests/package/dialog_tour.exe"
for bmp in "$build/screenshots/dialogs"/*.bmp; do
  convert "$bmp" "${bmp%.bmp}.png"
done
echo "Dialogs: $build/screenshots/dialogs"
