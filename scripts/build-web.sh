#!/usr/bin/env bash
# Installs emscripten from Debian if missing, then builds with it into
# build-web/: the browser page, rozovurar.html (one file, works offline and
# from file://), and both programs for node (build-web/node/rozovurar.js,
# rozovurar-check.js), which the tests compare with the Linux build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --run-only emscripten python3
# Debian's emscripten runs its tools with node and Debian's node modules,
# which a node installed from elsewhere does not look in by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
source scripts/configure.sh
configure --emscripten build-web -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build-web -j"$(nproc 2>/dev/null || echo 2)" --target rozovurar rozovurar-check rozovurar-page
python3 scripts/assemble-page.py build-web/rozovurar-page.js build-web/rozovurar.html "$(bash scripts/version.sh)"
echo "La página: $(pwd)/build-web/rozovurar.html ($(( $(stat -c %s build-web/rozovurar.html) / 1024 )) KB)"
