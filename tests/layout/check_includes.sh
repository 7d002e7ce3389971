#!/usr/bin/env bash
# Fails when an #include under game/ points the wrong way:
#   core       includes only platform/, core, and the plain *_fields.h headers my.h assembles;
#   *_fields.h include only core and platform;
#   catalogues include only core (and themselves);
#   nothing under game/ but the window (game/shell/) includes game/shell/;
#   nothing under game/ includes platform/sdl, platform/headless or SDL itself.
# Prints every offending line as file:line: text.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2
bad=0
report() {
  echo "$1: $2"
  bad=1
}
while IFS= read -r file; do
  folder=${file#game/}
  folder=${folder%%/*}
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
    target=${inc#game/}
    target=${target%%/*}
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
    case $folder in
      core)
        [[ $target == core || $inc == *_fields.h ]] ||
          report "$where" "$line (core includes only platform, core and the field headers)"
        ;;
      catalogues)
        [[ $target == core || $target == catalogues ]] || report "$where" "$line (catalogues include only core)"
        ;;
    esac
  done <"$file"
done < <(find game -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
if ((bad)); then
  echo "include direction broken (see ARCHITECTURE.md)"
  exit 1
fi
echo "include direction holds"
