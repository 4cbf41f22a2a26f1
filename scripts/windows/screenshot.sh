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

out="$(dirname "$output")" # made by begin_session
. "$root/scripts/lib/xvfb.sh"
. "$root/scripts/windows/desktop-shot.sh"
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

shoot_main_window "$desk" "$output"
