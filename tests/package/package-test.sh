#!/usr/bin/env bash
# The release as a Windows user gets it, under Wine in a fresh prefix of its own.
# scripts/package.sh makes the installer and the zip. The installer, run silently, must put
# the files, the Start-menu shortcut and the uninstall entry in place, for every user and
# for the current user alone; the installed program must start at its start-up screen; the
# uninstaller must take away what was installed and leave the user's accounts and settings
# byte for byte as they were. The zip must hold the portable program, which must start.
#
#   package-test.sh PACKAGE_TESTS_EXE WINE_ROOT VERSION
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
tests_exe=$1
export TILLORA_WINE_ROOT=$2
version=$3

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok - $1"; }
fail() { failed=$((failed + 1)); echo "FAIL - $1"; }
check() {   # check DESCRIPTION COMMAND...
  local description=$1
  shift
  if "$@"; then pass "$description"; else fail "$description"; fi
}
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit $?
}

wine_run() { bash "$top/tests/wine/wine-run.sh" "$@"; }

# Runs tests of package_tests.exe. A program that crashes under Wine can still end with 0,
# and a filter that matches nothing passes, so the summary is read: at least one test
# passed, none failed, none skipped.
run_tests() {   # run_tests DESCRIPTION ARGUMENTS...
  local description=$1 output
  shift
  output=$(wine_run "$tests_exe" "$@" --gtest_color=no 2>&1)
  sed 's/^/    /' <<<"$output"
  if grep -q '^\[  PASSED  \] [1-9]' <<<"$output" &&
     ! grep -q '^\[  FAILED  \]\|^\[  SKIPPED \]\|Unhandled exception' <<<"$output"; then
    pass "$description"
  else
    fail "$description"
  fi
}

