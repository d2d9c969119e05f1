#!/usr/bin/env bash
# Builds every download into dist/, each named with the version set in
# CMakeLists.txt:
#   rozovurar_<version>_amd64.deb            the Debian/Ubuntu package
#   rozovurar-<version>-windows-x64.zip      both .exe, the page, LEEME.txt
#   rozovurar-<version>.html                 the browser page alone
#   rozovurar-<version>.tar.gz               the source, as committed
#   SHA256SUMS                               over the four
# Installs what it needs from Debian's packages.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --run-only dpkg-dev file fakeroot python3 git
version=$(bash scripts/version.sh)
rm -rf dist
mkdir -p dist

# The package: Debian's hardening flags, the programs stripped, Depends read
# off them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
source scripts/configure.sh
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
  configure build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build-release -j"$(nproc 2>/dev/null || echo 2)"
(cd build-release && fakeroot cpack -G DEB -B "$(pwd)/../dist/cpack" >/dev/null)
mv "dist/cpack/rozovurar_${version}_amd64.deb" dist/
rm -rf dist/cpack

# Windows and the page.
bash scripts/build-windows.sh
bash scripts/build-web.sh
cp build-web/rozovurar.html "dist/rozovurar-${version}.html"
python3 scripts/make-windows-zip.py "$version" "dist/rozovurar-${version}-windows-x64.zip"

# The source as committed: what is not committed is not in it.
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release: the source archive holds the last commit, not the uncommitted changes" >&2
fi
git archive --format=tar.gz --prefix="rozovurar-${version}/" -o "dist/rozovurar-${version}.tar.gz" HEAD

(cd dist && sha256sum "rozovurar_${version}_amd64.deb" "rozovurar-${version}-windows-x64.zip" \
   "rozovurar-${version}.html" "rozovurar-${version}.tar.gz" > SHA256SUMS)
echo "Downloads in $(pwd)/dist:"
ls -l dist
