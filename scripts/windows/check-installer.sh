#!/usr/bin/env bash
# Checks the Windows installer as a player meets it, under Wine, in a Wine
# prefix made for the check (nothing was ever installed in it), on Xvfb:
#   1. a silent install (/S): the program folder in %LOCALAPPDATA%\Programs holds
#      exactly what the zip's folder holds, plus the uninstaller; the player's pack
#      in %APPDATA% holds the sample pack; the Start-menu shortcut starts the
#      program in the pack; the uninstall key of the current user (not of the
#      machine) names the version, the icon and the size; the installer asks for
#      no administrator rights;
#   2. the program, started through that shortcut, shows its main window with
#      its client size and no error box (and, if asked, is photographed);
#   3. a pack file saved by the installed program and opened as the shell opens
#      it (through the file type the installer registered) starts the program
#      with the pack's preview;
#   4. the player replaces a face and deletes a sound in the pack, and installs
#      the same installer again, silently, with the desktop shortcut (/DESKTOP):
#      the face is still the player's, the sound is back, the desktop shortcut
#      starts the program in the pack;
#   5. a silent uninstall removes the program folder, both shortcuts and the
#      uninstall key, and leaves the pack as the player left it.
# Usage: check-installer.sh SETUP ZIP PACK_LIST [SCREENSHOT.png]
#   SETUP: kravix-dice-<version>-setup.exe; ZIP: the zip made from the same
#   build; PACK_LIST: the sample pack's files (run/sample-pack.txt);
#   SCREENSHOT: where to save the installed program's window after a throw.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
setup=$(realpath "$1")
zip_file=$(realpath "$2")
pack_list=$(realpath "$3")
screenshot=${4:+$(realpath -m "$4")}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64

