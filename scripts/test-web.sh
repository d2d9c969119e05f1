#!/usr/bin/env bash
# Builds with emscripten (scripts/build-web.sh) and checks both web builds
# against the Linux build in build/ (made by scripts/test.sh):
# - the node build runs the end-to-end suites, which compare its export
#   bytes, console text and exit status with the Linux build's, and the
#   table of pubDates around every summer-time change;
# - the browser page runs in Debian's Chromium (tests/web/page_test.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."

started=$(date +%s)
bash scripts/install-deps.sh chromium fonts-dejavu-core
bash scripts/build-web.sh
echo "Web builds ready after $(( $(date +%s) - started )) s"

# The end-to-end suites (tests/end_to_end_suites.txt), and the table of
# pubDates around every summer-time change, which the Windows build is not
# held to (it keeps fewer historic rules). Cases that cannot exist under
# node are skipped, each saying why: names that are not UTF-8, POSIX
# signals and file size limits.
filter=$(bash scripts/end-to-end-filter.sh SummerTime)
ROZOVURAR_PROGRAM="$(pwd)/build-web/node/rozovurar.js" ROZOVURAR_COMPARE_WITH="$(pwd)/build/rozovurar" \
  ROZOVURAR_CHECK_PROGRAM="$(pwd)/build-web/node/rozovurar-check.js" \
  ROZOVURAR_CHECK_COMPARE_WITH="$(pwd)/build/rozovurar-check" \
  build/tests/rozovurar_tests --gtest_brief=1 --gtest_filter="$filter"
echo "Node build checked after $(( $(date +%s) - started )) s"

# playwright-core, as pinned in tests/web/package-lock.json; npm comes with
# node, which emscripten needs (Debian's npm only where none is found).
command -v npm >/dev/null || bash scripts/install-deps.sh npm
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/page_test.mjs
echo "Browser page checked in $(( $(date +%s) - started )) s"
