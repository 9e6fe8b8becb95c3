#!/usr/bin/env python3
"""Typing benchmark: Velquin against `xdotool type`, on the same corpus, receiver and pace.

    python3 bench/typing/run.py [--layouts us,fr,de,es] [--rounds 1]

Builds Velquin (release) into build-bench/, starts a headless X server and a session bus of its
own, and for each layout types ../shared/typing/corpus.txt into a Qt text window twice: once
through Velquin (its Ctrl+Alt+V, at the "fast" pace of 5 ms per character) and once with
`xdotool type --delay 5`. It prints, per layout and tool: characters sent, exact match, character
errors (edit distance in code points) and characters per second (from the first to the last
character that arrived).
"""

import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = ROOT.parent / "shared" / "typing" / "corpus.txt"
# Another system's build (scripts/debian13.sh --bench) goes in a folder of its own.
BUILD = pathlib.Path(os.environ.get("VELQUIN_BENCH_BUILD", ROOT / "build-bench"))


def edit_distance(a, b):
    previous = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        current = [i] + [0] * len(b)
        for j, cb in enumerate(b, 1):
            current[j] = min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (ca != cb))
        previous = current
    return previous[-1]


def build():
    subprocess.run([str(ROOT / "scripts" / "deps.sh"), "--test"], check=True)
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(BUILD), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Release", "-DVELQUIN_BUILD_TESTS=ON"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(BUILD), "--target", "velquin",
                    "velquin-typing-receiver", "velquin-translations", "velquin-data"], check=True)


class Processes:
    """Programs run in `self.env` for a benchmark, stopped on `close`."""

    def __init__(self, work):
        self.work = work
        self.processes = []
        self.env = dict(os.environ)

    def run(self, *args, stdin=None):
        subprocess.run(list(args), env=self.env, check=True, stdin=stdin)

    def start(self, *args):
        process = subprocess.Popen(list(args), env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            process.terminate()
        for process in self.processes:
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()


class Session(Processes):
    """A headless X server and a D-Bus session bus, stopped on exit."""

    def __init__(self, work):
        super().__init__(work)
        display_file = work / "display"
        with open(display_file, "w") as out:
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", "1280x800x24",
                 "-nolisten", "tcp", "-noreset", "+extension", "XTEST",
                 "+extension", "XInputExtension", "+extension", "XKEYBOARD"],
                pass_fds=(out.fileno(),), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        for _ in range(100):
            if display_file.read_text().strip():
                break
            time.sleep(0.1)
        self.env.update({
            "DISPLAY": ":" + display_file.read_text().strip(),
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=%s" % (work / "bus"),
            "HOME": str(work / "home"), "XDG_CONFIG_HOME": str(work / "home" / ".config"),
            "XDG_RUNTIME_DIR": str(work / "runtime"), "XDG_SESSION_TYPE": "x11",
            "QT_QPA_PLATFORM": "xcb", "LANGUAGE": "en",
        })
        (work / "runtime").mkdir(mode=0o700)
        (work / "home" / ".config" / "velquin").mkdir(parents=True)
        (work / "home" / ".config" / "velquin" / "velquin.conf").write_text(
            "[General]\ntypingSpeed=fast\n")
        self.processes.append(subprocess.Popen(
            ["dbus-daemon", "--config-file=%s" % (ROOT / "scripts" / "private-bus.conf"),
             "--nofork", "--nopidfile",
             "--address=unix:path=%s" % (work / "bus")],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        for _ in range(100):
            if (work / "bus").exists():
                break
            time.sleep(0.1)

def received(out):
    """What the receiver wrote to `out`, once nothing has arrived for three seconds."""
    last, stable_since = None, time.monotonic()
    while time.monotonic() - stable_since < 3:
        time.sleep(0.2)
        text = out.read_text(encoding="utf-8") if out.exists() else ""
        if text != last:
            last, stable_since = text, time.monotonic()
    return last or ""


def receive(session, name, clipboard, type_it):
    """Starts a receiver, has `type_it` type into it, returns (text, seconds)."""
    out = session.work / (name + ".txt")
    timing = session.work / (name + ".timing")
    args = [str(BUILD / "bin" / "velquin-typing-receiver"), "--out", str(out),
            "--timing", str(timing)]
    if clipboard:
        args += ["--clipboard", str(CORPUS)]
    receiver = session.start(*args)
    for _ in range(200):
        if out.exists():
            break
        time.sleep(0.05)
    type_it()
    last = received(out)
    receiver.terminate()
    receiver.wait(10)
    first, final = (int(v) for v in timing.read_text().split()) if timing.exists() else (0, 0)
    return last, (final - first) / 1000.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--layouts", default="us,fr,de,es")
    parser.add_argument("--rounds", type=int, default=1)
    options = parser.parse_args()
    for tool in ("Xvfb", "dbus-daemon", "xdotool", "setxkbmap"):
        if not shutil.which(tool):
            sys.exit("missing %s: run scripts/deps.sh --test" % tool)
    build()

    expected = CORPUS.read_text(encoding="utf-8").replace("\r\n", "\n")
    folded = pathlib.Path(tempfile.mkstemp(suffix=".txt")[1])
    folded.write_text(expected, encoding="utf-8")

    rows = []
    work = pathlib.Path(tempfile.mkdtemp(prefix="velquin-bench."))
    session = Session(work)
    try:
        session.start(str(BUILD / "bin" / "velquin"))
        time.sleep(2)
        for layout in options.layouts.split(","):
            session.run("setxkbmap", "-layout", layout)
            time.sleep(0.5)
            for round_ in range(options.rounds):
                def velquin_types():
                    session.run("xdotool", "keydown", "ctrl", "keydown", "alt", "keydown", "v",
                                "keyup", "v")
                    time.sleep(0.45)
                    session.run("xdotool", "keyup", "alt", "keyup", "ctrl")

                def xdotool_types():
                    session.run("xdotool", "type", "--delay", "5", "--file", str(folded))

                for tool, clipboard, type_it in (("velquin", True, velquin_types),
                                                 ("xdotool", False, xdotool_types)):
                    text, seconds = receive(session, "%s-%s-%d" % (tool, layout, round_),
                                            clipboard, type_it)
                    errors = edit_distance(expected, text)
                    cps = (len(text) - 1) / seconds if seconds > 0 else 0.0
                    rows.append((layout, tool, len(expected), "yes" if text == expected else "no",
                                 errors, cps))
                    print("%-3s %-8s done" % (layout, tool), file=sys.stderr)
    finally:
        session.close()
        shutil.rmtree(work, ignore_errors=True)
        folded.unlink()

    print("| layout | tool | characters sent | exact | character errors | characters/s |")
    print("|---|---|---:|:---:|---:|---:|")
    for layout, tool, sent, exact, errors, cps in rows:
        print("| %s | %s | %d | %s | %d (%.1f %%) | %.0f |"
              % (layout, tool, sent, exact, errors, 100.0 * errors / sent, cps))


if __name__ == "__main__":
    main()
