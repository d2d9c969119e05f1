#!/usr/bin/env bash
# The browser page and the node build next to the Linux build, on generated
# extracts with their images (default 5,000 and 20,000 articles):
# - the program: the Linux build, the node build (median of ROUNDS runs,
#   default 5), and the run inside the page;
# - the page: from choosing the folder to the download link, Convertir
#   clicked at once (the check runs first unless the conversion stops it),
#   and the tab's peak memory, in headless Chromium;
# - the page file's size.
# Usage: bench/web.sh [SIZE ...]   (run scripts/build-web.sh and build the
# Linux program in build/ first; extracts are cached in bench/out/)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-5}
export TZ=Europe/Madrid
[ -d tests/web/node_modules ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
seconds() { local s; s=$(date +%s.%N); "$@" >/dev/null 2>&1; echo "$(date +%s.%N) - $s" | bc; }

printf 'page file: %s KB\n\n' "$(( $(stat -c %s build-web/rozovurar.html) / 1024 ))"
printf '%-8s %8s %8s %6s %9s %6s %12s %9s\n' articles linux_s node_s node/x page_run_s page/x choose_to_link peak_MiB
for size in "${@:-5000 20000}"; do
  for n in $size; do
    extract=bench/out/extract-images-$n
    [ -d "$extract" ] || python3 bench/make_extract.py "$extract" --articles "$n" --comments 8 --seed 2008 --images >&2
    out=$(mktemp -d)
    linux=() node=()
    for ((r = 0; r < rounds; ++r)); do
      linux+=("$(seconds build/rozovurar "$extract" "$out/linux.xml")")
      node+=("$(seconds node build-web/node/rozovurar.js "$extract" "$out/node.xml")")
    done
    cmp -s "$out/linux.xml" "$out/node.xml" || { echo "node export differs at $n" >&2; exit 1; }
    mapfile -t page < <(node bench/web_page.mjs build-web/rozovurar.html "$extract" "$out/linux.xml" 3)
    l=$(median "${linux[@]}") o=$(median "${node[@]}")
    link=$(median "$(for line in "${page[@]}"; do echo "${line%% *}"; done)")
    run=$(median $(for line in "${page[@]}"; do echo "$line" | awk '{print $2}'; done))
    peak=$(printf '%s\n' "${page[@]}" | awk '{print $3}' | sort -g | tail -n1)
    printf '%-8s %8.2f %8.2f %6.1f %9.2f %6.1f %10.2f s %9s\n' "$n" "$l" "$o" "$(echo "$o / $l" | bc -l)" \
      "$(echo "$run / 1000" | bc -l)" "$(echo "$run / 1000 / $l" | bc -l)" "$(echo "$link / 1000" | bc -l)" "$peak"
    rm -rf "$out"
  done
done
