#!/usr/bin/env python3
"""Typing benchmark on a wlroots desktop: Velquin against `wtype`, under a headless sway.

    python3 bench/typing/sway.py [--rounds 1]

Builds Velquin (release) into build-bench/ as run.py does, starts a headless sway (as nobody when
run as root: sway refuses root) and a session bus of its own, and types ../shared/typing/corpus.txt
into a Qt text window running as a native Wayland client: through Velquin at each of its three
speeds (`velquin --type-clipboard`, the clipboard set with wl-copy), and with `wtype -d 5`, the
delay of Velquin's fast pace. It prints, per tool and speed: characters sent, exact match,
character errors and characters per second (from the first to the last character that arrived).
"""

import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from run import BUILD, CORPUS, ROOT, Processes, build, edit_distance, receive  # noqa: E402

NOBODY = 65534


class Sway(Processes):
    """A headless sway and a D-Bus session bus, stopped on exit."""

    def __init__(self, work):
        super().__init__(work)
        runtime = work / "runtime"
        runtime.mkdir(mode=0o700)
        root = os.geteuid() == 0
        if root:
            os.chmod(work, 0o755)
            os.chown(runtime, NOBODY, NOBODY)
        config = work / "sway.conf"
        config.write_text("xwayland disable\noutput HEADLESS-1 resolution 1280x800\n")
        config.chmod(0o644)
        sway_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(work),
                    "XDG_RUNTIME_DIR": str(runtime), "WLR_BACKENDS": "headless",
                    "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        command = ["sway", "-c", str(config)]
        if root:
            command = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY,
                       "--clear-groups"] + command
        self.processes.append(subprocess.Popen(command, env=sway_env, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
        socket = None
        for _ in range(200):
            sockets = [p.name for p in runtime.glob("wayland-?")]
            if sockets:
                socket = sockets[0]
                break
            time.sleep(0.1)
        if not socket:
            sys.exit("sway did not start")
        self.processes.append(subprocess.Popen(
            ["dbus-daemon", "--config-file=%s" % (ROOT / "scripts" / "private-bus.conf"),
             "--nofork", "--nopidfile", "--address=unix:path=%s" % (work / "bus")],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        for _ in range(100):
            if (work / "bus").exists():
                break
            time.sleep(0.1)
        self.env.pop("DISPLAY", None)
        self.env.update({
            "WAYLAND_DISPLAY": socket, "XDG_RUNTIME_DIR": str(runtime),
            "XDG_SESSION_TYPE": "wayland", "QT_QPA_PLATFORM": "wayland",
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=%s" % (work / "bus"),
            "HOME": str(work / "home"), "XDG_CONFIG_HOME": str(work / "home" / ".config"),
            "LANGUAGE": "en",
        })
        (work / "home" / ".config" / "velquin").mkdir(parents=True)

    def speed(self, speed):
        (self.work / "home" / ".config" / "velquin" / "velquin.conf").write_text(
            "[General]\ntypingSpeed=%s\n" % speed)


def velquin_rows(session, text, rounds, copy=("wl-copy",)):
    """Types `text` through Velquin at each speed in `session`; returns the table's rows."""
    rows = []
    velquin = str(BUILD / "bin" / "velquin")
    source = session.work / "typed-text.txt"
    source.write_text(text, encoding="utf-8")
    for speed in ("fast", "normal", "slow"):
        session.speed(speed)
        process = session.start(velquin)
        time.sleep(2)
        # A desktop that asks before Velquin types is asked once, before the measured runs.
        if hasattr(session, "warm_up"):
            session.warm_up(velquin, copy)
        for round_ in range(rounds):
            def velquin_types():
                with open(source, "rb") as typed:
                    session.run(*copy, stdin=typed)
                session.run(velquin, "--type-clipboard")

            received, seconds = receive(session, "velquin-%s-%d" % (speed, round_), False,
                                        velquin_types)
            rows.append(("velquin", speed, text, received, seconds))
            print("velquin %-6s done" % speed, file=sys.stderr)
        process.terminate()
        process.wait(10)
    return rows


def print_table(rows):
    print("| tool | speed | characters sent | exact | character errors | characters/s |")
    print("|---|---|---:|:---:|---:|---:|")
    for tool, speed, sent, text, seconds in rows:
        errors = edit_distance(sent, text)
        cps = (len(text) - 1) / seconds if seconds > 0 else 0.0
        print("| %s | %s | %d | %s | %d (%.1f %%) | %.0f |"
              % (tool, speed, len(sent), "yes" if text == sent else "no", errors,
                 100.0 * errors / len(sent), cps))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=1)
    options = parser.parse_args()
    for tool in ("sway", "dbus-daemon", "wtype", "wl-copy"):
        if not shutil.which(tool):
            sys.exit("missing %s: run scripts/deps.sh --test" % tool)
    build()
    expected = CORPUS.read_text(encoding="utf-8").replace("\r\n", "\n")
    work = pathlib.Path(tempfile.mkdtemp(prefix="velquin-bench-sway."))
    sway = Sway(work)
    try:
        rows = velquin_rows(sway, expected, options.rounds)
        for round_ in range(options.rounds):
            def wtype_types():
                sway.run("wtype", "-k", "Shift_L", "-s", "60", "-d", "5", "--", expected)

            text, seconds = receive(sway, "wtype-%d" % round_, False, wtype_types)
            rows.append(("wtype -d 5", "fast", expected, text, seconds))
            print("wtype done", file=sys.stderr)
    finally:
        sway.close()
        shutil.rmtree(work, ignore_errors=True)
    print_table(rows)


if __name__ == "__main__":
    main()
