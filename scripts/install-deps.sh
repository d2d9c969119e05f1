#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the machine lacks of what the
# build, the tests and the sample run need.
# Usage: install-deps.sh [--run-only] [PACKAGE ...]
#   --run-only  only what building and running the two programs needs (a
#               C++ compiler, CMake, make): no test library.
#   PACKAGE     further packages, installed as well.
set -euo pipefail

run=(g++ cmake make)
tests=(pkg-config libhtmlcxx-dev libgtest-dev libxml2-utils libxml2-dev nlohmann-json3-dev tzdata python3)
if [ "${1:-}" = "--run-only" ]; then
  shift
  packages=("${run[@]}" "$@")
else
  packages=("${run[@]}" "${tests[@]}" "$@")
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
