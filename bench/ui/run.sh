#!/usr/bin/env bash
# Velquin's windows measured: bash bench/ui/run.sh [about|settings|settings-frames|settings-launch]
# Builds a release build in build-bench/ and runs it under a headless X server of its own.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh --bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELQUIN_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target velquin velquin-ui-bench velquin-translations velquin-data >/dev/null

source scripts/headless.sh
headless_start --size 1280x900
case "${1:-about}" in
    settings*) dbus-run-session -- build-bench/bin/velquin-ui-bench "$1" "$PWD/build-bench/bin/velquin" ;;
    *) build-bench/bin/velquin-ui-bench "${1:-about}" ;;
esac
