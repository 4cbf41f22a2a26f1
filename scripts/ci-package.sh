#!/usr/bin/env bash
# Builds the Debian package, installs it with apt as a player would, validates the installed
# desktop entry and AppStream metainfo, and runs the real-window test against the installed
# program: once started directly in the installed pack, once through the desktop entry's
# command from an empty folder. Needs root (apt); removes the package again at the end unless
# KRAVIX_KEEP_PACKAGE=1.
#
#   KRAVIX_PACKAGE_PRESET=release (default)  a Release build of its own in build/package-release
#   KRAVIX_PACKAGE_PRESET=default            packages the existing build/default as it is
#   KRAVIX_FRESH_DEBIAN=1                    also installs the package on a fresh, minimal
#                                            Debian of this machine's release and runs it
#                                            there (fresh-install-test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

preset="${KRAVIX_PACKAGE_PRESET:-release}"
bash scripts/install-deps.sh

case "$preset" in
release)
    build="$root/build/package-release"
    # The release preset's settings in a folder of its own, without the benchmarks and tests
    # a package does not need; Debian's build flags on top (hardening: checked string and
    # memory functions, stack protector, read-only relocations).
    cmake --preset release -B "$build" -DKRAVIX_BUILD_BENCH=OFF -DKRAVIX_BUILD_TESTS=OFF \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
        -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
        -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
    ;;
default)
    build="$root/build/default"
    cmake --preset default >/dev/null
    ;;
*)
    echo "ci-package: unknown preset \"$preset\" (release or default)" >&2
    exit 2
    ;;
esac
cmake --build "$build" --parallel "$(nproc)"

rm -rf "$build/package"
(cd "$build" && cpack -G DEB)
debs=("$build"/package/kravix-dice_*.deb)
[ -f "${debs[0]}" ] || { echo "ci-package: cpack made no .deb" >&2; exit 1; }
deb="${debs[0]}"

. "$root/scripts/lib/checks.sh"

echo "=== $deb"
dpkg-deb --info "$deb"
depends="$(dpkg-deb --field "$deb" Depends)"
# The program links Qt Widgets and libjpeg, its sound module SDL2_mixer: dpkg-shlibdeps must
# have named them all. Debian 13 renamed some libraries for 64-bit time (libqt6core6t64).
for library in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libsdl2-mixer-2.0-0 libc6; do
    if grep -Eq "(^|, )$library(t64)?( |,|$)" <<<"$depends"; then
        pass "Depends names $library"
    else
        fail "Depends names $library (Depends: $depends)"
    fi
done

# Debian's own checks of a package: no error and no warning (lintian's default exit code
# already fails on an error). Info tags are shown, with their explanation, and allowed.
echo "=== lintian $deb"
check "lintian reports no error and no warning" \
    lintian --fail-on error,warning --info --display-info "$deb"

# The tree as the package lays it out: the AppStream tree validator checks the metainfo, the
# desktop entry it points at and the icon together.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/tree"
check "appstreamcli validate-tree on the package's files" \
    appstreamcli validate-tree --no-net "$scratch/tree"

# --- install -----------------------------------------------------------------------------
installed() { dpkg-query -W -f='${Status}' kravix-dice 2>/dev/null | grep -q "install ok installed"; }
if installed; then
    apt-get purge -y -qq kravix-dice >/dev/null # start from a machine without it
fi
export DEBIAN_FRONTEND=noninteractive
if ! apt-get install -y -qq "$deb"; then
    # A machine that never read the package lists cannot resolve the dependencies yet.
    apt-get update -qq
    apt-get install -y -qq "$deb"
fi
if [ "${KRAVIX_KEEP_PACKAGE:-0}" != 1 ]; then
    trap 'rm -rf "$scratch"; apt-get purge -y -qq kravix-dice >/dev/null 2>&1 || true' EXIT
fi
check "apt installs the package" installed

