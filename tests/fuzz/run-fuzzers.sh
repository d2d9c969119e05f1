#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a fixed time.
# Usage: run-fuzzers.sh [SECONDS (default 60)] [TARGET ...]   (default: all)
# Findings are written as crash-* files in tests/fuzz/; keep each as a
# regression case (for the parser, a case in tests/parser/).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_attributes fuzz_queries fuzz_rebuild fuzz_parser)

bash scripts/install-deps.sh clang libclang-rt-14-dev
source scripts/configure.sh
CXX=clang++ configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROZOVURAR_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build build-fuzz -j"$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}"

for target in "${targets[@]}"; do
  corpus=tests/fuzz/corpus-$target
  mkdir -p "$corpus"
  cp tests/fuzz/seeds/* examples/blog/*.htm examples/blog/temas/*.htm "$corpus"/
  # htmlcxx, the parser's reference, slows down with nesting: shorter inputs.
  max_len=65536
  [ "$target" = fuzz_parser ] && max_len=8192
  echo "== $target ($seconds s)"
  ./build-fuzz/tests/fuzz/$target -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -artifact_prefix=tests/fuzz/ -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
done
