#!/usr/bin/env bash
# Fails when a state of an islander or a thing is written as a bare number under
# game/: a number assigned to or compared with a `work`, `koudou` or `home`
# field (also at the end of a chain of assignments, or on the left of the
# comparison), or a numbered `case` of a switch over one of them. The states are
# named in game/sim/work_states.h, home_states.h, action_steps.h and
# thing_steps.h. Prints every offending line as file:line: text.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2
files=$(find game -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
[[ -n $files ]] || { echo "no game/ sources under $root"; exit 2; }
# shellcheck disable=SC2086
out=$(awk '
  function strip(s) {
    sub(/\/\/.*/, "", s)
    gsub(/"([^"\\]|\\.)*"/, "\"\"", s)
    return s
  }
  FNR == 1 { depth = 0; switch_at = -1 }
  {
    code = strip($0)
    field = "(\\.|->)(work|koudou|home)[[:space:]]*"
    num = "-?[0-9]+"
    bad = 0
    # p.work = 3, p.work == 45, p.koudou != 2, p.home < 1
    if (code ~ field "(==|!=|<=|>=|<|>|=)[[:space:]]*" num "([^0-9A-Za-z_.]|$)") bad = 1
    # 45 == p.work
    if (code ~ num "[[:space:]]*(==|!=|<=|>=|<|>)[[:space:]]*[A-Za-z_][A-Za-z0-9_]*(\\[[^]]*\\])?" field "([^A-Za-z0-9_]|$)") bad = 1
    # p.koudou = p.home = 0;
    if (code ~ field "=[[:space:]]*([A-Za-z_][A-Za-z0-9_.>\\[\\]-]*[[:space:]]*=[[:space:]]*)+" num "[[:space:]]*;") bad = 1
    # switch (p.koudou) { case 3: ... }
    if (code ~ "switch[[:space:]]*\\(.*" field "\\)") switch_at = depth
    if (switch_at >= 0 && depth > switch_at && code ~ "^[[:space:]]*case[[:space:]]+" num "[[:space:]]*:") bad = 1
    if (bad) printf "%s:%d: %s\n", FILENAME, FNR, $0
    opens = gsub(/\{/, "{", code)
    closes = gsub(/\}/, "}", code)
    depth += opens - closes
    if (switch_at >= 0 && depth <= switch_at && closes > 0) switch_at = -1
  }
' $files)
if [[ -n $out ]]; then
  echo "$out"
  echo "bare state numbers (name them in the state headers of game/sim)"
  exit 1
fi
echo "every state is named"
