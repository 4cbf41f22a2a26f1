#!/usr/bin/env bash
# Installs the Debian packages needed to build, run, test and package the
# program, on Debian 12 (bookworm) and Debian 13 (trixie): the names are the same
# on both. Only the missing ones are installed. Run as root (or it uses sudo).
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  # libraries
  qt6-base-dev libjpeg62-turbo-dev libsdl2-mixer-dev libgl-dev
  # ALSA's error handler, to keep its messages off standard error (sound/SdlSoundOutput.cpp)
  libasound2-dev
  # the hash that recognises face files decoded before (header only)
  libxxhash-dev
  # a player's own faces and sounds: WebP and TIFF for Qt's image reader; decoding any common
  # recording, resampling it and matching its loudness; pack files (zip)
  qt6-image-formats-plugins libsndfile1-dev libsoxr-dev libebur128-dev libzip-dev
  # tools for the sample pack, the real-window test and packaging
  xvfb xdotool x11-utils imagemagick desktop-file-utils appstream dpkg-dev
  # cpack's DEB generator finds the ELF files with `file`; python3 closes a window
  # the polite way in the real-window test (scripts/x11-close-window.py)
  file python3
  # a window manager for the real-window test to check the framed window is centred
  openbox
  # Debian's package checker, run on the package; man reads the manual pages
  lintian man-db
  # xdg-mime: the installed package's pack file type and the program that opens it; it reads
  # the shared MIME database through mimetype (without it, file's own magic says "zip")
  xdg-utils libfile-mimeinfo-perl
  # the throw log's outside check reads what its Copy button put on the clipboard
  xclip
  # pack files written by the zip tools players use (tests/tst_packfiles.cpp); 7-Zip below
  zip libarchive-tools
  # fonts so that text in the windows renders under Xvfb and offscreen
  fonts-dejavu-core
  # the formatting check (scripts/check-format.sh)
  clang-format
  # a Wayland desktop for scripts/wayland-test.sh: the compositor, XWayland, Qt's Wayland plugin
  weston xwayland qt6-wayland
  # the accessibility bus and a screen reader's view of it (scripts/lib/atspi.py)
  at-spi2-core dbus-daemon python3-pyatspi
)
if [ "${KRAVIX_WITH_EXTRAS:-0}" = 1 ]; then
  # benchmarks and fuzzing; libclang-rt-dev is the sanitizer and libFuzzer runtime of
  # the release's default clang (clang 14 on Debian 12, clang 19 on Debian 13)
  packages+=(libbenchmark-dev clang libclang-rt-dev)
fi

if [ "${KRAVIX_WITH_WINDOWS:-0}" = 1 ]; then
  # the Windows build (scripts/windows-cross.sh): cross compiler, Wine, resource check,
  # and makensis for the installer
  packages+=(g++-mingw-w64-x86-64-posix wine64 icoutils unzip nsis)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# 7-Zip's `7z`: p7zip-full where the release has it, else the 7zip package (the test looks for
# 7z, then 7zz).
seven_zip=()
if ! command -v 7z >/dev/null && ! command -v 7zz >/dev/null; then
  seven_zip=(p7zip-full)
fi
[ ${#missing[@]} -eq 0 ] && [ ${#seven_zip[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]} ${seven_zip[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ${#seven_zip[@]} -gt 0 ]; then
  $sudo apt-get install -y -qq --no-install-recommends p7zip-full ||
    $sudo apt-get install -y -qq --no-install-recommends 7zip
fi
