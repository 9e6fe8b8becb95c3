#!/usr/bin/env bash
# Velquin in a panel: launch to ready, memory, idle CPU, the cost of a clipboard change with its
# menu rebuild, and the panel's menu read with a history of large texts.
#
#   bash bench/tray/run.sh [--idle SECONDS] [--launches N] [--changes N]
#
# Uses the release build in build-bench/ (built here when missing or stale), its own headless
# X server and session bus; bench/tray/tray.py plays the panel and the notification server.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/deps.sh" --test
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target velquin velquin-translations velquin-data >/dev/null

source "$root/scripts/headless.sh"
headless_start --bus
/usr/bin/python3 "$root/bench/tray/tray.py" "$root/build-bench/bin/velquin" "$@"
