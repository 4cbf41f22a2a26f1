#!/usr/bin/env bash
# Checks the Windows zip as a player gets it: unpacks it, checks that the
# program, its DLLs, the plugins, the sound module and the sample pack are in
# its one folder, that every DLL any of them imports is either in that folder
# or part of Windows, and starts the program from the unpacked folder under
# Wine with nothing else on its PATH. Given the media check, it also runs that
# from the unpacked folder, where it reads sounds, pictures and a zip with the
# zip's own DLLs and image format plugins.
# Usage: check-zip.sh ZIP PACK_LIST OFFSCREEN_PLUGIN [MEDIA_CHECK SAMPLES]
#   PACK_LIST: the sample pack's files as the build lists them (run/sample-pack.txt);
#   OFFSCREEN_PLUGIN: Qt's qoffscreen.dll, which the start check (without a display)
#   puts beside qwindows.dll in the unpacked copy; a player's zip has no use for it;
#   MEDIA_CHECK: media-check.exe (scripts/windows/media-check); SAMPLES: the folder
#   its Linux build wrote;
#   WINEPREFIX names a prefix made by windows-cross.sh.
set -euo pipefail

zip_file=$1
pack_list=$2
offscreen_plugin=$3
media_check=${4:-}
samples=${5:-}
wine=/usr/lib/wine/wine64
: "${WINEPREFIX:?set WINEPREFIX to the Wine prefix}"
system32=$WINEPREFIX/drive_c/windows/system32

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip_file" -d "$work"
folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
[ "$(find "$work" -mindepth 1 -maxdepth 1 | wc -l)" = 1 ] || { echo "FAIL: the zip holds more than one folder" >&2; exit 1; }

fail=0
# What the program links, its sound output, sound converter and pack-file modules, and what
# brings in a player's own faces and sounds: Qt's image format plugins, libsndfile (with libogg,
# libvorbis, FLAC, Opus, mpg123 and LAME), libsoxr, libebur128, libzip (the pack-file module's)
# and zlib.
for file in kravix-dice.exe kravix-dice-sound.dll kravix-dice-import.dll kravix-dice-packfile.dll \
  Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
  platforms/qwindows.dll styles/qwindowsvistastyle.dll libjpeg-62.dll SDL2.dll SDL2_mixer.dll \
  imageformats/qgif.dll imageformats/qjpeg.dll imageformats/qico.dll imageformats/qwebp.dll \
  imageformats/qtiff.dll libsndfile-1.dll ogg.dll libvorbis-0.dll libvorbisenc-2.dll \
  libFLAC.dll libopus-0.dll libmpg123.dll libmp3lame-0.dll libsoxr.dll libebur128.dll \
  libzip.dll zlib1.dll; do
  [ -f "$folder/$file" ] || { echo "FAIL: $file missing" >&2; fail=1; }
done
while read -r file; do
  [ -f "$folder/$file" ] || { echo "FAIL: $file of the sample pack missing" >&2; fail=1; }
done <"$pack_list"
[ -s "$pack_list" ] || { echo "FAIL: empty pack list $pack_list" >&2; fail=1; }

# Every import of every program and DLL in the folder.
while IFS= read -r pe; do
  while IFS= read -r dll; do
    # API sets (api-ms-win-*, ext-ms-*) are names Windows's loader maps onto its own
    # DLLs; there is no file of that name to ship or to find.
    case "${dll,,}" in api-ms-win-* | ext-ms-*) continue ;; esac
    if [ -z "$(find "$folder" "$folder/platforms" "$folder/styles" -maxdepth 1 -iname "$dll" | head -1)" ] &&
      [ -z "$(find "$system32" -maxdepth 1 -iname "$dll" | head -1)" ]; then
      echo "FAIL: ${pe#"$folder"/} needs $dll, which is neither in the zip nor part of Windows" >&2
      fail=1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$pe" | awk '/DLL Name:/ {print $3}')
done < <(find "$folder" -iname '*.exe' -o -iname '*.dll')
[ $fail = 0 ] || exit 1

# Started from its folder with no other DLLs on its PATH, the program comes up,
# loads its sound module and opens the (dummy) sound device. It runs until it
# is stopped, so running for a few seconds is the pass; a missing DLL ends it at once.
run_seconds=8
status=0
cp "$offscreen_plugin" "$folder/platforms/"
(cd "$folder" && WINEPATH="" SDL_AUDIODRIVER=dummy timeout $run_seconds "$wine" kravix-dice.exe -platform offscreen \
  >"$work/out.txt" 2>&1) || status=$?
if [ $status != 124 ]; then
  echo "FAIL: kravix-dice.exe ended by itself (status $status) within $run_seconds s:" >&2
  cat "$work/out.txt" >&2
  exit 1
fi
if grep -q "no sound" "$work/out.txt"; then
  echo "FAIL: the unpacked program has no sound:" >&2
  cat "$work/out.txt" >&2
  exit 1
fi

if [ -n "$media_check" ]; then
  cp "$media_check" "$folder/"
  status=0
  (cd "$folder" && WINEPATH="" "$wine" media-check.exe read "Z:${samples//\//\\}" 2>&1 | tr -d '\r') || status=$?
  rm "$folder/media-check.exe"
  [ $status = 0 ] || { echo "FAIL: the media check failed in the zip's folder" >&2; exit 1; }
fi
echo "PASS: the zip's folder is complete and kravix-dice.exe starts from it"
