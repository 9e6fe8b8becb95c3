#!/usr/bin/env bash
# Velquin's resident memory: idle after start, after one capture (recognition languages loaded),
# and after another program copies 50 MB of text (which the history keeps).
#
#   bash bench/memory/run.sh
#
# Uses the release build in build-bench/ (built here when missing), its own headless X server
# and session bus; xdotool drives the shortcut and the drag.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$root/build-bench/bin
"$root/scripts/deps.sh" --test
if [[ ! -x $bin/velquin || ! -x $bin/velquin-typing-receiver ]]; then
    cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$root/build-bench" --target velquin velquin-typing-receiver velquin-translations \
        velquin-data >/dev/null
fi

source "$root/scripts/headless.sh"
headless_start --bus
work=$headless_work
export LANGUAGE=en

rss() { awk '/VmRSS/ {print $2 " kB"}' "/proc/$1/status"; }

"$bin/velquin" 2>/dev/null &
velquin=$!
headless_pids+=($velquin)
sleep 5
echo "idle after start:          $(rss $velquin)"

"$bin/velquin-typing-receiver" --out "$work/shown.txt" --show "Quarterly report ready" &
headless_pids+=($!)
sleep 2
xdotool keydown ctrl keydown alt key c keyup alt keyup ctrl
sleep 1
xdotool mousemove 8 8 mousedown 1 mousemove 300 60 mousemove 620 110 mouseup 1
sleep 3
echo "after one capture:         $(rss $velquin)"

python3 - "$work/big.txt" <<'PY'
import sys
line = "The quick brown fox jumps over the lazy dog 0123456789 " * 18 + "\n"
open(sys.argv[1], "w").write(line * (50_000_000 // len(line)))
PY
"$bin/velquin-typing-receiver" --out "$work/copied.txt" --clipboard "$work/big.txt" &
headless_pids+=($!)
sleep 8
echo "after a 50 MB text copied: $(rss $velquin) (peak $(awk '/VmHWM/ {print $2 " kB"}' /proc/$velquin/status))"
