# Installation layout and the Debian package.
#
# cmake --install puts in place, under the prefix:
#   games/kravix-dice             the program
#   games/kravix-dice-launch      starts it in the folder of its faces and sounds
#   lib/games/kravix-dice/kravix-dice-sound.so
#                                 the sound output, loaded after the window is painted
#   lib/games/kravix-dice/kravix-dice-import.so
#                                 the sound converter, loaded when a player brings in a sound
#   lib/games/kravix-dice/kravix-dice-packfile.so
#                                 libzip for pack files, loaded when one is written or read
#   share/kravix-dice/dice, wav   the sample pack drawn at build time by kravix-artgen
#   share/applications/org.kravix.dice.desktop
#   share/mime/packages/org.kravix.dice.xml   the pack file type (*.kravixdice)
#   share/metainfo/org.kravix.dice.metainfo.xml
#   share/icons/hicolor/<N>x<N>/apps/kravix-dice.png
#   share/man/man6/kravix-dice.6.gz, kravix-dice-launch.6.gz
#   share/doc/kravix-dice/copyright, changelog.Debian.gz
#   share/lintian/overrides/kravix-dice  why a lintian tag does not apply
# A dice roller for a board game is a game tool, and Debian keeps games and their tools in
# /usr/games, their private libraries in /usr/lib/games and their manual pages in section 6
# (the package's section is games). The sound module is loaded by its path, so it needs no
# ldconfig, and outside /usr/lib's own folders cpack adds none to the maintainer scripts.
# On Windows everything goes into one folder instead (packaging/Windows.cmake), where a
# double-click on kravix-dice.exe finds the pack.
#
# cpack (from the build folder) makes the Debian package; its Depends come from
# dpkg-shlibdeps.

include(GNUInstallDirs)

set(KRAVIX_APP_ID "org.kravix.dice")            # AppStream id and desktop file name
set(KRAVIX_ICON_NAME "kravix-dice")             # icon name in the hicolor theme
set(KRAVIX_RELEASE_DATE "2026-12-15")           # date of the release PROJECT_VERSION names
# PLACEHOLDER: whoever publishes the package puts their own name and address here (or passes
# -DKRAVIX_PACKAGE_MAINTAINER="Name <address>"); it goes into the package and its changelog.
set(KRAVIX_PACKAGE_MAINTAINER "Placeholder Maintainer <placeholder-maintainer@kravix-dice.example.org>"
    CACHE STRING "Maintainer field of the Debian package (a placeholder until published)")
set(KRAVIX_DEBIAN_RELEASE "1")                  # the package's own revision of PROJECT_VERSION

set(_kravix_packaging_dir "${CMAKE_CURRENT_LIST_DIR}")
set(_kravix_packaging_out "${CMAKE_BINARY_DIR}/packaging")

set(_kravix_pack_destination "${KRAVIX_PACK_DESTINATION}") # set in the root CMakeLists.txt

# The sample pack. Only the files the program reads: anything else a developer left in the
# build's run folder stays out.
install(DIRECTORY "${KRAVIX_RUN_DIR}/dice" DESTINATION "${_kravix_pack_destination}"
        FILES_MATCHING PATTERN "*_side_*.jpg")
install(DIRECTORY "${KRAVIX_RUN_DIR}/wav" DESTINATION "${_kravix_pack_destination}"
        FILES_MATCHING PATTERN "*.wav")

