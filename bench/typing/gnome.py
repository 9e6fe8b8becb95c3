#!/usr/bin/env python3
"""Typing benchmark on GNOME: Velquin through the desktop portal, under a headless GNOME Shell.

    python3 bench/typing/gnome.py [--rounds 1]

Builds Velquin (release) into build-bench/ as run.py does, starts GNOME Shell with a virtual
monitor (and Xwayland, where Velquin reads GNOME's clipboard), the accessibility bus, the desktop
portal and its GNOME back end on buses of their own (the us layout), and types
../shared/typing/corpus.txt without its non-ASCII characters (the portal types the keys of the
layout in use, which has none) into a Qt text window running as a native Wayland client, at each
of Velquin's three speeds. GNOME asks before each new remote-control session; the benchmark
answers through the accessibility bus. It prints, per speed: characters sent, exact match,
character errors and characters per second (from the first to the last character that arrived).
"""

import pathlib
import re
import subprocess
import sys
import threading
import time

from gi.repository import Gio, GLib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from plasma import portal_main, service_program  # noqa: E402
from run import BUILD, ROOT, Processes  # noqa: E402

SYSTEM_BUS = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>system</type><listen>unix:path=%s</listen><auth>EXTERNAL</auth>
<policy context="default"><allow user="*"/><allow send_destination="*" eavesdrop="true"/>
<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>
"""


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.1)
    sys.exit("%s did not happen in %d s" % (what, seconds))


def call(connection, name, path, interface, method, arguments=None, reply=None):
    return connection.call_sync(name, path, interface, method, arguments,
                                GLib.VariantType(reply) if reply else None,
                                Gio.DBusCallFlags.NONE, 10000, None)


class Gnome(Processes):
    """A headless GNOME Shell, the portal and buses of their own, stopped on exit."""

    def __init__(self, work):
        super().__init__(work)
        runtime = work / "runtime"
        runtime.mkdir(mode=0o700)
        home = work / "home"
        settings = home / ".config" / "glib-2.0" / "settings"
        settings.mkdir(parents=True)
        (settings / "keyfile").write_text(
            "[org/gnome/desktop/input-sources]\nsources=[('xkb', 'us')]\n\n"
            "[org/gnome/desktop/interface]\nenable-hot-corners=false\n")
        (work / "system.conf").write_text(SYSTEM_BUS % (work / "system"))
        self.start("dbus-daemon", "--config-file=%s" % (work / "system.conf"), "--nofork",
                   "--nopidfile")
        bus = work / "bus"
        self.start("dbus-daemon", "--config-file=%s" % (ROOT / "scripts" / "private-bus.conf"),
                   "--nofork", "--nopidfile", "--address=unix:path=%s" % bus)
        wait_for(lambda: bus.exists() and (work / "system").exists(), 10, "the buses' start")
        self.env.pop("DISPLAY", None)
        self.env.update({
            "XDG_RUNTIME_DIR": str(runtime), "XDG_SESSION_TYPE": "wayland",
            "XDG_CURRENT_DESKTOP": "GNOME", "GSETTINGS_BACKEND": "keyfile",
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=%s" % bus,
            "DBUS_SYSTEM_BUS_ADDRESS": "unix:path=%s" % (work / "system"), "HOME": str(home),
            "XDG_CONFIG_HOME": str(home / ".config"),
            "XDG_DATA_HOME": str(home / ".local" / "share"), "LANGUAGE": "en",
        })
        self.session = Gio.DBusConnection.new_for_address_sync(
            "unix:path=%s" % bus, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        self.start("/usr/libexec/at-spi-bus-launcher", "--launch-immediately")
        log = work / "gnome-shell.log"
        with open(log, "w") as out:
            self.processes.append(subprocess.Popen(
                ["gnome-shell", "--headless", "--wayland", "--virtual-monitor", "1280x800",
                 "--wayland-display", "velquin-bench"], env=self.env, stdout=out, stderr=out))
        wait_for(lambda: (runtime / "velquin-bench").exists() and self.owned("org.gnome.Shell")
                 and self.owned("org.gnome.Mutter.RemoteDesktop"), 60, "GNOME Shell's start")
        display = re.search(r"Using public X11 display (:\d+)", log.read_text())
        authority = list(runtime.glob(".mutter-Xwaylandauth.*"))
        if not display:
            sys.exit("GNOME Shell said no X11 display")
        self.env.update({"WAYLAND_DISPLAY": "velquin-bench", "QT_QPA_PLATFORM": "wayland",
                         "DISPLAY": display.group(1)})
        if authority:
            self.env["XAUTHORITY"] = str(authority[0])
        # A keyboard on the seat, without which no client can copy; then out of the overview
        # GNOME starts in, where a new window gets no focus.
        seat = call(self.session, "org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                    "org.gnome.Mutter.RemoteDesktop", "CreateSession", None, "(o)").unpack()[0]
        call(self.session, "org.gnome.Mutter.RemoteDesktop", seat,
             "org.gnome.Mutter.RemoteDesktop.Session", "Start")
        # Its keyboard comes with its first key: a Shift.
        for pressed in (True, False):
            call(self.session, "org.gnome.Mutter.RemoteDesktop", seat,
                 "org.gnome.Mutter.RemoteDesktop.Session", "NotifyKeyboardKeysym",
                 GLib.Variant("(ub)", (0xffe1, pressed)))
        wait_for(lambda: self.overview(), 30, "GNOME's overview")
        wait_for(lambda: self.overview(False) or not self.overview(), 10, "leaving the overview")
        for name in ("org.freedesktop.impl.portal.PermissionStore",
                     "org.freedesktop.impl.portal.desktop.gnome", "org.freedesktop.portal.Desktop"):
            self.start(service_program(name))
            wait_for(lambda: self.owned(name), 20, "%s's start" % name)
        (home / ".config" / "velquin").mkdir()
        self.stopping = threading.Event()
        self.answerer = threading.Thread(target=self.allow_remote_control, daemon=True)
        self.answerer.start()

    def owned(self, name):
        return call(self.session, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                    "org.freedesktop.DBus", "NameHasOwner", GLib.Variant("(s)", (name,)),
                    "(b)").unpack()[0]

    def overview(self, show=None):
        """Whether GNOME shows its overview; with `show`, asks it to show or leave it."""
        if show is None:
            return call(self.session, "org.gnome.Shell", "/org/gnome/Shell",
                        "org.freedesktop.DBus.Properties", "Get",
                        GLib.Variant("(ss)", ("org.gnome.Shell", "OverviewActive")),
                        "(v)").unpack()[0]
        call(self.session, "org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties",
             "Set", GLib.Variant("(ssv)", ("org.gnome.Shell", "OverviewActive",
                                           GLib.Variant("b", show))))
        return False

    def allow_remote_control(self):
        """Turns on "Allow remote interaction" and presses Share whenever GNOME asks."""
        address = call(self.session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                       None, "(s)").unpack()[0]
        a11y = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

        def children(name, path):
            return call(a11y, name, path, "org.a11y.atspi.Accessible", "GetChildren", None,
                        "(a(so))").unpack()[0]

        def find():
            found = {}
            pending = children("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
            while pending:
                name, path = pending.pop()
                role = call(a11y, name, path, "org.a11y.atspi.Accessible", "GetRoleName", None,
                            "(s)").unpack()[0]
                label = call(a11y, name, path, "org.freedesktop.DBus.Properties", "Get",
                             GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")),
                             "(v)").unpack()[0]
                if role == "switch" and "remote" in label.lower():
                    found["switch"] = (name, path)
                elif role == "button" and label.endswith("Share"):
                    found["share"] = (name, path)
                pending += children(name, path)
            return found

        while not self.stopping.is_set():
            try:
                found = find()
                if "switch" in found and "share" in found:
                    for control in (found["switch"], found["share"]):
                        call(a11y, control[0], control[1], "org.a11y.atspi.Action", "DoAction",
                             GLib.Variant("(i)", (0,)))
                        time.sleep(0.3)
            except GLib.Error:
                pass  # a dialog closing while it is read
            time.sleep(0.5)

    def warm_up(self, velquin, copy):
        """Has Velquin type a word, GNOME asking first: its session is open for the runs."""
        out = self.work / "warm-up.txt"
        out.unlink(missing_ok=True)
        receiver = self.start(str(BUILD / "bin" / "velquin-typing-receiver"), "--out", str(out))
        wait_for(out.exists, 20, "the receiver's start")
        subprocess.run(list(copy), env=self.env, check=True, input=b"ready")
        self.run(velquin, "--type-clipboard")
        wait_for(lambda: out.read_text() == "ready", 120, "the consent and the first run")
        receiver.terminate()
        receiver.wait(10)

    def speed(self, speed):
        (self.work / "home" / ".config" / "velquin" / "velquin.conf").write_text(
            "[General]\ntypingSpeed=%s\n" % speed)

    def close(self):
        self.stopping.set()
        super().close()


def main():
    portal_main(__doc__.splitlines()[0], Gnome, "gnome", tools=("gnome-shell",))


if __name__ == "__main__":
    main()
