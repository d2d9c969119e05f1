#!/usr/bin/env bash
# Builds the downloads (scripts/release.sh) and tries each as its user gets
# it, against the Release build in build/ (made by scripts/test.sh):
# - the .deb: with CI=true installed with dpkg -i and removed again whatever
#   happens, otherwise unpacked with dpkg-deb -x; both programs run on the
#   sample give the build's export, console and status; both manual pages
#   render without warnings; lintian finds no error;
# - the Windows zip: LEEME.txt in UTF-8 with a byte-order mark and CR LF;
#   both .exe under wine give the build's export and report; the page in it
#   passes the browser test.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$(date +%s)
bash scripts/install-deps.sh lintian man-db g++-mingw-w64-x86-64-posix wine64
bash scripts/release.sh
version=$(bash scripts/version.sh)
deb="dist/rozovurar_${version}_amd64.deb"
zip="dist/rozovurar-${version}-windows-x64.zip"
(cd dist && sha256sum --check --quiet SHA256SUMS)

scratch=$(mktemp -d)
installed=""
source scripts/wine-session.sh
cleanup() {
  [ -n "$installed" ] && dpkg -r rozovurar >/dev/null 2>&1 || true
  stop_wine
  rm -rf "$scratch"
}
trap cleanup EXIT
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
fail() { echo "test-release: $*" >&2; exit 1; }

# What the build in build/ gives on the sample, in UTC (as under wine).
export TZ=UTC
./build/rozovurar examples/blog "$scratch/expected.xml" >"$scratch/expected.console"
./build/rozovurar-check examples/blog >"$scratch/expected.check" || true

# Runs a build's two programs ("$@" before each) on the sample and compares
# them with build/, console line ends aside (wine's are CR LF).
same_as_build() {
  local name=$1 converter=$2 check=$3
  shift 3
  "$@" "$converter" examples/blog "$scratch/$name.xml" | tr -d '\r' >"$scratch/$name.console"
  cmp "$scratch/expected.xml" "$scratch/$name.xml" || fail "$name: the export differs from the build's"
  cmp "$scratch/expected.console" "$scratch/$name.console" || fail "$name: the console differs from the build's"
  local status=0
  "$@" "$check" examples/blog | tr -d '\r' >"$scratch/$name.check" || status=$?
  [ "$status" -eq 0 ] || fail "$name: the check exits $status on the sample"
  cmp "$scratch/expected.check" "$scratch/$name.check" || fail "$name: the report differs from the build's"
  [ "$("$@" "$check" --version | tr -d '\r')" = "rozovurar-check $version" ] || fail "$name: --version"
}

# The version, set once, in each download.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
grep -q "<p>rozovurar ${version}\." "dist/rozovurar-${version}.html" || fail "the page does not show $version"
tar -tzf "dist/rozovurar-${version}.tar.gz" "rozovurar-${version}/CMakeLists.txt" >/dev/null

# The package.
if [ "${CI:-}" = true ]; then
  installed=yes
  $sudo dpkg -i "$deb" >/dev/null
  bin=/usr/bin man1=/usr/share/man/man1
  [ "$(man -w rozovurar)" = /usr/share/man/man1/rozovurar.1.gz ] || fail "man does not find rozovurar"
  [ "$(LANG=es_ES.UTF-8 man -w rozovurar-check 2>/dev/null)" = /usr/share/man/man1/rozovurar-check.1.gz ] ||
    fail "man does not find rozovurar-check in Spanish"
else
  dpkg-deb -x "$deb" "$scratch/deb"
  bin="$scratch/deb/usr/bin" man1="$scratch/deb/usr/share/man/man1"
fi
same_as_build deb "$bin/rozovurar" "$bin/rozovurar-check"
for page in rozovurar rozovurar-check; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page $page.1 renders with warnings: $warnings"
done
if [ -n "$installed" ]; then
  $sudo dpkg -r rozovurar >/dev/null
  installed=""
  [ ! -e /usr/bin/rozovurar ] || fail "dpkg -r left /usr/bin/rozovurar"
fi
lintian --fail-on error "$deb"
echo "Package checked after $(( $(date +%s) - started )) s"

# The Windows zip.
python3 - "$zip" "$scratch/zip" <<'PY'
import sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
names = sorted(archive.namelist())
assert names == ["LEEME.txt", "rozovurar-check.exe", "rozovurar.exe", "rozovurar.html"], names
readme = archive.read("LEEME.txt")
assert readme.startswith(b"\xef\xbb\xbf"), "LEEME.txt has no byte-order mark"
assert readme.count(b"\n") == readme.count(b"\r\n") > 0, "LEEME.txt has lines not ended by CR LF"
readme.decode("utf-8")
archive.extractall(sys.argv[2])
PY
start_wine "$scratch" "$scratch/zip/rozovurar.exe"
same_as_build zip "$scratch/zip/rozovurar.exe" "$scratch/zip/rozovurar-check.exe" "$wine"
unset TZ
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
ROZOVURAR_PAGE="$scratch/zip/rozovurar.html" node tests/web/page_test.mjs
echo "Downloads checked in $(( $(date +%s) - started )) s"
