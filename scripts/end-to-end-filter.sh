#!/usr/bin/env bash
# Prints the end-to-end suites of tests/end_to_end_suites.txt, and any suite
# named here besides, as a gtest filter: WholeRun.*:RunDriver.*:...
# Usage: end-to-end-filter.sh [SUITE ...]
set -euo pipefail
cd "$(dirname "$0")/.."
{ grep -v -e '^#' -e '^[[:space:]]*$' tests/end_to_end_suites.txt; printf '%s\n' "$@"; } |
  sed -e 's/[[:space:]]//g' -e '/^$/d' -e 's/$/.*/' | paste -sd: -
