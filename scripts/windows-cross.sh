#!/usr/bin/env bash
# Builds, tests and packages the Windows version on Debian 12, with nothing
# but Debian's packages and source packages:
#   1. Qt 6 (Core, Gui, Widgets, Test), libjpeg-turbo (6b interface), SDL2 and
#      SDL2_mixer (WAV only) for x86-64 Windows with MinGW-w64, and the media
#      libraries (windows/media-libs.sh), each cached in $KRAVIX_WINDOWS_CACHE
#      under a name made of its version and build flags;
#   2. the program, the sound module, the art tool and the suites;
#   3. the sample pack, made by the Windows art tool under Wine;
#   4. the suites under Wine (offscreen platform, dummy audio);
#   5. the zip a player unpacks (CPack ZIP), its file list, and the media
#      libraries at work in its folder (windows/media-check);
#   6. the installer a player runs (CPack NSIS), installed, started, updated and
#      uninstalled under Wine.
# Usage: bash scripts/windows-cross.sh [--deps-only]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache=${KRAVIX_WINDOWS_CACHE:-/var/cache/kravix-windows}
build=${KRAVIX_WINDOWS_BUILD:-$root/build/windows}
jobs=${KRAVIX_WINDOWS_JOBS:-$(nproc)}
toolchain=$root/scripts/windows/toolchain-mingw64.cmake
deps_only=0
[ "${1:-}" = --deps-only ] && deps_only=1

# Dependency builds yield the CPU to everything else on the machine.
quiet=(nice -n 15)
step() { printf '\n== %s (%s)\n' "$*" "$(date +%T)"; }

step "Packages"
KRAVIX_WITH_WINDOWS=1 bash "$root/scripts/install-deps.sh"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
mkdir -p "$cache/src" 2>/dev/null || { $sudo mkdir -p "$cache/src" && $sudo chown "$(id -u):$(id -g)" "$cache" "$cache/src"; }

