#!/usr/bin/env bash
# Runs the Wayland tests in a Debian 13 root (Qt 6.8, GNOME 48, KDE Plasma 6.3, sway 1.10), as root.
#
# The root is made once with mmdebstrap from Debian's packages and kept in
# ${VELQUIN_DEBIAN13_ROOT:-/var/cache/velquin/debian13}; each run installs what the tests need
# there (scripts/deps.sh --test, with Debian 13's packages), builds into build-debian13/ and runs
# the tests whose names match the arguments (by default the Wayland ones) with ctest.
#
#   scripts/debian13.sh --bench gnome|plasma|sway   runs bench/typing/<desktop>.py there instead
#                                                    (release build in build-bench-debian13/)
#   scripts/debian13.sh --build   builds everything, the tests included, with Debian 13's compiler
#                                 in Debug and in Release, warnings as errors (nothing is run)
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
root=${VELQUIN_DEBIAN13_ROOT:-/var/cache/velquin/debian13}
pattern=${1:-Wayland|Plasma|GnomeTyping|GnomeCapture|SeatKeymap|Screencopy|PortalScreenshot}
bench=
build=
[[ $pattern == --build ]] && build=yes
if [[ $pattern == --bench ]]; then
    bench=${2:?debian13.sh --bench needs a desktop: gnome, plasma or sway}
    [[ $bench =~ ^(gnome|plasma|sway)$ ]] || { echo "debian13.sh: no benchmark for $bench" >&2; exit 2; }
fi

if [[ $(id -u) -ne 0 ]]; then
    echo "debian13.sh: run as root (it mounts into the Debian 13 root)" >&2
    exit 2
fi
if [[ ! -x $root/usr/bin/apt-get ]]; then
    command -v mmdebstrap >/dev/null || apt-get install -y -qq mmdebstrap >/dev/null
    mkdir -p "$(dirname "$root")"
    # From the mirror this machine's apt takes Debian from (its main archive).
    mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' |
             awk '$2 !~ /-(security|updates|backports)$/ && $1 ~ /\/debian\/?$/ {print $1; exit}')
    if [[ -z $mirror ]]; then
        echo "debian13.sh: no Debian archive in this machine's apt sources" >&2
        exit 2
    fi
    mmdebstrap --variant=apt --include=ca-certificates trixie "$root" "$mirror"
fi

mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" || true; done
}
trap cleanup EXIT
bind() {
    mkdir -p "$root$2"
    mount --bind "$1" "$root$2"
    mounted+=("$root$2")
}
bind /proc /proc
bind /sys /sys
bind /dev /dev
bind /dev/pts /dev/pts
bind /dev/shm /dev/shm
bind "$source" /src
mount -t tmpfs tmpfs "$root/tmp"
mounted+=("$root/tmp")
# The folder of X11 sockets, as the system makes it at boot: GNOME's Xwayland needs it.
mkdir -m 1777 "$root/tmp/.X11-unix"
cp /etc/resolv.conf "$root/etc/resolv.conf"

if [[ -n $build ]]; then
    chroot "$root" /src/scripts/deps.sh
    for type in Debug Release; do
        chroot "$root" sh -c "cmake -S /src -B /src/build-debian13-${type,,} -G Ninja \
            -DCMAKE_BUILD_TYPE=$type -DVELQUIN_WERROR=ON >/dev/null &&
            cmake --build /src/build-debian13-${type,,}"
    done
    exit
fi

# Plasma 6's portal opens no remote-control session without PipeWire (pipewire, wireplumber) and
# KWin's screen-cast plugin (kwin-common, which kwin-wayland only recommends through Plasma).
# GNOME 48's portal binds shortcuts through GNOME Settings' dialog (gnome-control-center).
chroot "$root" env DEBIAN_FRONTEND=noninteractive sh -c \
    'apt-get update -qq &&
     apt-get install -y -qq --no-install-recommends pipewire wireplumber kwin-common \
         gnome-control-center >/dev/null'
chroot "$root" /src/scripts/deps.sh --test
if [[ -n $bench ]]; then
    # The benchmark reads its corpus beside the source tree.
    bind "$source/../shared" /shared
    chroot "$root" env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
        VELQUIN_BENCH_BUILD=/src/build-bench-debian13 python3 "/src/bench/typing/$bench.py"
    exit
fi
chroot "$root" sh -c "cmake -S /src -B /src/build-debian13 -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    >/dev/null && cmake --build /src/build-debian13"
chroot "$root" env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
    sh -c "ctest --test-dir /src/build-debian13 --output-on-failure --timeout 400 -R '$pattern'"
