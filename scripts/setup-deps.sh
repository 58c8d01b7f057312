#!/usr/bin/env bash
# Installs what building, running and testing Tillora needs on Debian, when it is missing.
set -euo pipefail

packages=(cmake make g++ g++-mingw-w64-x86-64 wine wine64 fonts-wine fonts-liberation
          xvfb googletest libgtest-dev libgmock-dev libbenchmark-dev nsis zip unzip)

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
