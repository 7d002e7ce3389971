#!/usr/bin/env bash
# The checker must fail on bad_tree and name each of its broken lines: one for
# every rule of the include order, and neither the lines each folder may include
# (a lower folder, its own topic folders, the field header my.h may include, the
# window's own include).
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
  "game/world/reads_map.h:1:"
  "game/map/asks_sim.cpp:2:"
  "game/map/asks_sim.cpp:3:"
  "game/map/asks_sim.cpp:4:"
  "game/effects/kills.cpp:2:"
  "game/sim/work/asks_clock.cpp:3:"
  "game/events/opens_box.cpp:2:"
  "game/ui/menus/draws.cpp:3:"
  "game/frame/compose.cpp:0:"
  "game/sim/misc/stray.cpp:0:"
)
for e in "${expected[@]}"; do
  grep -q "^$e" <<<"$out" || { echo "not reported: $e"; exit 1; }
done
[[ $(grep -c '^game/' <<<"$out") -eq ${#expected[@]} ]] || { echo "reported lines that are allowed"; exit 1; }
