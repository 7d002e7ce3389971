#!/bin/bash
# Usage: run_e2e.sh <wrendle binary> <build folder>
# Starts wrendle in a scratch folder under Xvfb, waits for its window, checks
# the opening screen is drawn, clicks it, closes the game and checks the
# profile it wrote. Screenshots are kept in $E2E_OUT (default: the scratch folder).
set -u
. "$(dirname "$0")/e2e_lib.sh"
e2e_require_tools
e2e_prepare "$1" "$2"

e2e_run_inner <<'INNER'
e2e_start
e2e_click_to_title
e2e_end || e2e_fail "closing failed"
INNER

lines=$(wc -l < "$work/dat2/my.dat" 2>/dev/null || echo 0)
if [ "$lines" -ne 2757 ]; then
  echo "e2e: dat2/my.dat has $lines lines, not 2757"
  exit 1
fi
for d in dat2 island picture; do
  if [ ! -d "$work/$d" ]; then
    echo "e2e: $d was not created"
    exit 1
  fi
done
echo "e2e: passed"
# A passing run keeps only what it wrote to E2E_OUT (or all with E2E_KEEP set).
[ -n "${E2E_KEEP:-}" ] || rm -rf "$work"
exit 0