product="Kravix Dice"
program=kravix-dice.exe
main_title="Kravix: The Boardgame & Expansion - Dice Simulator "
error_title="Kravix: The Boardgame - Dice Simulator" # the caption of the program's error box
client_size=845x633
version=$(basename "$setup")
version=${version#kravix-dice-}
version=${version%-setup.exe}
uninstall_key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"

# shellcheck disable=SC2034 # begin_session makes $out
out=$(dirname "${screenshot:-$setup}")
. "$root/scripts/lib/xvfb.sh"
. "$root/scripts/windows/desktop-shot.sh"
begin_session
trap '"$wineserver" -k 2>/dev/null || true; end_session' EXIT

# A prefix and a home of the check's own: Wine links the prefix's Desktop and
# Documents to the home's, and makes no menu entries on the Unix side.
export WINEPREFIX=$scratch/prefix HOME=$scratch/home
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# No sound card under CI: SDL's silent driver, as in the suites.
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM
mkdir -p "$HOME"
start_xvfb "$scratch"
# Lists the windows from the Windows side, with their client sizes.
x86_64-w64-mingw32-gcc-posix -municode -O2 -Wall -Wextra -Werror -o "$scratch/window-list.exe" \
    "$root/scripts/windows/window-list.c"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
step() { printf '\n-- %s (%s)\n' "$*" "$(date +%T)"; }
# win ARGS: runs a Windows program and waits for it; its output loses the CRs.
win() { "$wine" "$@" </dev/null 2>>"$scratch/wine.log" | tr -d '\r'; }
unix_path() { win winepath -u "$1"; }
same_path() { [ "${1,,}" = "${2,,}" ]; } # Windows paths: case does not count

step "A new Wine prefix"
win wineboot --init >/dev/null
# Programs appear in a Wine desktop of their own, larger than the main window.
win reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
win reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1100x800 /f >/dev/null
"$wineserver" -w

local_app_data=$(win cmd /c echo %LOCALAPPDATA%)
app_data=$(win cmd /c echo %APPDATA%)
user_profile=$(win cmd /c echo %USERPROFILE%)
program_win="$local_app_data\\Programs\\$product"
pack_win="$app_data\\$product"
start_menu_link_win="$app_data\\Microsoft\\Windows\\Start Menu\\Programs\\$product.lnk"
desktop_link_win="$user_profile\\Desktop\\$product.lnk"
program_dir=$(unix_path "$program_win")
pack=$(unix_path "$pack_win")
start_menu_link=$(unix_path "$start_menu_link_win")
desktop_link=$(unix_path "$desktop_link_win")
echo "program folder: $program_win"
echo "pack: $pack_win"

# The zip's folder: what the program folder must hold.
unzip -q "$zip_file" -d "$scratch/zip"
zip_folder=$(find "$scratch/zip" -mindepth 1 -maxdepth 1 -type d)
mapfile -t pack_files <"$pack_list"
[ ${#pack_files[@]} -gt 0 ] || { echo "FAIL: empty pack list $pack_list" >&2; exit 1; }
own_face=""
for file in "${pack_files[@]}"; do
    case $file in dice/*) own_face=$file && break ;; esac
done
# The player's own face: another sample face's picture under this face's name.
other_face=$(grep -m1 -v -x -F "$own_face" <(grep '^dice/' "$pack_list"))
dropped_sound=$(grep '^wav/' "$pack_list" | tail -1)

# check_link LINK_UNIX LINK_WIN: the shortcut starts the installed program in the pack.
check_link() {
    if [ ! -f "$1" ]; then
        fail "$2 is missing"
        return
    fi
    local fields target working_dir
    fields=$(python3 "$root/scripts/windows/shell-link.py" "$1")
    target=$(sed -n 's/^target=//p' <<<"$fields")
    working_dir=$(sed -n 's/^working_dir=//p' <<<"$fields")
    same_path "$target" "$program_win\\$program" || fail "$2 starts \"$target\", not the installed program"
    same_path "$working_dir" "$pack_win" || fail "$2 starts the program in \"$working_dir\", not in the pack $pack_win"
    pass "$2 starts $target in $working_dir"
}

# check_installed: what every install leaves behind.
check_installed() {
    # The same files at the same sizes: CPack builds the project again before each package, and
    # a program linked again carries a new time stamp in its header.
    listing() { (cd "$1" && find . -type f ! -name Uninstall.exe -printf '%p %s\n' | sort); }
    if diff <(listing "$zip_folder") <(listing "$program_dir") >"$scratch/diff.txt"; then
        pass "the program folder holds what the zip holds"
    else
        fail "the program folder differs from the zip's folder:"
        head -20 "$scratch/diff.txt" >&2
    fi
    [ -f "$program_dir/Uninstall.exe" ] || fail "no Uninstall.exe in the program folder"
    local file missing=0
    for file in "${pack_files[@]}"; do
        [ -f "$pack/$file" ] || { fail "$file missing from the pack" && missing=1; }
    done
    [ $missing = 1 ] || pass "the pack has all ${#pack_files[@]} files of the sample pack"
    check_link "$start_menu_link" "the Start-menu shortcut"

    local values
    if ! values=$(win reg query "$uninstall_key"); then
        fail "no uninstall key $uninstall_key"
        return
    fi
    value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$values"; }
    [ "$(value DisplayName)" = "$product" ] || fail "DisplayName is \"$(value DisplayName)\""
    [ "$(value DisplayVersion)" = "$version" ] || fail "DisplayVersion is \"$(value DisplayVersion)\", not $version"
    same_path "$(value DisplayIcon)" "$program_win\\$program,0" || fail "DisplayIcon is \"$(value DisplayIcon)\""
    same_path "$(value UninstallString)" "\"$program_win\\Uninstall.exe\"" ||
        fail "UninstallString is \"$(value UninstallString)\""
    same_path "$(value InstallLocation)" "$program_win" || fail "InstallLocation is \"$(value InstallLocation)\""
    # The size in KiB, as the files' own sizes add up (within 1 %).
    local size actual
    size=$(($(value EstimatedSize)))
    actual=$(find "$program_dir" -type f -printf '%s\n' | awk '{ sum += $1 } END { print int((sum + 1023) / 1024) }')
    if [ "$size" -lt $((actual * 99 / 100)) ] || [ "$size" -gt $((actual * 101 / 100 + 1)) ]; then
        fail "EstimatedSize is $size KiB, the program folder holds $actual KiB"
    fi
    pass "uninstall key: $(value DisplayName) $(value DisplayVersion), icon $(value DisplayIcon), $size KiB"
    if win reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product" >/dev/null 2>&1; then
        fail "an uninstall key for the whole machine"
    fi
    # Pack files: the extension names the ProgID, which opens them with the program.
    local progid command
    progid=$(win reg query "HKCU\\Software\\Classes\\.kravixdice" /ve | sed -n 's/^ *(Default) *REG_SZ *//p' | tr -d '\r')
    command=$(win reg query "HKCU\\Software\\Classes\\KravixDice.Pack\\shell\\open\\command" /ve |
        sed -n 's/^ *(Default) *REG_SZ *//p' | tr -d '\r')
    if [ "$progid" = KravixDice.Pack ] && same_path "$command" "\"$program_win\\$program\" \"%1\""; then
        pass "pack files open with $command"
    else
        fail "pack files: .kravixdice names \"$progid\", its open command is \"$command\""
    fi
}

step "The installer asks for no administrator rights"
if wrestool --extract --raw --type=24 "$setup" | grep -q 'level="asInvoker"'; then
    pass "its manifest asks to run as invoked"
else
    fail "its manifest does not say level=\"asInvoker\""
fi

step "Silent install of $(basename "$setup")"
status=0
win "$setup" /S || status=$?
"$wineserver" -w
[ $status = 0 ] || fail "the installer ended with status $status"
check_installed
[ ! -e "$desktop_link" ] || fail "a desktop shortcut that was not asked for"
for file in "${pack_files[@]}"; do
    cmp -s "$pack/$file" "$zip_folder/$file" || fail "$file in the pack is not the sample file"
done

step "The program, started through the Start-menu shortcut"
win start "$start_menu_link_win"
if windows=$(win "$scratch/window-list.exe" "$main_title" "$patience"); then
    sleep 3 # an error box would come with the first faces
    windows=$(win "$scratch/window-list.exe")
    echo "$windows"
    main=$(awk -F'\t' -v title="$main_title" '$3 == title' <<<"$windows")
    [ "$(cut -f1 <<<"$main")" = "$client_size" ] ||
        fail "the main window's client area is $(cut -f1 <<<"$main"), not $client_size"
    same_path "$(cut -f2 <<<"$main")" "$program_win\\$program" || fail "the main window is not the installed program's"
    if awk -F'\t' -v title="$error_title" '$3 == title' <<<"$windows" | grep -q .; then
        fail "an error box came up"
    fi
    pass "the main window, $client_size, no error box"
    if [ -n "$screenshot" ]; then
        shoot_main_window "$(find_window 'Wine desktop' "$patience")" "$screenshot"
    fi
else
    fail "no main window within $patience s"
    echo "$windows" >&2
fi
"$wineserver" -k
"$wineserver" -w

step "A pack file opened through its file type"
# Windows shows the user's classes (HKCU\Software\Classes) merged into HKEY_CLASSES_ROOT,
# where the shell looks up what opens a file; Wine's HKEY_CLASSES_ROOT holds the machine's
# classes alone. The installer's two keys are copied there, as Windows would show them, so
# that Wine's shell opens the file with the command the installer registered.
for key in .kravixdice KravixDice.Pack; do
    win reg copy "HKCU\\Software\\Classes\\$key" "HKLM\\Software\\Classes\\$key" /s /f >/dev/null
done
shared_pack=$scratch/friends.kravixdice
shared_pack_win=$(win winepath -w "$shared_pack")
# A pack of the sample faces and sounds, saved by the installed program from the pack.
(cd "$pack" && win "$program_win\\$program" --save-pack "$shared_pack_win") >/dev/null
if [ ! -s "$shared_pack" ]; then
    fail "the installed program saved no pack file"
else
    win start /unix "$shared_pack" >/dev/null
    pack_title="Pack \"$(basename "$shared_pack")\""
    if windows=$(win "$scratch/window-list.exe" "$pack_title" "$patience"); then
        echo "$windows"
        pack_window=$(awk -F'\t' -v title="$pack_title" '$3 == title' <<<"$windows")
        same_path "$(cut -f2 <<<"$pack_window")" "$program_win\\$program" ||
            fail "the pack's preview is not the installed program's"
        pass "opening $(basename "$shared_pack") starts the installed program with its preview"
    else
        fail "no window \"$pack_title\" within $patience s of opening the pack file"
        echo "$windows" >&2
    fi
fi
for key in .kravixdice KravixDice.Pack; do
    win reg delete "HKLM\\Software\\Classes\\$key" /f >/dev/null
done
"$wineserver" -k
"$wineserver" -w

step "The player changes the pack and installs again, with the desktop shortcut"
cp "$pack/$other_face" "$pack/$own_face"
rm -f "$pack/$dropped_sound"
status=0
win "$setup" /S /DESKTOP || status=$?
"$wineserver" -w
[ $status = 0 ] || fail "the second install ended with status $status"
check_installed
if cmp -s "$pack/$own_face" "$zip_folder/$other_face"; then
    pass "the player's $own_face is kept"
else
    fail "the player's $own_face was replaced"
fi
if cmp -s "$pack/$dropped_sound" "$zip_folder/$dropped_sound"; then
    pass "the deleted $dropped_sound is back"
else
    fail "the deleted $dropped_sound was not put back"
fi
check_link "$desktop_link" "the desktop shortcut"

step "Silent uninstall"
status=0
win "$program_dir/Uninstall.exe" /S || status=$?
# The uninstaller runs on from a copy of itself in the temporary folder.
"$wineserver" -w
[ $status = 0 ] || fail "the uninstaller ended with status $status"
if [ -e "$program_dir" ]; then
    fail "the program folder is still there:"
    find "$program_dir" | head -20 >&2
else
    pass "the program folder is gone"
fi
[ ! -e "$start_menu_link" ] || fail "the Start-menu shortcut is still there"
[ ! -e "$desktop_link" ] || fail "the desktop shortcut is still there"
if win reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "the uninstall key is still there"
else
    pass "the uninstall key is gone"
fi
if win reg query "HKCU\\Software\\Classes\\.kravixdice" >/dev/null 2>&1 ||
    win reg query "HKCU\\Software\\Classes\\KravixDice.Pack" >/dev/null 2>&1; then
    fail "the pack file type is still registered"
else
    pass "the pack file type is gone"
fi
kept=0
for file in "${pack_files[@]}"; do
    [ -f "$pack/$file" ] && kept=$((kept + 1))
done
if [ $kept = ${#pack_files[@]} ]; then
    pass "the pack is kept, all $kept files"
else
    fail "the pack lost $((${#pack_files[@]} - kept)) files"
fi
cmp -s "$pack/$own_face" "$zip_folder/$other_face" || fail "the player's $own_face did not survive the uninstall"

echo
if [ $failures != 0 ]; then
    echo "FAIL: $failures checks of the installer failed" >&2
    exit 1
fi
echo "PASS: the installer installs, starts, updates and uninstalls as a player expects"