desktop=/usr/share/applications/org.kravix.dice.desktop
metainfo=/usr/share/metainfo/org.kravix.dice.metainfo.xml
# desktop-file-validate prints nothing for a good file; a warning alone still exits 0.
status=0
output="$(desktop-file-validate "$desktop" 2>&1)" || status=$?
check "desktop-file-validate $desktop${output:+: $output}" test "$status" -eq 0 -a -z "$output"
check "appstreamcli validate --no-net $metainfo" appstreamcli validate --no-net "$metainfo"
# The icon sizes and the sample pack's files as the build lists them.
for size in $(cat "$build/packaging/icon-sizes.txt"); do
    icon="/usr/share/icons/hicolor/${size}x${size}/apps/kravix-dice.png"
    check "icon $icon" test -f "$icon"
done
pack_list="$build/run/sample-pack.txt"
want_faces=$(grep -c '^dice/' "$pack_list")
want_sounds=$(grep -c '^wav/' "$pack_list")
faces=$(find /usr/share/kravix-dice/dice -name '*_side_*.jpg' | wc -l)
sounds=$(find /usr/share/kravix-dice/wav -name '*.wav' | wc -l)
missing="$(cd /usr/share/kravix-dice && while read -r file; do [ -f "$file" ] || echo "$file"; done <"$pack_list")"
check "$want_faces faces installed (found $faces)" test "$faces" -eq "$want_faces"
check "$want_sounds sounds installed (found $sounds)" test "$sounds" -eq "$want_sounds"
check "every file of the sample pack installed${missing:+ (missing: $missing)}" test -z "$missing"
check "the sound module installed" test -f /usr/lib/games/kravix-dice/kravix-dice-sound.so
check "the sound converter installed" test -f /usr/lib/games/kravix-dice/kravix-dice-import.so
check "the pack-file module installed" test -f /usr/lib/games/kravix-dice/kravix-dice-packfile.so
for page in kravix-dice kravix-dice-launch; do
    check "man $page finds its page in section 6" \
        test "$(man -w "$page" 2>/dev/null)" = "/usr/share/man/man6/$page.6.gz"
done

# --- pack files -------------------------------------------------------------------------------
# The installed program saves the installed pack and checks what it saved; the desktop knows the
# saved file's type by its name and by its first bytes, and opens it with the program.
pack_file="$scratch/sample.kravixdice"
check "kravix-dice --save-pack saves the installed sample pack" \
    sh -c "cd /usr/share/kravix-dice && /usr/games/kravix-dice --save-pack '$pack_file' >/dev/null"
check "kravix-dice --check-pack takes the saved pack" /usr/games/kravix-dice --check-pack "$pack_file"
# A player with no pack of their own installs one: the program makes theirs, with the 24 faces
# and 42 sounds of a whole pack, and the menu's launcher starts the program in it from then on
# (the pack it saves, installed for another player, holds the first player's face).
data_home="$scratch/data-home"
own_pack="$data_home/kravix-dice"
check "kravix-dice --install-pack makes the player's own pack in \$XDG_DATA_HOME" \
    sh -c "XDG_DATA_HOME='$data_home' /usr/games/kravix-dice --install-pack '$pack_file' >/dev/null &&
        test \$(find '$own_pack/dice' -name '*_side_*.jpg' | wc -l) -eq 24 &&
        test \$(find '$own_pack/wav' -name '*.wav' | wc -l) -eq 42"
cp /usr/share/kravix-dice/dice/red_side_1.jpg "$own_pack/dice/yellow_side_1.jpg" 2>/dev/null
check "the menu's launcher starts the program in the player's own pack" \
    sh -c "cd / && XDG_DATA_HOME='$data_home' /usr/games/kravix-dice-launch --save-pack '$scratch/own.kravixdice' >/dev/null &&
        XDG_DATA_HOME='$scratch/data-home-2' /usr/games/kravix-dice --install-pack '$scratch/own.kravixdice' >/dev/null &&
        cmp -s '$scratch/data-home-2/kravix-dice/dice/yellow_side_1.jpg' /usr/share/kravix-dice/dice/red_side_1.jpg"
