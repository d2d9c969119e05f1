#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the
# Release build, and with AddressSanitizer and UndefinedBehaviorSanitizer.
# After the Release pass, the cross-built Windows program is checked under
# wine against the Release build (scripts/test-windows.sh), and so are the
# emscripten builds: the programs under node and the browser page in
# Chromium (scripts/test-web.sh), then the downloads (scripts/test-release.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
source scripts/configure.sh
jobs=$(nproc 2>/dev/null || echo 2)

# Asked for, the tests are built or the configure stops: a build without
# them would pass with nothing run.
configure build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DROZOVURAR_REQUIRE_TESTS=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
# The Windows build, then the node build and the browser page, against
# this Release build.
bash scripts/test-windows.sh
bash scripts/test-web.sh
bash scripts/test-release.sh

configure build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROZOVURAR_SANITIZE=ON \
  -DBUILD_TESTING=ON -DROZOVURAR_REQUIRE_TESTS=ON
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")
