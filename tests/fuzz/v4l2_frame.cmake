# The V4L2 stream's frame acceptance, on the fake driver of the v4l2 tests.
torvane_add_fuzzer(v4l2_frame_fuzz SOURCES v4l2_frame_fuzz.cpp ${PROJECT_SOURCE_DIR}/tests/v4l2/fake_v4l2.cpp
                   LIBS torvane_v4l2)
if(TORVANE_FUZZ)
  add_executable(v4l2_frame_seeds v4l2_frame_seeds.cpp)
  target_link_libraries(v4l2_frame_seeds PRIVATE torvane_test_jpeg)
endif()
