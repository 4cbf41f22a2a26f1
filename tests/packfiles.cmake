# Pack files: written, read, refused when hostile, installed as one step, and the command line
# that does it, run as the real program.
add_library(kravix_pack_maker STATIC support/PackMaker.cpp support/PackMaker.h support/ProgramRun.h)
target_include_directories(kravix_pack_maker PUBLIC support)
target_link_libraries(kravix_pack_maker PUBLIC Qt6::Gui PRIVATE kravix_tool_support kravix_wav_writer
                                        PkgConfig::LIBZIP)
kravix_add_test(tst_packfiles LABEL reliability tst_packfiles.cpp
                LIBS kravix_packfile kravix_pack_maker kravix_wav_writer PkgConfig::LIBZIP)
kravix_add_test(tst_packinstall LABEL unit tst_packinstall.cpp LIBS kravix_pack kravix_pack_maker)
# The install stopped at each of its steps, by the program's own command (install_driver.cpp).
add_executable(kravix_install_driver install_driver.cpp)
target_link_libraries(kravix_install_driver PRIVATE kravix_pack_commands)
target_compile_definitions(tst_packinstall PRIVATE
  KRAVIX_INSTALL_DRIVER="${KRAVIX_TEST_DRIVE}$<TARGET_FILE:kravix_install_driver>"
  KRAVIX_RUN_DIR="${KRAVIX_TEST_RUN_DIR}")
add_dependencies(tst_packinstall kravix_install_driver sample-pack)
foreach(suite tst_packfiles tst_packinstall)
  target_compile_definitions(${suite} PRIVATE KRAVIX_PROGRAM="${KRAVIX_TEST_DRIVE}$<TARGET_FILE:kravix-dice>")
  add_dependencies(${suite} kravix-dice kravix-dice-packfile)
endforeach()
kravix_add_test(tst_packpreview LABEL window tst_packpreview.cpp LIBS kravix_windows kravix_pack_maker)
add_dependencies(tst_packpreview kravix-dice-packfile)
# Pack files through the pack-file module, and without it.
kravix_add_test(tst_packmodule LABEL unit tst_packmodule.cpp LIBS kravix_packfile kravix_pack_maker)
add_dependencies(tst_packmodule kravix-dice-packfile)
