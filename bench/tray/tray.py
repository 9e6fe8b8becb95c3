"""Velquin in a panel, measured: run through bench/tray/run.sh, which gives it a headless X server
and a session bus of its own.

The script plays the desktop: a StatusNotifierItem host (the watcher a panel runs) and a
notification server. Velquin asks the notification server for its capabilities once its
shortcuts are taken, which is when it is ready; its icon is up when it registers with the watcher.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, Gio, GLib, Gtk  # noqa: E402

WATCHER_XML = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>"""

NOTIFICATIONS_XML = """
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
  </interface>
</node>"""


class Desktop:
    """The panel's watcher and the notification server, on the session bus."""

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.items = []
        self.ready_at = None
        self.item_at = None
        self.notifications = 0
        for xml, path, name, handler in (
            (WATCHER_XML, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher", self.watcher),
            (NOTIFICATIONS_XML, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
             self.notifier),
        ):
            info = Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0]
            self.bus.register_object(path, info, handler, self.watcher_property, None)
            Gio.bus_own_name_on_connection(self.bus, name, Gio.BusNameOwnerFlags.NONE, None, None)

    def watcher(self, connection, sender, path, interface, method, params, invocation):
        if method == "RegisterStatusNotifierItem":
            service = params.unpack()[0]
            if service.startswith("/"):
                service = sender + service
            elif "/" not in service:
                service += "/StatusNotifierItem"
            self.items.append(service)
            self.item_at = self.item_at or time.monotonic()
        invocation.return_value(None)

    def watcher_property(self, connection, sender, path, interface, name):
        return {
            "RegisteredStatusNotifierItems": GLib.Variant("as", self.items),
            "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
            "ProtocolVersion": GLib.Variant("i", 0),
        }[name]

    def notifier(self, connection, sender, path, interface, method, params, invocation):
        if method == "GetCapabilities":
            self.ready_at = self.ready_at or time.monotonic()
            invocation.return_value(GLib.Variant("(as)", (["body"],)))
        elif method == "GetServerInformation":
            invocation.return_value(GLib.Variant("(ssss)", ("bench", "bench", "1", "1.2")))
        elif method == "Notify":
            self.notifications += 1
            invocation.return_value(GLib.Variant("(u)", (self.notifications,)))
        else:
            invocation.return_value(None)

    def forget(self):
        self.items.clear()
        self.ready_at = self.item_at = None


def run_until(done, seconds):
    """Runs the main loop until done() or the time is up; whether done() held."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while not done() and time.monotonic() < end:
        context.iteration(False) or time.sleep(0.001)
    return done()


def idle(seconds):
    end = time.monotonic() + seconds
    run_until(lambda: time.monotonic() >= end, seconds + 1)


def per_thread(pid, read):
    """`read(task)` for every thread of the process, by thread id."""
    values = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            values[task] = read(f"/proc/{pid}/task/{task}")
        except OSError:
            pass
    return values


def thread_cpu_ns(folder):
    with open(f"{folder}/schedstat") as f:
        return int(f.read().split()[0])


def thread_wakeups(folder):
    total = 0
    with open(f"{folder}/status") as f:
        for line in f:
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                total += int(line.split()[1])
    return total


def cpu_ns(pid):
    """CPU time of every thread of the process, in nanoseconds, by thread."""
    return per_thread(pid, thread_cpu_ns)


def wakeups(pid):
    """Context switches of every thread (how often the process woke up), by thread."""
    return per_thread(pid, thread_wakeups)


def since(before, after):
    """What the threads alive at the end added since `before` (a thread that started meanwhile,
    all it did); and how many threads of `before` ended meanwhile (what they did after `before`
    is not counted: a worker thread that a pool lets go after a while of idleness, say)."""
    added = sum(value - before.get(task, 0) for task, value in after.items())
    return added, len(set(before) - set(after))


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS"):
                return int(line.split()[1]) / 1024
    return 0.0


class Velquin:
    def __init__(self, binary, desktop):
        self.desktop = desktop
        self.config = tempfile.TemporaryDirectory()
        env = dict(os.environ, XDG_CONFIG_HOME=self.config.name, LANGUAGE="en")
        desktop.forget()
        self.started = time.monotonic()
        self.process = subprocess.Popen([binary], env=env, stderr=subprocess.DEVNULL)
        if not run_until(lambda: desktop.ready_at and desktop.item_at, 20):
            sys.exit("Velquin did not get ready with its icon up within 20 s")
        self.ready = desktop.ready_at - self.started
        self.icon = desktop.item_at - self.started
        self.updates = 0
        desktop.bus.signal_subscribe(None, "com.canonical.dbusmenu", "LayoutUpdated", None, None,
                                     Gio.DBusSignalFlags.NONE, self.updated)

    def updated(self, *args):
        self.updates += 1

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        self.config.cleanup()

    def call(self, name, path, interface, method, args, reply_type):
        """Calls Velquin and waits with the main loop running: meanwhile Velquin may ask this
        process for the clipboard's text."""
        answer = []
        self.desktop.bus.call(name, path, interface, method, args, GLib.VariantType(reply_type),
                              Gio.DBusCallFlags.NONE, 10000, None,
                              lambda bus, result: answer.append(bus.call_finish(result)))
        if not run_until(lambda: answer, 11):
            sys.exit(f"Velquin did not answer {method}")
        return answer[0]

    def call_menu(self, method, signature, args, reply_type):
        name, path = self.desktop.items[0].split("/", 1)
        menu = self.call(name, "/" + path, "org.freedesktop.DBus.Properties", "Get",
                         GLib.Variant("(ss)", ("org.kde.StatusNotifierItem", "Menu")), "(v)")
        return self.call(name, menu.unpack()[0], "com.canonical.dbusmenu", method,
                         GLib.Variant(signature, args), reply_type)

    def layout(self):
        return self.call_menu("GetLayout", "(iias)", (0, -1, []), "(u(ia{sv}av))")

    def history_titles(self):
        _, (_, _, children) = self.layout().unpack()
        for _, properties, entries in children:
            if properties.get("children-display") == "submenu":
                return [entry[1].get("label", "") for entry in entries]
        return []


