#!/usr/bin/env bash
# Installs what is missing, builds in Release and converts the sample extract.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target rozovurar
./build/rozovurar examples/blog blog.xml
echo "Export file: $(pwd)/blog.xml   Program: $(pwd)/build/rozovurar"
