# Installs the build in BUILD_DIR under PREFIX (emptied first) and checks that exactly the
# files a player's installation needs are there. The sample pack's files and the icon sizes are
# those the build lists (PACK_LIST, written by kravix-artgen from the program's tables, and
# ICON_SIZES_FILE, written by Packaging.cmake).
#   cmake -D BUILD_DIR=<build> -D PREFIX=<folder> -D PACK_LIST=<file> -D ICON_SIZES_FILE=<file>
#         [-D CONFIG=<config>] -P CheckInstall.cmake

foreach(var BUILD_DIR PREFIX PACK_LIST ICON_SIZES_FILE)
  if(NOT ${var})
    message(FATAL_ERROR "CheckInstall.cmake needs -D ${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
set(_config_args "")
if(CONFIG)
  set(_config_args --config "${CONFIG}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" ${_config_args}
  RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${_result}):\n${_output}")
endif()

set(_errors "")
macro(problem text)
  list(APPEND _errors "${text}")
endmacro()

# The files expected, relative to the prefix.
set(_pack "share/kravix-dice")
set(_expected
  games/kravix-dice
  games/kravix-dice-launch
  lib/games/kravix-dice/kravix-dice-sound.so
  lib/games/kravix-dice/kravix-dice-import.so
  lib/games/kravix-dice/kravix-dice-packfile.so
  share/applications/org.kravix.dice.desktop
  share/mime/packages/org.kravix.dice.xml
  share/metainfo/org.kravix.dice.metainfo.xml
  share/man/man6/kravix-dice.6.gz
  share/man/man6/kravix-dice-launch.6.gz
  share/doc/kravix-dice/copyright
  share/doc/kravix-dice/changelog.Debian.gz
  share/lintian/overrides/kravix-dice)
file(STRINGS "${PACK_LIST}" _pack_files)
if(NOT _pack_files)
  message(FATAL_ERROR "${PACK_LIST} lists no files")
endif()
foreach(file IN LISTS _pack_files)
  list(APPEND _expected "${_pack}/${file}")
endforeach()
file(READ "${ICON_SIZES_FILE}" _icon_sizes)
separate_arguments(_icon_sizes UNIX_COMMAND "${_icon_sizes}")
foreach(size IN LISTS _icon_sizes)
  list(APPEND _expected "share/icons/hicolor/${size}x${size}/apps/kravix-dice.png")
endforeach()

file(GLOB_RECURSE _found LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
set(_missing ${_expected})
list(REMOVE_ITEM _missing ${_found})
set(_extra ${_found})
list(REMOVE_ITEM _extra ${_expected})
foreach(file IN LISTS _missing)
  problem("missing: ${file}")
endforeach()
foreach(file IN LISTS _extra)
  problem("not expected in an installation: ${file}")
endforeach()

# Every installed face and sound has content.
foreach(file IN LISTS _expected)
  if(file MATCHES "^${_pack}/" AND EXISTS "${PREFIX}/${file}")
    file(SIZE "${PREFIX}/${file}" _size)
    if(_size EQUAL 0)
      problem("empty: ${file}")
    endif()
  endif()
endforeach()

# Each icon is a PNG of the size its folder names.
foreach(size IN LISTS _icon_sizes)
  set(_icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kravix-dice.png")
  if(EXISTS "${_icon}")
    file(READ "${_icon}" _header LIMIT 24 HEX)
    string(SUBSTRING "${_header}" 0 16 _signature)
    string(SUBSTRING "${_header}" 32 8 _width_hex)
    string(SUBSTRING "${_header}" 40 8 _height_hex)
    math(EXPR _width "0x${_width_hex}")
    math(EXPR _height "0x${_height_hex}")
    if(NOT _signature STREQUAL "89504e470d0a1a0a")
      problem("not a PNG: ${_icon}")
    elseif(NOT _width EQUAL size OR NOT _height EQUAL size)
      problem("${size}x${size} icon is ${_width} x ${_height}")
    endif()
  endif()
endforeach()

# The programs are executable, and the launcher's way to the pack leads to it.
foreach(program IN ITEMS games/kravix-dice games/kravix-dice-launch)
  if(EXISTS "${PREFIX}/${program}" AND NOT IS_DIRECTORY "${PREFIX}/${program}")
    execute_process(COMMAND test -x "${PREFIX}/${program}" RESULT_VARIABLE _not_executable)
    if(_not_executable)
      problem("not executable: ${program}")
    endif()
  endif()
endforeach()
if(EXISTS "${PREFIX}/games/kravix-dice-launch")
  file(READ "${PREFIX}/games/kravix-dice-launch" _launcher)
  if(_launcher MATCHES "pack=\"\\$here/([^\"]*)\"")
    set(_relative "${CMAKE_MATCH_1}")
    if(NOT IS_DIRECTORY "${PREFIX}/games/${_relative}/dice" OR
       NOT IS_DIRECTORY "${PREFIX}/games/${_relative}/wav")
      problem("the launcher looks for the pack in games/${_relative}, which holds no dice and wav")
    endif()
  else()
    problem("the launcher names no pack folder relative to itself")
  endif()
endif()

# The desktop entry starts the launcher, with the pack file opened, if any.
if(EXISTS "${PREFIX}/share/applications/org.kravix.dice.desktop")
  file(STRINGS "${PREFIX}/share/applications/org.kravix.dice.desktop" _exec REGEX "^Exec=")
  if(NOT _exec STREQUAL "Exec=kravix-dice-launch %f")
    problem("desktop entry: ${_exec} does not start kravix-dice-launch with a file")
  endif()
  file(STRINGS "${PREFIX}/share/applications/org.kravix.dice.desktop" _types REGEX "^MimeType=")
  # file(STRINGS) keeps the line's closing ";" escaped.
  if(NOT _types MATCHES "^MimeType=application/x-kravix-dice-pack\\\\?;$")
    problem("desktop entry: ${_types} does not name the pack file type")
  endif()
endif()

if(_errors)
  list(JOIN _errors "\n  " _text)
  message(FATAL_ERROR "installation in ${PREFIX}:\n  ${_text}")
endif()
list(LENGTH _found _count)
message(STATUS "installation in ${PREFIX}: the ${_count} expected files, nothing else")
