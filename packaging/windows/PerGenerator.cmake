# Read by cpack once for each generator (CPACK_PROJECT_CONFIG_FILE).
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-setup")
  # The installer takes the program folder's contents, not the folder.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
