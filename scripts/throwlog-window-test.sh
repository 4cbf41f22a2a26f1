#!/usr/bin/env bash
# Drives the throw log of the real program under Xvfb, as a player would: F9 from
# both windows, the newest row after a card throw, the face counts after many
# throws, across a restart, with a corrupt counts file, and with two and three
# copies of the program open at once.
#
#   scripts/throwlog-window-test.sh [program] [pack-folder]
#
# Defaults: build/default/app/kravix-dice and build/default/run. Screenshots and
# the program's output go to $KRAVIX_TEST_OUT (default
# build/default/throwlog-window-test). Prints PASS or FAIL for each check and
# exits non-zero when any check fails.
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build/default/app/kravix-dice}"
pack="${2:-$root/build/default/run}"
out="${KRAVIX_TEST_OUT:-$root/build/default/throwlog-window-test}"
patience=30 # seconds to wait for something the program should do

readonly log_caption="Throw Log"
readonly cyberdemon_x=371 cyberdemon_y=277 zombie_x=50 zombie_y=148 # card centres
readonly throws_of_six=10 # Cyberdemon throws: each throws every die once

. "$root/scripts/lib/checks.sh"
for tool in Xvfb xdotool xwininfo xclip python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)"; exit 1; }
done
[ -x "$program" ] || { echo "FAIL: \"$program\" is not an executable"; exit 1; }
[ -d "$pack/dice" ] || { echo "FAIL: no dice folder in \"$pack\""; exit 1; }

. "$root/scripts/lib/xvfb.sh"
begin_session

start_xvfb "$scratch" || { echo "FAIL: Xvfb did not start"; exit 1; }
counts_file="$scratch/config/kravix-dice/face-counts.json"

alive() { kill -0 "$app_pid" 2>/dev/null; }
main_window=""
start() { # start <log name>: starts the program and waits for its main window
    start_program "$program" "$pack" "$out/$1"
    main_window="$(find_window '^Kravix: The Boardgame & Expansion' "$patience")"
    if [ -z "$main_window" ]; then
        fail "$1: the main window appears"
        cat "$out/$1"
        exit 1
    fi
    xdotool windowfocus --sync "$main_window" 2>/dev/null
}
stop() { # closes the main window the polite way and waits for the end
    python3 "$root/scripts/x11-close-window.py" "$main_window"
    for _ in $(seq $((patience * 10))); do
        alive || break
        sleep 0.1
    done
    wait "$app_pid" 2>/dev/null
    app_pid=""
}
# Waits until the main window stops changing: the throw is over.
settle() {
    local previous="" now deadline=$((SECONDS + patience))
    while [ $SECONDS -lt $deadline ] && alive; do
        sleep 0.6
        import -silent -window "$main_window" "$scratch/settle.png" 2>/dev/null || return
        now="$(md5sum <"$scratch/settle.png")"
        [ "$now" = "$previous" ] && return
        previous="$now"
    done
}
card() { xdotool mousemove --window "$main_window" "$1" "$2" click 1; xdotool mousemove --window "$main_window" 600 20; settle; }
# The counts file as "yellow red blue green" throw totals, e.g. "10 11 21 20".
totals() {
    python3 - "$counts_file" <<'EOF' 2>/dev/null
import json, sys
counts = json.load(open(sys.argv[1]))
print(" ".join(str(sum(counts.get(c, [0]))) for c in ("yellow", "red", "blue", "green")))
EOF
}
# The log window's text, as its Copy button (Alt+C) puts it on the clipboard.
copied() {
    local window="$1"
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --window "$window" alt+c
    sleep 0.5
    xclip -o -selection clipboard 2>/dev/null
}

# --- first session: the log and the counts -----------------------------------------
start first.log
card "$zombie_x" "$zombie_y"
xdotool key F9
log_window="$(find_window "^${log_caption}\$" "$patience")"
check "F9 from the main window opens the \"$log_caption\" window" test -n "$log_window"
if [ -n "$log_window" ]; then
    text="$(copied "$log_window")"
    newest="$(head -n1 <<<"$text")"
    check "the newest row names the zombie throw and its two dice (got \"$newest\")" \
        bash -c '[[ "$1" =~ ^[0-9]{2}:[0-9]{2}:[0-9]{2}$'\''\t'\''"Zombie Throw"$'\''\t'\''"red "[1-6]", blue "[1-6]$ ]]' _ "$newest"
    python3 "$root/scripts/x11-close-window.py" "$log_window"
    sleep 0.5
fi
check "after the zombie throw the counts file holds red 1, blue 1 (got \"$(totals)\")" \
    test "$(totals)" = "0 1 1 0"
check "a first start without a counts file says nothing of it (got \"$(cat "$out/first.log")\")" \
    bash -c '! grep -q "face counts" "$1"' _ "$out/first.log"

