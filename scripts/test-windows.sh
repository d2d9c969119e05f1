#!/usr/bin/env bash
# Cross-builds rozovurar.exe and rozovurar-check.exe and runs them under wine
# against the Linux build in build/ (made by scripts/test.sh): the sample
# extract and every end-to-end case are converted by both builds, whose
# export bytes, console text (CR LF aside) and exit status must be the same;
# the check's cases, the sample among them, give the same reports.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$(date +%s)
bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64
echo "mingw-w64 and wine present after $(( $(date +%s) - started )) s"
bash scripts/build-windows.sh

source scripts/wine-session.sh
scratch=$(mktemp -d)
# Outside UTC the two systems' summer-time rules may differ for some years
# (Windows holds fewer historic rules); in UTC every pubDate must agree.
export TZ=UTC
cleanup() {
  stop_wine
  rm -rf "$scratch"
}
trap cleanup EXIT
start_wine "$scratch" build-windows/rozovurar.exe

filter=$(bash scripts/end-to-end-filter.sh)
ROZOVURAR_PROGRAM="$(pwd)/build-windows/rozovurar.exe" ROZOVURAR_COMPARE_WITH="$(pwd)/build/rozovurar" \
  ROZOVURAR_CHECK_PROGRAM="$(pwd)/build-windows/rozovurar-check.exe" \
  ROZOVURAR_CHECK_COMPARE_WITH="$(pwd)/build/rozovurar-check" \
  build/tests/rozovurar_tests --gtest_brief=1 --gtest_filter="$filter"
echo "Windows build checked under wine in $(( $(date +%s) - started )) s"
