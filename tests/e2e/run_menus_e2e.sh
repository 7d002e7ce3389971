#!/bin/bash
# Usage: run_menus_e2e.sh <wrendle binary> <island checker> <build folder>
# A new player's road through the menus of the real game under Xvfb: the opening
# clicks, LANGUAGE -> ENGLISH, NEW Island, a typed name, Return for the Yes/No
# box, Done, OK, Game Start; the island file must exist at once; Z reads the
# welcome; the island view must differ from the title and show the mini-map.
# Then the game is ended, started again, and the island loaded from the list:
# the mini-map must match the first run's, and the checker must read 9 islanders
# from the file. Before the end of the first run the first FIELD kind is chosen
# through right click, BUILD and FIELD and placed with a click on open land near
# the middle of the view: the checker must find it at that cell in the saved
# file, its whole footprint naming it. Screenshots are kept in $E2E_OUT
# (default: the scratch folder).
set -u
. "$(dirname "$0")/e2e_lib.sh"
e2e_require_tools
e2e_prepare "$1" "$3"
checker=$2
cp "$checker" "$work/island_check"

e2e_run_inner <<'INNER'
# Menu entries stand at the right edge: sizes and margins by the window's width
# class (factor 1, 1.5 or 2; here in halves).
menu_geometry() {
  if [ "$WIDTH" -le 800 ]; then half=2; right=15; top=25
  elif [ "$WIDTH" -lt 1600 ]; then half=3; right=20; top=35
  else half=4; right=30; top=50; fi
}
s() { echo $(( $1 * half / 2 )); }
# menu_click <width> <height of the entry> <heights of the entries above it...>
menu_click() {
  local w=$1 h=$2 y=$top above
  shift 2
  for above in "$@"; do y=$(( y + $(s "$above") - 1 )); done
  local x=$(( WIDTH - right - $(s "$w") / 2 ))
  y=$(( y + $(s "$h") / 2 ))
  # Entries slide in: give them a moment to settle.
  sleep 1.5
  xdotool mousemove --window "$wid" "$x" "$y"
  sleep 0.3
  xdotool click 1
}
step() {  # step <name>: waits for the screen to change after an action
  local last=${last_shot:-$out/title.png}
  e2e_shot_changes "$wid" "$out/$1.png" "$last" 30 || e2e_fail "nothing changed after: $1"
  last_shot=$out/$1.png
}
# The mini-map's inside, in window pixels (the back buffer is 800 x 480).
minimap_crop() {
  local x=$(( (800 - 93 + 6) * WIDTH / 800 )) y=$(( (13 + 6) * HEIGHT / 480 )) n=$(( 78 * WIDTH / 800 ))
  convert "$1" -crop "${n}x${n}+${x}+${y}" +repage "$2"
}

e2e_start
e2e_click_to_title
menu_geometry
last_shot=$out/title.png

xdotool mousemove --window "$wid" $cx $cy click 1
step language
menu_click 100 40 17                      # ENGLISH under the heading
step title_menu
menu_click 150 60                         # NEW Island
step name_box

xdotool windowfocus "$wid" 2>/dev/null
xdotool type --delay 120 "Palm"
step typed
okx=$(( 648 * WIDTH / 800 + (145 * WIDTH / 800) / 2 ))
oky=$(( 361 * HEIGHT / 480 + 68 * HEIGHT / 480 + (45 * HEIGHT / 480) / 2 ))
xdotool mousemove --window "$wid" "$okx" "$oky" click 1
step question
xdotool key Return
step settings
menu_click 170 30 17 35 35 30             # Done
step preview
menu_click 150 50                         # OK
step game_start
menu_click 160 80                         # Game Start
for _ in $(seq 1 60); do
  [ -f island/Palm.dat ] && break
  sleep 1
done
[ -f island/Palm.dat ] || e2e_fail "Game Start wrote no island/Palm.dat"
# Where to build: open land near the middle of the view, found in the new file.
free=$(ASAN_OPTIONS=detect_leaks=0 ./island_check island/Palm.dat | sed -n 's/^free //p')
[ -n "$free" ] && [ "$free" != none ] || e2e_fail "no open land near the middle of the new island's view"
read -r fx fy dx dy <<< "$free"
echo "$fx $fy" > build_cell

