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
