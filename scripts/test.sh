#!/usr/bin/env bash
# Builds the test suite under AddressSanitizer and UndefinedBehaviorSanitizer and runs it against
# a headless X server and a private D-Bus session bus of its own, which it stops afterwards.
# Arguments go to ctest (for example -R Settings).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELQUIN_SANITIZE=ON >/dev/null
cmake --build build-test

work=$(mktemp -d /tmp/velquin-test.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A headless X server with the extensions Velquin uses; it picks a free display number.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset \
     +extension XTEST +extension XInputExtension +extension XKEYBOARD \
     3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# A private session bus: the tests own names on it and run their own peers.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" \
            >"$work/dbus.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -S "$work/bus" ]] && break; sleep 0.1; done
[[ -S "$work/bus" ]] || { echo "dbus-daemon did not start:"; cat "$work/dbus.log"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"

# Nothing of the user's: a home, config and runtime folder of the run's own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime" XDG_SESSION_TYPE=x11
unset WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=xcb

ctest --test-dir build-test --output-on-failure --timeout 300 --parallel 2 "$@"
