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

work=$(mktemp -d /tmp/velquin-snapshots.XXXXXX)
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
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS

rm -rf "$out"
for language in en fr es de; do
    build/bin/velquin-snapshots --out "$out" --language "$language"
done
echo "Snapshots in $out"