# apt-get source needs deb-src lines; add them for the mirror the deb lines use.
ensure_source_lines() {
  if apt-cache showsrc --only-source qt6-base 2>/dev/null | grep -q '^Version:'; then return; fi
  local uri
  # A fresh Debian 12 may have no sources.list at all, only sources.list.d/debian.sources.
  uri=$({ grep -rhoE '(URIs:|deb) +https?://[^ ]+/debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null || true; } |
    grep -v security | head -1 | awk '{print $2}') || true
  uri=${uri:-http://deb.debian.org/debian}
  printf 'Types: deb-src\nURIs: %s\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' "$uri" |
    $sudo tee /etc/apt/sources.list.d/kravix-deb-src.sources >/dev/null
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
}

# source_version PKG: the version apt-get source fetches, with its epoch.
source_version() {
  apt-cache showsrc --only-source "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

# unpack_by_hand PKG VERSION DIR: for a mirror that lacks a file the .dsc lists (an
# upstream signature, say), which stops dpkg-source: unpacks the tarballs apt-get did
# fetch (checked against the signed index) and applies Debian's patches in order.
unpack_by_hand() {
  local pkg=$1 ver=$2 dir=$3 orig debian patch
  orig=$(find "$cache/src" -maxdepth 1 -name "${pkg}_${ver%-*}.orig.tar.*" ! -name '*.asc' | head -1)
  [ -n "$orig" ] || return 1
  echo "warning: dpkg-source could not unpack $pkg; unpacking $(basename "$orig") by hand" >&2
  rm -rf "$dir" && mkdir -p "$dir"
  tar -xf "$orig" -C "$dir" --strip-components=1
  debian=$cache/src/${pkg}_${ver}.debian.tar.xz
  if [ ! -f "$debian" ]; then
    echo "warning: no Debian changes for $pkg: building its upstream source" >&2
    return 0
  fi
  tar -xf "$debian" -C "$dir"
  [ -f "$dir/debian/patches/series" ] || return 0
  while read -r patch _; do
    case $patch in '' | '#'*) continue ;; esac
    patch -d "$dir" -p1 -s <"$dir/debian/patches/$patch"
  done <"$dir/debian/patches/series"
}

# unpacked_source PKG: the Debian source tree (patches applied), fetched once.
unpacked_source() {
  local pkg=$1 ver dir
  ver=$(source_version "$pkg")
  dir=$cache/src/$pkg-${ver#*:}
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir"
    local tries=0
    until (cd "$cache/src" && apt-get source --download-only "$pkg=$ver" >/dev/null); do
      tries=$((tries + 1))
      [ $tries -ge 4 ] && { echo "apt-get source $pkg failed $tries times" >&2; break; }
      sleep $((tries * 15))
    done
    if ! (cd "$cache/src" && dpkg-source -x "${pkg}_${ver#*:}.dsc" "$dir" >/dev/null 2>&1); then
      unpack_by_hand "$pkg" "${ver#*:}" "$dir" || { echo "no source of $pkg $ver" >&2; exit 1; }
    fi
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# prefix_for NAME VERSION FLAGS...: the cache folder for one build of one dependency.
prefix_for() {
  local name=$1 ver=$2
  shift 2
  local key
  key=$( (printf '%s\n' "$@"; cat "$toolchain") | sha256sum | cut -c1-10)
  echo "$cache/$name-${ver#*:}-$key"
}

# cpu_seconds: the processor time the script's finished children have used, user and
# system (cutime and cstime of /proc/PID/stat); a build's share of it is about what the
# build takes on one idle core, however busy the machine is.
cpu_seconds() {
  awk -v tick="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); printf "%d", ($14 + $15) / tick }' "/proc/$$/stat"
}
# took NAME STARTED CPU_STARTED: reports a build's time.
took() { echo "$1 took $((SECONDS - $2)) s ($(($(cpu_seconds) - $3)) s of processor time)"; }

# pkg_config_dirs PREFIX...: where pkg-config looks for the Windows libraries, and
# nowhere else (never in the host's own folders).
pkg_config_dirs() {
  local prefix dirs=""
  for prefix in "$@"; do dirs+="$prefix/lib/pkgconfig:$prefix/share/pkgconfig:"; done
  echo "${dirs%:}"
}

# build_into NAME SOURCE PREFIX FLAGS...: configure, build and install into PREFIX;
# $deps may name another prefix the build uses (Qt).
build_into() {
  local name=$1 src=$2 prefix=$3 started=$SECONDS cpu
  cpu=$(cpu_seconds)
  shift 3
  step "Building $name into $prefix"
  mkdir -p "$cache/build"
  local work roots=$prefix${deps:+;$deps}
  work=$cache/build/$(basename "$prefix")
  # A build of the same version and flags that was cut off goes on where it stopped
  # (the folder is shared by the libraries built into one prefix, one after another).
  if [ -f "$work/CMakeCache.txt" ] && ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$src" "$work/CMakeCache.txt"; then
    rm -rf "$work"
  fi
  [ -d "$work" ] && echo "resuming the build in $work"
  # The prefix is also a root of the cross toolchain's searches (SDL2_mixer finds SDL2 there).
  KRAVIX_WINDOWS_PREFIXES="$roots" PKG_CONFIG_LIBDIR=$(pkg_config_dirs "$prefix") PKG_CONFIG_PATH= \
    "${quiet[@]}" cmake -S "$src" -B "$work" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$roots" "$@" >"$work.log" 2>&1 ||
    { tail -40 "$work.log"; exit 1; }
  "${quiet[@]}" cmake --build "$work" --parallel "$jobs" >>"$work.log" 2>&1 || { tail -60 "$work.log"; exit 1; }
  cmake --install "$work" >>"$work.log" 2>&1 || { tail -40 "$work.log"; exit 1; }
  rm -rf "$work"
  took "$name" "$started" "$cpu"
}

# configure_into NAME SOURCE PREFIX FLAGS...: the same for a package whose Autotools
# build is used; the array make_args, if set, is handed to make.
configure_into() {
  local name=$1 src=$2 prefix=$3 started=$SECONDS cpu
  cpu=$(cpu_seconds)
  shift 3
  step "Building $name into $prefix"
  local work=$cache/build/$(basename "$prefix")-$name
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && PKG_CONFIG_LIBDIR=$(pkg_config_dirs "$prefix") PKG_CONFIG_PATH= "${quiet[@]}" "$src/configure" \
    --host=x86_64-w64-mingw32 --prefix="$prefix" CC=x86_64-w64-mingw32-gcc-posix \
    --disable-dependency-tracking "$@") >"$work.log" 2>&1 || { tail -40 "$work.log"; exit 1; }
  "${quiet[@]}" make -C "$work" -j"$jobs" ${make_args[@]+"${make_args[@]}"} >>"$work.log" 2>&1 ||
    { tail -60 "$work.log"; exit 1; }
  make -C "$work" install ${make_args[@]+"${make_args[@]}"} >>"$work.log" 2>&1 || { tail -40 "$work.log"; exit 1; }
  rm -rf "$work"
  took "$name" "$started" "$cpu"
}

# cached PREFIX: whether a complete build is already there; otherwise start afresh.
cached() {
  if [ -f "$1/.complete" ]; then
    echo "cached: $1"
    return 0
  fi
  rm -rf "$1"
  return 1
}

ensure_source_lines

qt_flags=(
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF
  -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF
  # Debian's source leaves out wintab.h.
  -DFEATURE_tabletevent=OFF
  # Gui builds the DirectWrite font database only with Direct2D, which is off;
  # the windows plugin would link it all the same.
  -DFEATURE_directwrite3=OFF
)
jpeg_flags=(-DENABLE_SHARED=ON -DENABLE_STATIC=OFF -DWITH_JPEG8=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF)
sdl_flags=(-DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF)
mixer_flags=(
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF
  -DSDL2MIXER_WAVE=ON
)

qt_src=$(unpacked_source qt6-base)
jpeg_src=$(unpacked_source libjpeg-turbo)
sdl_src=$(unpacked_source libsdl2)
mixer_src=$(unpacked_source libsdl2-mixer)

qt_prefix=$(prefix_for qt6-base "$(source_version qt6-base)" "${qt_flags[@]}")
jpeg_prefix=$(prefix_for libjpeg-turbo "$(source_version libjpeg-turbo)" "${jpeg_flags[@]}")
sdl_prefix=$(prefix_for sdl2-mixer "$(source_version libsdl2)+$(source_version libsdl2-mixer)" \
  "${sdl_flags[@]}" "${mixer_flags[@]}" without-SDL_main)

if ! cached "$jpeg_prefix"; then
  build_into libjpeg-turbo "$jpeg_src" "$jpeg_prefix" "${jpeg_flags[@]}"
  touch "$jpeg_prefix/.complete"
fi
if ! cached "$sdl_prefix"; then
  build_into SDL2 "$sdl_src" "$sdl_prefix" "${sdl_flags[@]}"
  # SDL for MinGW renames main() and brings its own WinMain through pkg-config; the
  # program's main is Qt's, so only the library is wanted.
  sed -i -e 's/ *-Dmain=SDL_main//' -e 's/-lmingw32 -mwindows -lSDL2main //' "$sdl_prefix/lib/pkgconfig/sdl2.pc"
  build_into SDL2_mixer "$mixer_src" "$sdl_prefix" "${mixer_flags[@]}"
  touch "$sdl_prefix/.complete"
fi
# xxHash is used from its header alone (compiled in, nothing to link): the
# header of Debian's libxxhash-dev serves every platform.
xxhash_prefix=$cache/xxhash-$(dpkg-query -W -f='${Version}' libxxhash-dev)
if ! cached "$xxhash_prefix"; then
  mkdir -p "$xxhash_prefix/include"
  cp /usr/include/xxhash.h "$xxhash_prefix/include/"
  touch "$xxhash_prefix/.complete"
fi
# The libraries for a player's own faces and sounds (all but Qt's plugins).
. "$root/scripts/windows/media-libs.sh"
if ! cached "$qt_prefix"; then
  build_into qtbase "$qt_src" "$qt_prefix" "${qt_flags[@]}"
  touch "$qt_prefix/.complete"
fi
build_imageformats

[ $deps_only = 1 ] && exit 0
# ---- Wine ------------------------------------------------------------------------------
# One prefix, created once: its first start takes minutes. The server is started
# here and kept until the end, with its output away from ours: a server started
# by a test would hold the test's output pipe open and CTest would wait for it.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
wine_version=$(dpkg-query -W -f='${Version}' wine64)
export WINEPREFIX=$cache/wine-${wine_version//[:~]/_}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no .NET or Gecko installers
step "Wine prefix $WINEPREFIX"
if [ ! -f "$WINEPREFIX/.complete" ]; then
  rm -rf "$WINEPREFIX"
  "$wine" wineboot --init >"$cache/wineboot.log" 2>&1 </dev/null
  "$wineserver" -w
  touch "$WINEPREFIX/.complete"
fi
"$wineserver" -p </dev/null >/dev/null 2>&1
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine" wineboot >/dev/null 2>&1 </dev/null # brings up Wine's own services now, not under CTest

# Windows paths of the folders that hold the DLLs, for Wine's PATH.
dll_path=""
for prefix in "$qt_prefix" "$jpeg_prefix" "$sdl_prefix" "$zip_prefix" "$audio_prefix" \
  "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")" /usr/x86_64-w64-mingw32/lib; do
  folder=$prefix
  [ -d "$prefix/bin" ] && folder=$prefix/bin
  dll_path+="Z:${folder//\//\\};"
done
dll_path=${dll_path%;}
imageformats_plugins="Z:${imageformats_prefix//\//\\}\\plugins"

# Everything the build runs on Windows (the art tool, the suites) goes through
# this runner.
mkdir -p "$build"
runner=$build/wine-run
cat >"$runner" <<RUNNER
#!/bin/sh
# Runs a program of this Windows build under Wine, with the DLLs on its PATH.
export WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' WINEPATH='$dll_path'
# Wine keeps the Unix side's QT_ variables (those of the host's Qt) from Windows
# programs and hands on WINEQT_ ones under their QT_ names instead.
for name in \$(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  export "WINE\$name=\$(printenv "\$name")"
done
# Qt's WebP and TIFF plugins, installed apart from Qt.
export WINEQT_PLUGIN_PATH='$imageformats_plugins'
exec $wine "\$@"
RUNNER
chmod +x "$runner"

# ---- The program -----------------------------------------------------------------------
step "Configuring the Windows build in $build"
# pkg-config finds SDL2_mixer, sndfile, soxr, libebur128, libzip and zlib in
# the Windows builds only.
PKG_CONFIG_LIBDIR=$(pkg_config_dirs "$sdl_prefix" "$zip_prefix" "$audio_prefix")
export PKG_CONFIG_LIBDIR PKG_CONFIG_PATH=
prefixes="$qt_prefix;$jpeg_prefix;$sdl_prefix;$xxhash_prefix;$zip_prefix;$audio_prefix;$imageformats_prefix"
export KRAVIX_WINDOWS_PREFIXES=$prefixes
cmake -S "$root" -B "$build" -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefixes" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$runner" \
  ${KRAVIX_WINDOWS_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$KRAVIX_WINDOWS_LAUNCHER} \
  -DKRAVIX_BUILD_TESTS=ON

step "Building the program, the sound module, the art tool, the suites and the sample pack"
cmake --build "$build" --parallel "$jobs"

step "Checking the program's icon and version record"
exe=$build/app/kravix-dice.exe
resources=$(wrestool --list "$exe")
echo "$resources"
grep -q -- '--type=14' <<<"$resources" || { echo "no icon group in $exe" >&2; exit 1; }
version=$(wrestool --extract --raw --type=16 "$exe" | tr -d '\0' | grep -ao 'FileVersion[0-9.]*' | head -1)
echo "version record: $version"
[ "$version" = "FileVersion1.0.3.3" ] || { echo "the version record does not say 1.0.3.3" >&2; exit 1; }

# ---- The suites under Wine -------------------------------------------------------------
step "Running the suites under Wine"
ctest --test-dir "$build" --output-on-failure --timeout 600 --parallel "$jobs"

# ---- The media check -------------------------------------------------------------------
# Built on Linux, it writes sounds, pictures and a zip with Debian's own libraries; built
# for Windows (as the program finds the libraries), the zip's check runs it to read them.
step "Building the media check for Linux and for Windows"
media_check=$root/scripts/windows/media-check
samples=$build/media-samples
env -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_PATH -u KRAVIX_WINDOWS_PREFIXES sh -c \
  'cmake -S "$1" -B "$2" -G Ninja -Wno-dev && cmake --build "$2"' - "$media_check" "$build/media-check-linux" \
  >"$build/media-check.log" 2>&1 || { cat "$build/media-check.log"; exit 1; }
cmake -S "$media_check" -B "$build/media-check" -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefixes" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >>"$build/media-check.log" 2>&1 &&
  cmake --build "$build/media-check" >>"$build/media-check.log" 2>&1 || { cat "$build/media-check.log"; exit 1; }
rm -rf "$samples" && mkdir -p "$samples"
"$build/media-check-linux/media-check" write "$samples"

# ---- The zip ---------------------------------------------------------------------------
step "Making the zip"
(cd "$build" && cpack -G ZIP) >"$build/cpack.log" 2>&1 || { cat "$build/cpack.log"; exit 1; }
zip_file=$(ls "$build"/package/kravix-dice-*-win64.zip)
bash "$root/scripts/windows/check-zip.sh" "$zip_file" "$build/run/sample-pack.txt" \
  "$qt_prefix/plugins/platforms/qoffscreen.dll" "$build/media-check/media-check.exe" "$samples"
echo
echo "The zip: $zip_file"
unzip -l "$zip_file"

# ---- The installer ---------------------------------------------------------------------
step "Making the installer"
(cd "$build" && cpack -G NSIS) >"$build/cpack-nsis.log" 2>&1 || { cat "$build/cpack-nsis.log"; exit 1; }
setup_file=$(ls "$build"/package/kravix-dice-*-setup.exe)
step "Checking the installer under Wine"
bash "$root/scripts/windows/check-installer.sh" "$setup_file" "$zip_file" "$build/run/sample-pack.txt"
echo
echo "The installer: $setup_file ($(du -h "$setup_file" | cut -f1))"
