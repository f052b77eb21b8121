# v4l2_convert: a camera's frame of another size made into the station's picture, against TurboJPEG.
add_executable(v4l2_convert ${CMAKE_CURRENT_LIST_DIR}/v4l2_convert_bench.cpp)
target_link_libraries(v4l2_convert PRIVATE torvane_v4l2 torvane_test_jpeg PkgConfig::TURBOJPEG benchmark::benchmark)
