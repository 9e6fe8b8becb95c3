#!/usr/bin/env bash
# Builds Velquin (release) and runs it; arguments go to velquin.
#
# Unless Velquin is installed system-wide, it also gives the user a desktop entry for this build
# (in $XDG_DATA_HOME/applications): Wayland desktops know an application, for its shortcuts and
# permissions, by the desktop entry of its id.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELQUIN_BUILD_TESTS=OFF \
      -DVELQUIN_BUILD_BENCH=OFF >/dev/null
cmake --build build

entry=app.velquin.Velquin.desktop
if [[ ! -e /usr/share/applications/$entry && ! -e /usr/local/share/applications/$entry ]]; then
    applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
    mkdir -p "$applications"
    binary="$PWD/build/bin/velquin"
    sed -e "s|^Exec=velquin|Exec=\"$binary\"|" -e "s|^TryExec=velquin|TryExec=$binary|" \
        -e "s|^Icon=.*|Icon=$PWD/data/icons/velquin.svg|" \
        "build/data/$entry" > "$applications/$entry.new"
    mv "$applications/$entry.new" "$applications/$entry"
fi
exec build/bin/velquin "$@"