# F9 from the overview window.
xdotool windowfocus --sync "$main_window" 2>/dev/null
xdotool key F10
overview="$(find_window '^Dice Overview$' "$patience")"
xdotool windowfocus --sync "$overview" 2>/dev/null
xdotool key F9
check "F9 from the overview opens the \"$log_caption\" window" \
    test -n "$(find_window "^${log_caption}\$" "$patience")"

# Without a window manager both side windows open at the top-left corner, over the
# cards: out of the way with them.
python3 "$root/scripts/x11-close-window.py" "$(find_window "^${log_caption}\$" "$patience")"
python3 "$root/scripts/x11-close-window.py" "$overview"
sleep 0.5
xdotool windowfocus --sync "$main_window" 2>/dev/null
for _ in $(seq "$throws_of_six"); do
    card "$cyberdemon_x" "$cyberdemon_y"
done
want="$throws_of_six $((throws_of_six + 1)) $((2 * throws_of_six + 1)) $((2 * throws_of_six))"
check "after $throws_of_six six-dice throws the counts add up to \"$want\" (got \"$(totals)\")" \
    test "$(totals)" = "$want"
xdotool key F9
log_window="$(find_window "^${log_caption}\$" "$patience")"
rows="$(copied "$log_window" | grep -c $'\t')"
check "the log lists all $((throws_of_six + 1)) throws (got $rows)" test "$rows" -eq $((throws_of_six + 1))
import -silent -window "$log_window" "$out/throw-log.png" 2>/dev/null &&
    echo "screenshot: $out/throw-log.png (the README's docs/throw-log.png)"
stop

# --- second session: the counts survive a restart ------------------------------------
start second.log
xdotool key F2
settle
want="$throws_of_six $((throws_of_six + 2)) $((2 * throws_of_six + 1)) $((2 * throws_of_six))"
check "after a restart and F2 the counts go on from where they were (got \"$(totals)\")" \
    test "$(totals)" = "$want"
check "a good counts file is read without a word (got \"$(cat "$out/second.log")\")" \
    bash -c '! grep -q "face counts" "$1"' _ "$out/second.log"
stop

# --- third session: a corrupt counts file ----------------------------------------------
printf '{"red": [1, 2, 3' >"$counts_file"
start third.log
check "with a corrupt counts file the program runs" alive
check "it says once on stderr that the counts start from zero" \
    test "$(grep -c 'face counts start from zero' "$out/third.log")" -eq 1
xdotool key F2
settle
check "the first throw writes a good counts file again (got \"$(totals)\")" test "$(totals)" = "0 1 0 0"
stop

# --- fourth session: two, then three copies at once, throwing in turns ---------------
rm -f "$counts_file"
copy_pids=()
copy_windows=()
start_copy() { # start_copy <log name>: one more copy of the program, and its main window
    start_program "$program" "$pack" "$out/$1"
    copy_pids+=("$app_pid")
    copy_windows+=("$(timeout "$patience" xdotool search --all --sync --onlyvisible --pid "$app_pid" \
        --name '^Kravix: The Boardgame & Expansion' 2>/dev/null | head -n1)")
    app_pid=""
}
round() { # round: each copy throws the red die (F2) once, in turn
    local i
    for i in "${!copy_windows[@]}"; do
        main_window="${copy_windows[$i]}"
        app_pid="${copy_pids[$i]}"
        xdotool windowraise "$main_window" windowfocus --sync "$main_window" 2>/dev/null
        xdotool key F2
        settle
    done
    app_pid=""
}
# The "Red: ..." fairness line of a copy's throw log, opened with F9.
red_line() {
    local window
    xdotool windowraise "$1" windowfocus --sync "$1" 2>/dev/null
    xdotool key F9
    window="$(timeout "$patience" xdotool search --all --sync --onlyvisible --pid "$2" \
        --name "^${log_caption}\$" 2>/dev/null | head -n1)"
    copied "$window" | grep '^Red: '
    python3 "$root/scripts/x11-close-window.py" "$window"
    sleep 0.5
}
start_copy copy1.log
start_copy copy2.log
for _ in 1 2 3; do round; done
check "two copies, three red throws each in turns: the file holds 6 (got \"$(totals)\")" \
    test "$(totals)" = "0 6 0 0"
start_copy copy3.log
for _ in 1 2 3; do round; done
check "then three copies, three more each: the file holds 15 (got \"$(totals)\")" \
    test "$(totals)" = "0 15 0 0"
round
for i in "${!copy_windows[@]}"; do
    line="$(red_line "${copy_windows[$i]}" "${copy_pids[$i]}")"
    check "after the last round copy $((i + 1)) shows the file's 18 red throws (got \"$line\")" \
        bash -c '[[ "$1" == *"; 18 throws; "* ]]' _ "$line"
done
for i in "${!copy_windows[@]}"; do
    python3 "$root/scripts/x11-close-window.py" "${copy_windows[$i]}"
done
for pid in "${copy_pids[@]}"; do
    for _ in $(seq $((patience * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
done
check "no copy said anything of the face counts" \
    bash -c '! grep -q "face counts" "$@"' _ "$out"/copy[123].log

echo "throwlog-window: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
