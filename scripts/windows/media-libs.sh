# The libraries a player's own faces and sounds are brought in with, built for
# 64-bit Windows from Debian's source packages. Sourced by windows-cross.sh,
# which gives it unpacked_source, source_version, prefix_for, build_into,
# configure_into, cached and step. Three cache folders, each rebuilt only when
# one of its versions or flags changes:
#   libzip-*: zlib and libzip (pack files);
#   audio-*: libogg, libvorbis, FLAC, Opus, mpg123 and LAME, libsndfile on top of
#     them (WAV, FLAC, Ogg Vorbis, Opus, MP3), libsoxr and libebur128;
#   qt6-imageformats-*: Qt's WebP and TIFF plugins with their bundled libwebp and
#     libtiff, built against the Qt of this script.
# Every library is a DLL; programs, tests, examples and documents are left out.

zlib_src=$(unpacked_source zlib)
libzip_src=$(unpacked_source libzip)
ogg_src=$(unpacked_source libogg)
vorbis_src=$(unpacked_source libvorbis)
flac_src=$(unpacked_source flac)
opus_src=$(unpacked_source opus)
mpg123_src=$(unpacked_source mpg123)
lame_src=$(unpacked_source lame)
sndfile_src=$(unpacked_source libsndfile)
soxr_src=$(unpacked_source libsoxr)
ebur128_src=$(unpacked_source libebur128)
imageformats_src=$(unpacked_source qt6-imageformats)

shared=(-DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF)
libzip_flags=(
  "${shared[@]}" -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
  # Deflate only: no encryption, no bzip2 or xz
  -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF
  -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF
)
ogg_flags=("${shared[@]}" -DINSTALL_DOCS=OFF)
# libvorbis's CMake build hands GNU ld .def files it cannot read: its Autotools build instead.
vorbis_flags=(--enable-shared --disable-static --disable-docs --disable-examples --disable-oggtest)
# Native FLAC files only (libsndfile reads no FLAC in Ogg); MinGW has no libssp.
flac_flags=(
  "${shared[@]}" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF
  -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
)
# Opus 1.3.1's release leaves out a file its CMake build includes: its Autotools build instead.
# Its configure fortifies the string functions unless told otherwise, and MinGW's fortified
# ones need libssp.
opus_flags=(--enable-shared --disable-static --disable-doc --disable-extra-programs
  --disable-stack-protector --disable-maintainer-mode CPPFLAGS=-D_FORTIFY_SOURCE=0)
mpg123_flags=("${shared[@]}" -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF)
# libsndfile decodes MP3 with mpg123 and builds its MPEG support only with LAME beside it.
# (LAME keeps its own small decoder: without it, its list of exports names missing symbols.)
lame_flags=(--enable-shared --disable-static --disable-frontend --disable-gtktest
  --disable-analyzer-hooks)
# MinGW's libmpg123 has large-file support and exports mpg123_seek_64 and the like only; its
# header asks for those names when _FILE_OFFSET_BITS is 64.
sndfile_flags=(
  "${shared[@]}" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF
  -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=ON -DENABLE_COMPATIBLE_LIBSNDFILE_NAME=ON
  -DCMAKE_C_FLAGS=-D_FILE_OFFSET_BITS=64
)
# One thread (the program measures beside it on another), no libsamplerate look-alike.
soxr_flags=("${shared[@]}" -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF -DWITH_OPENMP=OFF -DWITH_LSR_BINDINGS=OFF)
ebur128_flags=("${shared[@]}" -DENABLE_INTERNAL_QUEUE_H=ON -DENABLE_TESTS=OFF)
imageformats_flags=(
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF
  -DFEATURE_webp=ON -DFEATURE_system_webp=OFF -DFEATURE_tiff=ON -DFEATURE_system_tiff=OFF
  -DFEATURE_jasper=OFF -DFEATURE_mng=OFF
)

zip_prefix=$(prefix_for libzip "$(source_version libzip)" "${libzip_flags[@]}" \
  "zlib $(source_version zlib) by hand")
audio_prefix=$(prefix_for audio "$(source_version libsndfile)" \
  "ogg $(source_version libogg)" "${ogg_flags[@]}" "vorbis $(source_version libvorbis)" "${vorbis_flags[@]}" \
  "flac $(source_version flac)" "${flac_flags[@]}" "opus $(source_version opus)" "${opus_flags[@]}" \
  "mpg123 $(source_version mpg123)" "${mpg123_flags[@]}" "lame $(source_version lame) less lame_init_old" "${lame_flags[@]}" \
  "sndfile" "${sndfile_flags[@]}" "soxr $(source_version libsoxr) with soxr.pc" "${soxr_flags[@]}" \
  "ebur128 $(source_version libebur128)" "${ebur128_flags[@]}")
imageformats_prefix=$(prefix_for qt6-imageformats "$(source_version qt6-imageformats)" \
  "${imageformats_flags[@]}" "against $(basename "$qt_prefix")")

