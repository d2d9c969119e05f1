#!/usr/bin/env bash
# Prints the version CMakeLists.txt sets, its one home.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(rozovurar VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
echo "$version"
