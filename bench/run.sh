#!/usr/bin/env bash
# Times the converter on generated extracts of 500, 5,000 and 20,000
# articles (8 comments each) next to two floors measured in the same run:
# reading every page, and parsing every page with htmlcxx alone; our own
# parser's time on the same pages is shown beside them, and rozovurar-check's
# on the same extract.
# Usage: bench/run.sh [SIZE ...]   (extracts are cached in bench/out/)
# ROUNDS (default 7) sets how many times each is run. The three are run side
# by side in each round, and the ratio is the median of the rounds' ratios,
# so that a machine whose speed drifts compares like with like.
#
# Then the pathological table, as --pathological below gives it.
#
# A/B mode: bench/run.sh --ab OLD_BINARY NEW_BINARY [SIZE ...] times two
# builds of the converter in turn (which goes first alternates), ROUNDS
# (default 15) rounds per size, and reports the median of the per-round
# ratios NEW / OLD: above 1 the new build is slower.
#
# Pathological mode: bench/run.sh --pathological [--quick] [CASE ...] times
# the conversion and the check on the extracts of bench/make_pathological.py
# (all cases, or those named), each at a size n and at 4n (--quick: small n,
# for trying it), and says per case whether its targets hold. BIN=DIR takes
# rozovurar and rozovurar-check from DIR instead of building them (another
# build, for a before/after table); PATHOLOGICAL_TIMEOUT (seconds, default
# 120) and PATHOLOGICAL_MIB (address space, default 8192) bound each run.
set -euo pipefail
cd "$(dirname "$0")/.."
ab=()
mode=full
quick=()
if [ "${1:-}" = "--ab" ]; then
  [ $# -ge 3 ] || { echo "usage: bench/run.sh --ab OLD_BINARY NEW_BINARY [SIZE ...]" >&2; exit 2; }
  ab=("$(realpath "$2")" "$(realpath "$3")")
  shift 3
elif [ "${1:-}" = "--pathological" ]; then
  mode=pathological
  shift
  if [ "${1:-}" = "--quick" ]; then
    quick=(--quick)
    shift
  fi
fi
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(500 5000 20000)
if [ ${#ab[@]} -ne 0 ]; then rounds=${ROUNDS:-15}; else rounds=${ROUNDS:-7}; fi

bash scripts/install-deps.sh python3 time coreutils
if [ "$mode" = pathological ] && [ -n "${BIN:-}" ]; then
  bin=$(realpath "$BIN")
else
  bin=build
  source scripts/configure.sh
  configure build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DROZOVURAR_REQUIRE_TESTS=ON
  cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target rozovurar rozovurar-check parse_floor >/dev/null
fi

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

# The pathological table: per line of `make_pathological.py --list`, the
# conversion and the check at n and at 4n, each run PATHOLOGICAL_ROUNDS
# times (default 3; the best time and the largest peak are kept, so that one
# slow run of a shared machine does not decide a ratio), under a time limit
# and a bound on its address space.
patho_rounds=${PATHOLOGICAL_ROUNDS:-3}
patho_timeout=${PATHOLOGICAL_TIMEOUT:-120}
patho_mib=${PATHOLOGICAL_MIB:-8192}

# "seconds MiB status" of one run, status 124 past the time limit; the
# program's last console line goes to file $1 (a report can be gigabytes).
limited() {
  local console=$1 memory wall status
  shift
  memory=$(mktemp)
  sync
  wall=$( { TIMEFORMAT=%3R; time (
            ulimit -v $((patho_mib * 1024))
            /usr/bin/time -f %M -o "$memory" timeout "$patho_timeout" "$@" 2>&1 | tail -n1 >"$console"
            exit "${PIPESTATUS[0]}"
          ); } 2>&1 ) && status=0 || status=$?
  printf '%s %.1f %s\n' "$wall" "$(tail -n1 "$memory" | awk '{print $1 / 1024}')" "$status"
  rm -f "$memory"
}

# The extract of case $1 at size $2, generated once (again when the
# generator changes) and read into the page cache, bar sparse pages.
prepare_pathological() {
  local extract=bench/out/pathological/$1-$2
  if [ ! -d "$extract" ] || [ bench/make_pathological.py -nt "$extract" ]; then
    rm -rf "$extract" "$extract.tmp"
    python3 bench/make_pathological.py "$extract.tmp" "$1" "$2" >&2
    mv "$extract.tmp" "$extract"
  fi
  find "$extract" -type f -size -100M -exec cat {} + >/dev/null
  echo "$extract"
}

# Both programs on extract $1: "conv_s conv_MiB check_s check_MiB notes",
# the notes on what failed, each marked with $2 (the size).
run_pathological() {
  local extract=$1 size=$2 console notes=""
  local conv_s conv_mb conv_status check_s check_mb check_status
  console=$(mktemp)
  rm -f bench/out/pathological.xml
  read -r conv_s conv_mb conv_status < <(limited "$console" "$bin/rozovurar" "$extract" bench/out/pathological.xml)
  if [ "$conv_status" -eq 124 ]; then
    notes+="$size:conv:timeout,"
  elif [ "$conv_status" -ne 0 ]; then
    notes+="$size:conv:$(tr ' ' _ <"$console"),"
  fi
  read -r check_s check_mb check_status < <(limited "$console" "$bin/rozovurar-check" "$extract")
  # The check exits 1 when something would be lost: only its running out
  # of time or memory fails the run.
  if [ "$check_status" -eq 124 ]; then
    notes+="$size:check:timeout,"
  elif grep -q "Memoria insuficiente" "$console"; then
    notes+="$size:check:out-of-memory,"
  fi
  rm -f "$console" bench/out/pathological.xml
  echo "$conv_s $conv_mb $check_s $check_mb ${notes:--}"
}

# run_pathological PATHOLOGICAL_ROUNDS times: the best times, the largest
# peaks, the first round's notes (a run that fails is not run again).
best_of_rounds() {
  local round line best=""
  for round in $(seq "$patho_rounds"); do
    line=$(run_pathological "$1" "$2")
    if [ -z "$best" ]; then
      best=$line
    else
      best=$(printf '%s\n%s\n' "$best" "$line" | awk 'NR == 1 { split($0, a) } NR == 2 {
        printf "%s %s %s %s %s\n", ($1 < a[1] ? $1 : a[1]), ($2 > a[2] ? $2 : a[2]), ($3 < a[3] ? $3 : a[3]),
          ($4 > a[4] ? $4 : a[4]), a[5] }')
    fi
    [ "${best##* }" = - ] || break
  done
  echo "$best"
}

# The table, and per case which targets fail: 4n taking over 5 times as
# long as n (each program; times under 0.02 s count as 0.02 s, below which
# a ratio is noise), the check's peak over 3 times the conversion's plus
# 64 MiB (at each size), a run timed out or out of memory, and the case's
# own limits: the conversion's time at its larger size, and either
# program's peak at either size.
pathological() {
  local wanted=("$@") case n n4 limit_s limit_mib c1 m1 k1 km1 notes1 c4 m4 k4 km4 notes4
  mkdir -p bench/out/pathological
  printf '\n%-34s %10s %8s %8s %5s %8s %8s %5s %8s %8s %8s %8s %5s %s\n' case n conv_s conv4_s x check_s check4_s x \
    conv_MiB conv4_MiB chk_MiB chk4_MiB mem targets
  while read -r case n n4 limit_s limit_mib; do
    if [ ${#wanted[@]} -ne 0 ] && ! printf '%s\n' "${wanted[@]}" | grep -qx -- "$case"; then continue; fi
    read -r c1 m1 k1 km1 notes1 < <(best_of_rounds "$(prepare_pathological "$case" "$n")" n)
    c4=- m4=- k4=- km4=- notes4=-
    if [ "$n4" -ne 0 ]; then
      read -r c4 m4 k4 km4 notes4 < <(best_of_rounds "$(prepare_pathological "$case" "$n4")" 4n)
    fi
    awk -v name="$case" -v n="$n" -v n4="$n4" -v c1="$c1" -v c4="$c4" -v k1="$k1" -v k4="$k4" \
        -v m1="$m1" -v m4="$m4" -v km1="$km1" -v km4="$km4" -v limit_s="$limit_s" -v limit_mib="$limit_mib" \
        -v notes1="$notes1" -v notes4="$notes4" '
      function noticed(t) { return t < 0.02 ? 0.02 : t }
      function ratio(a, b) { return noticed(b) / noticed(a) }
      function memok(conv, chk) { return chk + 0 <= 3 * conv + 64 }
      BEGIN {
        sized = n4 != 0
        failed = ""
        if (sized && ratio(c1, c4) > 5) failed = failed "conv-4n/n>5,"
        if (sized && ratio(k1, k4) > 5) failed = failed "check-4n/n>5,"
        if (!memok(m1, km1) || (sized && !memok(m4, km4))) failed = failed "check-mem>3x+64,"
        if (limit_s > 0 && (sized ? c4 : c1) + 0 >= limit_s + 0) failed = failed "conv>=" limit_s "s,"
        if (limit_mib > 0 && (m1 + 0 > limit_mib || km1 + 0 > limit_mib || m4 + 0 > limit_mib || km4 + 0 > limit_mib))
          failed = failed "peak>" limit_mib "MiB,"
        notes = (notes1 == "-" ? "" : notes1) (notes4 == "-" ? "" : notes4)
        if (notes != "") failed = failed notes
        sub(/,$/, "", failed)
        conv = sized ? m4 : m1
        shown_n = n == 0 ? "-" : n
        tc = sized ? sprintf("%.1f", ratio(c1, c4)) : "-"
        tk = sized ? sprintf("%.1f", ratio(k1, k4)) : "-"
        mem = conv > 0 ? sprintf("%.1f", (sized ? km4 : km1) / conv) : "-"
        verdict = failed == "" ? "ok" : "FAIL " failed
        printf "%-34s %10s %8s %8s %5s %8s %8s %5s %8s %8s %8s %8s %5s %s\n", name, shown_n, c1, c4, tc, k1, k4, tk,
          m1, m4, km1, km4, mem, verdict
      }'
  done < <(python3 bench/make_pathological.py --list "${quick[@]}")
  echo "(x: time at 4n / time at n; mem: check peak / conversion peak at the larger size)"
}

if [ "$mode" = pathological ]; then
  pathological "$@"
  exit 0
fi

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

# Pages a converter can be slow or memory-hungry on, the hostile pages of
# make_hostile.py among them.
pathological
