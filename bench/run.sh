#!/usr/bin/env bash
# Times the converter on generated extracts of 500, 5,000 and 20,000
# articles (8 comments each) next to two floors measured in the same run:
# reading every page, and parsing every page with htmlcxx alone.
# Usage: bench/run.sh [SIZE ...]   (extracts are cached in bench/out/)
set -euo pipefail
cd "$(dirname "$0")/.."
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(500 5000 20000)

bash scripts/install-deps.sh python3 time
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target rozovurar parse_floor >/dev/null

# Best wall time of three runs (seconds) and the peak memory of the last (MiB).
# MEASURE_FRESH names a file removed before each run, untimed: a conversion
# writes a new export, and emptying an old one would be timed with it.
measure() {
  local best="" peak="" log
  log=$(mktemp)
  for _ in 1 2 3; do
    [ -n "${MEASURE_FRESH:-}" ] && rm -f "$MEASURE_FRESH"
    /usr/bin/time -v "$@" >/dev/null 2>"$log"
    local wall rss
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n=split($2,t,":"); s=0; for(i=1;i<=n;i++) s=s*60+t[i]; print s}' "$log")
    rss=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2/1024}' "$log")
    if [ -z "$best" ] || awk "BEGIN{exit !($wall < $best)}"; then best=$wall; fi
    peak=$rss
  done
  rm -f "$log"
  echo "$best $peak"
}

printf '%8s %10s %10s %10s %7s %10s %10s %7s\n' articles read_s parse_s convert_s ratio parse_MiB conv_MiB mem
for size in "${sizes[@]}"; do
  extract=bench/out/extract-$size
  if [ ! -d "$extract" ]; then
    python3 bench/make_extract.py "$extract" --articles "$size" --comments 8 --seed 2008
  fi
  cat "$extract"/*.htm "$extract"/temas/*.htm >/dev/null  # warm the page cache
  read -r read_s _ < <(measure ./build/bench/parse_floor "$extract" --read-only)
  read -r parse_s parse_mb < <(measure ./build/bench/parse_floor "$extract")
  read -r conv_s conv_mb < <(MEASURE_FRESH="bench/out/export-$size.xml" \
    measure ./build/rozovurar "$extract" "bench/out/export-$size.xml")
  printf '%8s %10s %10s %10s %7.2f %10s %10s %7.2f\n' "$size" "$read_s" "$parse_s" "$conv_s" \
    "$(awk "BEGIN{print $conv_s/$parse_s}")" "$parse_mb" "$conv_mb" "$(awk "BEGIN{print $conv_mb/$parse_mb}")"
done
