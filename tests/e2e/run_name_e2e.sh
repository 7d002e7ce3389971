#!/bin/bash
# Usage: run_name_e2e.sh <name walk program> <build folder>
# A new player names an island under a bare Xvfb (no fonts added to the X
# server): clicks through the opening and title pictures, types a name into the
# island-name box, presses its OK button, sees the game's own Yes/No box and
# answers it with Return; the game must take the name. Screenshots are kept in
# $E2E_OUT (default: the scratch folder); box.png shows the question box.
set -u
. "$(dirname "$0")/e2e_lib.sh"
e2e_require_tools
e2e_prepare "$1" "$2"

e2e_run_inner <<'INNER'
e2e_start
e2e_click_to_title
# The click on the title picture: the island-name box comes up.
xdotool mousemove --window "$wid" $cx $cy click 1
ok=""
for _ in $(seq 1 30); do
  ok=$(sed -n 's/^ok button at \([0-9]*\) \([0-9]*\)$/\1 \2/p' "$out/wrendle.log")
  [ -n "$ok" ] && break
  sleep 1
done
[ -n "$ok" ] || e2e_fail "the island-name box did not come up"
e2e_shot_changes "$wid" "$out/name_box.png" "$out/title.png" || e2e_fail "the island-name box is not drawn"

xdotool windowfocus "$wid" 2>/dev/null
xdotool type --delay 120 "Palm"
e2e_shot_changes "$wid" "$out/typed.png" "$out/name_box.png" || e2e_fail "typing did not reach the name box"

read -r okx oky <<< "$ok"
xdotool mousemove --window "$wid" "$okx" "$oky" click 1
e2e_shot_changes "$wid" "$out/box.png" "$out/typed.png" || e2e_fail "the OK button brought up nothing"
# The question box lies centred on the window, its light face between the text and the buttons.
face=$(convert "$out/box.png" -crop "1x1+$cx+$cy" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')
[ "$face" = "#F0F0F0" ] || e2e_fail "no question box in the window's centre (found $face)"

xdotool key Return
e2e_shot_changes "$wid" "$out/answered.png" "$out/box.png" || e2e_fail "Return did not answer the question box"
e2e_end || e2e_fail "closing failed"
grep -qx "island name: Palm" "$out/wrendle.log" || e2e_fail "the game did not take the name Palm"
INNER
echo "e2e: the island was named through the game's own question box"
# A passing run keeps only what it wrote to E2E_OUT (or all with E2E_KEEP set).
[ -n "${E2E_KEEP:-}" ] || rm -rf "$work"
exit 0
