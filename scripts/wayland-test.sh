#!/usr/bin/env bash
# Starts the program on a Wayland desktop as a user session would: Debian's weston
# (headless, drawing with pixman), XWayland, WAYLAND_DISPLAY and DISPLAY set, Qt's
# Wayland plugin installed, QT_QPA_PLATFORM not set. Checks the windows from outside:
# the X11 side through XWayland, and what the compositor shows through its screenshot.
# Then starts it once more on weston without XWayland, where it must still start.
#
#   scripts/wayland-test.sh [program] [pack-folder]
#
# Defaults as in scripts/real-window-test.sh. Screenshots and the program's output go to
# $KRAVIX_TEST_OUT (default build/default/wayland-test). Prints PASS or FAIL for each
# check and exits non-zero when any check fails.
#
# weston's headless backend has no input devices, so no key or click reaches a window
# there (and XTEST input makes XWayland 22 abort). The overview is opened the way a
# screen reader opens it: the action of the button "Dice overview" on the accessibility
# bus, which runs the same handler as F10.
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/lib/screen-reader.sh"
in_session_bus "$@"

program="${1:-$root/build/default/app/kravix-dice}"
pack="${2:-$root/build/default/run}"
out="${KRAVIX_TEST_OUT:-$root/build/default/wayland-test}"
patience=30 # seconds to wait for what the program or the compositor should do

readonly main_caption="Kravix: The Boardgame & Expansion - Dice Simulator "
readonly overview_caption="Dice Overview"
readonly screen_width=1280 screen_height=1024
readonly client_width=845 client_height=633
readonly overview_width=287 overview_height=192

. "$root/scripts/lib/checks.sh"

need_screen_reader
for tool in weston Xwayland weston-screenshooter xdotool xprop xwininfo convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)"; exit 1; }
done
wayland_plugin="$(find /usr/lib/*/qt6/plugins/platforms -name 'libqwayland-generic.so' 2>/dev/null | head -n1)"
[ -n "$wayland_plugin" ] || { echo "FAIL: Qt's Wayland plugin is not installed (qt6-wayland)"; exit 1; }
[ -d "$pack/dice" ] || { echo "FAIL: no dice folder in \"$pack\" (build the sample-pack target first)"; exit 1; }
[ -x "$program" ] || { echo "FAIL: \"$program\" is not an executable"; exit 1; }

