#!/usr/bin/env bash
# The installed program: builds the Debian package, checks it with lintian, installs it with
# apt-get, uses the installed Velquin as a user would, then removes it and checks that nothing is
# left behind. It installs on this machine, so it needs root (CI's throwaway machines); elsewhere
# it says so and skips.
#
#   tests/package/installed-test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

if [[ $(id -u) -ne 0 ]]; then
    echo "installed-program test skipped: installing the package needs root"
    exit 0
fi

failures=0
check() { # check DESCRIPTION COMMAND...: runs the command, says how it went
    local what=$1
    shift
    if "$@" >"$work/out" 2>&1; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        sed 's/^/    /' "$work/out" | head -n 40
        failures=$((failures + 1))
    fi
}
# Waits up to SECONDS for COMMAND to succeed.
wait_for() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < end)) || return 1
        sleep 0.2
    done
}

work=$(mktemp -d /tmp/velquin-installed.XXXXXX)
trap 'rm -rf "$work"' EXIT

deb=$(scripts/package.sh | tail -n 1)
echo "package: $deb ($(du -k "$deb" | cut -f1) kB)"
echo "depends: $(dpkg-deb -f "$deb" Depends)"
check "lintian finds no error" lintian --fail-on error --tag-display-limit 0 -I "$deb"
sed 's/^/    /' "$work/out"

if dpkg -s velquin >/dev/null 2>&1; then
    apt-get remove --purge -y -qq velquin >/dev/null
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$root/$deb" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }
dpkg -L velquin | sort >"$work/files"

# The command line.
version=$(sed -n 's/^project(Velquin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
check "velquin --version says $version" sh -c "/usr/bin/velquin --version | grep -F '$version'"
check "velquin --help lists every option" sh -c '
    help=$(/usr/bin/velquin --help)
    for option in --settings --type-clipboard --capture --quit --recognize --languages --version; do
        echo "$help" | grep -q -e "$option" || { echo "missing $option"; exit 1; }
    done'
check "velquin --recognize reads an image" sh -c "
    env -u DISPLAY /usr/bin/velquin --recognize --languages en-US tests/data/recognize-sample.png |
        grep -q 'Quarterly report 2026'"

# Where the desktop looks for Velquin's files.
id=app.velquin.Velquin
check "the desktop entry is valid" desktop-file-validate /usr/share/applications/$id.desktop
check "the AppStream metadata is valid" \
    appstreamcli validate --pedantic --no-net /usr/share/metainfo/$id.metainfo.xml
check "the AppStream metadata states where an X11 session is needed and this release" sh -c "
    grep -q 'need an X11 session' /usr/share/metainfo/$id.metainfo.xml &&
    grep -q '<release version=\"$version\"' /usr/share/metainfo/$id.metainfo.xml"
check "the icons are in the hicolor theme" sh -c "
    test -s /usr/share/icons/hicolor/scalable/apps/$id.svg &&
    for size in 16 22 24 32 48 64 128 256; do
        test -s /usr/share/icons/hicolor/\${size}x\${size}/apps/$id.png || { echo \"no \$size\"; exit 1; }
    done"
check "the manual page renders without warnings" sh -c '
    test -s /usr/share/man/man1/velquin.1.gz &&
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l /usr/share/man/man1/velquin.1.gz 2>&1 >/dev/null |
        (! grep .)'
check "the translations and help pages are installed" sh -c '
    for language in fr en es de; do
        test -s /usr/share/velquin/translations/velquin_$language.qm || exit 1
        test -d /usr/share/velquin/help/$language || exit 1
    done'
check "the copyright and changelog are installed" \
    test -s /usr/share/doc/velquin/copyright -a -s /usr/share/doc/velquin/changelog.gz

# The installed Velquin on a headless desktop: it takes its name on the session bus, and quits.
(
    source scripts/headless.sh
    headless_start --bus
    LANGUAGE=en /usr/bin/velquin >"$work/velquin.log" 2>&1 &
    velquin=$!
    headless_pids+=($velquin)
    owns() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:$id | grep -q 'boolean true'
    }
    check "the installed Velquin owns $id on the session bus" wait_for 30 owns
    check "velquin --quit quits it" sh -c "/usr/bin/velquin --quit"
    gone() { ! kill -0 "$velquin" 2>/dev/null; }
    check "it is gone within 10 s" wait_for 10 gone
    exit "$failures"
) || failures=$((failures + $?))

# Removed, nothing of it stays.
apt-get remove --purge -y -qq velquin >/dev/null
check "dpkg no longer knows velquin" sh -c '! dpkg -s velquin'
check "every installed file is gone" sh -c "
    left=0
    while read -r path; do
        if [ -f \"\$path\" ] || [ -L \"\$path\" ]; then echo \"left: \$path\"; left=1; fi
    done <'$work/files'
    for dir in /usr/share/velquin /usr/share/doc/velquin; do
        if [ -e \"\$dir\" ]; then echo \"left: \$dir\"; left=1; fi
    done
    exit \$left"

if ((failures > 0)); then
    echo "installed-program test: $failures failed"
    exit 1
fi
echo "installed-program test: all passed"