class Clipboard:
    """This process owns the clipboard, as an editor would, and answers Velquin's reads."""

    def __init__(self):
        self.clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)

    def copy(self, text):
        self.clipboard.set_text(text, -1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("velquin")
    parser.add_argument("--launches", type=int, default=7)
    parser.add_argument("--idle", type=float, default=60)
    parser.add_argument("--changes", type=int, default=20)
    options = parser.parse_args()

    desktop = Desktop()
    run_until(lambda: False, 0.5)
    clipboard = Clipboard()

    # Launch to ready, each time with new settings.
    ready, icon = [], []
    for _ in range(options.launches):
        velquin = Velquin(options.velquin, desktop)
        ready.append(velquin.ready)
        icon.append(velquin.icon)
        velquin.stop()

    velquin = Velquin(options.velquin, desktop)
    pid = velquin.process.pid
    idle(8)  # past the start-up's own timers
    rss_start = rss_mib(pid)

    cpu, woke = cpu_ns(pid), wakeups(pid)
    idle(options.idle)
    idle_cpu, ended = since(cpu, cpu_ns(pid))
    idle_cpu_ms = idle_cpu / 1e6
    idle_wakeups, _ = since(woke, wakeups(pid))

    # Clipboard changes: each one ends when the panel, told the menu changed, has read it anew.
    costs = []
    for i in range(options.changes):
        text = f"Copied text number {i}: the quick brown fox jumps over the lazy dog"
        cpu, updates = cpu_ns(pid), velquin.updates
        clipboard.copy(text)
        if not run_until(lambda: velquin.updates > updates, 5):
            sys.exit(f"the menu was not updated after copy {i}")
        idle(0.2)  # whatever the change still sets off
        titles = velquin.history_titles()
        costs.append(since(cpu, cpu_ns(pid))[0] / 1e6)
        if titles[:1] != [text[:40] + "\u2026"]:
            sys.exit(f"the history did not show copy {i}: {titles[:1]}")

    # A full history of large entries, as the panel asks for it each time the menu opens.
    big = "A long line of copied text, the quick brown fox jumps over the lazy dog. " * 13_500
    for i in range(10):
        clipboard.copy(f"{i} {big}")
        entry = f"{i} {big}"[:40] + "\u2026"
        if not run_until(lambda: velquin.history_titles()[:1] == [entry], 10):
            sys.exit(f"the history did not show large copy {i}")
    idle(1)
    times, size = [], 0
    for _ in range(20):
        start = time.perf_counter()
        reply = velquin.layout()
        times.append((time.perf_counter() - start) * 1000)
        size = len(reply.get_data_as_bytes().get_data())
    rss_full = rss_mib(pid)
    velquin.stop()

    print(f"{'measure':<58}{'Velquin':>12}{'goal':>10}")
    print(f"{'launch to ready, median of %d (s)' % len(ready):<58}"
          f"{statistics.median(ready):>12.3f}{'< 0.3':>10}")
    print(f"{'launch to icon registered, median (s)':<58}{statistics.median(icon):>12.3f}")
    print(f"{'resident memory after start (MiB)':<58}{rss_start:>12.1f}{'< 40':>10}")
    print(f"{'CPU over %g idle seconds (ms)' % options.idle:<58}{idle_cpu_ms:>12.1f}{'<= 10':>10}")
    print(f"{'wake-ups over those seconds':<58}{idle_wakeups:>12d}")
    print(f"{'  threads that ended meanwhile (not counted after the start)':<58}{ended:>12d}")
    print(f"{'CPU per clipboard change incl. menu rebuild, median (ms)':<58}"
          f"{statistics.median(costs):>12.2f}{'< 5':>10}")
    print(f"{'  the same, largest of %d (ms)' % len(costs):<58}{max(costs):>12.2f}")
    print(f"{'GetLayout, 10 entries of ~1 MB, median of 20 (ms)':<58}"
          f"{statistics.median(times):>12.2f}")
    print(f"{'  its reply (kB)':<58}{size / 1024:>12.1f}")
    print(f"{'resident memory with that history (MiB)':<58}{rss_full:>12.1f}")


if __name__ == "__main__":
    main()
