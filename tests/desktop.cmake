# Desktop integration: drawing at a device pixel ratio of 2, the start position on desktops whose
# available area does not begin at 0,0, the desktop entry, the AppStream metainfo and the
# installed layout.

# The same suite at device pixel ratio 1 and 2. At 2 the faces and cards must come from pixels
# decoded at twice their logical size.
kravix_add_test(tst_highdpi LABEL desktop tst_highdpi.cpp LIBS kravix_app)
set_property(TEST tst_highdpi APPEND PROPERTY ENVIRONMENT "QT_SCALE_FACTOR=1")
kravix_test(tst_highdpi_ratio2 desktop ENVIRONMENT "QT_SCALE_FACTOR=2" COMMAND tst_highdpi)

# The main window's start position, centred in available areas that begin off the origin. The
# suite runs on an offscreen screen of its own, left of the origin. Not on Windows: the offscreen
# platform's argument cannot name a configuration file by a path with a drive letter, whose
# colon ends the file's name.
if(NOT WIN32)
  kravix_add_test(tst_placement LABEL desktop tst_placement.cpp LIBS kravix_app)
endif()

if(NOT (UNIX AND NOT APPLE))
  return() # the desktop entry, metainfo and install layout below are those of Linux desktops
endif()

# The validators the desktop and software centres use. Each prints nothing but its verdict
# on a good file, so any warning fails the test.
find_program(KRAVIX_DESKTOP_FILE_VALIDATE desktop-file-validate)
if(KRAVIX_DESKTOP_FILE_VALIDATE)
  kravix_test(desktop_entry_valid desktop
              COMMAND "${KRAVIX_DESKTOP_FILE_VALIDATE}"
                      "${PROJECT_SOURCE_DIR}/packaging/org.kravix.dice.desktop")
  set_tests_properties(desktop_entry_valid PROPERTIES FAIL_REGULAR_EXPRESSION "error|warning")
else()
  message(STATUS "desktop-file-validate not found: the desktop entry is not checked")
endif()

find_program(KRAVIX_APPSTREAMCLI appstreamcli)
if(KRAVIX_APPSTREAMCLI)
  # The metainfo file is configured (it carries the version) by packaging/Packaging.cmake.
  kravix_test(metainfo_valid desktop
              COMMAND "${KRAVIX_APPSTREAMCLI}" validate --no-net --no-color
                      "${CMAKE_BINARY_DIR}/packaging/org.kravix.dice.metainfo.xml")
  set_tests_properties(metainfo_valid PROPERTIES FAIL_REGULAR_EXPRESSION "E: |W: ")
else()
  message(STATUS "appstreamcli not found: the AppStream metainfo is not checked")
endif()

# What `cmake --install` puts in place: installs into a folder of the build tree and checks it.
kravix_test(install_layout desktop
            COMMAND "${CMAKE_COMMAND}"
                    -D "BUILD_DIR=${CMAKE_BINARY_DIR}"
                    -D "PREFIX=${CMAKE_BINARY_DIR}/install-check"
                    -D "PACK_LIST=${KRAVIX_PACK_LIST}"
                    -D "ICON_SIZES_FILE=${CMAKE_BINARY_DIR}/packaging/icon-sizes.txt"
                    -D "CONFIG=$<CONFIG>"
                    -P "${PROJECT_SOURCE_DIR}/packaging/CheckInstall.cmake")

# The manual pages against the program's own keys.
kravix_add_test(tst_manpage LABEL desktop tst_manpage.cpp LIBS kravix_window_fixture)
target_compile_definitions(tst_manpage PRIVATE
  KRAVIX_MANUAL_PAGES="${PROJECT_SOURCE_DIR}/packaging/man")

# The manual pages, as the build configures them, render with no warning: the check lintian
# makes of the package's pages.
find_program(KRAVIX_MAN man)
if(KRAVIX_MAN)
  foreach(page IN ITEMS kravix-dice kravix-dice-launch)
    kravix_test(manual_page_renders_${page} desktop
                ENVIRONMENT "LC_ALL=C.UTF-8" "MANROFFSEQ=" "MANWIDTH=80"
                COMMAND sh -c "\"$0\" --warnings -E UTF-8 -l -Tutf8 -Z \"$1\" >/dev/null"
                        "${KRAVIX_MAN}" "${CMAKE_BINARY_DIR}/packaging/man/${page}.6")
    set_tests_properties(manual_page_renders_${page} PROPERTIES FAIL_REGULAR_EXPRESSION "warning|error")
  endforeach()
else()
  message(STATUS "man not found: the manual pages are not rendered")
endif()
