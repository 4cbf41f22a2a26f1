# Qt's image format plugins and the libraries that bring in a player's own faces and sounds
# (libsndfile with its codecs, libsoxr, libebur128, libzip with zlib), put into the
# zip's folder with MinGW. Included by Windows.cmake.
#
# Each is put there when this build finds it, whether or not a part of the program links it
# yet; a build without one goes on without it. The cross build (scripts/windows-cross.sh)
# provides them all, and scripts/windows/check-zip.sh checks that its zip has them all and
# that every DLL they import is there.

# GIF, JPEG and ICO come with Qt; WebP and TIFF with its qt6-imageformats module: as targets
# when that module is installed with Qt, or in a plugins/imageformats folder of
# CMAKE_PREFIX_PATH when it is installed apart, as the cross build does.
foreach(_kravix_plugin IN ITEMS QGifPlugin/qgif QJpegPlugin/qjpeg QICOPlugin/qico
                                QWebpPlugin/qwebp QTiffPlugin/qtiff)
  string(REPLACE "/" ";" _kravix_plugin "${_kravix_plugin}")
  list(GET _kravix_plugin 0 _kravix_target)
  list(GET _kravix_plugin 1 _kravix_name)
  unset(_kravix_file) # find_file does not search again while the variable holds a path
  if(TARGET Qt6::${_kravix_target})
    set(_kravix_file "$<TARGET_FILE:Qt6::${_kravix_target}>")
  else()
    find_file(_kravix_file ${_kravix_name}.dll PATHS ${CMAKE_PREFIX_PATH}
              PATH_SUFFIXES plugins/imageformats NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH NO_CACHE)
  endif()
  if(_kravix_file)
    install(FILES "${_kravix_file}" DESTINATION "${KRAVIX_PROGRAM_DESTINATION}/imageformats")
  else()
    message(STATUS "No ${_kravix_name}.dll: the zip will not read that kind of picture")
  endif()
endforeach()

# The libraries, found as their pkg-config modules: the DLL each import library names
# (dlltool), then every DLL those import from the libraries' own bin folders (objdump).
set(_kravix_todo "")
set(_kravix_bins "")
foreach(_kravix_module IN ITEMS sndfile soxr libebur128 libzip)
  pkg_check_modules(_kravix_${_kravix_module} QUIET ${_kravix_module})
  if(NOT _kravix_${_kravix_module}_FOUND)
    message(STATUS "No ${_kravix_module} (pkg-config): the zip will be without it")
    continue()
  endif()
  pkg_get_variable(_kravix_prefix ${_kravix_module} prefix)
  list(APPEND _kravix_bins "${_kravix_prefix}/bin")
  # A static library (libm.a, say) names no DLL, and one of Windows's own is not there.
  list(LENGTH _kravix_todo _kravix_count)
  foreach(_kravix_import IN LISTS _kravix_${_kravix_module}_LINK_LIBRARIES)
    execute_process(COMMAND "${CMAKE_DLLTOOL}" --identify "${_kravix_import}"
                    OUTPUT_VARIABLE _kravix_dll OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                    RESULT_VARIABLE _kravix_result)
    if(_kravix_result EQUAL 0 AND EXISTS "${_kravix_prefix}/bin/${_kravix_dll}")
      list(APPEND _kravix_todo "${_kravix_prefix}/bin/${_kravix_dll}")
    endif()
  endforeach()
  list(LENGTH _kravix_todo _kravix_found)
  if(_kravix_found EQUAL _kravix_count)
    message(WARNING "${_kravix_module}: no DLL of it in ${_kravix_prefix}/bin")
  endif()
endforeach()
list(REMOVE_DUPLICATES _kravix_bins)

set(_kravix_media_dlls "")
while(_kravix_todo)
  list(POP_FRONT _kravix_todo _kravix_dll)
  if(_kravix_dll IN_LIST _kravix_media_dlls)
    continue()
  endif()
  list(APPEND _kravix_media_dlls "${_kravix_dll}")
  execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${_kravix_dll}" OUTPUT_VARIABLE _kravix_dump
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" _kravix_imports "${_kravix_dump}")
  foreach(_kravix_import IN LISTS _kravix_imports)
    string(REPLACE "DLL Name: " "" _kravix_import "${_kravix_import}")
    foreach(_kravix_bin IN LISTS _kravix_bins)
      if(EXISTS "${_kravix_bin}/${_kravix_import}")
        list(APPEND _kravix_todo "${_kravix_bin}/${_kravix_import}")
        break()
      endif()
    endforeach()
  endforeach()
endwhile()
if(_kravix_media_dlls)
  list(TRANSFORM _kravix_media_dlls REPLACE ".*/" "" OUTPUT_VARIABLE _kravix_names)
  list(JOIN _kravix_names " " _kravix_names)
  message(STATUS "Media libraries for the zip: ${_kravix_names}")
  install(FILES ${_kravix_media_dlls} DESTINATION "${KRAVIX_PROGRAM_DESTINATION}")
endif()
