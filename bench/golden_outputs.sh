#!/usr/bin/env bash
# Records, or regenerates and compares byte for byte, the command-line
# tool's outputs that a speed-up must leave untouched: `range` as JSON over
# the whole century and `day` for every day of a year (each at its own time
# of day, so the altitudes and azimuths are covered too) at five places
# spread over both hemispheres, the polar circles and the equator, plus a
# CSV year with non-default period settings and daylight saving.
#
# Usage: bench/golden_outputs.sh record  CLI GOLDEN_DIR
#        bench/golden_outputs.sh compare CLI GOLDEN_DIR
# Exit status of compare: 0 when every file is identical, 1 otherwise.
set -euo pipefail

usage() { echo "usage: $0 record|compare path/to/quillmoor-cli golden-dir" >&2; exit 2; }
[[ $# -eq 3 ]] || usage
mode="$1"
cli="$(realpath "$2")"
golden="$3"
[[ "$mode" == record || "$mode" == compare ]] || usage
[[ -x "$cli" ]] || { echo "$0: $cli is not an executable" >&2; exit 2; }

# The user's own settings must not leak in: a settings folder of our own.
export XDG_CONFIG_HOME="$(mktemp -d)"
work="$(mktemp -d)"
trap 'rm -rf "$XDG_CONFIG_HOME" "$work"' EXIT

if [[ "$mode" == record ]]; then
  mkdir -p "$golden"
  out="$golden"
else
  [[ -d "$golden" ]] || { echo "$0: no golden folder $golden" >&2; exit 2; }
  out="$work"
fi

# name latitude longitude zone hemisphere
places=(
  "sydney   -33.8667  151.2167 +10:00 S"
  "london    51.5074   -0.1278 +00:00 N"
  "tromso    69.6496   18.9560 +01:00 N"
  "quito     -0.1807  -78.4678 -05:00 S"
  "mcmurdo  -77.8460  166.6760 +12:00 S"
)
day_year=2026

for entry in "${places[@]}"; do
  read -r name lat lon zone hemi <<<"$entry"
  opts=(--lat "$lat" --lon "$lon" --zone "$zone" --hemisphere "$hemi")
  "$cli" range 2001-01-01 2100-12-31 --format json "${opts[@]}" >"$out/range-century-$name.json"
  {
    for ((i = 0; i < 365; ++i)); do
      date=$(date -u -d "$day_year-01-01 + $i days" +%F)
      minutes=$(((i * 97 + 5) % 1440))
      time=$(printf '%02d:%02d' $((minutes / 60)) $((minutes % 60)))
      echo "== $date $time"
      "$cli" day "$date" --time "$time" "${opts[@]}"
    done
  } >"$out/day-$day_year-$name.txt"
done
"$cli" range 2026-01-01 2027-12-31 --format csv --lat -33.8667 --lon 151.2167 --zone +10:00 --dst \
  --hemisphere S --major-steps 12 --minor-steps 6 --shift-steps -3 >"$out/range-2026-2027-sydney-steps.csv"

if [[ "$mode" == record ]]; then
  (cd "$golden" && sha256sum -- *.json *.txt *.csv >SHA256SUMS)
  echo "recorded $(ls "$golden" | wc -l) files into $golden"
  exit 0
fi

status=0
for file in "$golden"/*.json "$golden"/*.txt "$golden"/*.csv; do
  base="$(basename "$file")"
  if cmp -s "$file" "$work/$base"; then
    echo "same     $base"
  else
    echo "DIFFERS  $base"
    cmp "$file" "$work/$base" || true
    diff "$file" "$work/$base" | head -n 6 || true
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "all outputs byte-identical" || echo "OUTPUTS DIFFER"
exit $status
