#!/usr/bin/env bash
# Builds Velquin's Debian package in build-package/ and prints its path:
#   scripts/package.sh
# then: sudo apt-get install ./build-package/velquin_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --package >&2
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELQUIN_BUILD_TESTS=OFF \
      -DVELQUIN_BUILD_BENCH=OFF >/dev/null
cmake --build build-package >&2
rm -f build-package/velquin_*.deb
(cd build-package && cpack -G DEB >&2)
ls build-package/velquin_*.deb
