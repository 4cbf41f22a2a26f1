# No folder below the windows includes a widget or dialog header: the game, the dice, the
# sounds, the throws, the pack, the pack file, the import and the platform without its widgets/
# part. Their libraries do not link Qt Widgets, and the include paths would let a header such as
# <QtWidgets/QWidget> through; this names every such include instead.
#
#   cmake -DSOURCE_DIR=<source root> -DWIDGET_HEADERS=<Qt's QtWidgets include folder>
#         -P cmake/CheckLayers.cmake
#
# The configure step runs it and stops when it fails (CMakeLists.txt); CTest runs it too.
cmake_minimum_required(VERSION 3.25)
set(lower_folders game dice sound throws pack packfile import platform)
# Our own headers that bring widgets: those of the folders above the lower ones.
set(widget_folders windows throwlog app platform/widgets)

file(GLOB qt_widget_headers RELATIVE "${WIDGET_HEADERS}" "${WIDGET_HEADERS}/*")
set(own_widget_headers "")
foreach(folder IN LISTS widget_folders)
  file(GLOB headers RELATIVE "${SOURCE_DIR}/${folder}" "${SOURCE_DIR}/${folder}/*.h")
  list(APPEND own_widget_headers ${headers})
endforeach()

set(faults "")
foreach(folder IN LISTS lower_folders)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    if(source MATCHES "/platform/widgets/")
      continue()
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
      if(header MATCHES "^QtWidgets(/|$)" OR header IN_LIST qt_widget_headers
         OR header IN_LIST own_widget_headers)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        list(APPEND faults "${shown} includes ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(NOT qt_widget_headers)
  message(FATAL_ERROR "CheckLayers: no Qt Widgets headers in \"${WIDGET_HEADERS}\"")
endif()
if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "A layer below the windows includes a widget or dialog header:\n  ${shown}")
endif()
