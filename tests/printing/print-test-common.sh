# What both print test scripts share; sourced after they set exe, work and wine_run.
# Wine runs in a prefix of its own (WORK_DIR/wine), so that the printers it learns about
# stay out of the other tests' prefix; the private CUPS server lives in WORK_DIR/cups.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$work"
export TILLORA_WINE_ROOT=$work/wine
server=$work/cups

passed=0
failed=0
check() {
  local name=$1
  shift
  if "$@"; then
    echo "[       OK ] $name"
    passed=$((passed + 1))
  else
    echo "[  FAILED  ] $name"
    failed=$((failed + 1))
  fi
}

# A Windows program under Wine can end with status 0 after a crash: a run passes only when
# googletest printed its summary without failures.
run_tests() {
  local out
  out=$("$wine_run" "$exe" --gtest_color=no "$@" 2>&1)
  printf '%s\n' "$out"
  grep -q '^\[  PASSED  \] [1-9]' <<<"$out" && ! grep -q '^\[  FAILED  \]' <<<"$out"
}

contains() {
  grep -qF -- "$2" <<<"$1"
}
