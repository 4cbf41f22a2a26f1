# The throw log window and the face counts kept between sessions.
kravix_add_test(tst_throwlog LABEL window tst_throwlog.cpp LIBS kravix_window_fixture)
