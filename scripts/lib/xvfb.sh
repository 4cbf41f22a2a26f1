# shellcheck shell=bash disable=SC2034  # sets variables for the scripts that source it
# Sourced by the scripts that drive the program under a virtual X server.
#
# begin_session
#   makes the output folder $out (absolute) and a scratch folder $scratch; on
#   exit the program and the X server are stopped and the scratch folder removed.
begin_session() {
    mkdir -p "$out"
    out="$(cd "$out" && pwd)"
    scratch="$(mktemp -d)"
    xvfb_pid=""
    app_pid=""
    trap end_session EXIT
}
end_session() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}

# start_xvfb <scratch folder>
#   starts Xvfb on a free display (1280 x 1024, 24-bit, no TCP), waits until it
#   takes connections, exports DISPLAY and sets xvfb_pid. Returns non-zero if
#   the server does not come up. The caller stops it: kill "$xvfb_pid".
start_xvfb() {
    local scratch="$1"
    # A screen larger than both windows, so that the centred main window and the
    # overview at 0,0 do not overlap and each can be read back whole.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    local _
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! [ -s "$scratch/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$scratch/xvfb.log" >&2
        return 1
    fi
    DISPLAY=":$(head -n1 "$scratch/display")"
    export DISPLAY
}

# start_program <program> <folder> <log file> [home]
#   starts the program in the folder with the X11 platform, no scaling and SDL's
#   silent audio driver; sets app_pid. Its runtime and configuration folders
#   are in $scratch.
#   With a home folder, the program runs as a player without a pack of their own:
#   that HOME, and no KRAVIX_DICE_PACK or XDG_DATA_HOME.
start_program() {
    local program="$1" folder="$2" log="$3" home="${4:-}"
    mkdir -p "$scratch/runtime"
    chmod 700 "$scratch/runtime"
    (
        cd "$folder" || exit 1
        unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
        export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$scratch/runtime"
        # The face counts the program keeps go to the scratch folder, not the user's.
        export XDG_CONFIG_HOME="$scratch/config"
        if [ -n "$home" ]; then
            unset KRAVIX_DICE_PACK XDG_DATA_HOME
            export HOME="$home"
        fi
        exec "$program"
    ) >"$log" 2>&1 &
    app_pid=$!
}

# find_window <regular expression> [seconds]
#   prints the id of the first visible window whose name matches, waiting for it.
find_window() {
    timeout "${2:-30}" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
}

# capture <window> <png file>: the window's pixels, without decorations.
capture() { import -silent -window "$1" "$2" 2>/dev/null; }