# zlib's own MinGW builds (its CMake build's resource step, win32/Makefile.gcc) need
# win32/, which Debian's source leaves out: the library is compiled here, as zlib1.dll
# with its usual import library libz.dll.a, and described by zlib's own zlib.pc.in.
build_zlib() {
  local src=$1 prefix=$2 work started=$SECONDS cpu
  cpu=$(cpu_seconds)
  step "Building zlib into $prefix"
  work=$cache/build/$(basename "$prefix")-zlib
  rm -rf "$work" && mkdir -p "$work" "$prefix/bin" "$prefix/lib/pkgconfig" "$prefix/include"
  (cd "$src" && "${quiet[@]}" x86_64-w64-mingw32-gcc-posix -O2 -shared -o "$work/zlib1.dll" \
    -Wl,--out-implib,"$work/libz.dll.a" adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c \
    gzread.c gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c)
  cp "$work/zlib1.dll" "$prefix/bin/"
  cp "$work/libz.dll.a" "$prefix/lib/"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  sed -e "s|@prefix@|$prefix|; s|@exec_prefix@|$prefix|; s|@libdir@|$prefix/lib|" \
    -e "s|@sharedlibdir@|$prefix/lib|; s|@includedir@|$prefix/include|" \
    -e "s|@VERSION@|$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$src/zlib.h")|" \
    "$src/zlib.pc.in" >"$prefix/lib/pkgconfig/zlib.pc"
  rm -rf "$work"
  took zlib "$started" "$cpu"
}

if ! cached "$zip_prefix"; then
  build_zlib "$zlib_src" "$zip_prefix"
  build_into libzip "$libzip_src" "$zip_prefix" "${libzip_flags[@]}"
  touch "$zip_prefix/.complete"
fi

if ! cached "$audio_prefix"; then
  build_into libogg "$ogg_src" "$audio_prefix" "${ogg_flags[@]}"
  # Its CMake build names the DLL libogg.dll, while its .def file, and so every library
  # linked with it, says ogg.dll.
  mv "$audio_prefix/bin/libogg.dll" "$audio_prefix/bin/ogg.dll"
  configure_into libvorbis "$vorbis_src" "$audio_prefix" "${vorbis_flags[@]}" --with-ogg="$audio_prefix"
  build_into FLAC "$flac_src" "$audio_prefix" "${flac_flags[@]}"
  configure_into Opus "$opus_src" "$audio_prefix" "${opus_flags[@]}"
  build_into mpg123 "$mpg123_src/ports/cmake" "$audio_prefix" "${mpg123_flags[@]}"
  # LAME's list of exports names lame_init_old, which its own build makes static; GNU ld
  # refuses to link a DLL with such a list, so the library is linked with the list less it.
  grep -vx lame_init_old "$lame_src/include/libmp3lame.sym" >"$cache/build/libmp3lame.sym"
  make_args=("libmp3lame_la_LDFLAGS=-version-info 0:0 -no-undefined -export-symbols $cache/build/libmp3lame.sym")
  configure_into LAME "$lame_src" "$audio_prefix" "${lame_flags[@]}"
  unset make_args
  build_into libsndfile "$sndfile_src" "$audio_prefix" "${sndfile_flags[@]}"
  # libsndfile leaves out a codec whose library it did not find, without a word.
  grep -q '^Requires.private: *flac ogg vorbis vorbisenc opus libmpg123' "$audio_prefix/lib/pkgconfig/sndfile.pc" ||
    { echo "libsndfile was built without FLAC, Vorbis, Opus or MP3:" >&2; cat "$audio_prefix/lib/pkgconfig/sndfile.pc" >&2; exit 1; }
  build_into libsoxr "$soxr_src" "$audio_prefix" "${soxr_flags[@]}"
  # libsoxr writes its pkg-config file on other systems only.
  printf '%s\n' "prefix=$audio_prefix" 'Name: soxr' 'Description: High quality 1D sample-rate conversion' \
    "Version: $(source_version libsoxr | sed 's/-[^-]*$//')" 'Libs: -L${prefix}/lib -lsoxr' \
    'Cflags: -I${prefix}/include' >"$audio_prefix/lib/pkgconfig/soxr.pc"
  build_into libebur128 "$ebur128_src" "$audio_prefix" "${ebur128_flags[@]}"
  touch "$audio_prefix/.complete"
fi

# Built once Qt is there (windows-cross.sh calls it after Qt).
build_imageformats() {
  if ! cached "$imageformats_prefix"; then
    deps=$qt_prefix build_into qt6-imageformats "$imageformats_src" "$imageformats_prefix" "${imageformats_flags[@]}"
    local plugin
    for plugin in qwebp qtiff; do
      [ -f "$imageformats_prefix/plugins/imageformats/$plugin.dll" ] ||
        { echo "qt6-imageformats built no $plugin.dll" >&2; exit 1; }
    done
    touch "$imageformats_prefix/.complete"
  fi
}
