#!/usr/bin/env bash
# Takes the screenshot of the main window for the documentation: the program under Xvfb,
# started in the sample pack, after a throw of all six dice (the Cyberdemon card). The picture
# is the window's client area alone; there is no window manager, so no decorations.
#
#   scripts/screenshot.sh [program] [pack-folder] [output.png]
#
# Defaults: build/default/app/kravix-dice (built first if missing), build/default/run,
# docs/screenshot.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build/default/app/kravix-dice}"
pack="${2:-$root/build/default/run}"
output="${3:-$root/docs/screenshot.png}"
# The program starts in the pack folder: paths given relative to here must still find it all.
program="$(realpath -m "$program")"
pack="$(realpath -m "$pack")"
output="$(realpath -m "$output")"
patience=30 # seconds to wait for the window, and for the throw to end

if [ $# -eq 0 ] && { [ ! -x "$program" ] || [ ! -d "$pack/dice" ]; }; then
    bash "$root/scripts/install-deps.sh"
    (cd "$root" && cmake --preset default >/dev/null && cmake --build --preset default --parallel "$(nproc)" \
        --target kravix-dice kravix-dice-sound kravix-dice-import kravix-dice-packfile sample-pack)
fi

out="$(dirname "$output")" # made by begin_session
. "$root/scripts/lib/xvfb.sh"
begin_session
start_xvfb "$scratch"
start_program "$program" "$pack" "$scratch/program.log"
window="$(find_window '^Kravix: The Boardgame & Expansion' "$patience")"
if [ -z "$window" ]; then
    echo "screenshot: the main window did not appear" >&2
    cat "$scratch/program.log" >&2
    exit 1
fi
xdotool windowfocus --sync "$window"

# The Cyberdemon card throws all six dice; the pointer then leaves the cards so that none is
# drawn highlighted.
xdotool mousemove --window "$window" 371 277 click 1
xdotool mousemove --window "$window" 540 40

# The throw is over when the window stops changing for a second.
previous=""
deadline=$((SECONDS + patience))
while :; do
    sleep 1
    capture "$window" "$scratch/shot.png"
    now="$(convert "$scratch/shot.png" -format '%#' info:)"
    [ "$now" = "$previous" ] && break
    if [ $SECONDS -ge $deadline ]; then
        echo "screenshot: the window never came to rest" >&2
        exit 1
    fi
    previous="$now"
done
if xdotool search --onlyvisible --name '^Kravix: The Boardgame - Dice Simulator$' >/dev/null; then
    echo "screenshot: the program shows an error box:" >&2
    cat "$scratch/program.log" >&2
    exit 1
fi

# -strip leaves out the time stamps, so the same picture gives the same file.
convert "$scratch/shot.png" -strip "$output"
echo "screenshot: $output ($(identify -format '%w x %h' "$output"))"
