#!/usr/bin/env bash
# Drives the real program in a real X window, as a player would, under Xvfb
# without a window manager.
#
#   scripts/real-window-test.sh [program] [pack-folder]
#
# program      defaults to build/default/app/kravix-dice
# pack-folder  the folder holding dice/ and wav/, where the program starts;
#              defaults to build/default/run. "-" starts the program in an
#              empty folder with an empty home folder, for a launcher that has
#              to find the installed pack by itself.
#
# Screenshots and the program's output go to $KRAVIX_TEST_OUT (default
# build/default/real-window-test). Prints PASS or FAIL for each check and exits
# non-zero when any check fails.
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build/default/app/kravix-dice}"
pack="${2:-$root/build/default/run}"
out="${KRAVIX_TEST_OUT:-$root/build/default/real-window-test}"
# How long to wait for something the program should do before calling it a
# failure. Generous: only a program that hangs or never gets there reaches it.
patience=30

readonly main_caption="Kravix: The Boardgame & Expansion - Dice Simulator "
readonly overview_caption="Dice Overview"
readonly box_caption="Kravix: The Boardgame - Dice Simulator" # error and About boxes
readonly client_width=845 client_height=633
# The dice in the main window, by slot: yellow, red, blue 1, blue 2, green 1,
# green 2; each 48 x 48 at y 16.
readonly die_left=(64 192 312 440 576 712)
readonly die_top=16 die_size=48

. "$root/scripts/lib/checks.sh"

for tool in Xvfb xdotool xprop xwininfo import convert python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)"; exit 1; }
done
if [ "$pack" != "-" ] && [ ! -d "$pack/dice" ]; then
    echo "FAIL: no dice folder in \"$pack\" (build the sample-pack target first)"
    exit 1
fi
case "$program" in
*/*) [ -x "$program" ] || { echo "FAIL: \"$program\" is not an executable"; exit 1; } ;;
*) command -v "$program" >/dev/null || { echo "FAIL: \"$program\" is not on PATH"; exit 1; } ;;
esac

. "$root/scripts/lib/xvfb.sh"
begin_session

# --- the X server -----------------------------------------------------------
start_xvfb "$scratch" || { echo "FAIL: Xvfb did not start"; exit 1; }

# --- the program --------------------------------------------------------------
if [ "$pack" = "-" ]; then
    workdir="$scratch/empty"
    mkdir "$workdir" "$scratch/home"
    start_program "$program" "$workdir" "$out/program.log" "$scratch/home"
else
    workdir="$pack"
    start_program "$program" "$workdir" "$out/program.log"
fi
echo "program: $program (pid $app_pid, display $DISPLAY, started in $workdir)"

alive() { kill -0 "$app_pid" 2>/dev/null; }
# True when no error box (or any other box of the program) is on screen.
no_box() { ! xdotool search --onlyvisible --name "^${box_caption}\$" >/dev/null 2>&1; }
# The value of a text property of a window, as xprop prints it, without quotes.
text_property() {
    xprop -id "$1" "$2" | sed -n 's/^[A-Za-z_]*([A-Za-z0-9_]*) = "\(.*\)"$/\1/p'
}
geometry_field() { xwininfo -id "$1" | sed -n "s/^ *$2: *//p"; }

main_window="$(find_window '^Kravix: The Boardgame & Expansion' "$patience")"
if [ -z "$main_window" ]; then
    fail "the main window appears"
    echo "--- program output ---"
    cat "$out/program.log"
    exit 1
fi
pass "the main window appears (window $main_window)"
xdotool windowfocus --sync "$main_window" 2>/dev/null

# --- window properties ----------------------------------------------------------
wm_name="$(text_property "$main_window" WM_NAME)"
net_wm_name="$(text_property "$main_window" _NET_WM_NAME)"
check "WM_NAME is the main caption with its trailing space (got \"$wm_name\")" \
    test "$wm_name" = "$main_caption"
check "_NET_WM_NAME is the main caption with its trailing space (got \"$net_wm_name\")" \
    test "$net_wm_name" = "$main_caption"
width="$(geometry_field "$main_window" Width)"
height="$(geometry_field "$main_window" Height)"
check "client area is ${client_width} x ${client_height} (got ${width} x ${height})" \
    test "$width x $height" = "$client_width x $client_height"
hints="$(xprop -id "$main_window" WM_NORMAL_HINTS)"
check "the window asks for a fixed size (minimum = maximum = ${client_width} x ${client_height})" \
    bash -c 'grep -q "minimum size: $1 by $2" <<<"$3" && grep -q "maximum size: $1 by $2" <<<"$3"' \
    _ "$client_width" "$client_height" "$hints"

