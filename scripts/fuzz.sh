#!/usr/bin/env bash
# Builds and runs the libFuzzer targets natively with clang, AddressSanitizer and UBSan:
# the three files (account file, account information, options record), each read and
# written through the file layer on files in memory, with the first four input bytes
# choosing failing operations, short reads and locks (fuzz/FuzzFaultPlan.h); and the bank
# statement import (the OFX, QIF and CSV readers with matching, and the identity file);
# and the balance chart's span file.
# Installs clang and its fuzzer runtime when they are missing.
#   scripts/fuzz.sh build                      build every target into build/fuzz
#   scripts/fuzz.sh run TARGET [SECONDS]       fuzz one target (default 600 s) from its corpus
#   scripts/fuzz.sh all [SECONDS]              fuzz every target side by side, one job each,
#                                              at most TILLORA_JOBS at once
# Targets: account, info, options, ofx, qif, csv, identities, chart. Corpora and crash files stay
# in build/fuzz.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/jobs.sh
. "$top/scripts/jobs.sh"
out="$top/build/fuzz"
cxx=${CXX_FUZZ:-clang++}
targets=(account info options ofx qif csv identities chart)
flags=(-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$top" -I"$top/tests" -I"$top/fuzz")

core_sources() {
  echo "$top/diag/Log.cpp"
  echo "$top/storage/FileOps.cpp" "$top/storage/FileOpsPosix.cpp" "$top/storage/SafeFile.cpp"
  echo "$top/storage/AccountFileCodec.cpp" "$top/dates/DateValue.cpp" "$top/transactions/TransactionList.cpp" \
       "$top/transactions/Amount.cpp"
  case "$1" in
    account) echo "$top/storage/AccountFileStore.cpp" ;;
    info)    echo "$top/storage/StorageExceptions.cpp" "$top/storage/SerializerBase.cpp" \
                  "$top/storage/AcctInfoRecord.cpp" "$top/storage/AcctInfoCreditCard.cpp" ;;
    options) echo "$top/options/OptionsRecord.cpp" "$top/options/PasswordVerifier.cpp" "$top/options/OptionsInit.cpp" \
                  "$top/storage/AccountFolderRules.cpp" "$top/storage/AcctInfoRecord.cpp" \
                  "$top/storage/StorageExceptions.cpp" "$top/storage/SerializerBase.cpp" ;;
    ofx|qif|csv|identities)
      echo "$top"/text/*.cpp "$top"/import/*.cpp "$top"/export/*.cpp ;;
    chart) echo "$top/chart/ChartSettings.cpp" ;;
  esac
}

target_source() {
  case "$1" in
    account) echo "$top/fuzz/FuzzAccountFile.cpp" ;;
    info)    echo "$top/fuzz/FuzzAcctInfo.cpp" ;;
    options) echo "$top/fuzz/FuzzOptionsRecord.cpp" ;;
    ofx) echo "$top/fuzz/FuzzOfxReader.cpp" ;;
    qif) echo "$top/fuzz/FuzzQifReader.cpp" ;;
    csv) echo "$top/fuzz/FuzzCsvReader.cpp" ;;
    identities) echo "$top/fuzz/FuzzImportIdentities.cpp" ;;
    chart) echo "$top/fuzz/FuzzChartSettings.cpp" ;;
    *) echo "unknown target $1 (${targets[*]})" >&2; exit 2 ;;
  esac
}

# One valid file per target to start from, behind a fault plan that fails nothing.
write_seeds() {
  mkdir -p "$out/corpus/account" "$out/corpus/info" "$out/corpus/options" "$out/corpus/chart"
  local plan='\x00\x00\x00\x00'
  { printf "$plan"'\xfe'; head -c 127 /dev/zero; head -c 256 /dev/zero; } >"$out/corpus/account/seed"
  { printf "$plan"'\x08\x00\x00\x00PELDRAVO\xcd\xab\x11\xef';
    for _ in 1 2 3 4 5 6 7; do printf '\x01\x00\x00\x00A'; done; } >"$out/corpus/info/seed"
  { printf "$plan"'\xfd\xff\xff\xff\x00\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00';
    printf '\x00\x00\x00\x00\x00\x00\x00\x00\x20\x03\x00\x00\x58\x02\x00\x00';
    printf '\xa5'; head -c 771 /dev/zero; printf '\xa5\x3d\xe9\x72\xbe\x27\x96\xdf\x0c'; } >"$out/corpus/options/seed"
  printf "$plan"'\xfc\xff\xff\xff\x02\x00\x00\x00' >"$out/corpus/chart/seed"
  for format in ofx qif csv; do
    mkdir -p "$out/corpus/$format"
    cp "$top/fuzz/seeds/$format"/* "$out/corpus/$format/"
  done
  # An identity file of one FITID and one dated line, with a CSV mapping.
  mkdir -p "$out/corpus/identities"
  printf '%s' '544C494D010004486F6D653230323430313331163B01010103000400000001000200FFFFFFFFFFFFFFFF02' \
    '0000000101000000020046310202000000323032343031303558EEFFFFFFFFFFFF040043616665ADFEF9C1' \
    | xxd -r -p >"$out/corpus/identities/seed"
}

# clang and its libFuzzer runtime, from Debian's packages.
build() {
  bash "$top/scripts/setup-deps.sh" fuzz
  mkdir -p "$out"
  for target in "${targets[@]}"; do
    # shellcheck disable=SC2046
    "$cxx" "${flags[@]}" $(target_source "$target") $(core_sources "$target") -o "$out/fuzz-$target"
  done
  write_seeds
}

run() {
  local target=$1 seconds=${2:-600}
  target_source "$target" >/dev/null
  [ -x "$out/fuzz-$target" ] || build
  mkdir -p "$out/artifacts/$target"
  # One process, no forking: the statistics end up on standard output.
  "$out/fuzz-$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$target/" "$out/corpus/$target"
}

case "${1:-}" in
  build) build ;;
  run)   shift; run "$@" ;;
  all)
    build
    seconds=${2:-600}
    for target in "${targets[@]}"; do
      while [ "$(jobs -rp | wc -l)" -ge "$tillora_jobs" ]; do wait -n || true; done
      run "$target" "$seconds" >"$out/$target.log" 2>&1 &
    done
    wait
    for target in "${targets[@]}"; do
      echo "== $target"
      grep -E "^Done|stat::number_of_executed_units|stat::average_exec_per_sec|ERROR" "$out/$target.log" || true
    done ;;
  *) echo "usage: fuzz.sh build | run TARGET [SECONDS] | all [SECONDS]" >&2; exit 2 ;;
esac
