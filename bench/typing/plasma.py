#!/usr/bin/env python3
"""Typing benchmark on KDE Plasma: Velquin through the desktop portal, under a headless KWin.

    python3 bench/typing/plasma.py [--rounds 1]

Builds Velquin (release) into build-bench/ as run.py does, starts KWin with a virtual output (and,
for Plasma 6, PipeWire and a menu of applications, as the Plasma tests do), the
desktop portal and its KDE back end on a session bus of their own (the us layout), and types
../shared/typing/corpus.txt without its non-ASCII characters (the portal types the keys of the
layout in use, which has none) into a Qt text window running as a native Wayland client, at each
of Velquin's three speeds. It prints, per speed: characters sent, exact match, character errors
and characters per second (from the first to the last character that arrived).
"""

import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from run import CORPUS, ROOT, Processes, build  # noqa: E402
from sway import print_table, velquin_rows  # noqa: E402


def service_program(name):
    """The program D-Bus would start for `name`, as its service file says."""
    for line in pathlib.Path("/usr/share/dbus-1/services/%s.service" % name).read_text().splitlines():
        if line.startswith("Exec="):
            return line[len("Exec="):].split()[0]
    sys.exit("%s is not installed: run scripts/deps.sh --test" % name)


class Plasma(Processes):
    """A headless KWin, the portal and a D-Bus session bus, stopped on exit."""

    def __init__(self, work):
        super().__init__(work)
        runtime = work / "runtime"
        runtime.mkdir(mode=0o700)
        home = work / "home"
        (home / ".config").mkdir(parents=True)
        (home / ".config" / "kxkbrc").write_text("[Layout]\nLayoutList=us\nUse=true\n")
        bus = work / "bus"
        self.start("dbus-daemon", "--config-file=%s" % (ROOT / "scripts" / "private-bus.conf"),
                   "--nofork", "--nopidfile", "--address=unix:path=%s" % bus)
        for _ in range(100):
            if bus.exists():
                break
            time.sleep(0.1)
        self.env.pop("DISPLAY", None)
        self.env.update({
            "XDG_RUNTIME_DIR": str(runtime), "XDG_SESSION_TYPE": "wayland",
            "XDG_CURRENT_DESKTOP": "KDE", "KDE_FULL_SESSION": "true", "KDE_SESSION_VERSION": "5",
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=%s" % bus, "HOME": str(home),
            "XDG_CONFIG_HOME": str(home / ".config"), "LANGUAGE": "en",
        })
        # A copy of KWin's program: the original carries a file capability that a container's
        # bounding set may lack.
        kwin = work / "kwin_wayland"
        shutil.copy("/usr/bin/kwin_wayland", kwin)
        version = subprocess.run([str(kwin), "--version"], capture_output=True, text=True).stdout
        plasma = max(5, int((version.split() or ["5"])[-1].split(".")[0]))
        self.env["KDE_SESSION_VERSION"] = str(plasma)
        if plasma >= 6:
            # As the Plasma test desktop does: Plasma 6 finds the portal's back end through its
            # menu of applications and opens no remote-control session without PipeWire; KWin
            # 6.3 crashes in a "full session" that Plasma's session manager did not start.
            self.env["XDG_MENU_PREFIX"] = "plasma-"
            del self.env["KDE_FULL_SESSION"]
            if not pathlib.Path("/etc/xdg/menus/plasma-applications.menu").exists():
                menus = work / "xdg" / "menus"
                menus.mkdir(parents=True)
                (menus / "plasma-applications.menu").write_text(
                    '<!DOCTYPE Menu PUBLIC "-//freedesktop//DTD Menu 1.0//EN"\n'
                    ' "http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd">\n'
                    "<Menu><Name>Applications</Name><DefaultAppDirs/><DefaultDirectoryDirs/>"
                    "<Include><All/></Include></Menu>\n")
                self.env["XDG_CONFIG_DIRS"] = "%s:/etc/xdg" % (work / "xdg")
            for program in ("pipewire", "wireplumber"):
                self.start(program)
        self.start(str(kwin), "--virtual", "--width", "1280", "--height", "800", "--socket",
                   "velquin-bench", "--no-lockscreen")
        for _ in range(300):
            if (runtime / "velquin-bench").exists():
                break
            time.sleep(0.1)
        else:
            sys.exit("KWin did not start")
        self.env.update({"WAYLAND_DISPLAY": "velquin-bench", "QT_QPA_PLATFORM": "wayland"})
        # The permission store first: Plasma 6 asks before a remote-control session unless it
        # says remote control is authorized, as an administrator can.
        services = ("org.freedesktop.impl.portal.PermissionStore",
                    "org.freedesktop.impl.portal.desktop.kde", "org.freedesktop.portal.Desktop")
        for name in services:
            self.start(service_program(name))
            for _ in range(200):
                names = subprocess.run(
                    ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                     "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"],
                    env=self.env, capture_output=True, text=True).stdout
                if '"%s"' % name in names:
                    break
                time.sleep(0.1)
            else:
                sys.exit("%s did not start" % name)
            if name == services[0]:
                subprocess.run(
                    ["dbus-send", "--session", "--print-reply", "--dest=%s" % name,
                     "/org/freedesktop/impl/portal/PermissionStore", "%s.SetPermission" % name,
                     "string:kde-authorized", "boolean:true", "string:remote-desktop", "string:",
                     "array:string:yes"], env=self.env, check=True, capture_output=True)
        (home / ".config" / "velquin").mkdir()

    def speed(self, speed):
        (self.work / "home" / ".config" / "velquin" / "velquin.conf").write_text(
            "[General]\ntypingSpeed=%s\n" % speed)


def portal_main(description, desktop, name, tools=()):
    """Runs the benchmark through the portal on the headless `desktop` class."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--rounds", type=int, default=1)
    options = parser.parse_args()
    for tool in ("dbus-daemon", "wl-copy") + tuple(tools):
        if not shutil.which(tool):
            sys.exit("missing %s: run scripts/deps.sh --test" % tool)
    build()
    corpus = CORPUS.read_text(encoding="utf-8").replace("\r\n", "\n")
    text = "".join(c for c in corpus if ord(c) < 127 or c == "\n")
    work = pathlib.Path(tempfile.mkdtemp(prefix="velquin-bench-%s." % name))
    session = desktop(work)
    try:
        rows = velquin_rows(session, text, options.rounds,
                            copy=("wl-copy", "--type", "text/plain;charset=utf-8"))
    finally:
        session.close()
        shutil.rmtree(work, ignore_errors=True)
    print_table(rows)


def main():
    portal_main(__doc__.splitlines()[0], Plasma, "plasma")


if __name__ == "__main__":
    main()
