#!/usr/bin/env bash
# Starts the program under Xvfb with a session bus and the accessibility bus, a screen
# reader announced on it, and reads and drives the program through that bus as a screen
# reader does (scripts/accessibility-test.py).
#
#   scripts/accessibility-test.sh [program] [pack-folder]
#
# Defaults as in scripts/real-window-test.sh. The program's output goes to
# $KRAVIX_TEST_OUT (default build/default/accessibility-test). Exits non-zero when any
# check fails.
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/lib/screen-reader.sh"
in_session_bus "$@"

program="${1:-$root/build/default/app/kravix-dice}"
pack="${2:-$root/build/default/run}"
out="${KRAVIX_TEST_OUT:-$root/build/default/accessibility-test}"
patience=30 # seconds to wait for the main window

need_screen_reader
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)"; exit 1; }
done
[ -d "$pack/dice" ] || { echo "FAIL: no dice folder in \"$pack\" (build the sample-pack target first)"; exit 1; }
[ -x "$program" ] || { echo "FAIL: \"$program\" is not an executable"; exit 1; }

. "$root/scripts/lib/xvfb.sh"
begin_session

start_xvfb "$scratch" || { echo "FAIL: Xvfb did not start"; exit 1; }

announce_screen_reader || exit 1

start_program "$program" "$pack" "$out/program.log"
KRAVIX_MAIN_WINDOW="$(find_window '^Kravix: The Boardgame & Expansion' "$patience")"
export KRAVIX_MAIN_WINDOW # the python part types into it
if [ -z "$KRAVIX_MAIN_WINDOW" ]; then
    echo "FAIL: the main window appears"
    cat "$out/program.log"
    exit 1
fi

/usr/bin/python3 "$root/scripts/accessibility-test.py"
status=$?
kill -0 "$app_pid" 2>/dev/null || { echo "FAIL: the program ended during the test"; status=1; }
echo "--- program output ($out/program.log) ---"
cat "$out/program.log"
exit $status
