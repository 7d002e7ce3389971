# Shared by the end-to-end scripts: tools, the scratch folder with the game's
# files, and waiting on the window under Xvfb. Sourced, not run.

# Exits with the skip code when a tool the scripts drive X with is missing.
e2e_require_tools() {
  local tool
  for tool in xvfb-run xdotool import identify convert; do
    if ! command -v "$tool" >/dev/null; then
      echo "e2e: $tool is not installed; skipping"
      exit 77
    fi
  done
}

# e2e_prepare <program> <build folder>: a scratch folder $work with the program as
# ./wrendle beside cg/ and dat/; screenshots go to $out ($E2E_OUT or $work).
e2e_prepare() {
  local bin=$1 build
  build=$(cd "$2" && pwd)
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
    local f v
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
}

# e2e_run_inner <<'INNER' ... INNER: runs the steps read from standard input
# under a bare Xvfb, in the scratch folder with these functions at hand. Fails,
# keeping the scratch folder, when the steps do.
e2e_run_inner() {
  local here rc
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  {
    printf '#!/bin/bash\nset -u\nwork=$1\nout=$2\n. "$3/e2e_lib.sh"\ncd "$work"\n'
    cat
  } > "$work/inner.sh"
  chmod +x "$work/inner.sh"
  # E2E_DISPLAY names a display number of its own; else the first free one.
  local display=(-a)
  [ -n "${E2E_DISPLAY:-}" ] && display=(-n "$E2E_DISPLAY")
  xvfb-run "${display[@]}" -s "-screen 0 1366x768x24" "$work/inner.sh" "$work" "$out" "$here"
  rc=$?
  if [ $rc -ne 0 ]; then
    # The copied program is the bulk of the folder and says nothing of the failure.
    rm -f "$work/wrendle"
    echo "e2e: failed (kept $work)"
    exit $rc
  fi
}

# Inside Xvfb: stops the game and the script with a message and the game's log.
e2e_fail() {
  echo "e2e: $1"
  cat "$out/wrendle.log"
  kill -KILL "$pid" 2>/dev/null
  exit 1
}

# Inside Xvfb, in the scratch folder: starts ./wrendle (its output in
# $out/wrendle.log), sets pid and wid (its window), and waits until the opening
# picture shows ($out/opening.png).
e2e_start() {
  local _ shown=0
  export ASAN_OPTIONS=detect_leaks=0
  ./wrendle > "$out/wrendle.log" 2>&1 &
  pid=$!
  wid=""
  # A busy machine (several sanitizer builds at once) can take minutes to open it.
  for _ in $(seq 1 360); do
    wid=$(xdotool search --onlyvisible --name 'Tidewick' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  [ -n "$wid" ] || e2e_fail "no wrendle window appeared"
  # The first frames may take a while on a busy machine (sanitizer build).
  for _ in $(seq 1 60); do
    sleep 1
    import -window "$wid" "$out/opening.png" 2>/dev/null
    if ! e2e_blank "$out/opening.png"; then
      shown=1
      break
    fi
  done
  [ $shown -eq 1 ] || e2e_fail "the opening screen is blank"
  sleep 1
  import -window "$wid" "$out/opening.png"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  cx=$((WIDTH / 2))
  cy=$((HEIGHT / 2))
}

# A picture of one colour is blank.
e2e_blank() {
  local n
  n=$(identify -format '%k' "$1" 2>/dev/null)
  [ -z "$n" ] || [ "$n" -lt 2 ]
}

# Inside Xvfb: the first click, on the opening picture, brings the title picture
# ($out/title.png).
e2e_click_to_title() {
  xdotool mousemove --window "$wid" $cx $cy click 1
  e2e_shot_changes "$wid" "$out/title.png" "$out/opening.png" || e2e_fail "the click did not change the screen"
  e2e_blank "$out/title.png" && e2e_fail "the title screen is blank"
  return 0
}

# e2e_shot_changes <window> <picture> <differs from> [tries]: screenshots of the
# window until one differs from the given picture (a busy machine may be slow).
e2e_shot_changes() {
  local wid=$1 shot=$2 old=$3 tries=${4:-20} _
  for _ in $(seq 1 "$tries"); do
    sleep 1
    import -window "$wid" "$shot" 2>/dev/null
    if ! cmp -s "$old" "$shot"; then return 0; fi
  done
  return 1
}

# Closes the game the way a window manager asks (it gets a quit request, saves
# and ends) and waits for the end. Fails when it lingers or ends badly.
e2e_end() {
  local _ status
  kill -TERM "$pid"
  for _ in $(seq 1 40); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "e2e: wrendle did not end after the close request"
    kill -KILL "$pid"
    return 1
  fi
  wait "$pid"
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "e2e: wrendle ended with status $status"
    return 1
  fi
}
