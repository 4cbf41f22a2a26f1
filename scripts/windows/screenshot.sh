#!/usr/bin/env bash
# The Windows build as a player sees it: unpacks the zip that windows-cross.sh
# made, starts kravix-dice.exe from the unpacked folder under Wine, in a Wine
# virtual desktop on Xvfb, throws the Cyberdemon card (all six dice) and saves
# the window, frame included, once it is at rest.
#
#   scripts/windows/screenshot.sh [zip] [output.png]
#
# Defaults: build/windows/package/kravix-dice-*-win64.zip, docs/screenshot-windows.png.
# WINEPREFIX defaults to the prefix windows-cross.sh keeps in its cache.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
zip_file="${1:-$(ls "$root"/build/windows/package/kravix-dice-*-win64.zip)}"
output="${2:-$root/docs/screenshot-windows.png}"
cache=${KRAVIX_WINDOWS_CACHE:-/var/cache/kravix-windows}
export WINEPREFIX=${WINEPREFIX:-$(ls -d "$cache"/wine-* | head -n1)}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
desktop=1100x800      # the virtual desktop, larger than the window
client_width=845      # the main window's fixed client area, in pixels
client_height=633
card_x=371            # the Cyberdemon card, in client coordinates
card_y=277
patience=60           # seconds to wait for the window, and for the throw to end

out="$(dirname "$output")" # made by begin_session
. "$root/scripts/lib/xvfb.sh"
begin_session
trap '"$wineserver" -k 2>/dev/null || true; end_session' EXIT
start_xvfb "$scratch"
unzip -q "$zip_file" -d "$scratch/unpacked"
folder="$(find "$scratch/unpacked" -mindepth 1 -maxdepth 1 -type d)"

# As Explorer starts it: in its own folder.
(
    cd "$folder"
    unset QT_QPA_PLATFORM
    export SDL_AUDIODRIVER=dummy
    exec "$wine" explorer "/desktop=kravix,$desktop" kravix-dice.exe
) >"$scratch/program.log" 2>&1 &

desk="$(find_window 'Wine desktop' "$patience")"
[ -n "$desk" ] || { echo "screenshot: no Wine desktop" >&2; cat "$scratch/program.log" >&2; exit 1; }

# wait_for_rest <png>: captures the desktop until two captures a second apart agree.
wait_for_rest() {
    local previous="" now deadline=$((SECONDS + patience))
    while :; do
        sleep 1
        capture "$desk" "$1"
        now="$(convert "$1" -format '%#' info:)"
        [ "$now" = "$previous" ] && return 0
        [ $SECONDS -ge $deadline ] && { echo "screenshot: the desktop never came to rest" >&2; return 1; }
        previous="$now"
    done
}

# The window is the only thing on the plain desktop: trimming the background
# leaves its frame, and the frame's size gives the border and title heights.
sleep 3
wait_for_rest "$scratch/desktop.png"
read -r frame_w frame_h frame_x frame_y < <(convert "$scratch/desktop.png" -trim -format '%w %h %X %Y\n' info: | tr -d '+')
border=$(((frame_w - client_width) / 2))
title=$((frame_h - client_height - border))
if [ "$border" -lt 0 ] || [ "$title" -lt 0 ]; then
    echo "screenshot: no main window on the desktop (found ${frame_w}x${frame_h})" >&2
    cp "$scratch/desktop.png" /tmp/kravix-windows-desktop.png
    exit 1
fi
xdotool mousemove --window "$desk" $((frame_x + border + card_x)) $((frame_y + title + card_y)) click 1
sleep 1
xdotool mousemove --window "$desk" $((frame_x + frame_w + 20)) $((frame_y + 10))
wait_for_rest "$scratch/shot.png"

convert "$scratch/shot.png" -crop "${frame_w}x${frame_h}+${frame_x}+${frame_y}" +repage -strip "$output"
echo "screenshot: $output ($(identify -format '%w x %h' "$output"))"
