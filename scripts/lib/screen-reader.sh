# shellcheck shell=bash
# Sourced by the scripts that read the program through the accessibility bus, as a screen
# reader does. Needs $root.
#
# in_session_bus "$@"   re-runs the calling script inside a session bus of its own when it
#                       has none (a user session has one; the accessibility bus needs it)
# need_screen_reader    fails unless the accessibility bus and pyatspi are installed
# announce_screen_reader
#                       starts the accessibility bus (through the session bus) and says on
#                       it that a screen reader runs, as one does when it starts: the
#                       toolkit reads that when the program starts. Returns non-zero if the
#                       bus does not come up.
# atspi <args>          scripts/lib/atspi.py with Debian's python3, which has pyatspi

in_session_bus() {
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || exec dbus-run-session -- bash "$0" "$@"
}

atspi() { /usr/bin/python3 "$root/scripts/lib/atspi.py" "$@"; }

need_screen_reader() {
    local tool
    for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)"; exit 1; }
    done
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is not installed"; exit 1; }
}

announce_screen_reader() {
    local _
    for _ in $(seq 50); do
        atspi enable 2>/dev/null && return 0
        sleep 0.1
    done
    echo "FAIL: the accessibility bus did not come up"
    return 1
}
