#!/usr/bin/env bash
# Fails when an include runs upward between the program's folders, or when a source of the
# portable core (tillora_core) reaches a Windows header through any chain of includes.
#   check-layers.sh [TREE]      TREE defaults to this checkout
# The layers, from the bottom: resources/ and diag/; text/ and dates/; transactions/;
# storage/; options/, the formats of import/ and export/, printing/'s layout and chart/'s
# series; ui/; extras/; register/; the commands that run dialogs or windows over the
# register (accounts/, balancing/, editing/, find/, and the Win32 files of import/,
# export/, printing/ and chart/); app/ on top. Import and export share only what lies
# below them. Nothing below ui/ shows a window or a message: what the core and the file
# layer report, the layers above tell the user.
set -euo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top"

commands="accounts balancing editing find import export printing chart"
# For each folder, the folders it must not include from.
declare -A forbidden=(
  [resources]="diag text dates transactions storage options ui extras register $commands app"
  [diag]="text dates transactions storage options ui extras register $commands app"
  [text]="transactions storage options ui extras register $commands app"
  [dates]="transactions storage options ui extras register $commands app"
  [transactions]="storage options ui extras register $commands app"
  [storage]="options ui extras register $commands app"
  [options]="ui extras register $commands app"
  [ui]="extras register $commands app"
  [extras]="register $commands app"
  [register]="$commands app"
  [accounts]="app"
  [balancing]="app"
  [editing]="app"
  [find]="app"
  [import]="export app"
  [export]="import app"
  [printing]="app"
  [chart]="app"
)
windows_headers='windows\.h|mmsystem\.h|shellapi\.h|shlobj\.h|bcrypt\.h|commdlg\.h|winspool\.h|commctrl\.h'

sources() {
  find "${!forbidden[@]}" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort
}

# The project headers a file includes, as paths from the top.
includes_of() {
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

failures=0
fail() {
  echo "check-layers: $*" >&2
  failures=$((failures + 1))
}

for file in $(sources); do
  folder=${file%%/*}
  for included in $(includes_of "$file"); do
    for banned in ${forbidden[$folder]}; do
      case "$included" in
        "$banned"/* | "$banned".*) fail "$file includes $included, which lies above $folder/" ;;
      esac
    done
  done
done

# The core's own sources, as the build lists them in target_sources(tillora_core ...).
core_sources() {
  for list in */CMakeLists.txt; do
    awk -v dir="${list%/CMakeLists.txt}" '
      /target_sources\(tillora_core/ { inside = 1 }
      inside {
        line = $0
        sub(/#.*/, "", line)
        n = split(line, words, /[[:space:]()]+/)
        for (i = 1; i <= n; ++i)
          if (words[i] ~ /\.(cpp|h)$/) print dir "/" words[i]
        if (line ~ /\)/) inside = 0
      }' "$list"
  done
}

for source in $(core_sources); do
  [ -f "$source" ] || { fail "the core lists $source, which does not exist"; continue; }
  seen=" $source "
  pending=("$source")
  while [ ${#pending[@]} -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    if grep -Eq "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($windows_headers)>" "$file"; then
      if [ "$file" = "$source" ]; then
        fail "$source is part of tillora_core and includes a Windows header"
      else
        fail "$source is part of tillora_core and reaches a Windows header through $file"
      fi
      break
    fi
    for included in $(includes_of "$file"); do
      if [ -f "$included" ] && [[ $seen != *" $included "* ]]; then
        seen+="$included "
        pending+=("$included")
      fi
    done
  done
done

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures upward includes or Windows headers in the core" >&2
  exit 1
fi
echo "check-layers: no include runs upward; the core includes no Windows header"
