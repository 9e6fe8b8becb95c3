#!/usr/bin/python3
# A GTK 3 text window for the end-to-end typing tests, the counterpart of velquin-typing-receiver:
# it takes the keyboard focus, keeps what arrives and writes it to a file whenever it changes.
#
#   gtk-receiver.py --out FILE [--clipboard FILE] [--show TEXT [--select]]
#
# With --clipboard it also puts that file's text on the clipboard and keeps it there. With --show
# it starts holding that text (selected, with --select). The file
# named by --out appears, empty, once the window is up and focused.

import argparse
import os
import time

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402


def write(path, text):
    temporary = path + ".part"
    with open(temporary, "w", encoding="utf-8", newline="") as file:
        file.write(text)
    os.replace(temporary, path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--clipboard")
    parser.add_argument("--show")
    parser.add_argument("--select", action="store_true")
    arguments = parser.parse_args()

    window = Gtk.Window(title="Velquin typing receiver (GTK)")
    window.set_default_size(900, 600)
    window.move(0, 0)
    view = Gtk.TextView()
    window.add(view)
    buffer = view.get_buffer()
    pending = []
    if arguments.show is not None:
        buffer.set_text(arguments.show)

    def flush():
        pending.clear()
        start, end = buffer.get_bounds()
        write(arguments.out, buffer.get_text(start, end, True))
        return False

    def changed(_buffer):
        # Written at most every 30 ms while text keeps arriving, and once after the last change.
        if not pending:
            pending.append(GLib.timeout_add(30, flush))

    buffer.connect("changed", changed)

    if arguments.clipboard:
        with open(arguments.clipboard, encoding="utf-8", newline="") as file:
            text = file.read()
        Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).set_text(text, -1)

    def ready():
        window.present()
        view.grab_focus()
        if arguments.select:
            buffer.select_range(*buffer.get_bounds())
        GLib.timeout_add(50, focused, time.monotonic() + 5)
        return False

    def focused(deadline):
        # Ready once the desktop gave the window the keyboard focus (or, where it gives none
        # within 5 s, once it is up): keys sent before then go elsewhere.
        if not window.is_active() and time.monotonic() < deadline:
            return True
        write(arguments.out, "")
        return False

    def mapped(*_):
        # Once: on Wayland, presenting the window maps it again.
        if not shown:
            shown.append(GLib.timeout_add(200, ready))
        return False

    shown = []
    window.connect("map-event", mapped)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
