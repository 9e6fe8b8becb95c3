#!/usr/bin/env bash
# Capture latency and the history's cost: bash bench/capture/run.sh [sway|x11|gnome|plasma|all]
# Builds a release build in build-bench/ (with the tests' window that shows a known text) and runs
# velquin-capture-bench on a headless sway, GNOME Shell and KWin of its own each, and on a headless
# X server of its own.
set -euo pipefail
cd "$(dirname "$0")/../.."
what="${1:-all}"
case "$what" in
    sway | x11 | gnome | plasma | all) ;;
    *) echo "usage: bash bench/capture/run.sh [sway|x11|gnome|plasma|all]" >&2; exit 2 ;;
esac
scripts/deps.sh --test
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELQUIN_BUILD_TESTS=ON >/dev/null
cmake --build build-bench --target velquin velquin-capture-bench velquin-typing-receiver \
    velquin-translations velquin-data >/dev/null

for desktop in sway gnome plasma; do
    if [[ "$what" == "$desktop" || "$what" == all ]]; then
        build-bench/bin/velquin-capture-bench "$desktop" "$PWD/build-bench/bin/velquin"
    fi
done
if [[ "$what" == x11 || "$what" == all ]]; then
    # In a shell of its own: the X server and its bus stop with it.
    (
        source scripts/headless.sh
        headless_start --size 1280x800 --bus
        build-bench/bin/velquin-capture-bench x11 "$PWD/build-bench/bin/velquin"
    )
fi
