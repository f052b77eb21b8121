# capture_process: the work of turning a grabbed frame into the photograph
# (flash field or not, sharpen, turn, crop, correction, JPG in memory), beside
# TurboJPEG compressing the same cropped picture alone.
add_executable(capture_process ${CMAKE_CURRENT_LIST_DIR}/capture_process_bench.cpp)
target_link_libraries(capture_process PRIVATE torvane_capture torvane_imaging torvane_test_jpeg
                      PkgConfig::TURBOJPEG benchmark::benchmark)
