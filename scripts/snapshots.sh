#!/usr/bin/env bash
# Renders every window, control and icon of Velquin to PNG files, for reviewers to look at, and
# shows Velquin in a real panel (an XEmbed tray) with its menu open:
#   scripts/snapshots.sh [FOLDER]        (default: build/snapshots)
# It builds what it needs, runs under a headless X server of its own, and is not a test.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/snapshots}")
scripts/deps.sh --snapshots
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELQUIN_BUILD_TESTS=OFF \
      -DVELQUIN_BUILD_BENCH=OFF >/dev/null
cmake --build build --target velquin-snapshots velquin velquin-translations velquin-data

source scripts/headless.sh
headless_start --bus --size 1280x900

rm -rf "$out"
for language in en fr es de; do
    build/bin/velquin-snapshots --out "$out" --language "$language"
done

# Velquin in a real panel: an XEmbed tray (trayer) at the top right, its icon, its menu with an
# empty and then a full history.
grab() { build/bin/velquin-snapshots --grab "$out/panel/$1.png" --rect "$2"; }
mkdir -p "$out/panel"
trayer --edge top --align right --widthtype request --height 32 --SetDockType true \
       --transparent false --tint 0x303040 >/dev/null 2>&1 &
headless_pids+=($!)
LANGUAGE=en build/bin/velquin 2>/dev/null &
headless_pids+=($!)
icon=
for _ in $(seq 100); do
    icon=$(xwininfo -root -tree | awk '/"Velquin": \("velquin"/ && $0 ~ /[0-9]+x[0-9]+\+0\+0/ {print $NF}' | tail -n1)
    [[ -n $icon ]] && break
    sleep 0.1
done
if [[ -z $icon ]]; then
    echo "Velquin did not dock in the tray"; exit 1
fi
IFS=+ read -r _ x y <<<"$icon"
sleep 1
grab tray-xembed "1080,0,200,32"
open_menu() {
    xdotool mousemove $((x + 11)) $((y + 15)) click 1
    sleep 1
}
open_menu
xdotool key Down Down Down Right
sleep 1
grab menu-empty-history "680,0,600,300"
xdotool key Escape Escape
/usr/bin/python3 - <<'PY'
# Copies ten texts, as an editor would, each kept until Velquin has had time to see it.
import time, gi
gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk
texts = ["ssh admin@10.0.0.12", "Quarterly report – final draft\nsecond line",
         "https://example.org/a/very/long/address/that/goes/on/and/on", "4111 1111 1111 1111",
         "Grüße aus Köln 🎉", "SELECT * FROM orders WHERE id = 42;", "mot de passe oublié ?",
         "¿Dónde está la estación?", "  indented\ttabbed text  ", "Ready to type"]
clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
for text in texts:
    clipboard.set_text(text, -1)
    end = time.monotonic() + 1.0
    while time.monotonic() < end:
        GLib.MainContext.default().iteration(False) or time.sleep(0.01)
PY
open_menu
xdotool key Down Down Down Right
sleep 1
grab menu-full-history "580,0,700,560"
xdotool key Escape Escape

# A desktop that prefers dark (its portal says so) while Qt has no theme of its own, its palette
# light: Velquin again, its menu and the settings' language list.
kill "${headless_pids[-1]}"
/usr/bin/python3 - <<'PY' &
import dbus, dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
DBusGMainLoop(set_as_default=True)

class Settings(dbus.service.Object):
    @dbus.service.method("org.freedesktop.portal.Settings", in_signature="ss", out_signature="v")
    def ReadOne(self, namespace, key):
        if (namespace, key) == ("org.freedesktop.appearance", "color-scheme"):
            return dbus.UInt32(1, variant_level=1)
        raise dbus.exceptions.DBusException("not found",
                                            name="org.freedesktop.portal.Error.NotFound")
    @dbus.service.method("org.freedesktop.portal.Settings", in_signature="ss", out_signature="v")
    def Read(self, namespace, key):
        return dbus.UInt32(self.ReadOne(namespace, key), variant_level=2)