# The launcher runs the program in the pack's folder; a file named from the caller's folder
# is still the caller's.
check "the launcher opens a pack file named relative to the caller's folder" \
    sh -c "cd '$scratch' && /usr/games/kravix-dice-launch --check-pack sample.kravixdice >/dev/null"
filetype="$(xdg-mime query filetype "$pack_file" 2>&1 || true)"
check "xdg-mime query filetype names the pack type (got \"$filetype\")" \
    test "$filetype" = "application/x-kravix-dice-pack"
opener="$(xdg-mime query default application/x-kravix-dice-pack 2>&1 || true)"
check "xdg-mime query default names our desktop entry (got \"$opener\")" \
    test "$opener" = "org.kravix.dice.desktop"
cp "$pack_file" "$scratch/no-suffix"
if command -v gio >/dev/null; then
    sniffed="$(gio info -a standard::content-type "$scratch/no-suffix" 2>&1 | sed -n 's/.*content-type: //p')"
    check "the shared MIME database knows a pack by its first bytes (got \"$sniffed\")" \
        test "$sniffed" = "application/x-kravix-dice-pack"
fi
# A double-click in a file manager: the desktop opens the file with what its type names
# (xdg-open, as file managers without a database of their own do), under a real X server.
# In a subshell of its own: the X session's exit trap and scratch folder stay there.
open_by_type() (
    . "$root/scripts/lib/xvfb.sh"
    out="$build/open-pack-installed"
    begin_session
    start_xvfb "$scratch" || exit 1
    # A new player's session with no desktop named: an empty home, and a PATH that holds
    # /usr/games, where the desktop entry's command lies (root's does not). Nothing of this
    # machine's own environment decides how the file is opened.
    mkdir -p "$scratch/home"
    env -i HOME="$scratch/home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games DISPLAY="$DISPLAY" \
        XDG_RUNTIME_DIR="$scratch" SDL_AUDIODRIVER=dummy XDG_UTILS_DEBUG_LEVEL=2 \
        xdg-open "$1" >"$out/program.log" 2>&1 &
    window="$(find_window "^Pack \"$(basename "$1")\"\$" 90)"
    [ -n "$window" ] && capture "$window" "$out/preview.png"
    pkill -x kravix-dice
    if [ -z "$window" ]; then
        echo "--- no preview window; xdg-open and the program said ($out/program.log):" >&2
        cat "$out/program.log" >&2
        echo "--- the windows on the screen:" >&2
        xdotool search --name . getwindowname %@ >&2 2>/dev/null || true
        return 1
    fi
)
check "opening the pack by its type shows the installed program's preview of it" \
    open_by_type "$pack_file"

# --- the installed program in real windows ---------------------------------------------------
echo "=== real-window test: /usr/games/kravix-dice in /usr/share/kravix-dice"
if KRAVIX_TEST_OUT="$build/real-window-installed" \
    bash scripts/real-window-test.sh /usr/games/kravix-dice /usr/share/kravix-dice; then
    pass "real-window test of the installed program"
else
    fail "real-window test of the installed program"
fi

# The desktop entry's command, started from an empty folder with no pack of the player's own:
# the launcher has to find the installed pack by itself. The command is found in /usr/games,
# which Debian puts on every user's PATH (root's lacks it).
# Its field code (%f, the file opened) stands for no file here.
exec_line="$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ %[fFuU]$//')"
echo "=== real-window test: the desktop entry's command \"$exec_line\""
if PATH="$PATH:/usr/local/games:/usr/games" KRAVIX_TEST_OUT="$build/real-window-desktop-entry" \
    bash scripts/real-window-test.sh "$exec_line" -; then
    pass "real-window test through the desktop entry"
else
    fail "real-window test through the desktop entry"
fi

if [ "${KRAVIX_FRESH_DEBIAN:-0}" = 1 ]; then
    echo "=== the package on a fresh Debian of this release"
    check "the package on a fresh Debian of this release (fresh-install-test.sh)" \
        env KRAVIX_TEST_OUT="$build/real-window-fresh-debian" bash scripts/fresh-install-test.sh "$deb"
fi

echo "ci-package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
