# sim_frame: one 640 x 480 frame of the simulated camera (render and JPEG), beside
# a plain libjpeg-turbo encode of a picture of the same size.
add_executable(sim_frame ${CMAKE_CURRENT_LIST_DIR}/sim_frame_bench.cpp)
target_link_libraries(sim_frame PRIVATE torvane_sim torvane_test_jpeg PkgConfig::TURBOJPEG
                      benchmark::benchmark)