if(UNIX AND NOT APPLE)
  # The launcher finds the pack relative to itself, so the installed tree can live under any
  # prefix (the package uses /usr, a source install /usr/local or ~/.local).
  file(RELATIVE_PATH KRAVIX_LAUNCH_PACK_RELATIVE
       "/prefix/${KRAVIX_PROGRAM_DESTINATION}" "/prefix/${_kravix_pack_destination}")
  configure_file("${_kravix_packaging_dir}/kravix-dice-launch.in"
                 "${_kravix_packaging_out}/kravix-dice-launch" @ONLY)
  install(PROGRAMS "${_kravix_packaging_out}/kravix-dice-launch"
          DESTINATION "${KRAVIX_PROGRAM_DESTINATION}")

  # Manual pages and the package's changelog, compressed as Debian wants them: gzip at its
  # highest level, without a name or time stamp in the header.
  find_program(KRAVIX_GZIP gzip REQUIRED)
  set(KRAVIX_DEBIAN_VERSION "${PROJECT_VERSION}-${KRAVIX_DEBIAN_RELEASE}")
  set(_kravix_gzipped "")
  foreach(source IN ITEMS man/kravix-dice.6 man/kravix-dice-launch.6 debian/changelog)
    configure_file("${_kravix_packaging_dir}/${source}" "${_kravix_packaging_out}/${source}" @ONLY)
    add_custom_command(
      OUTPUT "${_kravix_packaging_out}/${source}.gz"
      COMMAND "${KRAVIX_GZIP}" -9nkf "${_kravix_packaging_out}/${source}"
      DEPENDS "${_kravix_packaging_out}/${source}" VERBATIM)
    list(APPEND _kravix_gzipped "${_kravix_packaging_out}/${source}.gz")
  endforeach()
  add_custom_target(kravix_packaging_docs ALL DEPENDS ${_kravix_gzipped})
  install(FILES "${_kravix_packaging_out}/man/kravix-dice.6.gz"
                "${_kravix_packaging_out}/man/kravix-dice-launch.6.gz"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
  install(FILES "${_kravix_packaging_dir}/debian/copyright"
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/kravix-dice")
  install(FILES "${_kravix_packaging_out}/debian/changelog.gz"
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/kravix-dice" RENAME changelog.Debian.gz)
  install(FILES "${_kravix_packaging_dir}/debian/lintian-overrides"
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides" RENAME kravix-dice)

  install(FILES "${_kravix_packaging_dir}/${KRAVIX_APP_ID}.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  # The pack file type; the desktop entry opens it (MimeType=). Debian's triggers update the
  # MIME and desktop databases when the package is installed.
  install(FILES "${_kravix_packaging_dir}/${KRAVIX_APP_ID}.mime.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages" RENAME "${KRAVIX_APP_ID}.xml")

  configure_file("${_kravix_packaging_dir}/${KRAVIX_APP_ID}.metainfo.xml.in"
                 "${_kravix_packaging_out}/${KRAVIX_APP_ID}.metainfo.xml" @ONLY)
  install(FILES "${_kravix_packaging_out}/${KRAVIX_APP_ID}.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

  # The sizes, for the install checks (packaging/CheckInstall.cmake, scripts/ci-package.sh).
  list(JOIN KRAVIX_ICON_SIZES " " _kravix_icon_sizes)
  file(CONFIGURE OUTPUT "${_kravix_packaging_out}/icon-sizes.txt"
       CONTENT "${_kravix_icon_sizes}\n")
  foreach(size IN LISTS KRAVIX_ICON_SIZES)
    install(FILES "${PROJECT_SOURCE_DIR}/assets/icon/kravix-dice-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME "${KRAVIX_ICON_NAME}.png")
  endforeach()
endif()

# --- CPack ------------------------------------------------------------------------------
set(CPACK_PACKAGE_NAME "kravix-dice")
set(CPACK_PACKAGE_VENDOR "The Kravix Dice Simulator Project")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kravix-dice.example.org")
set(CPACK_PACKAGE_CONTACT "${KRAVIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice simulator for the Kravix board game")
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [=[
Throws the six attack dice of the Kravix board game and its expansion.
A click on a die throws it alone, a click on a monster or weapon card
throws the dice that card attacks with, with an animation and the card's
sound. The die faces and sounds are plain JPEG and WAV files that players
can replace. A sample set comes with the program.]=])
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  include("${_kravix_packaging_dir}/Windows.cmake")
else()
  set(CPACK_GENERATOR "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
  set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
  set(CPACK_DEBIAN_PACKAGE_RELEASE "${KRAVIX_DEBIAN_RELEASE}")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KRAVIX_PACKAGE_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION "games")
  set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
  set(CPACK_PRE_BUILD_SCRIPTS "${_kravix_packaging_dir}/StripComments.cmake")
  # Depends on exactly the shared libraries the program links, at the versions it needs.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Qt finds the X11 platform plugin at run time, so no link shows the need for it. On
  # Debian the plugin comes with libqt6gui6, which the link already requires. The Wayland
  # plugin is needed only where no X server is at hand (app/Startup.h).
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
endif()

include(CPack)
