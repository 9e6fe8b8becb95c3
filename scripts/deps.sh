#!/usr/bin/env bash
# Installs the Debian packages Velquin needs, only those that are missing; silent when all are there.
#   scripts/deps.sh          what building and running Velquin needs
#   scripts/deps.sh --test   also what the test suite needs (headless X server, D-Bus, tools)
#   scripts/deps.sh --bench  also what the benchmarks need
#   scripts/deps.sh --snapshots  what the test suite needs, and KDE Plasma 5's shell for the gallery
#   scripts/deps.sh --package  what building the Debian package needs
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    qt6-qpa-plugins qt6-translations-l10n libgl-dev
    libxcb1-dev libxcb-xtest0-dev libxcb-xinput-dev libxcb-xkb-dev libxcb-randr0-dev libxcb-xfixes0-dev
    libx11-xcb-dev libdbus-1-dev libicu-dev libwayland-dev qt6-wayland
    libxkbcommon-dev libxkbcommon-x11-dev libxkbregistry-dev xkb-data
    libtesseract-dev libleptonica-dev tesseract-ocr
    tesseract-ocr-eng tesseract-ocr-fra tesseract-ocr-deu tesseract-ocr-spa
    at-spi2-core xdg-utils
    dbus fonts-dejavu-core fonts-material-design-icons-iconfont fonts-noto-color-emoji
)
if [[ "${1:-}" == "--snapshots" ]]; then
    # Plasma's panel, its tray's watcher (kded), its activities and shortcuts services, without
    # the rest of the desktop.
    packages+=(plasma-desktop plasma-workspace kded5 kactivitymanagerd libkf5globalaccel-bin)
    set -- --test
fi
if [[ "${1:-}" == "--package" || "${1:-}" == "--test" ]]; then
    packages+=(dpkg-dev file)
fi
if [[ "${1:-}" == "--test" || "${1:-}" == "--bench" ]]; then
    packages+=(desktop-file-utils appstream lintian man-db
               xvfb xserver-xephyr xauth x11-utils x11-xkb-utils x11-xserver-utils xdotool dbus-bin python3
               python3-gi gir1.2-gtk-3.0 gir1.2-dbusmenu-glib-0.4 trayer xfce4-panel lxqt-panel
               xfce4-notifyd dunst sway swaybg wl-clipboard wtype
               kwin-wayland xdg-desktop-portal xdg-desktop-portal-kde qtwayland5 libglib2.0-bin
               gnome-shell xdg-desktop-portal-gnome)
fi
# Installed where the release has them: a panel's menu library of Qt 5, which newer releases may
# drop with Qt 5 (the test that uses it then says so).
optional=()
if [[ "${1:-}" == "--test" ]]; then
    optional+=(libdbusmenu-qt5-dev)
fi
if [[ "${1:-}" == "--bench" ]]; then
    packages+=(libxcb-damage0-dev fonts-liberation2 fonts-cantarell fonts-noto-core xclip)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "installed" ]] || missing+=("$package")
done
missingOptional=()
for package in "${optional[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "installed" ]] || missingOptional+=("$package")
done
[[ ${#missing[@]} -eq 0 && ${#missingOptional[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
for package in "${missingOptional[@]}"; do
    if apt-cache show --no-all-versions "$package" >/dev/null 2>&1; then missing+=("$package"); fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
