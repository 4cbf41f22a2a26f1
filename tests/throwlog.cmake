# The throw log window and the face counts kept between sessions.
kravix_add_test(tst_throwlog LABEL window tst_throwlog.cpp LIBS kravix_window_fixture)

# Copies of the program counting into one counts file at once are played by
# this driver, which counts with the program's own code.
add_executable(kravix_counts_driver counts_driver.cpp)
target_link_libraries(kravix_counts_driver PRIVATE kravix_throwlog)
target_compile_definitions(tst_throwlog
  PRIVATE KRAVIX_COUNTS_DRIVER="$<TARGET_FILE_NAME:kravix_counts_driver>")
add_dependencies(tst_throwlog kravix_counts_driver)
