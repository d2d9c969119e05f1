#!/usr/bin/env bash
# Installs what is missing of what building needs (a C++ compiler, CMake,
# make; no test library), builds both programs in Release, checks the
# sample extract and converts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --run-only
source scripts/configure.sh
configure build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target rozovurar rozovurar-check
./build/rozovurar-check examples/blog
echo
./build/rozovurar examples/blog blog.xml
echo "Export file: $(pwd)/blog.xml   Programs: $(pwd)/build/rozovurar $(pwd)/build/rozovurar-check"
