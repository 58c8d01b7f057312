#!/usr/bin/env bash
# File > Print on the real program under Wine, through a real print queue.
#
#   print-command-test.sh TEST_EXE WORK_DIR WINE_RUN
#
# Runs the tests of TEST_EXE one at a time: those about a missing printer and a missing
# account with no print server, then the others with the private CUPS server
# (cups-server.sh in WORK_DIR/cups) whose PDF queue is the default printer. After each
# test it waits until the queue has finished and reads the PDFs the test added with
# pdfinfo and pdftotext; around one test the queue rejects jobs. Page 1 of the whole
# register is kept as WORK_DIR/printout.png.
# Wine runs in a prefix of its own (WORK_DIR/wine), so that the printers it learns about
# stay out of the other tests' prefix.
set -u
exe=$1
work=$2
wine_run=$3
# shellcheck source=tests/printing/print-test-common.sh
. "$(dirname "$0")/print-test-common.sh"

# One test of TEST_EXE by its name.
run_test() {
  run_tests --gtest_filter="PrintCommandTest.$1"
}

lacks() {
  ! grep -qF -- "$2" <<<"$1"
}

# The text line of a page that holds what, with its runs of spaces made one.
line_with() {
  grep -F -- "$2" <<<"$1" | head -n 1 | tr -s ' '
}

line_ends_with() {
  local line
  line=$(line_with "$1" "$2")
  [ -n "$line" ] && [ "${line% "$3"}" != "$line" ] || { echo "line: '$line'"; false; }
}

pdf_list() {
  find "$server/pdf" -maxdepth 1 -name '*.pdf' 2>/dev/null | sort
}

# Runs one test and waits until the queue has done its jobs; `printed` holds the PDFs the
# test added, one a line.
print_case() {
  local name=$1
  local before
  before=$(pdf_list)
  check "$name" run_test "$name"
  for _ in $(seq 1 600); do
    [ -z "$(lpstat -o 2>/dev/null)" ] && break
    sleep 0.1
  done
  check "$name: the queue has nothing left to do" test -z "$(lpstat -o 2>/dev/null)"
  printed=$(comm -13 <(printf '%s\n' "$before") <(pdf_list) | sed '/^$/d')
}

printed_count() {
  [ -z "$printed" ] && echo 0 || wc -l <<<"$printed"
}

# Wine's PostScript driver draws "-" with the hyphen glyph, which pdftotext reads back as a
# soft hyphen (U+00AD).
page_text() {
  pdftotext -layout -f "$2" -l "$2" "$1" - | sed "s/$(printf '\xc2\xad')/-/g"
}

today=$(date +%m/%d/%y)

export CUPS_SERVER=$work/no-server.sock
check "no printer: the message after the range" run_test WithoutAPrinterTheUserIsToldAfterTheRangeAndTheRegisterStaysUsable
check "no account: nothing to print" run_test WithoutAnOpenAccountThereIsNothingToPrint

if ! bash "$here/cups-server.sh" start "$server" >"$work/cups-start.log" 2>&1; then
  cat "$work/cups-start.log"
  echo "[  FAILED  ] the private CUPS server did not start"
  exit 1
fi
trap 'bash "$here/cups-server.sh" stop "$server"' EXIT
export CUPS_SERVER=$server/run/cups.sock

