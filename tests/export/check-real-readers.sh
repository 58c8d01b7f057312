#!/usr/bin/env bash
# Real readers of the exported files: hledger imports the CSV through a rules file and
# ofxdump (libofx) parses the OFX; each must find the transactions, amounts and balances
# the export holds. A reader that is not installed fails the test (scripts/setup-deps.sh
# installs both).
#   check-real-readers.sh EXPORT_READER_FILES
set -euo pipefail
writer=$1

for tool in hledger ofxdump; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is not installed; run scripts/setup-deps.sh"
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tillora-readers.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$writer" "$work"
cd "$work"

count=$(sed -n 1p expected.txt)
ending=$(sed -n 2p expected.txt)
reconciled=$(sed -n 3p expected.txt)
tail -n +4 expected.txt >amounts.txt
failures=0
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    echo "ok: $1: $3"
  else
    echo "FAIL: $1: expected $2, got $3"
    failures=$((failures + 1))
  fi
}

# hledger. Reading the CSV does not check the balance assertions that the Balance column
# becomes, so the CSV is turned into a journal first and the journal is read: every row's
# running balance is then asserted.
cat >account.rules <<'RULES'
skip 1
fields date, code, description, amount-out, amount-in, reconciled, balance
account1 assets:checking
account2 expenses:unknown
if %reconciled R
  status *
RULES
hledger -f account.csv --rules-file account.rules print >account.journal
if ! hledger -f account.journal check >hledger-check.txt 2>&1; then
  echo "FAIL: hledger rejects the journal made from our CSV:"
  cat hledger-check.txt
  exit 1
fi
check "hledger transactions" "$count" \
  "$(hledger -f account.journal stats | sed -n 's/^Transactions *: \([0-9]*\) .*/\1/p')"
check "hledger reconciled (cleared) transactions" "$reconciled" \
  "$(hledger -f account.journal print --cleared | grep -c '^[0-9]')"
check "hledger ending balance" "$ending" \
  "$(hledger -f account.journal balance assets:checking -N --flat --layout=bare | awk '{print $1}')"
hledger -f account.journal register assets:checking -O csv | tail -n +2 |
  awk -F'","' '{printf "%.2f\n", $6}' >hledger-amounts.txt
check "hledger amounts in order (differences)" "" "$(diff amounts.txt hledger-amounts.txt || true)"
check "hledger reads the UTF-8 description" "1" \
  "$(hledger -f account.journal print 'desc:Say "hi" to Café' | grep -c '^[0-9]')"

# ofxdump. libofx hands its SGML parser the text already converted to UTF-8, and the
# parser reports every non-ASCII byte as a "non SGML character", which libofx itself
# ignores; any other error fails.
status=0
ofxdump account.ofx >ofxdump.txt 2>ofxdump-messages.txt || status=$?
check "ofxdump exit status" 0 "$status"
errors=$(grep -E 'LibOFX ERROR|:E:' ofxdump-messages.txt | grep -v 'non SGML character number' || true)
check "ofxdump errors" "" "$errors"
check "ofxdump transactions" "$count" "$(grep -c '^ofx_proc_transaction' ofxdump.txt)"
sed -n 's/^ *Total money amount: //p' ofxdump.txt >ofxdump-amounts.txt
check "ofxdump amounts in order (differences)" "" "$(diff amounts.txt ofxdump-amounts.txt || true)"
check "ofxdump ledger balance" "$ending" "$(sed -n 's/^ *Ledger balance: //p' ofxdump.txt)"
check "ofxdump distinct FITIDs" "$count" \
  "$(sed -n "s/^ *Financial institution's ID for this transaction: //p" ofxdump.txt | sort -u | wc -l)"
check "ofxdump reads the Windows-1252 description" "1" \
  "$(grep -c 'Name of payee or transaction description: Say "hi" to Café$' ofxdump.txt)"

status=0
ofxdump empty.ofx >empty-dump.txt 2>empty-messages.txt || status=$?
check "ofxdump exit status, statement without transactions" 0 "$status"
check "ofxdump errors, statement without transactions" "" "$(grep -E 'LibOFX ERROR|:E:' empty-messages.txt || true)"
check "ofxdump transactions, statement without transactions" 0 "$(grep -c '^ofx_proc_transaction' empty-dump.txt || true)"
check "ofxdump ledger balance, statement without transactions" "0.00" "$(sed -n 's/^ *Ledger balance: //p' empty-dump.txt)"

if [ "$failures" -ne 0 ]; then
  echo "$failures reader checks failed"
  exit 1
fi
echo "all reader checks passed"