mkdir -p "$out"
out="$(cd "$out" && pwd)"
scratch="$(mktemp -d)"
weston_pid=""
app_pid=""
stop_session() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    wait $app_pid $weston_pid 2>/dev/null
    app_pid=""
    weston_pid=""
}
cleanup() {
    stop_session
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# A black desktop without a panel: every pixel that is not black belongs to a window
# (weston's shadows are black, too).
cat >"$scratch/weston.ini" <<EOF
[core]
idle-time=0

[shell]
background-color=0xff000000
panel-position=none
EOF

announce_screen_reader || exit 1

# start_weston <name> [--xwayland]: weston in its own runtime folder; sets weston_pid,
# WAYLAND_DISPLAY and, with XWayland, DISPLAY.
start_weston() {
    local name="$1"
    shift
    local runtime="$scratch/$name-runtime" log="$out/weston-$name.log"
    mkdir -m 700 "$runtime"
    rm -f "$log" # weston adds to its log; the display's number is read from this run's lines
    XDG_RUNTIME_DIR="$runtime" weston --config="$scratch/weston.ini" --backend=headless-backend.so \
        --use-pixman --width=$screen_width --height=$screen_height --debug \
        --socket=kravix-test --log="$log" "$@" >/dev/null 2>&1 &
    weston_pid=$!
    export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=kravix-test XDG_SESSION_TYPE=wayland
    unset DISPLAY
    local _
    for _ in $(seq $((patience * 10))); do
        [ -S "$runtime/kravix-test" ] && break
        sleep 0.1
    done
    if [ "${1:-}" = "--xwayland" ]; then
        for _ in $(seq $((patience * 10))); do
            grep -q 'xserver listening on display' "$log" 2>/dev/null && break
            sleep 0.1
        done
        DISPLAY="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | head -n1)"
        export DISPLAY
    fi
    [ -S "$runtime/kravix-test" ]
}

start_program() { # start_program <log>: sets app_pid
    (
        cd "$pack" || exit 1
        unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
        export SDL_AUDIODRIVER=dummy
        exec "$program"
    ) >"$1" 2>&1 &
    app_pid=$!
}
alive() { [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; }

# screenshot <png>: the whole output, as the compositor shows it.
screenshot() {
    local dir="$scratch/shots"
    rm -rf "$dir" && mkdir "$dir"
    (cd "$dir" && weston-screenshooter >/dev/null 2>&1)
    local shot
    shot="$(ls "$dir"/*.png 2>/dev/null | head -n1)"
    [ -n "$shot" ] && mv "$shot" "$1"
}
# The box around everything that is not black, as "width height left top".
lit_box() {
    convert "$1" -threshold 3% -format '%@' info: 2>/dev/null | sed 's/[x+]/ /g'
}
# window_on_screen <png>: waits until the compositor shows something at least as wide as
# the main window; sets frame_width, frame_height, frame_left, frame_top (zeros if never).
window_on_screen() {
    local box="" _
    for _ in $(seq $((patience * 2))); do
        alive || break
        screenshot "$1" && box="$(lit_box "$1")"
        [ -n "$box" ] && [ "${box%% *}" -ge "$client_width" ] && break
        sleep 0.5
    done
    read -r frame_width frame_height frame_left frame_top <<<"${box:-0 0 0 0}"
}
text_property() {
    xprop -id "$1" "$2" | sed -n 's/^[A-Za-z_]*([A-Za-z0-9_]*) = "\(.*\)"$/\1/p'
}
geometry_field() { xwininfo -id "$1" | sed -n "s/^ *$2: *//p"; }
find_window() {
    timeout "$patience" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
}

# --- weston with XWayland ------------------------------------------------------------
echo "=== weston $(weston --version | sed 's/^weston //') headless, with XWayland"
if ! start_weston xwayland --xwayland || [ -z "${DISPLAY:-}" ]; then
    fail "weston starts with XWayland"
    cat "$out/weston-xwayland.log"
    exit 1
fi
pass "weston starts with XWayland (WAYLAND_DISPLAY=$WAYLAND_DISPLAY, DISPLAY=$DISPLAY)"
start_program "$out/program-xwayland.log"

main_window="$(find_window "^Kravix: The Boardgame & Expansion")"
if [ -z "$main_window" ]; then
    fail "the main window appears as an X11 window through XWayland"
    cat "$out/program-xwayland.log"
    exit 1
fi
pass "the main window appears as an X11 window through XWayland"
check "WM_NAME is the main caption with its trailing space" \
    test "$(text_property "$main_window" WM_NAME)" = "$main_caption"
check "_NET_WM_NAME is the main caption with its trailing space" \
    test "$(text_property "$main_window" _NET_WM_NAME)" = "$main_caption"
width="$(geometry_field "$main_window" Width)"
height="$(geometry_field "$main_window" Height)"
check "client area is ${client_width} x ${client_height} (got ${width} x ${height})" \
    test "$width x $height" = "$client_width x $client_height"

# Where the compositor shows it. Before a window manager has framed the window, the
# program knows only its client area and asks for the corner that centres 845 x 633 on
# the screen. weston 10's X11 window manager puts the corner of its frame exactly there
# (the position the window has when it is mapped), and from then on ignores any move the
# program asks for; it sets no _NET_FRAME_EXTENTS and answers no
# _NET_REQUEST_FRAME_EXTENTS, so the frame's size cannot be known beforehand. The frame
# therefore stands half its border and title bar right of and below the true centre.
want_left=$(((screen_width - client_width) / 2))
want_top=$(((screen_height - client_height) / 2))
window_on_screen "$out/main-window.png"
echo "the compositor shows the main window's frame at ${frame_left},${frame_top}, ${frame_width} x ${frame_height}"
check "the main window's frame stands where the program put it, ${want_left},${want_top} (got ${frame_left},${frame_top})" \
    test "$frame_left,$frame_top" = "$want_left,$want_top"
half_px() { awk -v n="$1" 'BEGIN { printf "%.1f", n / 2 }'; } # half a number of pixels
echo "NOTE: the frame's centre is $(half_px $((2 * frame_left + frame_width - screen_width))) px right of and" \
    "$(half_px $((2 * frame_top + frame_height - screen_height))) px below the screen's centre"
check "the frame holds the whole client area (${frame_width} x ${frame_height})" \
    test "$frame_width" -ge "$client_width" -a "$frame_height" -ge "$client_height"
client_x="$(geometry_field "$main_window" 'Absolute upper-left X')"
client_y="$(geometry_field "$main_window" 'Absolute upper-left Y')"
check "the client area lies inside the frame (client at ${client_x},${client_y})" \
    test "$client_x" -ge "$frame_left" -a "$client_y" -ge "$frame_top" \
    -a $((client_x + client_width)) -le $((frame_left + frame_width)) \
    -a $((client_y + client_height)) -le $((frame_top + frame_height))

# The overview, opened by the "Dice overview" button through the accessibility bus.
if atspi press "Dice overview"; then
    pass "the \"Dice overview\" button's action runs"
else
    fail "the \"Dice overview\" button's action runs"
fi
overview="$(find_window "^${overview_caption}\$")"
if [ -z "$overview" ]; then
    fail "the overview window appears"
else
    pass "the overview window appears (window $overview)"
    check "the overview window's caption is \"$overview_caption\"" \
        test "$(text_property "$overview" _NET_WM_NAME)" = "$overview_caption"
    ow="$(geometry_field "$overview" Width)"
    oh="$(geometry_field "$overview" Height)"
    check "the overview's client area is ${overview_width} x ${overview_height} (got ${ow} x ${oh})" \
        test "$ow x $oh" = "$overview_width x $overview_height"
    # XWayland's X11 side: the overview's frame at the top-left corner of the X screen.
    frame_id="$(xwininfo -children -id "$overview" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')"
    fx="$(geometry_field "$frame_id" 'Absolute upper-left X')"
    fy="$(geometry_field "$frame_id" 'Absolute upper-left Y')"
    check "XWayland puts the overview's frame at 0,0 (got ${fx},${fy})" test "$fx,$fy" = "0,0"
    # What the compositor makes of it. weston 10 shows a utility window (a tool window
    # such as this one) without asking its shell, at the position its X11 window manager
    # last saw for the window: not the one the program asked for, but 32,32, where the
    # manager itself moved the still unframed window (its frame's shadow margin) when the
    # program set its geometry. It then draws the whole frame surface there, shadow margin
    # included, so the visible frame stands at 64,64 whatever position the program asks
    # for. (Any other window type would go to the shell, which takes 0,0 for "no position"
    # and places the window itself.)
    readonly overview_on_weston=64 # px, both ways: weston's 32 px shadow margin, twice
    sleep 1
    oleft="" otop=""
    if screenshot "$out/overview.png"; then
        convert "$out/overview.png" -fill black \
            -draw "rectangle $frame_left,$frame_top $((frame_left + frame_width)),$((frame_top + frame_height))" \
            "$scratch/overview-only.png"
        read -r _ _ oleft otop <<<"$(lit_box "$scratch/overview-only.png")"
    fi
    check "the compositor shows the overview's frame at ${overview_on_weston},${overview_on_weston}, near the top-left corner (got ${oleft},${otop})" \
        test "$oleft,$otop" = "$overview_on_weston,$overview_on_weston"
fi
check "the program still runs" alive
stop_session

# --- weston without XWayland ---------------------------------------------------------
echo "=== weston headless, no XWayland (no X server at all)"
if ! start_weston wayland; then
    fail "weston starts without XWayland"
    cat "$out/weston-wayland.log"
    exit 1
fi
start_program "$out/program-wayland.log"
window_on_screen "$out/wayland-only.png"
check "the program starts and keeps running without an X server" alive
check "its main window is on screen, drawn by Qt's Wayland plugin (${frame_width} x ${frame_height})" \
    test "$frame_width" -ge "$client_width" -a "$frame_height" -ge "$client_height"
echo "NOTE: without XWayland the compositor places the window itself, at ${frame_left},${frame_top}"
check "no complaint about a missing X display" \
    bash -c '! grep -qi "could not connect to display" "$1"' _ "$out/program-wayland.log"
stop_session

echo "--- program output, with XWayland ($out/program-xwayland.log) ---"
cat "$out/program-xwayland.log"
echo "--- program output, without XWayland ($out/program-wayland.log) ---"
cat "$out/program-wayland.log"
echo "wayland: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
