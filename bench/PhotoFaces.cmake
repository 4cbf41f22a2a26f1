# Draws a distinct phone-sized photo (about 12 megapixels) for every die face the
# sample pack lists, into OUT_DIR, as a player who photographed their dice would
# have them. Each is one pixel wider than the one before, so no two files share
# bytes or pixels.
# cmake -DARTGEN=<kravix-artgen> -DPACK_LIST=<sample-pack.txt> -DOUT_DIR=<folder> -P PhotoFaces.cmake
file(STRINGS "${PACK_LIST}" faces REGEX "^dice/")
file(MAKE_DIRECTORY "${OUT_DIR}/dice")
set(width 4000)
foreach(face IN LISTS faces)
  execute_process(COMMAND "${ARTGEN}" photo "${OUT_DIR}/${face}" ${width} 3000
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "drawing ${OUT_DIR}/${face} failed: ${failed}")
  endif()
  math(EXPR width "${width} + 1")
endforeach()
file(TOUCH "${OUT_DIR}/faces.stamp")