# --- what the dice row shows -------------------------------------------------------
# A die that is shown has a face of many colours (edges, pips, shading and JPEG
# noise); where a die is hidden, the group box shows its background and frame
# line, a handful of colours.
readonly face_colours=32 # fewest distinct colours that count as a face drawn
shown_dice() { # prints the slots whose die shows a picture, e.g. "1 2 3"
    local shot="$scratch/row.png" slot colours list=()
    capture "$main_window" "$shot" || return 1
    for slot in 1 2 3 4 5 6; do
        colours="$(convert "$shot" -crop "${die_size}x${die_size}+${die_left[slot - 1]}+${die_top}" +repage \
            -format %k info: 2>/dev/null)"
        [ "${colours:-0}" -ge "$face_colours" ] && list+=("$slot")
    done
    echo "${list[*]}"
}
# Waits until the dice row shows exactly the slots in $1 (input sent during a
# throw is handled when the throw lets the message loop run, so the row only
# settles after it), then checks it.
expect_dice() {
    local want="$1" what="$2" got="" deadline=$((SECONDS + patience))
    while :; do
        got="$(shown_dice)"
        [ "$got" = "$want" ] && break
        [ $SECONDS -ge $deadline ] && break
        alive || break
        sleep 0.2
    done
    check "$what: dice shown [${want}] (got [${got}])" test "$got" = "$want"
}
# Waits until the die in slot $1 stops changing (its roll is over).
settle_die() {
    local slot="$1" previous="" now deadline=$((SECONDS + patience))
    while [ $SECONDS -lt $deadline ] && alive; do
        capture "$main_window" "$scratch/settle.png" || return
        now="$(convert "$scratch/settle.png" \
            -crop "${die_size}x${die_size}+${die_left[slot - 1]}+${die_top}" +repage -format %#  info:)"
        [ -n "$previous" ] && [ "$now" = "$previous" ] && return
        previous="$now"
        sleep 0.3
    done
}
step_ok() { # the program survived the step and shows no error box
    check "$1: the program is running" alive
    check "$1: no error box" no_box
}

expect_dice "1 2 3 4 5 6" "start"
step_ok "start"

# A click on the yellow die rolls it.
xdotool mousemove --window "$main_window" 88 40 click 1
settle_die 1
expect_dice "1 2 3 4 5 6" "click on the yellow die"
step_ok "click on the yellow die"

# The first monster card throws the red and the first blue die and hides the rest.
xdotool mousemove --window "$main_window" 50 148 click 1
expect_dice "2 3" "click on the first monster card"
step_ok "click on the first monster card"
xdotool mousemove --window "$main_window" 600 20 # off the cards, so no card stays highlighted

xdotool windowfocus --sync "$main_window" 2>/dev/null
xdotool key F12
expect_dice "" "F12 (hide all)"
step_ok "F12"

xdotool key F1
expect_dice "1" "F1 (throw the hidden yellow die)"
step_ok "F1"

xdotool key F11
expect_dice "1 2 3 4 5 6" "F11 (show all)"
step_ok "F11"
capture "$main_window" "$out/main-window.png" && echo "screenshot: $out/main-window.png"

# F10 opens the overview window at the screen's top-left corner, with all 24 faces.
xdotool key F10
overview="$(find_window "^${overview_caption}\$" "$patience")"
if [ -z "$overview" ]; then
    fail "F10 opens the overview window"
else
    pass "F10 opens the overview window (window $overview)"
    ox="$(geometry_field "$overview" 'Absolute upper-left X')"
    oy="$(geometry_field "$overview" 'Absolute upper-left Y')"
    check "the overview window is at the screen's top-left (got ${ox},${oy})" test "$ox,$oy" = "0,0"
    check "the overview window's caption is \"$overview_caption\"" \
        test "$(text_property "$overview" _NET_WM_NAME)" = "$overview_caption"
    faces_drawn=0
    if capture "$overview" "$scratch/overview.png"; then
        cp "$scratch/overview.png" "$out/overview.png"
        for cell in $(seq 0 23); do
            colours="$(convert "$scratch/overview.png" -crop "47x47+$((cell % 6 * 48))+$((cell / 6 * 48))" +repage \
                -format %k info: 2>/dev/null)"
            [ "${colours:-0}" -ge "$face_colours" ] && faces_drawn=$((faces_drawn + 1))
        done
    fi
    check "the overview window shows all 24 faces (got $faces_drawn)" test "$faces_drawn" -eq 24
fi
step_ok "F10"
check "the sound device opened (no \"no sound\" message)" \
    bash -c '! grep -q "kravix-dice: no sound" "$1"' _ "$out/program.log"

# --- the message boxes ------------------------------------------------------------
# box_window: the id of the open box of the program, waiting for it.
box_window() { find_window "^${box_caption}\$" "$patience"; }
box_open() { ! no_box; }
# Presses OK once (the box's default button) and waits for the box to go.
press_ok() {
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool key Return
    local deadline=$((SECONDS + patience))
    while ! no_box && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
    no_box
}

# The About box: opened by the bottom-left small button. While it is open the
# main window takes no click (the hide-all button does nothing) and no key.
xdotool windowfocus --sync "$main_window" 2>/dev/null
xdotool mousemove --window "$main_window" 16 56 click 1
about="$(box_window)"
if [ -z "$about" ]; then
    fail "the About button opens the About box"
