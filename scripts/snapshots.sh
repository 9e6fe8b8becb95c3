#!/usr/bin/env bash
# Renders every window, control and icon of Velquin to PNG files, for reviewers to look at:
#   scripts/snapshots.sh [FOLDER]        (default: build/snapshots)
# It builds what it needs, runs under a headless X server of its own, and is not a test.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/snapshots}")
scripts/deps.sh --test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELQUIN_BUILD_TESTS=OFF \
      -DVELQUIN_BUILD_BENCH=OFF >/dev/null
cmake --build build --target velquin-snapshots

source scripts/headless.sh
headless_start --size 1280x900

rm -rf "$out"
for language in en fr es de; do
    build/bin/velquin-snapshots --out "$out" --language "$language"
done
echo "Snapshots in $out"
