#!/usr/bin/env bash
# Makes the release under build/dist: Tillora-<version>-setup.exe (the NSIS installer)
# and Tillora-<version>-win64.zip (the portable program), both from a release build of
# Tillora.exe in build/release. The version comes from resources/Version.h.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup-deps.sh"

version_part() {
  sed -n "s/^#define TILLORA_VERSION_$1 \([0-9][0-9]*\)\$/\1/p" "$top/resources/Version.h"
}
major=$(version_part MAJOR); minor=$(version_part MINOR)
patch=$(version_part PATCH); build=$(version_part BUILD)
if [ -z "$major" ] || [ -z "$minor" ] || [ -z "$patch" ] || [ -z "$build" ]; then
  echo "package.sh: resources/Version.h lacks a version number" >&2
  exit 1
fi
version="$major.$minor"

bash "$top/scripts/build.sh" release --target Tillora

# The files of both packages, staged once: the program without its symbol table, the help
# page and the readme with the version filled in and Windows line ends.
stage="$top/build/package/Tillora"
dist="$top/build/dist"
rm -rf "$top/build/package"
mkdir -p "$stage" "$dist"
x86_64-w64-mingw32-strip -o "$stage/Tillora.exe" "$top/build/release/app/Tillora.exe"
cp "$top/docs/help/Tillora.html" "$stage/Tillora.html"
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$top/resources/installer/Readme.txt" >"$stage/Readme.txt"

setup="$dist/Tillora-$version-setup.exe"
zip="$dist/Tillora-$version-win64.zip"
rm -f "$setup" "$zip"
makensis -V2 -DVERSION_TEXT="$version" -DFILE_VERSION="$major.$minor.$patch.$build" \
  -DSTAGE_DIR="$stage" -DOUT_FILE="$setup" "$top/resources/installer/Tillora.nsi"
(cd "$top/build/package" && zip -q -X -r "$zip" Tillora)

echo "$setup"
echo "$zip"
