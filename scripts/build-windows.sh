#!/usr/bin/env bash
# Installs what is missing, then cross-builds the Windows program with
# mingw-w64: build-windows/rozovurar.exe and rozovurar-check.exe, statically
# linked.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --run-only g++-mingw-w64-x86-64-posix
source scripts/configure.sh
configure build-windows -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
cmake --build build-windows -j"$(nproc 2>/dev/null || echo 2)" --target rozovurar rozovurar-check
echo "Windows programs: $(pwd)/build-windows/rozovurar.exe $(pwd)/build-windows/rozovurar-check.exe"
