# preview_tick: one timer tick of the live preview (frame read, decode,
# conversion, paint), beside TurboJPEG decoding the same frames.
if(TARGET torvane_app AND TARGET torvane_sim)
  add_executable(preview_tick ${CMAKE_CURRENT_LIST_DIR}/preview_tick_bench.cpp)
  target_link_libraries(preview_tick PRIVATE torvane_app torvane_sim torvane_test_device
                        PkgConfig::TURBOJPEG benchmark::benchmark)
endif()
