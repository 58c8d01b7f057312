#!/usr/bin/env bash
# Installs what building, running and testing Tillora needs on Debian, when it is missing.
# Optional groups add what one script needs beyond that:
#   setup-deps.sh fuzz          clang and its libFuzzer runtime (scripts/fuzz.sh)
#   setup-deps.sh screenshots   ImageMagick (scripts/screenshots.sh)
#   setup-deps.sh format        clang-format 19, which reads .clang-format
set -euo pipefail

# fonts-wine also ships marlett.ttf, which tests/wine/prefix.sh copies into each prefix.
packages=(cmake make g++ g++-mingw-w64-x86-64 wine wine64 fonts-wine fonts-liberation
          xvfb googletest libgtest-dev libgmock-dev libbenchmark-dev hledger ofx nsis zip unzip
          cups printer-driver-cups-pdf poppler-utils)

for group in "$@"; do
  case "$group" in
    fuzz)        packages+=(clang libclang-rt-dev xxd) ;;
    screenshots) packages+=(imagemagick) ;;
    format)      packages+=(clang-format-19) ;;
    *) echo "setup-deps.sh: unknown group $group (fuzz, screenshots, format)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
