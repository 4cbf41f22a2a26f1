#!/usr/bin/env bash
# Takes the picture of the "Faces and Sounds" window for the README: the program under Xvfb in a
# copy of the sample pack, F8, then a face and a sound replaced as a player does it, by keyboard
# and through Qt's own file dialog (a drawn picture for yellow face 1, a made-up growl for
# zombie1). The picture is the window's client area alone; there is no window manager.
#
#   scripts/faces-and-sounds-screenshot.sh [program] [pack-folder] [output.png]
#
# Defaults: build/default/app/kravix-dice, build/default/run, docs/faces-and-sounds.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath -m "${1:-$root/build/default/app/kravix-dice}")"
pack="$(realpath -m "${2:-$root/build/default/run}")"
output="$(realpath -m "${3:-$root/docs/faces-and-sounds.png}")"
patience=30 # seconds to wait for a window

out="$(dirname "$output")" # made by begin_session
. "$root/scripts/lib/xvfb.sh"
begin_session
start_xvfb "$scratch"
cp -r "$pack" "$scratch/pack"
chmod -R u+w "$scratch/pack"

# The player's own files: a face drawn by ImageMagick, a one-second falling tone.
convert -size 400x300 radial-gradient:'#fff6c0'-'#e0a000' -fill '#7a1f00' \
    -draw "circle 200,150 200,95" -fill white -draw "circle 185,135 185,125" "$scratch/myface.png"
python3 - "$scratch/growl.wav" <<'PY'
import math, struct, sys, wave
rate = 44100
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(rate)
    w.writeframes(b"".join(
        struct.pack("<h", int(12000 * math.sin(2 * math.pi * (80 + 60 * i / rate) * i / rate)
                              * (1 - i / rate))) for i in range(rate)))
PY

start_program "$program" "$scratch/pack" "$scratch/program.log"
main="$(find_window '^Kravix: The Boardgame & Expansion' "$patience")"
[ -n "$main" ] || { echo "the main window did not appear" >&2; cat "$scratch/program.log" >&2; exit 1; }
xdotool windowfocus --sync "$main"
xdotool key F8
window="$(find_window '^Faces and Sounds$' "$patience")"
[ -n "$window" ] || { echo "F8 opened no window" >&2; cat "$scratch/program.log" >&2; exit 1; }
xdotool windowfocus --sync "$window"

# replace <dialog caption> <file>: the focused "Replace…" button pressed, the file typed in.
replace() {
    xdotool key space
    [ -n "$(find_window "^$1\$" "$patience")" ] || { echo "no dialog \"$1\"" >&2; exit 1; }
    xdotool type --delay 10 "$2"
    xdotool key Return
    sleep 1
}
# From "Open pack folder": Tab to "Replace yellow face 1", then 50 more to "Replace zombie1".
xdotool key Tab
replace "Replace yellow face 1" "$scratch/myface.png"
xdotool key --delay 10 $(printf 'Tab %.0s' $(seq 50))
replace "Replace zombie1" "$scratch/growl.wav"
for item in dice/yellow_side_1.jpg wav/zombie1.wav; do
    cmp -s "$pack/$item" "$scratch/pack/$item" && { echo "$item was not replaced" >&2; exit 1; }
done

# To the top, then a little down: the faces and the first card's sounds in one picture.
xdotool key shift+Tab
xdotool mousemove --window "$window" 400 300
xdotool click --repeat 30 --delay 20 4
xdotool click --repeat 1 --delay 20 5
xdotool mousemove --window "$main" 5 5
sleep 1
capture "$window" "$output"
echo "wrote $output"
