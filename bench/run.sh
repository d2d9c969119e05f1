#!/usr/bin/env bash
# Times the converter on generated extracts of 500, 5,000 and 20,000
# articles (8 comments each) next to two floors measured in the same run:
# reading every page, and parsing every page with htmlcxx alone; our own
# parser's time on the same pages is shown beside them, and rozovurar-check's
# on the same extract.
# Then times the conversion of each hostile page of bench/make_hostile.py.
# Usage: bench/run.sh [SIZE ...]   (extracts are cached in bench/out/)
# ROUNDS (default 7) sets how many times each is run. The three are run side
# by side in each round, and the ratio is the median of the rounds' ratios,
# so that a machine whose speed drifts compares like with like.
#
# A/B mode: bench/run.sh --ab OLD_BINARY NEW_BINARY [SIZE ...] times two
# builds of the converter in turn (which goes first alternates), ROUNDS
# (default 15) rounds per size, and reports the median of the per-round
# ratios NEW / OLD: above 1 the new build is slower.
set -euo pipefail
cd "$(dirname "$0")/.."
ab=()
if [ "${1:-}" = "--ab" ]; then
  [ $# -ge 3 ] || { echo "usage: bench/run.sh --ab OLD_BINARY NEW_BINARY [SIZE ...]" >&2; exit 2; }
  ab=("$(realpath "$2")" "$(realpath "$3")")
  shift 3
fi
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(500 5000 20000)
if [ ${#ab[@]} -ne 0 ]; then rounds=${ROUNDS:-15}; else rounds=${ROUNDS:-7}; fi

bash scripts/install-deps.sh python3 time
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target rozovurar rozovurar-check parse_floor >/dev/null

# Wall time (seconds, to the millisecond) and peak memory (MiB) of one run.
# `sync` first, so that no run pays for writing back an earlier export (the
# page cache is not dropped: the pages are read from memory).
timed() {
  local memory wall
  memory=$(mktemp)
  sync
  wall=$( { TIMEFORMAT=%3R; time /usr/bin/time -f %M -o "$memory" "$@" >/dev/null 2>&1; } 2>&1 )
  printf '%s %.1f\n' "$wall" "$(awk '{print $1 / 1024}' "$memory")"
  rm -f "$memory"
}

min() { printf '%s\n' "$@" | sort -g | head -n1; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# The extract of SIZE articles, generated once and read into the page cache.
prepare_extract() {
  local extract=bench/out/extract-$1
  if [ ! -d "$extract" ]; then
    python3 bench/make_extract.py "$extract" --articles "$1" --comments 8 --seed 2008 >&2
  fi
  cat "$extract"/*.htm "$extract"/temas/*.htm >/dev/null
  echo "$extract"
}

if [ ${#ab[@]} -ne 0 ]; then
  printf '%8s %10s %10s %7s\n' articles old_s new_s ratio
  for size in "${sizes[@]}"; do
    extract=$(prepare_extract "$size")
    export_file=bench/out/export-$size.xml
    olds=() news=() ratios=()
    for round in $(seq "$rounds"); do
      order=(0 1)
      [ $((round % 2)) -eq 0 ] && order=(1 0)
      for which in "${order[@]}"; do
        rm -f "$export_file"
        read -r seconds _ < <(timed "${ab[$which]}" "$extract" "$export_file")
        if [ "$which" -eq 0 ]; then old_s=$seconds; else new_s=$seconds; fi
      done
      olds+=("$old_s") news+=("$new_s")
      ratios+=("$(awk "BEGIN{print $new_s/$old_s}")")
    done
    printf '%8s %10s %10s %7.3f\n' "$size" "$(min "${olds[@]}")" "$(min "${news[@]}")" "$(median "${ratios[@]}")"
  done
  exit 0
fi

printf '%8s %10s %10s %10s %10s %7s %10s %10s %7s %10s %10s\n' articles read_s parse_s ours_s convert_s ratio parse_MiB conv_MiB mem check_s check_MiB
for size in "${sizes[@]}"; do
  extract=$(prepare_extract "$size")
  export_file=bench/out/export-$size.xml
  reads=() parses=() ours=() converts=() ratios=() checks=()
  for _ in $(seq "$rounds"); do
    read -r read_s _ < <(timed ./build/bench/parse_floor "$extract" --read-only)
    read -r parse_s parse_mb < <(timed ./build/bench/parse_floor "$extract")
    read -r ours_s _ < <(timed ./build/bench/parse_floor "$extract" --our-parser)
    # A conversion writes a new export: emptying an old one is not timed.
    rm -f "$export_file"
    read -r conv_s conv_mb < <(timed ./build/rozovurar "$extract" "$export_file")
    # The check exits 1 when it finds a loss: that is no failure here.
    read -r check_s check_mb < <(timed bash -c './build/rozovurar-check "$0" >/dev/null || [ $? -eq 1 ]' "$extract")
    reads+=("$read_s") parses+=("$parse_s") ours+=("$ours_s") converts+=("$conv_s") checks+=("$check_s")
    ratios+=("$(awk "BEGIN{print $conv_s/$parse_s}")")
  done
  printf '%8s %10s %10s %10s %10s %7.2f %10s %10s %7.2f %10s %10s\n' "$size" "$(min "${reads[@]}")" "$(min "${parses[@]}")" \
    "$(min "${ours[@]}")" "$(min "${converts[@]}")" "$(median "${ratios[@]}")" "$parse_mb" "$conv_mb" "$(awk "BEGIN{print $conv_mb/$parse_mb}")" \
    "$(min "${checks[@]}")" "$check_mb"
done

# Pages that a tree builder can be slow on: each must convert in well under
# two seconds.
hostile=bench/out/hostile
[ -d "$hostile" ] || python3 bench/make_hostile.py "$hostile"
printf '\n%-28s %8s %8s %s\n' hostile_page convert_s MiB console
for extract in "$hostile"/*/; do
  name=$(basename "$extract")
  rm -f "bench/out/hostile-$name.xml"
  read -r conv_s conv_mb < <(timed ./build/rozovurar "$extract" "bench/out/hostile-$name.xml")
  console=$(./build/rozovurar "$extract" "bench/out/hostile-$name.xml" | tail -n1)
  printf '%-28s %8s %8s %s\n' "$name" "$conv_s" "$conv_mb" "$console"
done