# The uninstall entry's values as `reg query` lists them, read once: a query under Wine
# now and then prints nothing, so an empty listing is asked for again.
entry_listing() {   # entry_listing HKLM|HKCU
  local listing attempt
  for attempt in 1 2 3; do
    listing=$(wine_run reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tillora" 2>/dev/null | tr -d '\r')
    [ -n "$listing" ] && break
  done
  printf '%s\n' "$listing"
}
entry_exists() {
  wine_run reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tillora" >/dev/null 2>&1
}
check_value() {   # check_value ROOT NAME EXPECTED, from the listing read last
  local actual
  actual=$(sed -n "s/^    $2    REG_[A-Z_]*    //p" <<<"$uninstall_entry")
  if [ "$actual" = "$3" ]; then pass "$1 entry: $2 is $3"; else fail "$1 entry: $2 is '$actual', expected '$3'"; fi
}

echo "== Making the release"
if ! bash "$top/scripts/package.sh" >"$TILLORA_WINE_ROOT.package.log" 2>&1; then
  cat "$TILLORA_WINE_ROOT.package.log"
  fail "scripts/package.sh"
  finish
fi
setup="$top/build/dist/Tillora-$version-setup.exe"
zip="$top/build/dist/Tillora-$version-win64.zip"
stage="$top/build/package/Tillora"
check "the installer is $setup" test -s "$setup"
check "the zip is $zip" test -s "$zip"

echo "== A fresh Wine prefix"
rm -rf "$TILLORA_WINE_ROOT"
mkdir -p "$TILLORA_WINE_ROOT"
wine_run cmd /c ver >/dev/null 2>&1
drive_c="$TILLORA_WINE_ROOT/prefix/drive_c"
user=$(ls "$drive_c/users" | grep -vx Public | head -n 1)
profile="$drive_c/users/$user"
check "the prefix has a user profile" test -d "$profile"

# An account file and a settings file that were there before Tillora was installed.
accounts="$profile/Documents/VarnholtSoft/Tillora"
settings="$profile/AppData/Roaming/VarnholtSoft/Tillora"
mkdir -p "$accounts"
{
  printf '\xfe\x00Household'; head -c 117 /dev/zero
  printf 'R\x0020240101\x00\xe8\x07\x01'; head -c 8 /dev/zero; printf 'OPENING BALANCE'; head -c 75 /dev/zero
  head -c 8 /dev/zero; printf '\x00\x00\x00\x00\x00\x40\x6f\x40'
} >"$accounts/CHECK1.TLR"
kept="$TILLORA_WINE_ROOT/kept"
mkdir -p "$kept"
cp "$accounts/CHECK1.TLR" "$kept/CHECK1.TLR"

# install_and_remove MODE ROOT FOLDER SHORTCUT WINDOWS_FOLDER [SETUP_OPTION]
install_and_remove() {
  local mode=$1 root=$2 folder=$3 shortcut=$4 windows_folder=$5 option=${6:-}
  echo "== Installing for $mode"
  wine_run "$setup" /S $option
  check "$mode: the silent installer ends with 0" test $? -eq 0
  local name
  for name in Tillora.exe Tillora.html Readme.txt; do
    check "$mode: $name is installed as packaged" cmp -s "$stage/$name" "$folder/$name"
  done
  check "$mode: the uninstaller is installed" test -s "$folder/Uninstall.exe"
  check "$mode: the Start-menu shortcut is there" test -s "$shortcut"

  local kilobytes
  kilobytes=$(( $(cat "$folder"/* | wc -c) / 1024 ))
  uninstall_entry=$(entry_listing "$root")
  check_value "$root" DisplayName "Tillora"
  check_value "$root" DisplayVersion "$version"
  check_value "$root" Publisher "VarnholtSoft"
  check_value "$root" DisplayIcon "$windows_folder\\Tillora.exe,0"
  check_value "$root" InstallLocation "$windows_folder"
  check_value "$root" UninstallString "\"$windows_folder\\Uninstall.exe\""
  check_value "$root" QuietUninstallString "\"$windows_folder\\Uninstall.exe\" /S"
  check_value "$root" NoModify "0x1"
  check_value "$root" NoRepair "0x1"
  check_value "$root" EstimatedSize "$(printf '0x%x' "$kilobytes")"

  echo "== The installed program ($mode)"
  run_tests "$mode: the installed program and its shortcut" "$mode" "$setup" --gtest_filter='InstalledProgram.*'
  check "$mode: the program has written its settings" test -s "$settings/Options.dta"
  rm -rf "$kept/settings"
  cp -a "$settings" "$kept/settings"

  echo "== Removing it ($mode)"
  # For the current user, a file of the user's own lies in the program's folder.
  [ "$mode" = current-user ] && printf 'my notes\r\n' >"$folder/Notes.txt"
  run_tests "$mode: the quiet uninstall string removes it" "$mode" "$setup" --gtest_filter='Uninstaller.*'
  if [ "$mode" = current-user ]; then
    check "$mode: the program's folder holds only the user's own file" \
      test "$(ls -A "$folder" 2>&1)" = Notes.txt
  else
    check "$mode: the program's folder is gone" test ! -e "$folder"
  fi
  check "$mode: the shortcut is gone" test ! -e "$shortcut"
  if entry_exists "$root"; then fail "$mode: the uninstall entry is gone"; else pass "$mode: the uninstall entry is gone"; fi
  check "$mode: the account file is byte for byte as it was" cmp -s "$kept/CHECK1.TLR" "$accounts/CHECK1.TLR"
  check "$mode: the settings are byte for byte as they were" diff -r "$kept/settings" "$settings"
}

install_and_remove all-users HKLM "$drive_c/Program Files/Tillora" \
  "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tillora.lnk" 'C:\Program Files\Tillora'
install_and_remove current-user HKCU "$profile/AppData/Local/Programs/Tillora" \
  "$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tillora.lnk" \
  "C:\\users\\$user\\AppData\\Local\\Programs\\Tillora" /CurrentUser
if entry_exists HKLM; then fail "current-user: nothing was written under HKLM"; else pass "current-user: nothing was written under HKLM"; fi

echo "== The portable zip"
listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
expected="Tillora/ Tillora/Readme.txt Tillora/Tillora.exe Tillora/Tillora.html "
if [ "$listing" = "$expected" ]; then pass "the zip holds the program folder"; else fail "the zip holds '$listing'"; fi
portable="$drive_c/Portable"
mkdir -p "$portable"
unzip -q -o "$zip" -d "$portable"
for name in Tillora.exe Tillora.html Readme.txt; do
  check "portable: $name is as packaged" cmp -s "$stage/$name" "$portable/Tillora/$name"
done
run_tests "portable: the program starts from its folder" portable "$portable/Tillora" --gtest_filter='PortableProgram.*'

finish
