# The host socket's reader, as the station's server cuts a peer's bytes into messages.
torvane_add_fuzzer(host_frame_fuzz SOURCES host_frame_fuzz.cpp LIBS torvane_ipc)
if(TORVANE_FUZZ)
  add_executable(host_frame_seeds host_frame_seeds.cpp)
  target_link_libraries(host_frame_seeds PRIVATE torvane_ipc)
endif()