print_case TheWholeRegisterGoesToThePrinter
check "the whole register: one PDF" test "$(printed_count)" -eq 1
if [ "$(printed_count)" -eq 1 ]; then
  pdf=$printed
  echo "PDF: $pdf"
  check "the PDF is named for the account" contains "$(basename "$pdf")" "Household"
  check "two pages" contains "$(pdfinfo "$pdf")" "$(printf 'Pages:           2')"
  check "two copies: the queue counted four sheets" contains "$(tail -n 1 "$server/log/page_log")" " total 4 "
  page1=$(page_text "$pdf" 1)
  page2=$(page_text "$pdf" 2)
  check "page 1: the account name and Page 1 of 2" line_ends_with "$page1" "Household" "Page 1 of 2"
  check "page 1: the range and the date printed" line_ends_with "$page1" "All transactions" "Printed $today"
  check "page 1: the financial institution" contains "$page1" "Financial Institution: First Bank of Springfield"
  check "page 1: the account number" contains "$page1" "Account #: 12-3456-78"
  check "page 1: the column headings" contains "$(line_with "$page1" "Description")" \
    "R Date Num Description Payment Deposit Balance"
  check "page 1: the opening balance first" line_ends_with "$page1" "OPENING BALANCE" "5,000.00 5,000.00"
  check "page 1: the first transaction, reconciled" contains "$(line_with "$page1" "Grocery Mart")" "R 01/02/09 "
  check "page 1: the first transaction's balance" line_ends_with "$page1" "Grocery Mart" "64.27 4,935.73"
  check "page 1: a check with its number" contains "$(line_with "$page1" "City Power")" "01/03/09 101 "
  check "page 2: the account name and Page 2 of 2" line_ends_with "$page2" "Household" "Page 2 of 2"
  check "page 2: no account information" lacks "$page2" "Financial Institution"
  check "page 2: the column headings again" contains "$page2" "Description"
  check "page 2: goes on from the last line of page 1" line_ends_with "$page2" "Parkside" "425.00 11,176.40"
  check "page 2: the last transaction" line_ends_with "$page2" "Year-end interest from the" "12.34 13,041.66"
  check "page 2: its description cut to its column" contains "$(line_with "$page2" "Year-end")" "..."
  check "page 2: the description's end left out" lacks "$page2" "monthly"
  check "page 2: the totals" line_ends_with "$page2" "Total payments and deposits" "8,220.68 21,262.34"
  check "page 2: the ending balance" line_ends_with "$page2" "Ending balance" "13,041.66"
  rm -f "$work/printout.png"
  pdftoppm -f 1 -l 1 -r 60 -png -singlefile "$pdf" "$work/printout"
  check "a picture of page 1" test -s "$work/printout.png"
fi

print_case ADateRangeTypedWithKeysCarriesTheBalanceBeforeIt
check "the range: one PDF" test "$(printed_count)" -eq 1
if [ "$(printed_count)" -eq 1 ]; then
  pdf=$printed
  echo "PDF: $pdf"
  check "the range: one page" contains "$(pdfinfo "$pdf")" "$(printf 'Pages:           1')"
  page=$(page_text "$pdf" 1)
  check "the range: the heading" line_ends_with "$page" "Household" "Page 1 of 1"
  check "the range: the dates in the heading" line_ends_with "$page" "From 03/01/09 to 03/31/09" "Printed $today"
  check "the range: no account information while it cannot be read" lacks "$page" "Financial Institution"
  check "the range: the balance carried in" line_ends_with "$page" "Balance forward" "2,500.00"
  check "the range: the first line's balance includes everything before" \
    line_ends_with "$page" "Grocery Mart" "45.10 2,454.90"
  check "the range: the last day is in it" line_ends_with "$page" "Water bill" "19.99 2,354.91"
  for outside in "OPENING BALANCE" "Rent for January" "Paycheck" "Dentist"; do
    check "the range: without $outside" lacks "$page" "$outside"
  done
  check "the range: its totals" line_ends_with "$page" "Total payments and deposits" "145.09 0.00"
  check "the range: its ending balance" line_ends_with "$page" "Ending balance" "2,354.91"
fi

print_case CancelInEitherDialogPrintsNothing
check "cancel in a dialog: no PDF" test "$(printed_count)" -eq 0

print_case CancelWhilePrintingStopsTheJob
check "cancel while printing: no PDF" test "$(printed_count)" -eq 0

cupsreject tillora-pdf
print_case AJobTheSpoolerRefusesIsReportedAsNotPrinted
cupsaccept tillora-pdf
check "a refused job: no PDF" test "$(printed_count)" -eq 0

check "two jobs completed: the cancelled and refused ones never reached the queue" \
  test "$(lpstat -W completed -o | wc -l)" -eq 2

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
