# Run by cpack between the install into its staging folder and the packing: removes the
# .comment section (the compiler's version strings, which nothing reads at run time) from
# every ELF file, as Debian's own packaging does when it strips a package.
find_program(_objcopy objcopy REQUIRED)
file(GLOB_RECURSE _files LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(_file IN LISTS _files)
  if(IS_SYMLINK "${_file}")
    continue()
  endif()
  file(READ "${_file}" _magic LIMIT 4 HEX)
  if(_magic STREQUAL "7f454c46") # "\x7fELF"
    execute_process(COMMAND "${_objcopy}" --remove-section=.comment "${_file}"
                    RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
      message(FATAL_ERROR "objcopy could not remove .comment from ${_file}")
    endif()
  endif()
endforeach()
