# What a Windows player unpacks: one folder holding kravix-dice.exe, the DLLs it
# needs, Qt's plugins (imageformats\ among them), the sound module and the sample
# pack (dice\ and wav\), so that a double-click on the program, which starts it
# in its own folder, finds everything. CPack's ZIP generator zips that folder; the installer
# (windows/Installer.cmake) installs it.

set(CPACK_GENERATOR "ZIP")
set(CPACK_PACKAGE_FILE_NAME "kravix-dice-${PROJECT_VERSION}-win64")
# The zip holds one folder of that name, and everything is in it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The installer puts the same folder's contents into the player's programs folder.
include("${CMAKE_CURRENT_LIST_DIR}/windows/Installer.cmake")

if(NOT MINGW)
  # With MSVC, Qt's windeployqt and the package manager's DLLs do the rest (docs/WINDOWS.md).
  return()
endif()

# Qt: the three libraries, the platform plugin, and the native style (without it
# Qt falls back to a plainer one).
foreach(library Qt6::Core Qt6::Gui Qt6::Widgets)
  install(FILES "$<TARGET_FILE:${library}>" DESTINATION "${KRAVIX_PROGRAM_DESTINATION}")
endforeach()
install(FILES "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>"
        DESTINATION "${KRAVIX_PROGRAM_DESTINATION}/platforms")
install(FILES "$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>"
        DESTINATION "${KRAVIX_PROGRAM_DESTINATION}/styles")

# libjpeg (the 6b interface's DLL), SDL2 and SDL2_mixer, found beside their
# import libraries' folders.
get_filename_component(_kravix_jpeg_root "${JPEG_LIBRARY_RELEASE}${JPEG_LIBRARY}" DIRECTORY)
find_file(KRAVIX_JPEG_DLL NAMES libjpeg-62.dll jpeg62.dll
          HINTS "${_kravix_jpeg_root}/../bin" NO_CACHE REQUIRED)
pkg_get_variable(_kravix_sdl_prefix SDL2_mixer prefix)
find_file(KRAVIX_SDL_DLL SDL2.dll HINTS "${_kravix_sdl_prefix}/bin" NO_CACHE REQUIRED)
find_file(KRAVIX_SDL_MIXER_DLL SDL2_mixer.dll HINTS "${_kravix_sdl_prefix}/bin" NO_CACHE REQUIRED)
install(FILES "${KRAVIX_JPEG_DLL}" "${KRAVIX_SDL_DLL}" "${KRAVIX_SDL_MIXER_DLL}"
        DESTINATION "${KRAVIX_PROGRAM_DESTINATION}")

# Qt's image format plugins and the libraries for a player's own faces and sounds.
include("${CMAKE_CURRENT_LIST_DIR}/windows/MediaLibraries.cmake")

# The compiler's own runtime, which every C++ DLL above links.
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${runtime}
                  OUTPUT_VARIABLE _kravix_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${_kravix_runtime}" OR NOT EXISTS "${_kravix_runtime}")
    message(FATAL_ERROR "${runtime}: not found by ${CMAKE_CXX_COMPILER}")
  endif()
  install(FILES "${_kravix_runtime}" DESTINATION "${KRAVIX_PROGRAM_DESTINATION}")
endforeach()
