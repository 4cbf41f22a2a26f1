# Reliability suites: hostile face and sound files through the program's own
# paths, input stress during throws, and the fuzz targets' regression inputs.
# They use POSIX calls (the effective user, resource limits, weak symbols);
# Windows has its own counterparts in tst_windows_files.

if(NOT UNIX)
  return()
endif()

kravix_add_test(tst_hostile LABEL reliability tst_hostile.cpp
                LIBS kravix_window_fixture kravix_sdl_output JPEG::JPEG)
kravix_add_test(tst_stress LABEL reliability tst_stress.cpp LIBS kravix_window_fixture)

# The fuzz targets replayed over their saved regression inputs, without
# libFuzzer (fuzz/replay_main.cpp). In a sanitized build an allocation past
# 512 MB counts as a failure, as it does while fuzzing (replay_main.cpp).
set(_kravix_fuzz_dir "${PROJECT_SOURCE_DIR}/fuzz")
foreach(target face sound pack)
  add_executable(fuzz_replay_${target}
    "${_kravix_fuzz_dir}/${target}_fuzzer.cpp" "${_kravix_fuzz_dir}/replay_main.cpp")
  kravix_test(fuzz_regressions_${target} reliability
    COMMAND fuzz_replay_${target} "${_kravix_fuzz_dir}/regressions/${target}")
endforeach()
target_link_libraries(fuzz_replay_face PRIVATE kravix_dice)
target_link_libraries(fuzz_replay_sound PRIVATE kravix_sdl_output)
target_link_libraries(fuzz_replay_pack PRIVATE kravix_packfile kravix_zip)

# The hostile faces use pictures that kravix-artgen makes.
target_compile_definitions(tst_hostile PRIVATE KRAVIX_ARTGEN="$<TARGET_FILE:kravix-artgen>")
add_dependencies(tst_hostile kravix-artgen)
