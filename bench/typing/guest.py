#!/usr/bin/env python3
"""Typing into a guest whose layout differs from this computer's, as into a virtual machine.

    python3 bench/typing/guest.py [--pairs us:fr,us:de,fr:us,de:fr,fr:de,ch:us] [--rounds 1]

Builds Velquin (release) into build-bench/, starts a headless X server (this computer, with the
first layout of each pair) and a nested X server inside it (Xephyr, the guest, with the second),
and for each pair types the part of ../shared/typing/corpus.txt the guest's layout can type into
a Qt text window inside the guest, three ways: Velquin for the guest's layout (`velquin
--type-clipboard --layout GUEST`), Velquin as plain typing (this computer's layout), and
`xdotool type --delay 5`; all at 5 ms per character. It prints, per pair and way: characters
sent, exact match, character errors (edit distance in code points) and characters per second.
Texts are compared in NFC on both sides: a guest's layout has keys for precomposed letters, so a
letter written with a combining mark arrives precomposed, the same text in another form.
"""

import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import run  # noqa: E402  (the same session, receiver and error count)

ROOT = run.ROOT
BUILD = run.BUILD


def build():
    subprocess.run([str(ROOT / "scripts" / "deps.sh"), "--bench"], check=True)
    run.build()
    subprocess.run(["cmake", "--build", str(BUILD), "--target", "velquin-typeable"], check=True,
                   stdout=subprocess.DEVNULL)


def start_guest(session, name):
    """A nested X server on the session's display: its process and its display."""
    display_file = session.work / (name + ".display")
    with open(display_file, "w") as out:
        server = subprocess.Popen(
            ["Xephyr", "-displayfd", str(out.fileno()), "-screen", "900x600", "-ac",
             "-nolisten", "tcp"], pass_fds=(out.fileno(),), env=session.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if display_file.read_text().strip():
            break
        time.sleep(0.1)
    return server, ":" + display_file.read_text().strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pairs", default="us:fr,us:de,fr:us,de:fr,fr:de,ch:us")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--keep", action="store_true",
                        help="keep what each window received, and say where")
    options = parser.parse_args()
    for tool in ("Xvfb", "Xephyr", "dbus-daemon", "xdotool", "setxkbmap"):
        if not shutil.which(tool):
            sys.exit("missing %s: run scripts/deps.sh --test" % tool)
    build()

    rows = []
    work = pathlib.Path(tempfile.mkdtemp(prefix="velquin-bench."))
    session = run.Session(work)
    try:
        session.start(str(BUILD / "bin" / "velquin"))
        time.sleep(2)
        for pair in options.pairs.split(","):
            host, guest = pair.split(":")
            corpus = work / ("corpus-%s.txt" % guest)
            corpus.write_bytes(subprocess.run(
                [str(BUILD / "bin" / "velquin-typeable"), guest, str(run.CORPUS)],
                check=True, stdout=subprocess.PIPE).stdout)
            expected = unicodedata.normalize("NFC", corpus.read_text(encoding="utf-8"))
            session.run("setxkbmap", "-layout", host)
            for round_ in range(options.rounds):
                for way in ("velquin for the guest", "velquin plain", "xdotool type"):
                    name = "%s-%s-%s-%d" % (host, guest, way.replace(" ", "-"), round_)
                    server, display = start_guest(session, name)
                    inside = dict(session.env, DISPLAY=display)
                    out = work / (name + ".txt")
                    timing = work / (name + ".timing")
                    receiver = subprocess.Popen(
                        [str(BUILD / "bin" / "velquin-typing-receiver"), "--out", str(out),
                         "--timing", str(timing)], env=inside,
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    for _ in range(200):
                        if out.exists():
                            break
                        time.sleep(0.05)
                    window = subprocess.run(["xdotool", "search", "--class", "Xephyr"],
                                            env=session.env, stdout=subprocess.PIPE,
                                            text=True).stdout.split()[-1]
                    session.run("xdotool", "windowfocus", "--sync", window)
                    # Xephyr takes this computer's keymap with the focus: the guest's after.
                    subprocess.run(["setxkbmap", "-display", display, guest], check=True)
                    time.sleep(0.3)
                    # This computer's clipboard holds the text (a receiver of its own would take
                    # the focus: a copy tool that stays in the background does not).
                    copier = subprocess.Popen(
                        ["xclip", "-selection", "clipboard", "-i", str(corpus)],
                        env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    copier.wait(10)
                    if way == "velquin for the guest":
                        session.run(str(BUILD / "bin" / "velquin"), "--type-clipboard",
                                    "--layout", guest)
                    elif way == "velquin plain":
                        session.run(str(BUILD / "bin" / "velquin"), "--type-clipboard")
                    else:
                        session.run("xdotool", "type", "--delay", "5", "--file", str(corpus))
                    last = run.received(out)
                    receiver.terminate()
                    receiver.wait(10)
                    first, final = ((int(v) for v in timing.read_text().split())
                                    if timing.exists() else (0, 0))
                    seconds = (final - first) / 1000.0
                    text = unicodedata.normalize("NFC", last)
                    errors = run.edit_distance(expected, text)
                    cps = (len(text) - 1) / seconds if seconds > 0 else 0.0
                    rows.append((host, guest, way, len(expected),
                                 "yes" if text == expected else "no", errors, cps))
                    print("%s→%s %-22s done" % (host, guest, way), file=sys.stderr)
                    server.terminate()
                    server.wait(10)
    finally:
        session.close()
        if options.keep:
            print("what the windows received: %s" % work, file=sys.stderr)
        else:
            shutil.rmtree(work, ignore_errors=True)

    print("| this computer → guest | way | characters sent | exact | character errors | "
          "characters/s |")
    print("|---|---|---:|:---:|---:|---:|")
    for host, guest, way, sent, exact, errors, cps in rows:
        print("| %s → %s | %s | %d | %s | %d (%.1f %%) | %.0f |"
              % (host, guest, way, sent, exact, errors, 100.0 * errors / sent, cps))


if __name__ == "__main__":
    main()
