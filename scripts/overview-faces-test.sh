#!/usr/bin/env bash
# A face replaced and restored from the overview of the real program, under
# Xvfb without a window manager, driven with xdotool as a player would: a
# right-click on a face, "Replace face…", a path typed into the file dialog,
# then "Restore sample face".
#
#   scripts/overview-faces-test.sh [program] [pack-folder]
#
# program      defaults to build/default/app/kravix-dice
# pack-folder  the sample pack, defaults to build/default/run; the program plays
#              from a copy of it, so the pack itself is not changed
#
# Screenshots and the program's output go to $KRAVIX_TEST_OUT (default
# build/default/overview-faces-test). Prints PASS or FAIL for each check and
# exits non-zero when any check fails.
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build/default/app/kravix-dice}"
sample="${2:-$root/build/default/run}"
out="${KRAVIX_TEST_OUT:-$root/build/default/overview-faces-test}"
patience=30 # seconds to wait for what the program should do

readonly box_caption="Kravix: The Boardgame - Dice Simulator"
readonly dialog_caption="Replace face"
readonly face_file="dice/red_side_2.jpg" # Image8: second row, second column
readonly face_x=48 face_y=48

. "$root/scripts/lib/checks.sh"
for tool in Xvfb xdotool xwininfo import convert compare identify; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)"; exit 1; }
done
[ -d "$sample/dice" ] || { echo "FAIL: no dice folder in \"$sample\" (build the sample-pack target first)"; exit 1; }

. "$root/scripts/lib/xvfb.sh"
begin_session
start_xvfb "$scratch" || { echo "FAIL: Xvfb did not start"; exit 1; }

pack="$scratch/pack"
mkdir -p "$pack"
cp -r "$sample/dice" "$sample/wav" "$pack/"
# The player's picture: magenta in its top-left quarter, cyan elsewhere.
picture="$scratch/my face.png"
convert -size 300x300 xc:cyan -fill magenta -draw "rectangle 0,0 149,149" "$picture"

start_program "$program" "$pack" "$out/program.log"
alive() { kill -0 "$app_pid" 2>/dev/null; }
no_box() { ! xdotool search --onlyvisible --name "^${box_caption}\$" >/dev/null 2>&1; }
main_window="$(find_window '^Kravix: The Boardgame & Expansion' "$patience")"
[ -n "$main_window" ] || { fail "the main window appears"; cat "$out/program.log"; exit 1; }
xdotool windowfocus --sync "$main_window" 2>/dev/null
xdotool key F10
overview="$(find_window '^Dice Overview$' "$patience")"
[ -n "$overview" ] || { fail "F10 opens the overview"; exit 1; }
pass "F10 opens the overview (window $overview)"
sleep 0.5
capture "$overview" "$out/before.png"

# The colour of the overview's pixel at x,y in a screenshot, as "r,g,b".
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
near() { # near "r,g,b" "r,g,b": every channel within 40
    local a b
    IFS=, read -r -a a <<<"$1"
    IFS=, read -r -a b <<<"$2"
    for i in 0 1 2; do
        local d=$((a[i] - b[i]))
        [ "${d#-}" -le 40 ] || return 1
    done
}
# Right-clicks the face and picks the menu's entry number $1 (1: Replace face…,
# 2: Restore sample face) with the keyboard, as the menu has the keyboard.
choose_from_menu() {
    xdotool mousemove --window "$overview" $((face_x + 24)) $((face_y + 24)) click 3
    sleep 0.5
    local _
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
}
# Waits until the overview's face shows top-left $1 and bottom-right $2.
expect_face() {
    local deadline=$((SECONDS + patience)) shot="$scratch/after.png" tl br
    while :; do
        capture "$overview" "$shot"
        tl="$(pixel "$shot" $((face_x + 8)) $((face_y + 8)))"
        br="$(pixel "$shot" $((face_x + 40)) $((face_y + 40)))"
        near "$tl" "$1" && near "$br" "$2" && break
        [ $SECONDS -ge $deadline ] && break
        sleep 0.3
    done
    cp "$shot" "$out/$3.png"
    local what="$3: the face shows top-left $1 and bottom-right $2 (got $tl and $br)"
    if near "$tl" "$1" && near "$br" "$2"; then pass "$what"; else fail "$what"; fi
}

# --- Replace face…: the file dialog takes a typed path ---------------------------------
choose_from_menu 1
dialog="$(find_window "^${dialog_caption}\$" "$patience")"
if [ -z "$dialog" ]; then
    fail "Replace face… opens the file dialog"
else
    pass "Replace face… opens the file dialog (window $dialog)"
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    sleep 0.5
    xdotool type --delay 10 "$picture"
    capture "$dialog" "$out/file-dialog.png"
    # The first Return may only take the completion the dialog offers.
    for _ in 1 2 3; do
        xdotool key Return
        sleep 1
        xdotool search --onlyvisible --name "^${dialog_caption}\$" >/dev/null 2>&1 || break
    done
fi
expect_face "255,0,255" "0,255,255" "replaced"
check "the face file is a 256 x 256 JPEG ($(identify -format '%m %wx%h' "$pack/$face_file" 2>&1))" \
    test "$(identify -format '%m %wx%h' "$pack/$face_file" 2>/dev/null)" = "JPEG 256x256"
check "after the replacement: the program is running" alive
check "after the replacement: no error box" no_box

# --- Restore sample face: the overview shows the sample's face again ---------------------
choose_from_menu 2
sleep 1
capture "$overview" "$out/restored.png"
check "the sample's face file is back" cmp -s "$pack/$face_file" "$sample/$face_file"
cell="48x48+${face_x}+${face_y}"
convert "$out/before.png" -crop "$cell" +repage "$scratch/cell-before.png"
convert "$out/restored.png" -crop "$cell" +repage "$scratch/cell-restored.png"
differing="$(compare -metric AE "$scratch/cell-before.png" "$scratch/cell-restored.png" null: 2>&1)"
check "the overview shows the sample face as before (${differing} pixels differ)" test "$differing" = 0
check "after the restore: no error box" no_box

echo "real-window overview faces: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
