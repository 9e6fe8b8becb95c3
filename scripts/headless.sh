# Sourced by the scripts that need a desktop of their own.
#
#   headless_start [--bus] [--size WIDTHxHEIGHT]
#
# starts a headless X server (XTEST, XInput 2, XKB; it picks a free display number) and, with --bus,
# a private D-Bus session bus; both stop when the calling script exits. It exports DISPLAY
# (and DBUS_SESSION_BUS_ADDRESS, else unsets it) and a home, config, data and runtime folder of the
# run's own, under $headless_work, which goes too.

headless_pids=()
headless_work=
headless_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

headless_stop() {
    for pid in "${headless_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if [[ -n $headless_work ]]; then rm -rf "$headless_work"; fi
}

headless_start() {
    local bus=false size=1280x800
    while (($#)); do
        case $1 in
            --bus) bus=true ;;
            --size) size=$2; shift ;;
            *) echo "headless_start: unknown option $1" >&2; return 2 ;;
        esac
        shift
    done
    headless_work=$(mktemp -d /tmp/velquin-headless.XXXXXX)
    trap headless_stop EXIT

    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
         +extension XTEST +extension XInputExtension +extension XKEYBOARD \
         3>"$headless_work/display" >"$headless_work/xvfb.log" 2>&1 &
    headless_pids+=($!)
    for _ in $(seq 100); do [[ -s "$headless_work/display" ]] && break; sleep 0.1; done
    if [[ ! -s "$headless_work/display" ]]; then
        echo "Xvfb did not start:"; cat "$headless_work/xvfb.log"; return 1
    fi
    export DISPLAY=":$(head -n1 "$headless_work/display")"

    if $bus; then
        # A bus of its own configuration: nothing on it is started by activation.
        dbus-daemon --config-file="$headless_scripts/private-bus.conf" --nofork --nopidfile \
                    --address="unix:path=$headless_work/bus" \
                    >"$headless_work/dbus.log" 2>&1 &
        headless_pids+=($!)
        for _ in $(seq 100); do [[ -S "$headless_work/bus" ]] && break; sleep 0.1; done
        if [[ ! -S "$headless_work/bus" ]]; then
            echo "dbus-daemon did not start:"; cat "$headless_work/dbus.log"; return 1
        fi
        export DBUS_SESSION_BUS_ADDRESS="unix:path=$headless_work/bus"
    else
        unset DBUS_SESSION_BUS_ADDRESS
    fi

    # Nothing of the user's: a home, config and runtime folder of the run's own.
    export HOME="$headless_work/home" XDG_CONFIG_HOME="$headless_work/home/.config"
    export XDG_DATA_HOME="$headless_work/home/.local/share" XDG_RUNTIME_DIR="$headless_work/runtime"
    export XDG_SESSION_TYPE=x11 QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}
