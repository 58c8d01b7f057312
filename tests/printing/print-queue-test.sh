#!/usr/bin/env bash
# Prints through a real print queue under Wine and reads the PDF back.
#
#   print-queue-test.sh TEST_EXE WORK_DIR WINE_RUN
#
# First runs the NoPrinter tests of TEST_EXE with no print server, then starts the private
# CUPS server (cups-server.sh) in WORK_DIR/cups, runs the PrintQueue tests with its PDF
# queue as the default printer, waits for the queue to finish, checks the PDF with pdfinfo
# and pdftotext, and stops the server. Wine runs in a prefix of its own (WORK_DIR/wine), so
# that the printers it learns about stay out of the other tests' prefix.
set -u
exe=$1
work=$2
wine_run=$3
# shellcheck source=tests/printing/print-test-common.sh
. "$(dirname "$0")/print-test-common.sh"

# Wine's PostScript driver draws "-" with the hyphen glyph, which pdftotext reads back as a
# soft hyphen (U+00AD); either stands for the minus sign.
contains_negative() {
  grep -qE -- "(-|$(printf '\xc2\xad'))$2" <<<"$1"
}

export CUPS_SERVER=$work/no-server.sock
check "NoPrinter: without a print server there is no default printer" run_tests --gtest_filter='NoPrinter*'

if ! bash "$here/cups-server.sh" start "$server" >"$work/cups-start.log" 2>&1; then
  cat "$work/cups-start.log"
  echo "[  FAILED  ] the private CUPS server did not start"
  exit 1
fi
trap 'bash "$here/cups-server.sh" stop "$server"' EXIT
export CUPS_SERVER=$server/run/cups.sock
rm -f "$server"/pdf/*

check "PrintQueue: the print loop sends the pages to the queue" run_tests --gtest_filter='PrintQueue*'

# cups-pdf writes the PDF when the job has been through its filters.
for _ in $(seq 1 600); do
  [ -z "$(lpstat -o 2>/dev/null)" ] && break
  sleep 0.1
done
check "the queue has nothing left to do" test -z "$(lpstat -o 2>/dev/null)"
check "one job completed: the cancelled one never reached the queue" \
  test "$(lpstat -W completed -o | wc -l)" -eq 1

shopt -s nullglob
pdfs=("$server"/pdf/*.pdf)
check "one PDF was written" test ${#pdfs[@]} -eq 1
if [ ${#pdfs[@]} -ge 1 ]; then
  pdf=${pdfs[0]}
  echo "PDF: $pdf"
  check "the PDF is the print test's, not the cancelled one's" contains "$(basename "$pdf")" "print_test"
  check "the PDF has two pages" contains "$(pdfinfo "$pdf")" "$(printf 'Pages:           2')"
  page1=$(pdftotext -layout -f 1 -l 1 "$pdf" -)
  page2=$(pdftotext -layout -f 2 -l 2 "$pdf" -)
  check "page 1 has the account name" contains "$page1" "Household"
  check "page 1 is page 1 of 2" contains "$page1" "Page 1 of 2"
  check "page 1 has the column headings" contains "$page1" "Description"
  check "page 1 starts with the first check" contains "$page1" "Check 0001"
  check "page 2 has the account name" contains "$page2" "Household"
  check "page 2 is page 2 of 2" contains "$page2" "Page 2 of 2"
  check "page 2 has the last transaction" contains "$page2" "Check 0080"
  last_line=$(grep -F "Check 0080" <<<"$page2")
  check "the last transaction's line ends with its balance" contains_negative "$last_line" "1,000\.00$"
  check "page 2 has the totals" contains "$page2" "Total payments and deposits"
  pdftoppm -f 1 -l 1 -r 50 -png "$pdf" "$work/page" || true
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
