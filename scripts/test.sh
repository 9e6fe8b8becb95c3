#!/usr/bin/env bash
# Builds the test suite under AddressSanitizer and UndefinedBehaviorSanitizer and runs it against
# a headless X server and a private D-Bus session bus of its own, which it stops afterwards.
# Arguments go to ctest (for example -R Settings).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELQUIN_SANITIZE=ON >/dev/null
cmake --build build-test

# In CI, the optimized build of everything, the tests included (not run), must build without a
# warning too: the optimizer sees what a debug build does not.
if [[ ${CI:-} == true ]]; then
    cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELQUIN_WERROR=ON >/dev/null
    cmake --build build-release
fi

# A headless X server with the extensions Velquin uses and a private session bus (the tests own
# names on it and run their own peers), stopped afterwards.
source scripts/headless.sh
headless_start --bus
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

ctest --test-dir build-test --output-on-failure --timeout 300 --parallel 2 "$@"

# The Debian package, installed and used as a user would, then removed (root only: it installs on
# this machine). Run with the whole suite, not when ctest is given a selection.
if [[ $# -eq 0 ]]; then
    tests/package/installed-test.sh
fi
