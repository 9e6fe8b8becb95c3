#!/usr/bin/python3
# Reads and uses a menu offered over D-Bus (com.canonical.dbusmenu) through libdbusmenu-glib, the
# library that the panels of Xfce, MATE and Budgie and GNOME's AppIndicator extension read tray
# menus with:
#
#   dbusmenu-glib-client.py SERVICE PATH STEP...
#
# Steps, in order:
#   list               prints the menu's tree, one item a line, two spaces a level ("-" for a
#                      separator, "(hidden)" after a hidden item)
#   open LABEL/...     opens a submenu as a panel does when the pointer reaches it
#   click LABEL/...    clicks an item and waits for the menu's answer
# Labels are as shown, mnemonic marks removed. Prints "error: ..." and exits with 1 on the first
# step that fails; every wait is bounded.
import sys

import gi

gi.require_version("Dbusmenu", "0.4")
from gi.repository import Dbusmenu, GLib  # noqa: E402

TIMEOUT_MS = 10000


def fail(message):
    print("error: " + message, flush=True)
    sys.exit(1)


def wait_for(condition, what):
    """Runs the main loop until `condition()` holds, at most TIMEOUT_MS."""
    context = GLib.MainContext.default()
    deadline = GLib.get_monotonic_time() + TIMEOUT_MS * 1000
    while not condition():
        if GLib.get_monotonic_time() > deadline:
            fail("no " + what + " within %d ms" % TIMEOUT_MS)
        if not context.iteration(False):
            GLib.usleep(2000)


def label(item):
    text = item.property_get("label") or ""
    return text.replace("__", "\0").replace("_", "").replace("\0", "_")


def find(root, path):
    item = root
    for part in path.split("/"):
        children = [c for c in item.get_children() if label(c) == part]
        if not children:
            fail("no item %r under %r (it has: %s)" % (
                part, label(item), ", ".join(label(c) for c in item.get_children())))
        item = children[0]
    return item


def print_tree(item, depth=0):
    for child in item.get_children():
        if child.property_get("type") == "separator":
            text = "-"
        else:
            text = label(child)
        if child.property_exist("visible") and not child.property_get_bool("visible"):
            text += " (hidden)"
        print("  " * depth + text, flush=True)
        print_tree(child, depth + 1)


def main():
    if len(sys.argv) < 4:
        fail("usage: dbusmenu-glib-client.py SERVICE PATH STEP...")
    client = Dbusmenu.Client.new(sys.argv[1], sys.argv[2])
    wait_for(lambda: client.get_root() is not None and client.get_root().get_children(),
             "menu")
    results = []
    client.connect("event-result",
                   lambda _client, item, name, _data, _time, error: results.append(
                       (item.get_id(), name, error)))
    steps = sys.argv[3:]
    while steps:
        step = steps.pop(0)
        root = client.get_root()
        if step == "list":
            print_tree(root)
        elif step in ("open", "click") and steps:
            item = find(root, steps.pop(0))
            before = len(results)
            if step == "open":
                # The library takes no callback from Python here; the "opened" event that
                # follows is answered after the about-to-show.
                item.send_about_to_show(None, None)
                item.handle_event("opened", GLib.Variant("i", 0), 0)
            else:
                item.handle_event("clicked", GLib.Variant("i", 0), 0)
            wait_for(lambda: len(results) > before, "answer to the " + step)
            _, _, error = results[-1]
            # The signal's error comes as a bare pointer through introspection: anything but
            # none is a refusal, whose text only the bus's log tells.
            if error:
                fail("the %s was refused by the menu" % step)
            print(step + "ed" if step == "click" else "opened", flush=True)
        else:
            fail("unknown step %r" % step)


main()
