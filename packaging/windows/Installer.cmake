# The Windows installer, kravix-dice-<version>-setup.exe, made by CPack's NSIS generator from
# our own script (NSIS.template.in beside this file) with makensis (Debian's nsis package). It
# installs what the install rules put into the zip's folder, for one player, without
# administrator rights, and gives the player a pack of faces and sounds of their own.
# Included by Windows.cmake; cpack makes it when makensis is found.

find_program(KRAVIX_MAKENSIS makensis)
if(KRAVIX_MAKENSIS)
  list(APPEND CPACK_GENERATOR "NSIS")
  set(CPACK_NSIS_EXECUTABLE "${KRAVIX_MAKENSIS}")
else()
  message(STATUS "makensis not found: cpack makes the zip only, no installer")
endif()

# CPack finds NSIS.template.in here before its own.
set(CPACK_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
# Settings that differ between the zip and the installer, read by cpack for each.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/PerGenerator.cmake")

# The name players see: in the Start menu, "Installed apps", the program folder
# (%LOCALAPPDATA%\Programs\Kravix Dice) and the pack (%APPDATA%\Kravix Dice).
set(CPACK_KRAVIX_PRODUCT "Kravix Dice")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${CPACK_KRAVIX_PRODUCT}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${CPACK_KRAVIX_PRODUCT}")
set(CPACK_KRAVIX_PACK_FOLDER "${CPACK_KRAVIX_PRODUCT}")
set(CPACK_KRAVIX_PROGRAM "kravix-dice.exe")
set(CPACK_NSIS_UNINSTALL_NAME "Uninstall")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/assets/icon/kravix-dice.ico")
set(CPACK_NSIS_MUI_UNIICON "${CPACK_NSIS_MUI_ICON}")
set(CPACK_NSIS_URL_INFO_ABOUT "https://kravix-dice.example.org")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")

# The picture beside the welcome and finish pages: our icon on a green table, drawn here with
# ImageMagick. Without ImageMagick the pages show NSIS's own picture.
# (Windows has a convert.exe of its own, for file systems: only magick there.)
if(CMAKE_HOST_WIN32)
  find_program(KRAVIX_MAGICK NAMES magick)
else()
  find_program(KRAVIX_MAGICK NAMES magick convert)
endif()
if(KRAVIX_MAGICK)
  set(_kravix_side_bitmap "${CMAKE_BINARY_DIR}/packaging/installer-side.bmp")
  set(_kravix_icon_128 "${PROJECT_SOURCE_DIR}/assets/icon/kravix-dice-128.png")
  if(NOT EXISTS "${_kravix_side_bitmap}" OR "${_kravix_icon_128}" IS_NEWER_THAN "${_kravix_side_bitmap}")
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/packaging")
    execute_process(
      COMMAND "${KRAVIX_MAGICK}" -size 164x314 "gradient:#2f6b3f-#143020" "${_kravix_icon_128}"
              -gravity north -geometry +0+40 -composite -type TrueColor "BMP3:${_kravix_side_bitmap}"
      RESULT_VARIABLE _kravix_magick_result)
    if(NOT _kravix_magick_result EQUAL 0)
      message(FATAL_ERROR "${KRAVIX_MAGICK} could not draw ${_kravix_side_bitmap}")
    endif()
  endif()
  set(CPACK_KRAVIX_SIDE_BITMAP "${_kravix_side_bitmap}")
endif()

