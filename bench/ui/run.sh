#!/usr/bin/env bash
# Velquin's windows measured: bash bench/ui/run.sh [about|settings|settings-frames|settings-launch]
# Builds a release build in build-bench/ and runs it under a headless X server of its own.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh --bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELQUIN_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target velquin velquin-ui-bench velquin-translations velquin-data >/dev/null

source scripts/headless.sh
# A session bus of the run's own (nothing on it is started by activation) for the real Velquin the
# settings part launches.
headless_start --size 1280x900 --bus
case "${1:-about}" in
    settings*) build-bench/bin/velquin-ui-bench "$1" "$PWD/build-bench/bin/velquin" ;;
    *) build-bench/bin/velquin-ui-bench "${1:-about}" ;;
esac
