#!/usr/bin/env bash
# Capture latency and the history's cost: bash bench/capture/run.sh [sway|x11|all]
# Builds a release build in build-bench/ (with the tests' window that shows a known text) and runs
# velquin-capture-bench on a headless sway of its own, and on a headless X server of its own.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh --test
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELQUIN_BUILD_TESTS=ON >/dev/null
cmake --build build-bench --target velquin velquin-capture-bench velquin-typing-receiver \
    velquin-translations velquin-data >/dev/null

what="${1:-all}"
if [[ "$what" == sway || "$what" == all ]]; then
    build-bench/bin/velquin-capture-bench sway "$PWD/build-bench/bin/velquin"
fi
if [[ "$what" == x11 || "$what" == all ]]; then
    source scripts/headless.sh
    headless_start --size 1280x800 --bus
    build-bench/bin/velquin-capture-bench x11 "$PWD/build-bench/bin/velquin"
fi
