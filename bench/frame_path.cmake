# frame_path: a whole frame read through the camera link against TurboJPEG.
add_executable(frame_path ${CMAKE_CURRENT_LIST_DIR}/frame_path_bench.cpp)
target_link_libraries(frame_path PRIVATE torvane_camera torvane_test_device torvane_test_jpeg
                      PkgConfig::TURBOJPEG benchmark::benchmark)
