#!/bin/bash
# Usage: run_e2e.sh <wrendle binary> <build folder>
# Starts wrendle in a scratch folder under Xvfb, waits for its window, checks
# the opening screen is drawn, clicks it, closes the game and checks the
# profile it wrote. Screenshots are kept in $E2E_OUT (default: the scratch folder).
set -u
bin=$1
build=$(cd "$2" && pwd)

for tool in xvfb-run xdotool import identify; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: $tool is not installed; skipping"
    exit 77
  fi
done

work=$(mktemp -d /tmp/wrendle-e2e.XXXXXX)
out=${E2E_OUT:-$work}
mkdir -p "$out"
cp "$bin" "$work/wrendle"

if [ -f "$build/cg/title_2nd.bmp" ] && [ -d "$build/dat" ]; then
  ln -s "$build/cg" "$work/cg"
  ln -s "$build/dat" "$work/dat"
else
  # No generated pictures yet: a few plain ones are enough to start.
  mkdir -p "$work/cg" "$work/dat"
  for f in title 0 chip chip2 empty bar bar2 cat01 verup menu100 menu100a \
           auto_road auto_hill auto_sea auto_road2 auto_road3 auto_rail; do
    convert -size 32x48 xc:gray40 -type TrueColor "BMP3:$work/cg/$f.bmp"
  done
  convert -size 800x480 gradient:navy-skyblue -type TrueColor "BMP3:$work/cg/title_2nd.bmp"
  for v in 1 2 3 4 5 6 7; do
    convert -size 800x480 gradient:orange-darkred "$work/cg/title_3_${v}_e.jpg"
    convert -size 800x480 gradient:orange-darkred "$work/cg/title_3_${v}.jpg"
  done
fi

cat > "$work/inner.sh" <<'INNER'
#!/bin/bash
set -u
work=$1
out=$2
cd "$work"
export ASAN_OPTIONS=detect_leaks=0
./wrendle > "$out/wrendle.log" 2>&1 &
pid=$!

wid=""
for _ in $(seq 1 120); do
  wid=$(xdotool search --onlyvisible --name 'Tidewick' 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  if ! kill -0 "$pid" 2>/dev/null; then break; fi
  sleep 0.5
done
if [ -z "$wid" ]; then
  echo "e2e: no wrendle window appeared"
  cat "$out/wrendle.log"
  kill "$pid" 2>/dev/null
  exit 1
fi
blank() {  # a picture of one colour is blank
  local n
  n=$(identify -format '%k' "$1" 2>/dev/null)
  [ -z "$n" ] || [ "$n" -lt 2 ]
}

# The first frames may take a while on a busy machine (sanitizer build).
shown=0
for _ in $(seq 1 60); do
  sleep 1
  import -window root "$out/opening.png"
  if ! blank "$out/opening.png"; then
    shown=1
    break
  fi
done
if [ $shown -eq 0 ]; then
  echo "e2e: the opening screen is blank"
  exit 1
fi
sleep 1
import -window root "$out/opening.png"

eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
# The title picture replaces the opening one (a busy machine may take a while).
changed=0
for _ in $(seq 1 20); do
  sleep 1
  import -window root "$out/title.png"
  if ! cmp -s "$out/opening.png" "$out/title.png"; then
    changed=1
    break
  fi
done
if [ $changed -eq 0 ]; then
  echo "e2e: the click did not change the screen"
  exit 1
fi
if blank "$out/title.png"; then
  echo "e2e: the title screen is blank"
  exit 1
fi

# Close the way a window manager asks: the program gets a quit request, saves, ends.
kill -TERM "$pid"
for _ in $(seq 1 40); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$pid" 2>/dev/null; then
  echo "e2e: wrendle did not end after the close request"
  kill -KILL "$pid"
  exit 1
fi
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
  echo "e2e: wrendle ended with status $status"
  cat "$out/wrendle.log"
  exit 1
fi
INNER
chmod +x "$work/inner.sh"

xvfb-run -a -s "-screen 0 1366x768x24" "$work/inner.sh" "$work" "$out"
rc=$?
if [ $rc -ne 0 ]; then
  echo "e2e: failed (kept $work)"
  exit $rc
fi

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
[ "$out" = "$work" ] || rm -rf "$work"
exit 0