bus = dbus.SessionBus()
name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
Settings(bus, "/org/freedesktop/portal/desktop")
GLib.MainLoop().run()
PY
headless_pids+=($!)
sleep 1
LANGUAGE=en build/bin/velquin 2>/dev/null &
headless_pids+=($!)
sleep 3
open_menu
grab menu-dark-preference "580,0,700,400"
xdotool key Escape
LANGUAGE=en build/bin/velquin --settings 2>/dev/null
sleep 2
build/bin/velquin-snapshots --grab "$out/panel/settings-dark-preference.png"
# The language list, opened from its box (where the settings window opens on this screen).
xdotool mousemove 768 299 click 1
sleep 1
build/bin/velquin-snapshots --grab "$out/panel/language-list-dark-preference.png"
xdotool key Escape
xdotool key Escape

# Velquin in the panels of Xfce, LXQt and KDE Plasma 5, at a scale of 1 and 2: the menu each click opens (the
# panel draws the menu it reads from Velquin, or asks Velquin to draw it beside the panel, in the
# panel's colours), never over the panel. Then trayer at a scale of 2.
panel_clicks() { # NAME: clicks the icon at the right end of the panel with each button, grabs.
    local name=$1 geometry x y w h
    geometry=$(xwininfo -root -tree | awk -v c="$2" '$0 ~ c && / [0-9]+x[0-9]+\+/ {print $(NF-1); exit}')
    IFS=x+ read -r w h x y <<<"$geometry"
    x=$((x + w - h / 2 - 2)); y=$((y + h / 2))
    for button in 1 3; do
        xdotool mousemove "$x" "$y" click "$button"
        sleep 1.5
        build/bin/velquin-snapshots --grab "$out/panel/$name-button$button.png" \
            --rect "$((1280 - 1000)),$((y + h / 2 - 800)),1000,800"
        xdotool key Escape
        sleep 0.5
    done
}
plasma_clicks() { # NAME: Plasma's panel holds more icons: Velquin's is found by its violet.
    local name=$1 panel x y w h
    # The lowest of its windows as wide as the screen and not as high: the panel.
    panel=$(xwininfo -root -tree |
            awk '/"plasmashell"/ && / 1280x[0-9]+\+0\+[0-9]+ / && !/1280x900/ {print $(NF-1)}' |
            sort -t+ -k3 -n | tail -n1)
    IFS=x+ read -r w h x y <<<"$panel"
    build/bin/velquin-snapshots --grab "$headless_work/panel.png" --rect "0,$y,1280,$h"
    x=$(/usr/bin/python3 - "$headless_work/panel.png" <<'PY'
import sys, gi
gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf
image = GdkPixbuf.Pixbuf.new_from_file(sys.argv[1])
data, stride, n = image.get_pixels(), image.get_rowstride(), image.get_n_channels()
import colorsys
def violet(pixel):
    h, s, v = colorsys.rgb_to_hsv(*(c / 255 for c in pixel))
    return 0.68 < h < 0.80 and s > 0.45 and v > 0.4
xs = [x for y in range(image.get_height()) for x in range(image.get_width())
      if violet(data[y * stride + x * n: y * stride + x * n + 3])]
print(sorted(xs)[len(xs) // 2] if xs else 0)
PY
)
    y=$((y + h / 2))
    for button in 1 3; do
        xdotool mousemove "$x" "$y" click "$button"
        sleep 2
        build/bin/velquin-snapshots --grab "$out/panel/$name-button$button.png" \
            --rect "280,$((y + h / 2 - 800)),1000,800"
        xdotool key Escape
        sleep 0.5
    done
}
for scale in 1 2; do
    (
        headless_pids=()
        headless_start --bus --size 1280x900
        export XDG_CONFIG_HOME="$headless_work/xfce" XDG_CACHE_HOME="$headless_work/cache"
        mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
        cp tests/data/xfce4-panel.xml "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/"
        "$(ls /usr/lib/*/xfce4/xfconf/xfconfd | head -n1)" >/dev/null 2>&1 &
        headless_pids+=($!)
        GDK_SCALE=$scale NO_AT_BRIDGE=1 xfce4-panel --disable-wm-check >/dev/null 2>&1 &
        headless_pids+=($!)
        sleep 3
        XDG_CURRENT_DESKTOP=XFCE QT_SCALE_FACTOR=$scale LANGUAGE=en build/bin/velquin 2>/dev/null &
        headless_pids+=($!)
        sleep 4
        panel_clicks "xfce-scale$scale" '"xfce4-panel"'
    )
    (
        headless_pids=()
        headless_start --bus --size 1280x900
        export XDG_CONFIG_HOME="$headless_work/lxqt"
        mkdir -p "$XDG_CONFIG_HOME/lxqt"
        cp tests/data/lxqt-panel.conf "$XDG_CONFIG_HOME/lxqt/panel.conf"
        printf '[General]\ntheme=dark\n' >"$XDG_CONFIG_HOME/lxqt/lxqt.conf"
        XDG_CURRENT_DESKTOP=LXQt QT_SCALE_FACTOR=$scale lxqt-panel >/dev/null 2>&1 &
        headless_pids+=($!)
        sleep 3
        XDG_CONFIG_HOME="$headless_work/velquin" XDG_CURRENT_DESKTOP=LXQt \
            QT_SCALE_FACTOR=$scale LANGUAGE=en build/bin/velquin 2>/dev/null &
        headless_pids+=($!)
        sleep 4
        panel_clicks "lxqt-scale$scale" '"LXQt Panel"'
    )
done
# KDE Plasma 5's panel (X11): its shell with the services it needs, no window manager.
for scale in 1 2; do
    (
        headless_pids=()
        headless_start --bus --size 1280x900
        export XDG_CONFIG_HOME="$headless_work/plasma" XDG_CACHE_HOME="$headless_work/cache" \
               XDG_DATA_HOME="$headless_work/data" XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true \
               KDE_SESSION_VERSION=5
        kded5 >/dev/null 2>&1 &
        headless_pids+=($!)
        "$(ls /usr/lib/*/libexec/kactivitymanagerd | head -n1)" >/dev/null 2>&1 &
        headless_pids+=($!)
        kglobalaccel5 >/dev/null 2>&1 &
        headless_pids+=($!)
        QT_SCALE_FACTOR=$scale plasmashell >/dev/null 2>&1 &
        headless_pids+=($!)
        sleep 20
        XDG_CONFIG_HOME="$headless_work/velquin" QT_SCALE_FACTOR=$scale LANGUAGE=en \
            build/bin/velquin 2>/dev/null &
        headless_pids+=($!)
        sleep 5
        plasma_clicks "plasma5-scale$scale"
    )
done
(
    headless_pids=()
    headless_start --bus --size 1280x900
    trayer --edge bottom --align right --widthtype request --height 32 --SetDockType true \
           --transparent true --alpha 0 --tint 0x202326 >/dev/null 2>&1 &
    headless_pids+=($!)
    QT_SCALE_FACTOR=2 LANGUAGE=en build/bin/velquin 2>/dev/null &
    headless_pids+=($!)
    sleep 4
    panel_clicks "trayer-bottom-scale2" '"panel" "trayer"'
)

# The windows as they open on small and scaled screens, the whole screen: a 1600x900 screen at a
# scale of 2 and a 1366x768 laptop at 125 %, in English and in German (the longest texts).
for setup in "1600x900 2" "1366x768 1.25"; do
    read -r size scale <<<"$setup"
    for language in en de; do
        (
            headless_pids=()
            headless_start --bus --size "$size"
            mkdir -p "$out/screens"
            QT_SCALE_FACTOR=$scale LANGUAGE=$language build/bin/velquin 2>/dev/null &
            headless_pids+=($!)
            sleep 3
            xdotool mousemove 300 300
            QT_SCALE_FACTOR=$scale LANGUAGE=$language build/bin/velquin --settings 2>/dev/null
            sleep 2
            build/bin/velquin-snapshots --grab "$out/screens/settings-$size-at-$scale-$language.png"
            QT_SCALE_FACTOR=$scale LANGUAGE=$language build/bin/velquin --about 2>/dev/null
            sleep 3
            build/bin/velquin-snapshots --grab "$out/screens/about-$size-at-$scale-$language.png"
        )
    done
done
echo "Snapshots in $out"
