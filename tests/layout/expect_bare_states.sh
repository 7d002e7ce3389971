#!/usr/bin/env bash
# The state checker must fail on bad_states and name each of its eight broken
# lines, and none of the named states, locals, other fields, texts, comments or
# switches over something else beside them.
set -uo pipefail
out=$(bash "$(dirname "$0")/check_states.sh" "$1")
rc=$?
echo "$out"
[[ $rc -ne 0 ]] || { echo "checker passed a broken tree"; exit 1; }
expected=(
  "game/sim/bare_states.cpp:2:"
  "game/sim/bare_states.cpp:3:"
  "game/sim/bare_states.cpp:4:"
  "game/sim/bare_states.cpp:5:"
  "game/sim/bare_states.cpp:6:"
  "game/sim/bare_states.cpp:7:"
  "game/sim/bare_states.cpp:8:"
  "game/sim/bare_states.cpp:12:"
)
for e in "${expected[@]}"; do
  grep -q "^$e" <<<"$out" || { echo "not reported: $e"; exit 1; }
done
[[ $(grep -c '^game/' <<<"$out") -eq ${#expected[@]} ]] || { echo "reported lines that are allowed"; exit 1; }
