#!/usr/bin/env bash
# Fails when an #include under game/ points the wrong way. The folders form one
# order (ARCHITECTURE.md); each includes only itself and what lies below it:
#   core -> catalogues -> world -> map -> effects -> sim -> events -> ui -> shell
# with these refinements:
#   core includes only platform/, core, and the plain *_fields.h headers my.h
#     assembles (they live in world/);
#   *_fields.h include only core and platform;
#   sim and ui are split into topic folders (listed below), all at their
#     folder's place in the order; a folder under game/ the order does not name,
#     or a topic folder the list does not name, is reported;
#   nothing under game/ includes platform/sdl, platform/headless or SDL itself.
# Prints every offending line as file:line: text.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2

order=(core catalogues world map effects sim events ui shell)
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
# The topic folders of sim and ui ("" is the folder itself).
declare -A topics=(
  [sim]=" islanders work town things "
  [ui]=" menus map panels "
)

bad=0
report() {
  echo "$1: $2"
  bad=1
}
# Sets `got` to the folder of a path under game/ ("sim" for
# game/sim/work/jobs.cpp); fails when the path names a folder or topic the order
# does not know.
folder_of() {
  local rest=${1#game/}
  got=${rest%%/*}
  [[ -n ${rank[$got]+x} ]] || return 1
  rest=${rest#*/}
  if [[ $rest == */* ]]; then
    [[ ${topics[$got]-} == *" ${rest%%/*} "* ]] || return 1
  fi
  return 0
}

while IFS= read -r file; do
  if ! folder_of "$file"; then
    report "$file:0" "(a folder the include order does not name)"
    continue
  fi
  folder=$got
  n=0
  while IFS= read -r line; do
    n=$((n + 1))
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"\<]([^\"\>]+)[\"\>] ]] || continue
    inc=${BASH_REMATCH[1]}
    where="$file:$n"
    case $inc in
      platform/sdl/* | platform/headless/* | SDL*) report "$where" "$line (the game never sees the window backend)"; continue ;;
    esac
    [[ $inc == game/* ]] || continue
    if ! folder_of "$inc"; then
      report "$where" "$line (a folder the include order does not name)"
      continue
    fi
    target=$got
    if [[ $target == shell && $folder != shell ]]; then
      report "$where" "$line (only the window includes game/shell/)"
      continue
    fi
    case $file in
      *_fields.h)
        [[ $target == core ]] || report "$where" "$line (a field header includes only core and platform)"
        continue
        ;;
    esac
    if [[ $folder == core ]]; then
      [[ $target == core || ($target == world && $inc == *_fields.h) ]] ||
        report "$where" "$line (core includes only platform, core and the field headers)"
      continue
    fi
    ((rank[$target] <= rank[$folder])) ||
      report "$where" "$line ($folder lies below $target: ${order[*]})"
  done <"$file"
done < <(find game -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
if ((bad)); then
  echo "include direction broken (see ARCHITECTURE.md)"
  exit 1
fi
echo "include direction holds"
