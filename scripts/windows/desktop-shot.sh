# shellcheck shell=bash
# Sourced by the scripts that photograph the Windows program under Wine
# (screenshot.sh, check-installer.sh), after scripts/lib/xvfb.sh.
#
# shoot_main_window <Wine desktop window> <output.png>
#   With the main window alone on a plain Wine desktop: throws the Cyberdemon
#   card (all six dice), waits until the dice are at rest and saves the window,
#   frame included.
client_width=845 # the main window's fixed client area, in pixels
client_height=633
card_x=371 # the Cyberdemon card, in client coordinates
card_y=277
patience=${patience:-60} # seconds to wait for the window, and for the throw to end

# wait_for_rest <desktop> <png>: captures the desktop until two captures a second apart agree.
wait_for_rest() {
    local previous="" now deadline=$((SECONDS + patience))
    while :; do
        sleep 1
        capture "$1" "$2"
        now="$(convert "$2" -format '%#' info:)"
        [ "$now" = "$previous" ] && return 0
        [ $SECONDS -ge $deadline ] && { echo "screenshot: the desktop never came to rest" >&2; return 1; }
        previous="$now"
    done
}

shoot_main_window() {
    local desk="$1" output="$2" shot
    shot="$(mktemp -d)"
    # The window is the only thing on the plain desktop: trimming the background
    # leaves its frame, and the frame's size gives the border and title heights.
    sleep 3
    wait_for_rest "$desk" "$shot/desktop.png"
    local frame_w frame_h frame_x frame_y
    read -r frame_w frame_h frame_x frame_y < <(convert "$shot/desktop.png" -trim -format '%w %h %X %Y\n' info: | tr -d '+')
    local border=$(((frame_w - client_width) / 2))
    local title=$((frame_h - client_height - border))
    if [ "$border" -lt 0 ] || [ "$title" -lt 0 ]; then
        echo "screenshot: no main window on the desktop (found ${frame_w}x${frame_h})" >&2
        cp "$shot/desktop.png" /tmp/kravix-windows-desktop.png
        rm -rf "$shot"
        return 1
    fi
    xdotool mousemove --window "$desk" $((frame_x + border + card_x)) $((frame_y + title + card_y)) click 1
    sleep 1
    xdotool mousemove --window "$desk" $((frame_x + frame_w + 20)) $((frame_y + 10))
    wait_for_rest "$desk" "$shot/shot.png"

    convert "$shot/shot.png" -crop "${frame_w}x${frame_h}+${frame_x}+${frame_y}" +repage -strip "$output"
    rm -rf "$shot"
    echo "screenshot: $output ($(identify -format '%w x %h' "$output"))"
}
