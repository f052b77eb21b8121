# The decoder's 4:2:0 path: frames of any size, tables and scan data.
torvane_add_fuzzer(jpeg420_fuzz SOURCES jpeg420_fuzz.cpp LIBS torvane_jpeg)
if(TORVANE_FUZZ)
  add_executable(jpeg420_seeds jpeg420_seeds.cpp)
  target_link_libraries(jpeg420_seeds PRIVATE torvane_test_jpeg)
endif()
