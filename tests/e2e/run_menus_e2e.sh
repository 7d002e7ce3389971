#!/bin/bash
# Usage: run_menus_e2e.sh <wrendle binary> <island checker> <build folder>
# A new player's road through the menus of the real game under Xvfb.
# First run: the opening clicks, LANGUAGE -> ENGLISH, NEW Island, a typed name,
# Return for the Yes/No box, Done, OK, Game Start; the island file must exist at
# once (9 islanders); Z reads the welcome; the island view must differ from the
# title and show the mini-map. A STONE STORAGE AREA is chosen through right
# click, BUILD and FIELD and placed on open land near the middle of the view.
# Then a minute at speed 8x (the hints that come are read with Z), a pause, and
# the save a player makes: Esc, "Back to Main menu".
# Second run: the game is started again, paused at the title and the island
# loaded from the list: its mini-map must match the one before the save. Paused,
# the islanders stand where the file says, so the walk can click them: a SMALL
# HOUSE from BUILD -> HOUSE placed on open land, the house's own menu, OPTION and
# its SOUND page, the Evolution List, and an islander's gather order (ACTION ->
# Get Stone on a rock). 40 seconds at 8x, a pause, "Back to Main menu" again.
# The checker then reads the three files (Game Start's and the two saves): the
# calendar ran on in each run, the islanders live and walked, the storage area
# stands whole at its cell and was built to the end, the house stands whole at
# its cell and is being built, and the stone the order brought lies in a store
# or went through one into the house. Every step must change the screen, OPTION
# and the leave question must show their entries, the status bar's clock must
# move at 8x; screenshots are kept in $E2E_OUT (default: the scratch folder).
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
# A map pixel in window pixels, with the view's middle at map pixel $2 and the
# island's 32 canvas pixels a cell (the back buffer is 800 x 480).
window_x() { echo $(( (400 + 2 * ($1 - $2)) * WIDTH / 800 )); }
window_y() { echo $(( (240 + 2 * ($1 - $2)) * HEIGHT / 480 )); }
# Clicks held a moment: the game reads a map click in its next frame.
left_click_at() {
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.5
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
}
right_click_at() {
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.5
  xdotool click 3
}
# A hint (the game's parchment window with its OK) stands in the middle of the
# window; Z reads it a line at a time. Z is pressed only while one shows, since
# with none a Z press chooses a menu entry.
hint_shown() {
  local n
  n=$(import -window "$wid" png:- 2>/dev/null |
      convert - -crop "$(( WIDTH / 3 ))x$(( HEIGHT * 300 / 720 ))+$(( WIDTH / 3 ))+$(( HEIGHT * 100 / 720 ))" +repage \
              -fuzz 2% -fill white -opaque "srgb(221,194,148)" -fill black +opaque white \
              -format '%[fx:int(mean*w*h)]' info: 2>/dev/null)
  [ -n "$n" ] && [ "$n" -gt $(( WIDTH * HEIGHT / 300 )) ]
}
# The paused view has stopped moving (the zoom eased in, the view reached the
# islander it follows): two screenshots half a second apart agree. Slow frames
# on a busy machine make that take a while.
wait_still() {
  local a=$out/still_a.png b=$out/still_b.png _
  import -window "$wid" "$a" 2>/dev/null
  for _ in $(seq 1 30); do
    sleep 0.5
    import -window "$wid" "$b" 2>/dev/null
    cmp -s "$a" "$b" && break
    mv "$b" "$a"
  done
  rm -f "$a" "$b"
}
read_hints() {
  for _ in $(seq 1 40); do
    hint_shown || return 0
    xdotool keydown z
    sleep 0.4
    xdotool keyup z
    sleep 1.2
  done
  return 1
}
# run_fast <seconds>: the island runs on at its speed, its hints read as they come.
run_fast() {
  local end=$(( SECONDS + $1 ))
  while [ $SECONDS -lt $end ]; do
    sleep 5
    read_hints || e2e_fail "a hint stays up"
  done
}
# dark <picture> <x> <y> <w> <h>: that part of the picture is mostly dark, as
# the menu entries are (the island's grass, trees and rocks are not).
dark() {
  local l
  l=$(convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -format '%[fx:int(100*mean)]' info: 2>/dev/null)
  [ -n "$l" ] && [ "$l" -lt 30 ]
}
# The entries of OPTION (MANUAL down to SOUND) stand in the picture.
option_shown() {
  dark "$1" $(( WIDTH - right - $(s 100) + 4 )) $(( top + $(s 35) )) $(( $(s 100) - 8 )) $(( $(s 120) ))
}
# The leave question's "Back to Main menu" entry (the top of it, over its text).
leave_question_shown() {
  dark "$1" $(( WIDTH - right - $(s 130) + 6 )) $(( top + $(s 17) + 2 )) $(( $(s 130) - 12 )) $(( $(s 8) ))
}
# save_by_leaving <copy>: Esc and "Back to Main menu", as a player leaves; the
# title comes back and the island file is written anew (kept as <copy>).
save_by_leaving() {
  local name=${1%.dat} n
  touch before_save
  sleep 1
  for n in 1 2 3; do
    xdotool key Escape
    sleep 2
    import -window "$wid" "$out/leave_question_$name.png"
    leave_question_shown "$out/leave_question_$name.png" && break
    # Refused while a window is up: read it and ask again.
    cp "$out/leave_question_$name.png" "$out/leave_refused_$name$n.png"
    read_hints || e2e_fail "a hint stays up"
  done
  leave_question_shown "$out/leave_question_$name.png" || e2e_fail "Esc brought no leave question"
  last_shot=$out/leave_question_$name.png
  menu_click 130 40 17                    # Back to Main menu, under the heading
  step "title_after_$name"
  for _ in $(seq 1 30); do
    [ island/Palm.dat -nt before_save ] && break
    sleep 1
  done
  [ island/Palm.dat -nt before_save ] || e2e_fail "Back to Main menu saved nothing"
  sleep 1
  cp island/Palm.dat "$1"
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
sleep 1
cp island/Palm.dat start.dat
# Where to build: open land near the middle of the view, found in the new file.
free=$(ASAN_OPTIONS=detect_leaks=0 ./island_check start.dat | sed -n 's/^free //p')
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

# Building: a right click opens the game menu; BUILD, FIELD and STONE STORAGE
# AREA arm the tool; a click on the open cell places it (the view is centred
# where the file says, a new island opens at 32 canvas pixels a cell).
last_shot=$out/island.png
xdotool mousemove --window "$wid" $cx $cy click 3
step main_menu
menu_click 100 70                         # BUILD
step build_categories
menu_click 100 40                         # FIELD
step field_list
menu_click 180 20 20 20                   # STONE STORAGE AREA, the third kind
step armed
cell=$(( 32 * WIDTH / 800 ))
xdotool mousemove --window "$wid" $(( cx + dx * cell )) $(( cy + dy * cell ))
sleep 1
import -window "$wid" "$out/before_click.png"
xdotool click 1
sleep 2
import -window "$wid" "$out/placed.png"
# A right click puts the tool away and brings the FIELD list back; three more
# step back through BUILD and the game menu to the island.
for n in 1 2 3 4; do
  xdotool click 3
  step tool_away$n
done

# Speed 8x, the key a player presses; the status bar says so. The hints that
# come meanwhile (a first marriage) stop the island until they are read.
xdotool mousemove --window "$wid" $cx $cy
xdotool key 4
step speed8
run_fast 60
xdotool key space                         # pause: nothing new comes up now
read_hints || e2e_fail "a hint stays up"
import -window "$wid" "$out/later.png"
cmp -s "$out/later.png" "$out/speed8.png" && e2e_fail "nothing moved at speed 8x"
minimap_crop "$out/later.png" "$out/minimap1.png"
last_shot=$out/later.png
save_by_leaving saved1.dat
e2e_end || e2e_fail "closing failed"

# What the first run left, for the second: the storage area must be finished
# (it brings SMALL HOUSE into the HOUSE list), and the profile says whether
# OPTION lists Achievement.
facts=$(ASAN_OPTIONS=detect_leaks=0 ./island_check saved1.dat "$fx" "$fy")
read -r _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ done1 _ <<< "$(sed -n 's/^at //p' <<< "$facts")"
[ "${done1:-0}" -ge 1 ] || e2e_fail "the storage area was not finished in a minute at 8x: $(grep '^at ' <<< "$facts")"
achieved=$(ASAN_OPTIONS=detect_leaks=0 ./island_check --profile dat2/my.dat | sed -n 's/^achievements //p')
[ -n "$achieved" ] || e2e_fail "the profile dat2/my.dat cannot be read"
held=$(sed -n 's/^held_kinds //p' <<< "$facts")
read -r vx vy <<< "$(sed -n 's/^view //p' <<< "$facts")"
read -r hx hy _ _ <<< "$(sed -n 's/^house //p' <<< "$facts")"
[ -n "$hx" ] && [ "$hx" != none ] || e2e_fail "no place for a house near the middle of the saved view"
echo "$hx $hy" > house_cell
# The islander to order and his rock: an islander in the middle of the view with
# nobody else close enough to be clicked instead, and the rock nearest him; once
# he is chosen the view centres on him, and the rock must stay clear of the
# panels.
read -r gm gx gy rx ry <<< "$(grep '^man \|^rock ' <<< "$facts" | awk -v vx="$vx" -v vy="$vy" '
  $1 == "man" { n += 1; m[n] = $2; x[n] = $3; y[n] = $4 }
  $1 == "rock" && $2 != "none" { k += 1; rx[k] = $2 * 16 + 8; ry[k] = $3 * 16 + 8; rc[k] = $2 " " $3 }
  END {
    best = ""; bd = 1e9
    for (i = 1; i <= n; ++i) {
      if ((x[i] - vx)^2 > 160^2 || y[i] - vy < -60 || y[i] - vy > 75) continue
      alone = 1
      for (j = 1; j <= n; ++j)
        if (j != i && (x[i] - x[j])^2 + (y[i] - y[j])^2 < 24^2) alone = 0
      if (!alone) continue
      for (r = 1; r <= k; ++r) {
        d = (x[i] - rx[r])^2 + (y[i] - ry[r])^2
        if (d < bd && (x[i] - rx[r])^2 < 120^2 && (y[i] - ry[r])^2 < 70^2) { bd = d; best = m[i] " " x[i] " " y[i] " " rc[r] }
      }
    }
    print best
  }')"
[ -n "$gm" ] || e2e_fail "no islander stands alone near a rock in the middle of the saved view"

# Again, from the list of islands, paused before it loads.
e2e_start
e2e_click_to_title
last_shot=$out/title.png
xdotool mousemove --window "$wid" $cx $cy click 1
step title_menu2
xdotool key space                         # the island comes up paused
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
wait_still                                # the zoom eases in to its cell size
import -window "$wid" "$out/island2.png"
last_shot=$out/island2.png

# A house from the build lists: the game menu by a right click on the land
# beside the house's place, BUILD, HOUSE (under FIELD), SMALL HOUSE, placed.
spare_x=$(window_x $(( (hx + 1) * 16 + 8 )) "$vx"); spare_y=$(window_y $(( hy * 16 + 8 )) "$vy")
house_x=$(window_x $(( hx * 16 + 8 )) "$vx"); house_y=$(window_y $(( hy * 16 + 8 )) "$vy")
right_click_at "$spare_x" "$spare_y"
step main_menu2
menu_click 100 70                         # BUILD
step build_categories2
menu_click 100 40 40                      # HOUSE
step house_list
menu_click 180 20                         # SMALL HOUSE
step house_armed
# Choosing a house brings a hint a frame or more later (slow frames on a busy
# machine): wait for it, or the placing click would only close it.
wait_still
read_hints || e2e_fail "a hint stays up"
left_click_at "$house_x" "$house_y"
step house_placed
for n in 1 2 3 4; do
  xdotool click 3
  step house_tool_away$n
done

# The house's own menu: a right click on it, a right click to leave.
right_click_at "$house_x" "$house_y"
step house_menu
read_hints || e2e_fail "a hint stays up"
xdotool click 3
step house_menu_left

# OPTION, its SOUND page and the Evolution List, each left by a right click.
right_click_at "$spare_x" "$spare_y"
step main_menu3
if [ "${held:-0}" -gt 0 ]; then menu_click 100 25 70 23; else menu_click 100 25 70; fi   # OPTION
step option
option_shown "$out/option.png" || e2e_fail "OPTION shows no entries"
menu_click 100 30 17 15 30 30 30          # SOUND, under PLAY LEVEL, MANUAL, LANGUAGE and SCREEN
step sound_page
xdotool click 3
step option_again
if [ "$achieved" -gt 0 ]; then             # Evolution List, under SOUND, CONFIG (and Achievement)
  menu_click 100 30 17 15 30 30 30 30 30 30
else
  menu_click 100 30 17 15 30 30 30 30 30
fi
step evolution_list
for n in 1 2 3; do
  xdotool click 3
  step option_left$n
done

# A gather order: a right click on the islander, ACTION, Get Stone, a click on
# the rock. The view follows the islander once he is chosen.
right_click_at "$(window_x "$gx" "$vx")" "$(window_y $(( gy - 5 )) "$vy")"
step islander_menu
read_hints || e2e_fail "a hint stays up"
menu_click 120 50                         # ACTION
step gather_orders
menu_click 130 35 35 35                   # Get Stone, under Get Grass and Get Wood
step gather_armed
wait_still
read_hints || e2e_fail "a hint stays up"
left_click_at "$(window_x $(( rx * 16 + 8 )) "$gx")" "$(window_y $(( ry * 16 + 8 )) "$gy")"
step gather_given

# 40 seconds at 8x for the house and the order, paused, and saved again.
xdotool mousemove --window "$wid" $cx $cy
xdotool key 4
xdotool key space
step speed8_again
run_fast 40
xdotool key space
read_hints || e2e_fail "a hint stays up"
import -window "$wid" "$out/later2.png"
last_shot=$out/later2.png
# The status bar's clock (top right) moved on.
clock="$(( WIDTH * 16 / 100 ))x$(( HEIGHT * 3 / 100 ))+$(( WIDTH * 80 / 100 ))+0"
convert "$out/island2.png" -crop "$clock" +repage "$out/clock1.png"
convert "$out/later2.png" -crop "$clock" +repage "$out/clock2.png"
cmp -s "$out/clock1.png" "$out/clock2.png" && e2e_fail "the status bar's clock stood still at 8x"
save_by_leaving saved2.dat
e2e_end || e2e_fail "closing failed"
INNER

export ASAN_OPTIONS=detect_leaks=0
fact() { sed -n "s/^$1 //p" <<< "$2"; }
start=$("$checker" "$work/start.dat")
saved1=$("$checker" "$work/saved1.dat")
saved2=$("$checker" "$work/saved2.dat")
# Game Start's file holds the 9 first islanders (births may come later).
people=$(fact islanders "$start")
if [ "$people" != 9 ]; then
  echo "e2e: the new island/Palm.dat holds ${people:-no} islanders, not 9"
  exit 1
fi
# The calendar ran on at 8x in each run.
t0=$(fact time "$start"); t1=$(fact time "$saved1"); t2=$(fact time "$saved2")
if [ -z "$t2" ] || [ "$t1" -le "$t0" ] || [ "$t2" -le "$t1" ]; then
  echo "e2e: the calendar did not run on ($t0 -> $t1 -> $t2)"
  exit 1
fi
# The islanders live and walked.
alive=$(fact alive "$saved2")
if [ "$(fact alive "$saved1")" -lt 9 ] || [ "${alive:-0}" -lt 9 ]; then
  echo "e2e: islanders died: $(fact alive "$saved1") and ${alive:-no} alive, of 9"
  exit 1
fi
moved=$(join <(grep '^man ' <<< "$start" | cut -d' ' -f2-4 | sort) \
             <(grep '^man ' <<< "$saved1" | cut -d' ' -f2-4 | sort) | awk '$2 != $4 || $3 != $5' | wc -l)
if [ "$moved" -lt 1 ]; then
  echo "e2e: no islander moved"
  exit 1
fi
# The storage area stands at the clicked cell, which was open land, with that
# cell as its corner, its whole footprint naming it, and it was built to the end.
read -r fx fy < "$work/build_cell"
placed=$("$checker" "$work/saved2.dat" "$fx" "$fy" | sed -n 's/^at //p')
read -r _ _ _ b _ kind _ bx by _ w h _ cells _ _ _ _ _ done _ <<< "$placed"
if [ "$b" = none ] || [ -z "${cells:-}" ] || [ "$bx $by" != "$fx $fy" ] || [ "$cells" -ne $(( w * h )) ] ||
   [ "$done" -lt 1 ]; then
  echo "e2e: no finished building at cell $fx,$fy: $placed"
  exit 1
fi
# The house stands whole at its cell and is being built: materials came in, or
# a stage, or it is done.
read -r hx hy < "$work/house_cell"
house=$("$checker" "$work/saved2.dat" "$hx" "$hy" | sed -n 's/^at //p')
read -r _ _ _ hb _ hkind _ hbx hby _ hw hh _ hcells _ hstage _ hexp _ hdone _ hmat <<< "$house"
if [ "$hb" = none ] || [ -z "${hmat:-}" ] || [ "$hbx $hby" != "$hx $hy" ] || [ "$hcells" -ne $(( hw * hh )) ]; then
  echo "e2e: no house at cell $hx,$hy: $house"
  exit 1
fi
if [ "$hmat" -eq 0 ] && [ "$hstage" -eq 0 ] && [ "$hexp" -eq 0 ] && [ "$hdone" -eq 0 ]; then
  echo "e2e: the house at $hx,$hy is not being built: $house"
  exit 1
fi
# Nobody gathers on a new island unless told, and builders fetch from stores
# only: stone in the stores, or in the house, came by the order through a store.
stored=$(fact stored "$saved2")
if [ $(( stored + hmat )) -lt 1 ]; then
  echo "e2e: the gather order brought nothing: no goods stored, no materials in the house"
  exit 1
fi
echo "e2e: a new island was made, built on, run at 8x, saved by Back to Main menu, loaded, built on," \
     "ordered and saved again (storage area kind $kind at $bx,$by, $w x $h; house kind $hkind stage $hstage" \
     "points $hexp materials $hmat done $hdone; time $t0 -> $t1 -> $t2; $alive alive, $moved moved;" \
     "$stored goods stored)"
# A passing run keeps only what it wrote to E2E_OUT (or all with E2E_KEEP set).
[ -n "${E2E_KEEP:-}" ] || rm -rf "$work"
exit 0
