#!/usr/bin/env bash
# The checker must fail on bad_tree and name each of its six broken lines (and
# neither the field header my.h may include nor the window's own include).
set -uo pipefail
out=$(bash "$(dirname "$0")/check_includes.sh" "$1")
rc=$?
echo "$out"
[[ $rc -ne 0 ]] || { echo "checker passed a broken tree"; exit 1; }
expected=(
  "game/catalogues/reads_sim.cpp:1:"
  "game/core/reaches_up.cpp:1:"
  "game/map/leaky_fields.h:1:"
  "game/map/sees_window.cpp:1:"
  "game/map/sees_window.cpp:2:"
  "game/map/sees_window.cpp:3:"
)
for e in "${expected[@]}"; do
  grep -q "^$e" <<<"$out" || { echo "not reported: $e"; exit 1; }
done
[[ $(grep -c '^game/' <<<"$out") -eq ${#expected[@]} ]] || { echo "reported lines that are allowed"; exit 1; }
