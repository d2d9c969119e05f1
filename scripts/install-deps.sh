#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the
# sample run need and the machine lacks. Extra package names may be given.
set -euo pipefail

packages=(g++ cmake make pkg-config libhtmlcxx-dev libgtest-dev libxml2-utils libxml2-dev nlohmann-json3-dev tzdata python3 "$@")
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
