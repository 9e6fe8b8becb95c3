#!/usr/bin/env bash
# Velquin's windows measured: bash bench/ui/run.sh [about|settings|settings-frames|settings-launch]
# Builds a release build in build-bench/ and runs it under a headless X server of its own.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh --bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELQUIN_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target velquin velquin-ui-bench velquin-translations velquin-data >/dev/null

work=$(mktemp -d /tmp/velquin-ui-bench.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
case "${1:-about}" in
    settings*) dbus-run-session -- build-bench/bin/velquin-ui-bench "$1" "$PWD/build-bench/bin/velquin" ;;
    *) build-bench/bin/velquin-ui-bench "${1:-about}" ;;
esac
