#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the machine lacks of what the
# build, the tests and the sample run need.
# Usage: install-deps.sh [--run-only] [PACKAGE ...]
#   --run-only  only what building and running the two programs needs (a
#               C++ compiler, CMake, make): no test library.
#   PACKAGE     further packages, installed as well.
set -euo pipefail

run=(g++ cmake make)
tests=(pkg-config libhtmlcxx-dev libgtest-dev libxml2-utils libxml2-dev nlohmann-json3-dev tzdata python3
  wordpress php-cli php-mysql php-xml php-gd mariadb-server)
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
# wordpress pulls in apache2, and mariadb-server its own server: the tests
# start a private database and web server of their own, so no package
# script may start a service. policy-rc.d answering 101 forbids it while
# apt runs; one the machine already had is left as it is.
policy=/usr/sbin/policy-rc.d
own_policy=""
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
  $sudo chmod 755 "$policy"
  own_policy=1
fi
restore_policy() { if [ -n "$own_policy" ]; then $sudo rm -f "$policy"; fi; }
trap restore_policy EXIT
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