else
    pass "the About button opens the About box (window $about)"
    check "the About box's caption is \"$box_caption\"" \
        test "$(text_property "$about" _NET_WM_NAME)" = "$box_caption"
    capture "$about" "$out/about-box.png" && echo "screenshot: $out/about-box.png"
    aw="$(geometry_field "$about" Width)"
    ah="$(geometry_field "$about" Height)"
    # Fourteen lines of text stand above one button: far taller than one line.
    check "the About box holds its fourteen lines (${aw} x ${ah})" test "${ah:-0}" -ge 200
    xdotool mousemove --window "$main_window" 832 56 click 1 # hide all, were the window free
    xdotool key --window "$main_window" F12
    sleep 1
    expect_dice "1 2 3 4 5 6" "a click and F12 on the main window while the About box is open"
    check "the About box stays open until OK" box_open
    check "one OK press closes the About box" press_ok "$about"
    step_ok "About box closed"
    xdotool windowfocus --sync "$main_window" 2>/dev/null
    xdotool key F12
    expect_dice "" "F12 after the About box"
    xdotool key F11
    expect_dice "1 2 3 4 5 6" "F11 after the About box"
fi

# An error box: a second program over a copy of the pack without yellow faces
# reports the first face it cannot open while its window is made, then goes on.
if [ "$pack" != "-" ]; then
    broken="$scratch/broken-pack"
    mkdir -p "$broken"
    cp -r "$pack/dice" "$pack/wav" "$broken/"
    rm -f "$broken"/dice/yellow_side_*.jpg
    first_pid="$app_pid"
    start_program "$program" "$broken" "$out/program-broken-pack.log"
    second_pid="$app_pid"
    app_pid="$first_pid"
    error_box="$(box_window)"
    if [ -z "$error_box" ]; then
        fail "a missing face gives an error box"
    else
        pass "a missing face gives an error box (window $error_box)"
        check "the error box's caption is \"$box_caption\"" \
            test "$(text_property "$error_box" _NET_WM_NAME)" = "$box_caption"
        capture "$error_box" "$out/error-box.png" && echo "screenshot: $out/error-box.png"
        check "one OK press closes the error box" press_ok "$error_box"
        second_main="$(find_window '^Kravix: The Boardgame & Expansion' "$patience")"
        check "after the error box the program goes on and shows its window" \
            bash -c 'kill -0 "$1" && [ -n "$2" ]' _ "$second_pid" "$second_main"
    fi
    kill "$second_pid" 2>/dev/null
    wait "$second_pid" 2>/dev/null
fi

# --- centred under a window manager --------------------------------------------------
# With a frame around it, the whole window, frame included, stands centred in the
# work area: a third program starts while openbox manages the display.
if [ "$pack" != "-" ] && command -v openbox >/dev/null; then
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
    first_pid="$app_pid"
    start_program "$program" "$pack" "$out/program-framed.log"
    framed_pid="$app_pid"
    app_pid="$first_pid"
    framed="$(timeout "$patience" xdotool search --sync --onlyvisible --pid "$framed_pid" --name '^Kravix: The Boardgame & Expansion' 2>/dev/null | head -n1)"
    if [ -z "$framed" ]; then
        fail "the program starts under a window manager"
    else
        sleep 1 # the first painting, after which the frame is known
        read -r fl fr ft fb < <(xprop -id "$framed" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
        read -r wx wy ww wh < <(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | tr -d ',' | cut -d' ' -f1-4)
        cx="$(geometry_field "$framed" 'Absolute upper-left X')"
        cy="$(geometry_field "$framed" 'Absolute upper-left Y')"
        frame_left=$((cx - ${fl:-0})) frame_top=$((cy - ${ft:-0}))
        frame_width=$((client_width + ${fl:-0} + ${fr:-0})) frame_height=$((client_height + ${ft:-0} + ${fb:-0}))
        dx=$(( (frame_left - wx) - (wx + ww - frame_left - frame_width) ))
        dy=$(( (frame_top - wy) - (wy + wh - frame_top - frame_height) ))
        check "the framed window is centred in the work area (frame ${frame_width} x ${frame_height} at ${frame_left},${frame_top}; margins left-right ${dx#-}, top-bottom ${dy#-} apart)" \
            test "${dx#-}" -le 1 -a "${dy#-}" -le 1 -a "${ft:-0}" -gt 0
    fi
    kill "$framed_pid" "$wm_pid" 2>/dev/null
    wait "$framed_pid" "$wm_pid" 2>/dev/null
fi

# --- closing ----------------------------------------------------------------------
# The close button of a window manager sends WM_DELETE_WINDOW; so do we.
if python3 "$root/scripts/x11-close-window.py" "$main_window"; then
    pass "the main window takes WM_DELETE_WINDOW"
else
    fail "the main window takes WM_DELETE_WINDOW"
fi
exited=0
for _ in $(seq $((patience * 10))); do
    alive || { exited=1; break; }
    sleep 0.1
done
if [ "$exited" = 1 ]; then
    wait "$app_pid"
    status=$?
    app_pid=""
    pass "the program ends when its main window is closed"
    check "the program's exit status is 0 (got $status)" test "$status" -eq 0
else
    fail "the program ends when its main window is closed"
fi

echo "--- program output ($out/program.log) ---"
cat "$out/program.log"
echo "real-window: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
