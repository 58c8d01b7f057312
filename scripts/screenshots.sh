#!/usr/bin/env bash
# Makes the documentation's screenshots: the GUI tests capture the real program under
# Wine on a private Xvfb display (BMP), and ImageMagick turns them into PNG files under
# docs/screenshots/. The tour of every dialog goes to build/win/screenshots/dialogs/
# (PNG beside each BMP), to look at, not into the documentation.
#   screenshots.sh [FOLDER]   the PNG files go to FOLDER instead of docs/screenshots/ (the
#                             test command's smoke run uses that, so a test run changes no
#                             committed picture)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
pictures=$(mkdir -p "${1:-$top/docs/screenshots}" && cd "${1:-$top/docs/screenshots}" && pwd)
bash "$top/scripts/setup-deps.sh" screenshots
bash "$top/scripts/build.sh" win --target gui_tests gui_register_tests gui_account_command_tests dialog_tour \
  print_command_tests gui_chart_tests
build="$top/build/win"
names=(main-window startup-screen register account-info rename-account balance-chart)
# A capture that fails must not leave last run's picture to be converted.
for name in "${names[@]}"; do rm -f "$build/screenshots/$name.bmp"; done
TILLORA_WINE_ROOT="$build/wine" bash "$top/tests/wine/wine-run.sh" "$build/tests/gui/gui_tests.exe" \
  --gtest_filter=ProgramTest.Screenshots
TILLORA_WINE_ROOT="$build/wine" bash "$top/tests/wine/wine-run.sh" "$build/tests/gui/gui_register_tests.exe" \
  --gtest_filter=RegisterNavigationTest.Screenshot
TILLORA_WINE_ROOT="$build/wine" bash "$top/tests/wine/wine-run.sh" "$build/tests/gui/gui_account_command_tests.exe" \
  --gtest_filter=AccountInfoTest.Screenshots
TILLORA_WINE_ROOT="$build/wine" bash "$top/tests/wine/wine-run.sh" "$build/tests/gui/gui_chart_tests.exe" \
  --gtest_filter=ChartTest.Screenshot
# Without dates and metadata, a PNG changes only when its picture does.
for name in "${names[@]}"; do
  convert "$build/screenshots/$name.bmp" -strip -define png:exclude-chunk=date,time \
    "$pictures/$name.png"
done

# Page 1 of the register that the print test sends through its private PDF queue.
rm -f "$build/print-command/printout.png"
(cd "$build" && ctest -R '^print_command_tests$' --output-on-failure)
convert "$build/print-command/printout.png" -strip -colorspace Gray -define png:exclude-chunk=date,time \
  "$pictures/printout.png"

rm -rf "$build/screenshots/dialogs"
TILLORA_WINE_ROOT="$build/wine" "$top/tests/wine/wine-run.sh" "$build/tests/package/dialog_tour.exe"
for bmp in "$build/screenshots/dialogs"/*.bmp; do
  convert "$bmp" "${bmp%.bmp}.png"
done
# The two import dialogs of the tour are also shown in the README.
for name in import-csv-columns import-preview; do
  convert "$build/screenshots/dialogs/"*"-$name.bmp" -strip -define png:exclude-chunk=date,time \
    "$pictures/$name.png"
done
echo "Dialogs: $build/screenshots/dialogs"