# The welcome, one line per Z. The key is held for a while: a slow frame must
# still see it down.
for _ in $(seq 1 40); do
  xdotool keydown z
  sleep 0.4
  xdotool keyup z
  sleep 0.4
done
sleep 2
import -window "$wid" "$out/island.png"
cmp -s "$out/island.png" "$out/title.png" && e2e_fail "the island view looks like the title"
minimap_crop "$out/island.png" "$out/minimap1.png"
e2e_blank "$out/minimap1.png" && e2e_fail "no mini-map in the island view"

# Building: a right click opens the game menu; BUILD, FIELD and the first kind
# arm the tool; a click on the open cell places it (the view is centred where
# the file says, a new island opens at 32 canvas pixels a cell); a right click
# puts the tool away.
last_shot=$out/island.png
xdotool mousemove --window "$wid" $cx $cy click 3
step main_menu
menu_click 100 70                         # BUILD
step build_categories
menu_click 100 40                         # FIELD
step field_list
menu_click 180 20                         # the first kind
step armed
cell=$(( 32 * WIDTH / 800 ))
xdotool mousemove --window "$wid" $(( cx + dx * cell )) $(( cy + dy * cell ))
sleep 1
import -window "$wid" "$out/before_click.png"
xdotool click 1
sleep 2
import -window "$wid" "$out/placed.png"
xdotool click 3
sleep 1
e2e_end || e2e_fail "closing failed"

# Again, from the list of islands.
e2e_start
e2e_click_to_title
last_shot=$out/title.png
xdotool mousemove --window "$wid" $cx $cy click 1
step title_menu2
menu_click 150 25 60                      # List of Island, under CONTINUE
step island_list
menu_click 150 25                         # Palm
step load_page
menu_click 150 70 17                      # LOAD
# Loading runs inside the click: the window shows the old frame until it is done.
total=$(( $(identify -format '%w*%h' "$out/minimap1.png") ))
same=0
for _ in $(seq 1 90); do
  sleep 1
  import -window "$wid" "$out/island2.png" 2>/dev/null || continue
  minimap_crop "$out/island2.png" "$out/minimap2.png"
  differ=$(compare -metric AE -fuzz 15% "$out/minimap1.png" "$out/minimap2.png" null: 2>&1 | cut -d' ' -f1)
  if [ "${differ%.*}" -le $(( total / 20 )) ]; then same=1; break; fi
done
[ $same -eq 1 ] || e2e_fail "the loaded island's mini-map differs ($differ of $total pixels)"
e2e_end || e2e_fail "closing failed"
INNER

export ASAN_OPTIONS=detect_leaks=0
people=$("$checker" "$work/island/Palm.dat" | sed -n 's/^islanders //p')
if [ "$people" != 9 ]; then
  echo "e2e: island/Palm.dat holds ${people:-no} islanders, not 9"
  exit 1
fi
# The placed building stands at the clicked cell, which was open land, with
# that cell as its corner, and its whole footprint names it.
read -r fx fy < "$work/build_cell"
placed=$("$checker" "$work/island/Palm.dat" "$fx" "$fy" | sed -n 's/^at //p')
read -r _ _ _ b _ kind _ bx by _ w h _ cells _ <<< "$placed"
if [ "$b" = none ] || [ -z "${cells:-}" ] || [ "$bx $by" != "$fx $fy" ] || [ "$cells" -ne $(( w * h )) ]; then
  echo "e2e: no building placed at cell $fx,$fy: $placed"
  exit 1
fi
echo "e2e: a new island was made, built on, saved and loaded through the menus" \
     "(kind $kind at $bx,$by, $w x $h)"
# A passing run keeps only what it wrote to E2E_OUT (or all with E2E_KEEP set).
[ -n "${E2E_KEEP:-}" ] || rm -rf "$work"
exit 0
